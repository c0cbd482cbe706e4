// The half hours of a recording: the one rounding of a programme to the half hours that hold
// it, and the one limit on a recording's length, for every mode of both tools.
#pragma once

#include <cstdint>

namespace quorvex {

inline constexpr std::int64_t kHalfHourSeconds = std::int64_t{30} * 60;

// The longest recording a code holds: ten half hours.
inline constexpr std::int64_t kLongestRecordingSeconds = 10 * kHalfHourSeconds;

// A stretch of a day in seconds: its start after midnight, and its length.
struct SecondsSpan {
  std::int64_t start = 0;
  std::int64_t length = 0;
  bool operator==(const SecondsSpan &) const = default;
};

// The half hours that hold span (start and length 0 or more): its start moved back to the half
// hour at or before it, its end forward to the half hour at or after it.
constexpr SecondsSpan roundToHalfHours(const SecondsSpan &span) {
  const std::int64_t first = span.start / kHalfHourSeconds * kHalfHourSeconds;
  const std::int64_t end = span.start + span.length;
  const std::int64_t last = (end + kHalfHourSeconds - 1) / kHalfHourSeconds * kHalfHourSeconds;
  return {first, last - first};
}

// Whether a span starts and ends on the half hour.
constexpr bool isOnHalfHours(const SecondsSpan &span) {
  return span.start % kHalfHourSeconds == 0 && span.length % kHalfHourSeconds == 0;
}

} // namespace quorvex
