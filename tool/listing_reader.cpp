// The fields of listing lines, read from a source in bounded memory however long a line is.
#include "tool/listing_reader.h"

namespace quorvex {

namespace {

// Takes the field's characters that are at hand, up to a separator or anything else that ends
// a run: nearly always the whole field at once. c, the next character, belongs to the field;
// when the rules gave it, it is taken alone.
void takeFieldRun(LineSource &source, ListingField &field, Separators separators, int c) {
  // Held in locals: the stores of characters could otherwise stand for any of them.
  const char *const bytes = source.bytes;
  const std::size_t end = readsAtHand(source) ? source.end : source.begin;
  std::size_t at = source.begin;
  std::size_t length = field.length;
  for (; at < end; ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    // Separators, line ends and padding all come at or below ',': one comparison passes
    // nearly every character of a field.
    if (byte <= ',' && (!isOrdinaryByte(byte) || isListingSeparator(byte, separators)))
      break;
    if (length < field.head.size())
      field.head[length] = static_cast<char>(byte);
    ++length;
  }
  if (at == source.begin) {
    if (length < field.head.size())
      field.head[length] = static_cast<char>(c);
    field.length = length + 1;
    return takeLineChar(source);
  }
  field.length = length;
  takeLineChars(source, at - source.begin);
}

} // namespace

bool readListingField(LineSource &source, ListingField &field, Separators separators) {
  int c = peekLineChar(source);
  while (isListingSeparator(c, separators)) {
    takeLineChar(source);
    c = peekLineChar(source);
  }
  if (c < 0)
    return false;
  field.length = 0;
  for (; c >= 0 && !isListingSeparator(c, separators); c = peekLineChar(source))
    takeFieldRun(source, field, separators, c);
  return true;
}

std::size_t readRestOfLine(LineSource &source, std::span<char> text) {
  int c = peekLineChar(source);
  while (c == ' ' || c == '\t') {
    takeLineChar(source);
    c = peekLineChar(source);
  }
  // The length up to the last character that is no blank or tab.
  std::size_t length = 0;
  std::size_t trimmed = 0;
  for (; c >= 0; c = peekLineChar(source)) {
    if (length < text.size())
      text[length] = static_cast<char>(c);
    ++length;
    if (c != ' ' && c != '\t')
      trimmed = length;
    takeLineChar(source);
  }
  return trimmed;
}

} // namespace quorvex
