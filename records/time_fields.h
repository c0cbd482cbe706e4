// The START and LENGTH fields of a record: a time of day in 24-hour or 12-hour form,
// and a length in minutes or in hours and minutes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvex {

// What a START or a LENGTH in none of its forms is.
inline constexpr std::string_view kNotAStart = "not a start (H:MM, or H:MM or H with am or pm)";
inline constexpr std::string_view kNotALength = "not a length (minutes, or H:MM)";

// Whether a field is the a.m. or p.m. of a start written on its own: a, p, am, pm, a.m. or
// p.m., in any case.
bool isMeridiemField(std::string_view field);

// Minutes after midnight (0 to 1439) of a START: 24-hour H:MM or HH:MM (0:00 to 23:59), or
// 12-hour H:MM or H (1 to 12) followed by a meridiem, attached or after blanks ("8:00 pm",
// "8pm", "12:30a.m."). 12 a.m. is midnight and 12 p.m. noon. Nothing when it is neither.
std::optional<std::int32_t> readListingStart(std::string_view field);

// Minutes of a LENGTH: whole minutes ("90") or H:MM ("1:30"), at most 9 digits in all.
// Nothing when it is neither.
std::optional<std::int32_t> readListingLength(std::string_view field);

} // namespace quorvex
