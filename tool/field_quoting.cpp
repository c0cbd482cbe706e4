// How the Unix tools quote a field of their input in a message.
#include "tool/field_quoting.h"

namespace quorvex {

std::string quoteField(std::string_view field, std::size_t fullLength) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string quoted = "'";
  for (const char c : field.substr(0, kQuotedLength)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && c != '\\' && c != '\'') {
      quoted += c;
      continue;
    }
    quoted += "\\x";
    quoted += kHex[byte / 16];
    quoted += kHex[byte % 16];
  }
  quoted += '\'';
  if (fullLength > kQuotedLength)
    quoted += "...";
  return quoted;
}

} // namespace quorvex
