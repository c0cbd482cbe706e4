// How the Unix tools quote a field of their input, or a file's name, in a message.
#include "records/field_quoting.h"

namespace quorvex {

namespace {

// text in single quotes, every byte that a terminal could take for a control sequence written
// as \xNN.
std::string quoted(std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string quoted = "'";
  for (const char c : text) {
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
  return quoted;
}

} // namespace

std::string quoteField(std::string_view field, std::size_t fullLength) {
  std::string shown = quoted(field.substr(0, kQuotedLength));
  if (fullLength > kQuotedLength)
    shown += "...";
  return shown;
}

std::string quoteName(std::string_view name) { return quoted(name); }

} // namespace quorvex
