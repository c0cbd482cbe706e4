// A start tag's bytes as the document holds them, with its videoplus attribute set.
#include "xmltv/start_tag.h"

namespace quorvex {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

std::string withVideoplus(std::string_view tag, std::int32_t code) {
  const std::string value = std::to_string(code);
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
      return std::string(tag.substr(0, valueStart)) + value + std::string(tag.substr(valueEnd));
    at = endOfLast = valueEnd + 1;
  }
  return std::string(tag.substr(0, endOfLast)) + " videoplus=\"" + value + "\"" +
         std::string(tag.substr(endOfLast));
}

} // namespace quorvex
