// How the Unix tools quote a field of their input, or a file's name, in a message.
#include "records/field_quoting.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quorvex {

namespace {

// The length of the well-formed UTF-8 sequence of one character that begins text at at, of two
// to four bytes, for a character that a terminal shows as one: none of the C1 controls
// (U+0080 to U+009F), no surrogate, nothing past U+10FFFF. 0 for anything else.
std::size_t printableSequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || at + length > text.size())
    return 0;
  std::uint32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80)
      return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  constexpr std::array<std::uint32_t, 5> kLeast = {0, 0, 0xA0, 0x800, 0x10000};
  if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
    return 0;
  return length;
}

// text in single quotes, every byte that a terminal could take for a control sequence written
// as \xNN; with keepUtf8, the characters of well-formed UTF-8 that a terminal shows as they
// are.
std::string quoted(std::string_view text, bool keepUtf8) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string quoted = "'";
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && c != '\\' && c != '\'') {
      quoted += c;
      continue;
    }
    if (const std::size_t length = keepUtf8 ? printableSequenceAt(text, at) : 0; length > 0) {
      quoted += text.substr(at, length);
      at += length - 1;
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
  std::string shown = quoted(field.substr(0, kQuotedLength), false);
  if (fullLength > kQuotedLength)
    shown += "...";
  return shown;
}

std::string quoteText(std::string_view text, std::size_t fullLength) {
  // Cut before a character whose sequence the limit would split.
  std::size_t cut = std::min(text.size(), kQuotedLength);
  if (cut < text.size())
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80 &&
           kQuotedLength - cut < 3)
      --cut;
  std::string shown = quoted(text.substr(0, cut), true);
  if (fullLength > cut)
    shown += "...";
  return shown;
}

std::string quoteName(std::string_view name) { return quoted(name, false); }

} // namespace quorvex
