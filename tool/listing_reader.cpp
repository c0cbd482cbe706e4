// The fields of listing lines, read from a source in bounded memory however long a line is.
#include "tool/listing_reader.h"

#include <algorithm>
#include <optional>

namespace quorvex {

namespace {

// How many characters at the head of text pass the test.
template <typename Test> std::size_t countWhile(std::string_view text, Test test) {
  return static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), test) - text.begin());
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

// Skips the characters that pass the test at the line's current place; false when the line
// has nothing else.
template <typename Test> bool skipWhile(ListingLine &line, Test test) {
  for (;;) {
    line.rest.remove_prefix(countWhile(line.rest, test));
    if (!line.rest.empty())
      return true;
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

std::size_t blanksAtStart(std::string_view text) { return countWhile(text, isBlank); }

std::size_t blanksAtEnd(std::string_view text) {
  return static_cast<std::size_t>(std::find_if_not(text.rbegin(), text.rend(), isBlank) -
                                  text.rbegin());
}

bool startListingLine(LineSource &source, ListingLine &line) {
  line.source = &source;
  const std::optional<LinePiece> piece = takeLinePiece(source);
  line.rest = piece ? piece->text : std::string_view{};
  line.lastPiece = !piece || piece->lineEnds;
  return piece.has_value();
}

namespace {

template <typename IsSeparator>
bool readField(ListingLine &line, ListingField &field, IsSeparator isSeparator) {
  if (!skipWhile(line, isSeparator))
    return false;
  field.length = 0;
  do {
    const std::size_t end = countWhile(line.rest, [&](char c) { return !isSeparator(c); });
    addBytes(field.head, field.length, line.rest.substr(0, end));
    line.rest.remove_prefix(end);
  } while (line.rest.empty() && nextPiece(line));
  return true;
}

} // namespace

bool readListingField(ListingLine &line, ListingField &field, Separators separators) {
  if (separators == Separators::BlanksTabs)
    return readField(line, field, isBlank);
  return readField(line, field, [](char c) { return isBlank(c) || c == ','; });
}

std::size_t readRestOfLine(ListingLine &line, std::span<char> text) {
  if (!skipWhile(line, isBlank))
    return 0;
  // The length up to the last character that is no blank or tab.
  std::size_t length = 0;
  std::size_t trimmed = 0;
  do {
    if (const std::size_t blanks = blanksAtEnd(line.rest); blanks < line.rest.size())
      trimmed = length + line.rest.size() - blanks;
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
