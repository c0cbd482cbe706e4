// The document without any videoplus attribute: what the XMLTV filter must leave of a guide
// exactly as it was, for the tests and the fuzz target that compare the two.
#pragma once

#include <string>

namespace quorvex::testing_support {

// The document without any videoplus attribute of any tag: each one, with the blanks before
// it, cut out ("\s+videoplus\s*=\s*('...'|"...")"). Written out rather than as a std::regex,
// whose code g++ 12 warns about in the sanitizer build.
inline std::string withoutVideoplus(const std::string &document) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::string result;
  std::size_t copied = 0;
  for (std::size_t at = document.find("videoplus"); at != std::string::npos;
       at = document.find("videoplus", at + 1)) {
    std::size_t start = at;
    while (start > copied && isSpace(document[start - 1]))
      --start;
    std::size_t next = at + 9;
    while (next < document.size() && isSpace(document[next]))
      ++next;
    if (start == at || next >= document.size() || document[next] != '=')
      continue;
    ++next;
    while (next < document.size() && isSpace(document[next]))
      ++next;
    if (next >= document.size() || (document[next] != '"' && document[next] != '\''))
      continue;
    const std::size_t close = document.find(document[next], next + 1);
    if (close == std::string::npos)
      continue;
    result.append(document, copied, start - copied);
    copied = close + 1;
    at = close;
  }
  return result.append(document, copied);
}

} // namespace quorvex::testing_support
