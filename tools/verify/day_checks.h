// The checks of one day of the calendar: every recording encoded and decoded back, and every
// code from 1 to 999,999 decoded.
#pragma once

#include "quorvex/pluscode.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvex::verify {

// Recordings of one day: 48 starts, 10 lengths and 64 channel indices.
inline constexpr std::int32_t kRecordingsPerDay = 48 * 10 * 64;

// What the checks of some days found; tallies of several add up.
struct Tally {
  std::int64_t days = 0;
  std::int64_t recordings = 0;
  std::int64_t withCode = 0;
  std::int64_t withoutCode = 0;
  std::array<std::int64_t, 7> codesByDigits{}; // [n]: the codes of n digits
  std::int64_t fullyDecodedDays = 0;
  std::int64_t codesTried = 0;   // codes decoded on those days
  std::int64_t codesDecoded = 0; // of them, the codes that stand for a recording
  std::int64_t failures = 0;
  std::vector<std::string> firstFailures; // written out in full, the first few of each day
};

// Adds what other found to tally, keeping at most keep failures written out.
void addTally(Tally &tally, const Tally &other, std::size_t keep);

// Which recording of a day holds each code: 1,000,000 entries, kept by one thread across the
// days that it checks, so that no day needs to clear it.
struct CodeOwners {
  std::vector<std::uint32_t> owner = std::vector<std::uint32_t>(1'000'000);
};

// Encodes every recording of date (the dayNumber-th of the run, from 0), checks that the
// codes are exactly those that should exist, that no two share a code, and that each decodes
// back to its recording.
Tally checkDay(const Date &date, std::uint32_t dayNumber, CodeOwners &owners);

// Decodes every code from 1 to 999,999 on date: each code that decodes must encode back to
// itself, and as many must decode as there are recordings with a code on that day.
Tally decodeEveryCode(const Date &date);

// "12/25/93"
std::string formatDate(const Date &date);

} // namespace quorvex::verify
