// The fields of listing lines, read from a source in bounded memory however long a line is.
#include "tool/listing_reader.h"

#include <algorithm>
#include <optional>

namespace quorvex {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view separatorsOf(Separators separators) {
  return separators == Separators::BlanksTabsCommas ? " \t," : kBlanks;
}

// Moves on to the line's next piece once its current one is read; false after its last.
bool nextPiece(ListingLine &line) {
  if (line.lastPiece)
    return false;
  const std::optional<LinePiece> piece = takeLinePiece(*line.source);
  line.rest = piece ? piece->text : std::string_view{};
  line.lastPiece = !piece || piece->lineEnds;
  return piece.has_value();
}

// Skips the characters of skipped at the line's current place; false when the line has
// nothing else.
bool skipAny(ListingLine &line, std::string_view skipped) {
  for (;;) {
    const std::size_t start = line.rest.find_first_not_of(skipped);
    if (start != std::string_view::npos) {
      line.rest.remove_prefix(start);
      return true;
    }
    if (!nextPiece(line))
      return false;
  }
}

// Adds bytes to a text that keeps the first text.size() bytes of what it is given, and counts
// them all.
void addBytes(std::span<char> text, std::size_t &length, std::string_view bytes) {
  if (length < text.size())
    std::copy_n(bytes.data(), std::min(bytes.size(), text.size() - length), text.data() + length);
  length += bytes.size();
}

} // namespace

bool startListingLine(LineSource &source, ListingLine &line) {
  line.source = &source;
  const std::optional<LinePiece> piece = takeLinePiece(source);
  line.rest = piece ? piece->text : std::string_view{};
  line.lastPiece = !piece || piece->lineEnds;
  return piece.has_value();
}

bool readListingField(ListingLine &line, ListingField &field, Separators separators) {
  const std::string_view between = separatorsOf(separators);
  if (!skipAny(line, between))
    return false;
  field.length = 0;
  do {
    const std::size_t end = std::min(line.rest.find_first_of(between), line.rest.size());
    addBytes(field.head, field.length, line.rest.substr(0, end));
    line.rest.remove_prefix(end);
  } while (line.rest.empty() && nextPiece(line));
  return true;
}

std::size_t readRestOfLine(ListingLine &line, std::span<char> text) {
  if (!skipAny(line, kBlanks))
    return 0;
  // The length up to the last character that is no blank or tab.
  std::size_t length = 0;
  std::size_t trimmed = 0;
  do {
    if (const std::size_t last = line.rest.find_last_not_of(kBlanks);
        last != std::string_view::npos)
      trimmed = length + last + 1;
    addBytes(text, length, line.rest);
    line.rest = {};
  } while (nextPiece(line));
  return trimmed;
}

void finishListingLine(ListingLine &line) {
  line.rest = {};
  if (!line.lastPiece)
    skipRestOfLine(*line.source);
  line.lastPiece = true;
}

} // namespace quorvex
