// The fields of listing lines, read from a source in bounded memory however long a line is.
#include "listing/listing_reader.h"

namespace quorvex {

namespace {

bool isSeparator(int c) { return c == ' ' || c == '\t' || c == ','; }

} // namespace

bool readListingField(ByteSource &source, ListingField &field) {
  int c = peekLineChar(source);
  while (isSeparator(c)) {
    takeLineChar(source);
    c = peekLineChar(source);
  }
  if (c < 0)
    return false;
  field.length = 0;
  for (; c >= 0 && !isSeparator(c); c = peekLineChar(source)) {
    if (field.length < field.head.size())
      field.head[field.length] = static_cast<char>(c);
    ++field.length;
    takeLineChar(source);
  }
  return true;
}

} // namespace quorvex
