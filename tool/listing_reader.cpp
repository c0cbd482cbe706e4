// The fields of listing lines, read from a source in bounded memory however long a line is.
#include "tool/listing_reader.h"

#include <algorithm>
#include <optional>

namespace quorvex {

// Clearing lastPiece comes first, since nextLinePiece refuses to read while it is set, as it is in
// a new or finished line.
bool startListingLine(LineSource &source, ListingLine &line) {
  line.source = &source;
  line.lastPiece = false; // the next piece starts the line
  return nextLinePiece(line);
}

bool nextLinePiece(ListingLine &line) {
  if (line.lastPiece)
    return false;
  const std::optional<LinePiece> piece = takeLinePiece(*line.source);
  line.rest = piece ? piece->text : std::string_view{};
  // At the end of the input this is set as well, so a later call returns false without asking the
  // source again.
  line.lastPiece = !piece || piece->lineEnds;
  return piece.has_value();
}

FieldText readFieldOnward(ListingLine &line, ListingField &room, std::string_view text,
                          Separators separators) {
  room.length = 0;
  addToField(room, text);
  // A separator left in rest ends the field, even as a piece's first byte. With "19" read and "93
  // 5" next, the field becomes "1993", length 4, and rest " 5".
  while (line.rest.empty() && nextLinePiece(line)) {
    std::size_t end = 0;
    while (end < line.rest.size() && !separates(line.rest[end], separators))
      ++end;
    addToField(room, line.rest.substr(0, end));
    line.rest.remove_prefix(end);
  }
  return {room.text(), room.length};
}

FieldText keepField(ListingField &field, const FieldText &read) {
  // Text that readFieldOnward kept already lies in this head, with its length counted.
  if (read.text.data() != field.head.data()) {
    field.length = 0;
    addToField(field, read.text);
    // addToField counted only the bytes in read.text, which may be just the head of a longer
    // field.
    field.length = read.length;
  }
  return {field.text(), field.length};
}

bool readKeptField(ListingLine &line, ListingField &field, Separators separators) {
  const std::optional<FieldText> read = readListingField(line, field, separators);
  if (read)
    keepField(field, *read);
  return read.has_value();
}

std::size_t readRestOfLine(ListingLine &line, std::span<char> text) {
  do
    line.rest.remove_prefix(blanksAtStart(line.rest));
  while (line.rest.empty() && nextLinePiece(line));
  if (line.rest.empty())
    return 0;
  // The length up to the last character that is no blank or tab.
  std::size_t length = 0;
  std::size_t trimmed = 0;
  do {
    // A piece of blanks alone leaves trimmed as it was. For "ab ", "  " and "c " it goes 2, 2, 6.
    if (const std::size_t blanks = blanksAtEnd(line.rest); blanks < line.rest.size())
      trimmed = length + line.rest.size() - blanks;
    keepHead(text, length, line.rest);
    length += line.rest.size();
    line.rest = {};
  } while (nextLinePiece(line));
  return trimmed;
}

void finishListingLine(ListingLine &line) {
  line.rest = {};
  // Once the last piece is taken, the source has nothing left of this line to skip.
  if (!line.lastPiece)
    skipRestOfLine(*line.source);
  line.lastPiece = true;
}

} // namespace quorvex
