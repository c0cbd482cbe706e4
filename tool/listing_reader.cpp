// The fields of listing lines, read from a source in bounded memory however long a line is.
#include "tool/listing_reader.h"

namespace quorvex {

bool readListingField(LineSource &source, ListingField &field, Separators separators) {
  int c = peekLineChar(source);
  while (isListingSeparator(c, separators)) {
    takeLineChar(source);
    c = peekLineChar(source);
  }
  if (c < 0)
    return false;
  field.length = 0;
  for (; c >= 0 && !isListingSeparator(c, separators); c = peekLineChar(source)) {
    if (field.length < field.head.size())
      field.head[field.length] = static_cast<char>(c);
    ++field.length;
    takeLineChar(source);
  }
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
