// The START and LENGTH fields of a record: a time of day in 24-hour or 12-hour form, and a
// length in minutes or in hours and minutes, each with seconds as spreadsheets write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvex {

// Whether a field is the a.m. or p.m. of a start written on its own: a, p, am, pm, a.m. or
// p.m., in any case.
bool isMeridiemField(std::string_view field);

// Seconds after midnight (0 to 86,399) of a START: 24-hour H:MM or H:MM:SS (0:00 to 23:59:59,
// the hour of one or two digits), or 12-hour H, H:MM or H:MM:SS (1 to 12) followed by a
// meridiem, attached or after blanks ("8:00 pm", "8pm", "08:00:00 PM", "12:30a.m."). 12 a.m. is
// midnight and 12 p.m. noon. Nothing when it is neither.
std::optional<std::int32_t> readListingStart(std::string_view field);

// Seconds of a LENGTH: whole minutes of at most 9 digits ("90"), H:MM ("1:30") or H:MM:SS
// ("1:30:00"), the hours of at most 7 digits. Nothing when it is none of them.
std::optional<std::int64_t> readListingLength(std::string_view field);

} // namespace quorvex
