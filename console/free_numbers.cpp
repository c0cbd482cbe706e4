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

constexpr std::int64_t kLargestWhole = 2147483647; // the range is symmetric

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool endsValue(char c) { return isBlank(c) || c == ',' || c == '/'; }

// The value of c as a digit in any base up to 36, or 36 when it is none.
std::int32_t digitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z')
    return c - 'A' + 10;
  return 36;
}

// Conversion of one number's text, fed a character at a time: [sign][[base]#]digits.
struct NumberText {
  bool negative = false;
  bool started = false; // a sign or a digit has been seen
  bool based = false;   // the "#" has been seen
  bool hasDigits = false;
  std::int32_t base = 10;
  std::int64_t magnitude = 0;                     // at most kLargestWhole + 1
  InputError error = InputError::MalformedNumber; // why the text is malformed, once it is
};

// Takes one more character of the number's text; false when that makes it malformed, and then
// text.error tells why. (A flag and a field rather than an optional: the reader calls this for
// every character, and an optional given back in a register stalls the load that tests it.)
bool feedNumberChar(NumberText &text, char c) {
  if (!text.started && (c == '+' || c == '-')) {
    text.started = true;
    text.negative = c == '-';
    return true;
  }
  text.started = true;
  if (c == '#' && !text.based) {
    // The digits so far were the base; none at all means 16.
    const std::int64_t base = text.hasDigits ? text.magnitude : 16;
    if (base < 2 || base > 36) {
      text.error = InputError::BaseOutOfRange;
      return false;
    }
    text.base = static_cast<std::int32_t>(base);
    text.based = true;
    text.hasDigits = false;
    text.magnitude = 0;
    return true;
  }
  const std::int32_t digit = digitValue(c);
  if (digit >= text.base) {
    text.error = InputError::MalformedNumber;
    return false;
  }
  text.hasDigits = true;
  text.magnitude = text.magnitude * text.base + digit;
  // Held just above the range once beyond it: the text may still prove malformed, or the
  // digits a base (then too large); otherwise the value is out of range.
  if (text.magnitude > kLargestWhole)
    text.magnitude = kLargestWhole + 1;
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

// Takes one more character of the value's text; false when that makes it malformed, and then
// error tells why.
bool feedValueChar(ValueText &value, char c, InputError &error) {
  if (c != '*') {
    if (feedNumberChar(value.number, c))
      return true;
    error = value.number.error;
    return false;
  }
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

// Takes a character where a value is to start: a separator, a comma (null after another), a
// slash that ends the reading, or the value's first character.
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
  return feedValueChar(reading.value, c, reading.error) ? Step::Going : Step::Failed;
}

// Takes one character of a line's content.
Step takeChar(FreeReading &reading, char c) {
  if (reading.inValue) {
    if (!endsValue(c))
      return feedValueChar(reading.value, c, reading.error) ? Step::Going : Step::Failed;
    if (const Step ended = endValue(reading); ended != Step::Going)
      return ended;
  }
  return takeBetweenValues(reading, c);
}

// Takes the end of a line: it ends a value, and between values it is passed over.
Step takeLineEnd(FreeReading &reading) { return reading.inValue ? endValue(reading) : Step::Going; }

// The number of a line that is nothing but one to nine decimal digits, which cannot leave the
// range; nothing for any other line.
std::optional<std::int32_t> digitsOnlyLine(std::string_view line) {
  if (line.empty() || line.size() > 9 || !std::all_of(line.begin(), line.end(), isDecimalDigit))
    return std::nullopt;
  return leadingDigits(line, 9).value;
}

} // namespace

std::optional<InputError> readFreeNumbers(LineSource &source, std::span<std::int32_t> values) {
  FreeReading reading;
  reading.values = values;
  for (;;) {
    const std::optional<LinePiece> piece = takeLinePiece(source);
    if (!piece)
      return source.failure.value_or(InputError::EndOfInput);
    // Nearly always a whole-number answer is a line of a few digits, read at once
    // (docs/performance.md; FreeNumbers.DigitsOnlyAnswerGivesWhatTheRulesGive).
    if (values.size() == 1 && piece->lineEnds && !reading.inValue)
      if (const std::optional<std::int32_t> number = digitsOnlyLine(piece->text)) {
        values[0] = *number;
        return std::nullopt;
      }
    for (const char c : piece->text) {
      const Step step = takeChar(reading, c);
      if (step == Step::Failed)
        return reading.error;
      if (step == Step::Done) {
        // The rest of the line is dropped: the next reading starts on a new line.
        if (!piece->lineEnds)
          skipRestOfLine(source);
        return std::nullopt;
      }
    }
    if (!piece->lineEnds)
      continue;
    const Step step = takeLineEnd(reading);
    if (step == Step::Failed)
      return reading.error;
    if (step == Step::Done)
      return std::nullopt;
  }
}

std::int32_t readNumberField(std::string_view text) {
  std::int32_t value = 0;
  for (const char c : text.substr(0, 2)) {
    if (isBlank(c))
      continue;
    assert(c >= '0' && c <= '9');
    value = 10 * value + (c - '0');
  }
  return value;
}

} // namespace quorvex
