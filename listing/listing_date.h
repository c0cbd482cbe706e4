// The DATE field of a listing, in its three forms, checked by the calendar rule.
#pragma once

#include "quorvex/pluscode.h"

#include <string_view>
#include <variant>

namespace quorvex {

// The date of a DATE field (mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd; a two-digit year stands for
// 1969 to 2068), checked by the calendar rule; or what is wrong with it.
std::variant<Date, std::string_view> readListingDate(std::string_view field);

} // namespace quorvex
