// Free-form reading of whole numbers: separators, null values, slash, repeat counts, signs and
// based numbers.
#include "console/free_numbers.h"

#include "io/input_error.h"
#include "io/numbers.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <string_view>

namespace quorvex {

namespace {

constexpr std::uint64_t kLargestWhole = 2147483647; // the range is symmetric

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool endsValue(char c) { return isBlank(c) || c == ',' || c == '/'; }

// Conversion of one number's text, fed a run of characters at a time:
// [sign][[base]#]digits.
struct NumberText {
  bool negative = false;
  bool started = false; // a sign or a digit has been seen
  bool based = false;   // the "#" has been seen
  bool hasDigits = false;
  std::uint32_t base = 10;
  std::uint64_t magnitude = 0; // at most kLargestWhole + 1
};

// Takes the next characters of the number's text; false when they make it malformed, and then
// error tells why.
bool feedNumberText(NumberText &text, std::string_view run, InputError &error) {
  while (!run.empty()) {
    const char c = run.front();
    if (!text.started && (c == '+' || c == '-')) {
      text.started = true;
      text.negative = c == '-';
      run.remove_prefix(1);
      continue;
    }
    text.started = true;
    if (c == '#' && !text.based) {
      // The digits so far were the base; none at all means 16.
      const std::uint64_t base = text.hasDigits ? text.magnitude : 16;
      if (base < 2 || base > 36) {
        error = InputError::BaseOutOfRange;
        return false;
      }
      text.base = static_cast<std::uint32_t>(base);
      text.based = true;
      text.hasDigits = false;
      text.magnitude = 0;
      run.remove_prefix(1);
      continue;
    }
    std::size_t taken = text.magnitude > kLargestWhole
                            ? 0
                            : takeDigits(run, text.base, kLargestWhole, text.magnitude);
    // Digits beyond the range hold the magnitude just above it: the text may still prove
    // malformed, or the digits a base (then too large); otherwise the value is out of range.
    while (taken < run.size() && digitValue(run[taken]) < text.base) {
      text.magnitude = kLargestWhole + 1;
      ++taken;
    }
    if (taken == 0) {
      error = InputError::MalformedNumber;
      return false;
    }
    text.hasDigits = true;
    run.remove_prefix(taken);
  }
  return true;
}

// The number's value; 0 for a text without digits.
std::optional<std::int32_t> numberValue(const NumberText &text) {
  if (text.magnitude > kLargestWhole)
    return std::nullopt;
  const auto magnitude = static_cast<std::int32_t>(text.magnitude);
  return text.negative ? -magnitude : magnitude;
}

// The text of one value as it is read: [repeat*][sign][[base]#]digits.
struct ValueText {
  bool repeatSeen = false;
  std::int64_t repeat = 1;
  NumberText number;
};

// Where a reading stands, between the characters that it is fed.
struct FreeReading {
  std::span<std::int32_t> values;
  std::size_t item = 0;
  // At the start of a reading, and after a comma that ended an item, a comma is a null item.
  bool commaEndedItem = true;
  bool inValue = false;
  ValueText value;
  InputError error = InputError::MalformedNumber; // once the reading has failed
};

// What a character or a line end did to the reading.
enum class Step { Going, Done, Failed };

// Takes the repeat mark "*" after the value's text so far, which is then its repeat count;
// false when that makes it malformed.
bool takeRepeatMark(ValueText &value, InputError &error) {
  if (value.repeatSeen) {
    error = InputError::SecondRepeatMark;
    return false;
  }
  const std::optional<std::int32_t> repeat =
      value.number.hasDigits ? numberValue(value.number) : std::nullopt;
  if (!value.number.hasDigits || !repeat || *repeat < 1) {
    error = !value.number.hasDigits ? InputError::MalformedNumber
            : !repeat               ? InputError::NumberOutOfRange
                                    : InputError::RepeatCountTooSmall;
    return false;
  }
  value.repeat = *repeat;
  value.repeatSeen = true;
  value.number = NumberText{};
  return true;
}

// Takes the next characters of the value's text, none of which ends it; false when they make
// it malformed, and then error tells why.
bool feedValueText(ValueText &value, std::string_view run, InputError &error) {
  for (;;) {
    const std::size_t mark = run.find('*');
    if (!feedNumberText(value.number, run.substr(0, mark), error))
      return false;
    if (mark == std::string_view::npos)
      return true;
    if (!takeRepeatMark(value, error))
      return false;
    run.remove_prefix(mark + 1);
  }
}

// Ends the value being read: its number goes to the next items, as many as it repeats ("r*"
// alone gives r null items, which keep theirs).
Step endValue(FreeReading &reading) {
  reading.inValue = false;
  reading.commaEndedItem = false;
  const ValueText &value = reading.value;
  const bool null = value.repeatSeen && !value.number.started;
  // A "#" with nothing after it (and a sign alone) reads as 0, like an empty digit string.
  const std::optional<std::int32_t> number = numberValue(value.number);
  if (!null && !number) {
    reading.error = InputError::NumberOutOfRange;
    return Step::Failed;
  }
  for (std::int64_t k = 0; k < value.repeat && reading.item < reading.values.size();
       ++k, ++reading.item)
    if (!null)
      reading.values[reading.item] = *number;
  return reading.item == reading.values.size() ? Step::Done : Step::Going;
}

// Takes a character where a value is to start: a separator, a comma (null after another), or
// a slash that ends the reading. Any other character starts a value, which is then read from
// that character on.
Step takeBetweenValues(FreeReading &reading, char c) {
  if (isBlank(c))
    return Step::Going;
  if (c == ',') {
    if (reading.commaEndedItem)
      ++reading.item;
    reading.commaEndedItem = true;
    return reading.item == reading.values.size() ? Step::Done : Step::Going;
  }
  if (c == '/')
    return Step::Done;
  if (c == '\'' || c == '(') {
    reading.error = InputError::TextNotNumber;
    return Step::Failed;
  }
  reading.inValue = true;
  reading.value = ValueText{};
  return Step::Going;
}

// Takes the content of a line, or of a piece of it.
Step takeContent(FreeReading &reading, std::string_view text) {
  while (!text.empty()) {
    if (!reading.inValue) {
      if (const Step step = takeBetweenValues(reading, text.front()); step != Step::Going)
        return step;
      if (!reading.inValue)
        text.remove_prefix(1);
      continue;
    }
    // A value runs to the first blank, tab, comma, slash or line end after it.
    const auto end =
        static_cast<std::size_t>(std::find_if(text.begin(), text.end(), endsValue) - text.begin());
    if (!feedValueText(reading.value, text.substr(0, end), reading.error))
      return Step::Failed;
    text.remove_prefix(end);
    if (text.empty())
      return Step::Going; // the value may go on in the next piece
    if (const Step ended = endValue(reading); ended != Step::Going)
      return ended;
  }
  return Step::Going;
}

// Takes the end of a line: it ends a value, and between values it is passed over.
Step takeLineEnd(FreeReading &reading) { return reading.inValue ? endValue(reading) : Step::Going; }

} // namespace

std::optional<InputError> readFreeNumbers(LineSource &source, std::span<std::int32_t> values) {
  FreeReading reading;
  reading.values = values;
  for (;;) {
    const std::optional<LinePiece> piece = takeLinePiece(source);
    if (!piece)
      return source.failure.value_or(InputError::EndOfInput);
    // Nearly always a whole-number answer is a line of one to nine digits, which cannot leave
    // the range, read at once (docs/performance.md;
    // FreeNumbers.DigitsOnlyAnswerGivesWhatTheRulesGive).
    if (values.size() == 1 && piece->lineEnds && !reading.inValue)
      if (const std::optional<std::int32_t> number = readDigits(piece->text, 1, 9)) {
        values[0] = *number;
        return std::nullopt;
      }
    Step step = takeContent(reading, piece->text);
    if (step == Step::Done && !piece->lineEnds)
      skipRestOfLine(source); // the next reading starts on a new line
    if (step == Step::Going && piece->lineEnds)
      step = takeLineEnd(reading);
    if (step == Step::Failed)
      return reading.error;
    if (step == Step::Done)
      return std::nullopt;
  }
}

std::int32_t readNumberField(std::string_view text) {
  // The digits of the first two characters, blanks passed over.
  std::uint64_t value = 0;
  for (const char c : text.substr(0, 2)) {
    if (isBlank(c))
      continue;
    [[maybe_unused]] const std::size_t taken = takeDigits({&c, 1}, 10, 99, value);
    assert(taken == 1);
  }
  return static_cast<std::int32_t>(value);
}

} // namespace quorvex
