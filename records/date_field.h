// The DATE field of a record, in its three forms, checked by the calendar rule.
#pragma once

#include "quorvex/pluscode.h"

#include <optional>
#include <string_view>
#include <variant>

namespace quorvex {

// The year, month and day that a DATE field writes in one of its forms, not yet checked by
// the calendar rule; nothing for a field in no form.
std::optional<Date> readListingDateForm(std::string_view field);

// The date of a DATE field (mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd; a two-digit year stands for
// 1969 to 2068), checked by the calendar rule; or what is wrong with it.
std::variant<Date, std::string_view> readListingDate(std::string_view field);

} // namespace quorvex
