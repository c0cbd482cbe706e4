// A start tag's bytes as the document holds them, with its videoplus attribute set.
#include "xmltv/start_tag.h"

#include "io/numbers.h"

namespace quorvex {

namespace {

// XML's white space.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

VideoplusPlace findVideoplusPlace(std::string_view tag, bool present) {
  if (!present) {
    // Only blanks and the closing "/>" or ">" follow the last attribute.
    std::size_t end = tag.size();
    if (end > 0 && tag[end - 1] == '>')
      --end;
    if (end > 0 && tag[end - 1] == '/')
      --end;
    while (end > 0 && isSpace(tag[end - 1]))
      --end;
    return {tag.substr(0, end), tag.substr(end), true};
  }
  // Past "<" and the element's name; then attributes: name, blanks, "=", blanks, a quoted value.
  std::size_t at = 1;
  while (at < tag.size() && !isSpace(tag[at]) && tag[at] != '>' && tag[at] != '/')
    ++at;
  std::size_t endOfLast = at; // just after the name or the last attribute's closing quote
  for (;;) {
    while (at < tag.size() && isSpace(tag[at]))
      ++at;
    if (at >= tag.size() || tag[at] == '>' || tag[at] == '/')
      break;
    const std::size_t nameStart = at;
    while (at < tag.size() && tag[at] != '=' && !isSpace(tag[at]))
      ++at;
    const std::string_view name = tag.substr(nameStart, at - nameStart);
    while (at < tag.size() && tag[at] != '\'' && tag[at] != '"')
      ++at;
    if (at >= tag.size())
      break;
    const char quote = tag[at];
    const std::size_t valueStart = ++at;
    const std::size_t valueEnd = tag.find(quote, valueStart);
    if (valueEnd == std::string_view::npos)
      break;
    if (name == "videoplus")
      return {tag.substr(0, valueStart), tag.substr(valueEnd), false, endOfLast, valueEnd + 1};
    at = endOfLast = valueEnd + 1;
  }
  return {tag.substr(0, endOfLast), tag.substr(endOfLast), true};
}

std::string withVideoplus(std::string_view tag, bool present, std::int32_t code) {
  const VideoplusPlace place = findVideoplusPlace(tag, present);
  const std::string value = integerText(code);
  return std::string(place.before) + (place.added ? " videoplus=\"" + value + "\"" : value) +
         std::string(place.after);
}

} // namespace quorvex
