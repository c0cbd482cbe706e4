// PlusCodes: the 1- to 6-digit numbers that a VCR Plus+ recorder takes in place of a date, a
// start, a length and a channel; encoded from a recording, and decoded back to it.
//
// Every function here is noexcept, checks every input itself, and gives back a value: a
// refusal says why, in an error value whose short English text errorText() gives. The
// functions hold no state and may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The version of this interface: a new major version may change it, a new minor one only adds.
#define QUORVEX_VERSION_MAJOR 1
#define QUORVEX_VERSION_MINOR 0
#define QUORVEX_VERSION_PATCH 0

#if defined(__GNUC__)
#define QUORVEX_API __attribute__((visibility("default")))
#else
#define QUORVEX_API
#endif

namespace quorvex {
inline namespace v1 {

// ---- Dates -------------------------------------------------------------------------------

// A day of the Gregorian calendar, the year in full (1993).
struct Date {
  std::int32_t year = 0;  // 1 to 9999
  std::int32_t month = 0; // 1 to 12
  std::int32_t day = 0;   // 1 to the length of the month
  bool operator==(const Date &) const = default;
};

// What is wrong with a date, in the order in which findDateFault checks it.
enum class DateFault {
  MonthInvalid, // the month is not 1 to 12
  DayInvalid,   // the day is not 1 to the month's length (29 for February)
  YearInvalid,  // the year is not 1 to 9999
  NoFebruary29, // February 29 in a year that is not a leap year (1900 and 2100 are not; 2000 is)
};

// The first check that date fails, in the order of DateFault; nothing for a valid date.
[[nodiscard]] QUORVEX_API std::optional<DateFault> findDateFault(const Date &date) noexcept;

// Whether date is a day of the Gregorian calendar.
[[nodiscard]] QUORVEX_API bool isValidDate(const Date &date) noexcept;

// The year that a two-digit year stands for (the POSIX %y rule): 1969 to 1999 for 69 to 99,
// 2000 to 2068 for 00 to 68; nothing for anything else, which is no two-digit year.
[[nodiscard]] QUORVEX_API std::optional<std::int32_t>
expandTwoDigitYear(std::int32_t twoDigitYear) noexcept;

// ---- Times of day ------------------------------------------------------------------------

// A time of day in the recorder's 12-hour terms.
struct TwelveHourTime {
  std::int32_t hour = 12;   // 1 to 12; 12 a.m. is midnight, 12 p.m. noon
  std::int32_t minutes = 0; // 0 to 59
  bool pm = false;
  bool operator==(const TwelveHourTime &) const = default;
};

// The 12-hour terms of a time given in minutes after midnight, taken modulo a day (so -30 is
// 11:30 p.m. and 1440 midnight).
[[nodiscard]] QUORVEX_API TwelveHourTime twelveHourTime(std::int32_t minutesAfterMidnight) noexcept;

// Minutes after midnight (0 to 1439) of a time in 12-hour terms; nothing when the hour is not
// 1 to 12 or the minutes not 0 to 59.
[[nodiscard]] QUORVEX_API std::optional<std::int32_t>
minutesAfterMidnight(const TwelveHourTime &time) noexcept;

// ---- Encoding ----------------------------------------------------------------------------

// One recording as a recorder is told it.
struct Recording {
  Date date;
  std::int32_t start = 0;   // minutes after midnight: 0 to 1410, on the half hour
  std::int32_t length = 0;  // minutes: 30 to 300, in steps of 30
  std::int32_t channel = 0; // the number that the recorder knows (after any channel map): any
                            // whole number, 0 and below included; only channelIndex() of it
                            // enters the code
  bool operator==(const Recording &) const = default;
};

enum class EncodeError {
  None,
  InvalidDate,   // the date is not a day of the Gregorian calendar
  InvalidStart,  // the start is not on the half hour, or not within the day
  InvalidLength, // the length is not 30 to 300 minutes in steps of 30
  NoCode,        // the recording has no code of 1 to 6 digits: 300 minutes, a start before
                 // 8:00 a.m. and a channel index of 48 to 63, all three together
};

struct EncodeResult {
  std::int32_t code = 0; // the PlusCode, 1 to 999,999, when error is None
  EncodeError error = EncodeError::None;
  [[nodiscard]] constexpr bool ok() const noexcept { return error == EncodeError::None; }
};

// The PlusCode of a recording, or why it has none. The code depends on the year's last two
// digits only: 1993 and 2093 give the same codes.
[[nodiscard]] QUORVEX_API EncodeResult encode(const Recording &recording) noexcept;

// The channel index that a code carries for a channel: (channel - 1) mod 64, taken as the
// non-negative remainder, 0 to 63; so 0 gives 63, and 65 gives 0, as 1 does.
[[nodiscard]] QUORVEX_API std::int32_t channelIndex(std::int32_t channel) noexcept;

// ---- Decoding ----------------------------------------------------------------------------

// What a code records on its date. The channels that give it are channelIndex + 1 + 64k.
struct DecodedRecording {
  std::int32_t start = 0;        // minutes after midnight, on the half hour
  std::int32_t length = 0;       // minutes, 30 to 300
  std::int32_t channelIndex = 0; // 0 to 63
  bool operator==(const DecodedRecording &) const = default;
};

enum class DecodeError {
  None,
  InvalidDate,    // the date is not a day of the Gregorian calendar
  CodeOutOfRange, // the code is not 1 to 999,999
  NoRecording,    // no recording on that date has this code
};

struct DecodeResult {
  DecodedRecording recording; // when error is None
  DecodeError error = DecodeError::None;
  [[nodiscard]] constexpr bool ok() const noexcept { return error == DecodeError::None; }
};

// The recording that code stands for on date, or why there is none. Exactly the inverse of
// encode: encode gives code for the recording, with any channel of its index.
[[nodiscard]] QUORVEX_API DecodeResult decode(std::int32_t code, const Date &date) noexcept;

// The channels from 1 to limit whose channel index is index, in increasing order: writes as
// many as fit into channels and gives back how many there are in all (none for an index
// outside 0 to 63).
[[nodiscard]] QUORVEX_API std::size_t channelsOfIndex(std::int32_t index, std::int32_t limit,
                                                      std::span<std::int32_t> channels) noexcept;

// ---- Error texts -------------------------------------------------------------------------

// A short English text for each value ("day invalid", "no code of 1 to 6 digits", ...); an
// empty text for None. Each text is followed by a NUL, so text.data() is a C string.
[[nodiscard]] QUORVEX_API std::string_view errorText(DateFault fault) noexcept;
[[nodiscard]] QUORVEX_API std::string_view errorText(EncodeError error) noexcept;
[[nodiscard]] QUORVEX_API std::string_view errorText(DecodeError error) noexcept;

} // namespace v1
} // namespace quorvex
