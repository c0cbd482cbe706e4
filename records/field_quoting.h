// How the Unix tools quote a field of their input, or a file's name, in a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvex {

// The longest piece of a field that a message quotes.
inline constexpr std::size_t kQuotedLength = 40;

// field in single quotes for a message: at most kQuotedLength characters, "..." after a longer
// one (whose length is given as fullLength), and every byte that a terminal could take for a
// control sequence (control bytes, DEL, bytes above 127), a quote or a backslash written as
// \xNN.
std::string quoteField(std::string_view field, std::size_t fullLength);

// The same for a text that people write, a title: the characters of well-formed UTF-8 that a
// terminal shows are kept as they are, and the cut falls before a character, not inside it.
std::string quoteText(std::string_view text, std::size_t fullLength);

// A file's name in single quotes for a message, whole, with the same escapes: a name cut short
// could name another file.
std::string quoteName(std::string_view name);

} // namespace quorvex
