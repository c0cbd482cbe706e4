// Free-form reading of whole numbers: separators, null values, slash, repeat counts, signs and
// based numbers.
#include "console/free_numbers.h"

#include "io/input_error.h"

#include <cassert>
#include <cstddef>
#include <numeric>
#include <string_view>

namespace quorvex {

namespace {

constexpr std::int64_t kLargestWhole = 2147483647; // the range is symmetric

bool isBlank(int c) { return c == ' ' || c == '\t'; }
bool endsValue(int c) { return isBlank(c) || c == ',' || c == '/' || c < 0; }

// The value of c as a digit in any base up to 36, or 36 when it is none.
std::int32_t digitValue(int c) {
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
bool feedNumberChar(NumberText &text, int c) {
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

// One value as read: repeat times the number, or repeat null items.
struct ScannedValue {
  std::int64_t repeat = 1;
  bool null = false;
  std::int32_t number = 0;
};

// Reads the text of one value, up to the first blank, tab, comma, slash or line end, into value;
// the error of a malformed one.
std::optional<InputError> scanValue(LineSource &source, ScannedValue &value) {
  int c = peekLineChar(source);
  if (c == '\'' || c == '(')
    return InputError::TextNotNumber;
  bool repeatSeen = false;
  NumberText text;
  for (; !endsValue(c); c = peekLineChar(source)) {
    takeLineChar(source);
    if (c != '*') {
      if (!feedNumberChar(text, c))
        return text.error;
      continue;
    }
    if (repeatSeen)
      return InputError::SecondRepeatMark;
    if (!text.hasDigits)
      return InputError::MalformedNumber;
    const std::optional<std::int32_t> repeat = numberValue(text);
    if (!repeat)
      return InputError::NumberOutOfRange;
    if (*repeat < 1)
      return InputError::RepeatCountTooSmall;
    value.repeat = *repeat;
    repeatSeen = true;
    text = NumberText{};
  }
  // "r*" alone gives r null items.
  if (repeatSeen && !text.started) {
    value.null = true;
    return std::nullopt;
  }
  // A "#" with nothing after it (and a sign alone) reads as 0, like an empty digit string.
  const std::optional<std::int32_t> number = numberValue(text);
  if (!number)
    return InputError::NumberOutOfRange;
  value.number = *number;
  return std::nullopt;
}

// Skips blanks, tabs and line ends; gives the first other character or kEndOfInput.
int skipToValue(LineSource &source) {
  for (;;) {
    const int c = peekLineChar(source);
    if (isBlank(c))
      takeLineChar(source);
    else if (c == kLineEnd)
      skipRestOfLine(source);
    else
      return c;
  }
}

} // namespace

std::optional<InputError> readFreeNumbers(LineSource &source, std::span<std::int32_t> values) {
  // Nearly always a whole-number answer is a line of a few digits, wholly at hand: it is read
  // at once, in 60 of the 250 instructions that the rules take for it (callgrind). Nine
  // digits cannot leave the range. readFreeNumbersByRules is the reference
  // (FreeNumbers.ShortcutGivesWhatTheRulesGive).
  if (values.size() == 1) {
    const std::optional<std::string_view> line = lineAtHand(source);
    if (line && !line->empty() && line->size() <= 9 &&
        line->find_first_not_of("0123456789") == std::string_view::npos) {
      values[0] = std::accumulate(line->begin(), line->end(), 0, [](std::int32_t value, char c) {
        return 10 * value + (c - '0');
      });
      takeLineChars(source, line->size());
      skipRestOfLine(source);
      return source.failure;
    }
  }
  return readFreeNumbersByRules(source, values);
}

std::optional<InputError> readFreeNumbersByRules(LineSource &source,
                                                 std::span<std::int32_t> values) {
  std::size_t item = 0;
  // At the start of a reading, and after a comma that ended an item, a comma is a null item.
  bool commaEndedItem = true;
  while (item < values.size()) {
    const int c = skipToValue(source);
    if (c == kEndOfInput)
      return source.failure.value_or(InputError::EndOfInput);
    if (c == ',') {
      takeLineChar(source);
      if (commaEndedItem)
        ++item;
      commaEndedItem = true;
      continue;
    }
    if (c == '/')
      break;
    ScannedValue value;
    if (const std::optional<InputError> error = scanValue(source, value))
      return error;
    for (std::int64_t k = 0; k < value.repeat && item < values.size(); ++k, ++item)
      if (!value.null)
        values[item] = value.number;
    commaEndedItem = false;
  }
  skipRestOfLine(source);
  return source.failure;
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
