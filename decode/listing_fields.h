// The fields of a listing line: the date in its three forms, the PlusCode, and how a field is
// quoted in a message.
#pragma once

#include "quorvex/pluscode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quorvex {

// The date of a DATE field (mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd; a two-digit year stands for
// 1969 to 2068), checked by the calendar rule; or what is wrong with it.
std::variant<Date, std::string_view> readListingDate(std::string_view field);

// The PlusCode of a CODE field: 1 to 6 decimal digits, the first not 0.
std::optional<std::int32_t> readPlusCode(std::string_view field);

// The longest piece of a field that a message quotes.
inline constexpr std::size_t kQuotedLength = 40;

// field in single quotes for a message: at most kQuotedLength characters, "..." after a longer
// one (whose length is given as fullLength), and every byte that a terminal could take for a
// control sequence written as \xNN.
std::string quoteField(std::string_view field, std::size_t fullLength);

} // namespace quorvex
