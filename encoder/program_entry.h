// The validated answers of one pass, as the encoder receives them.
#pragma once

#include <cstdint>

namespace quorvex {

struct ProgramEntry {
  std::int32_t month = 0;    // 1 to 12
  std::int32_t day = 0;      // 1 to the length of the month
  std::int32_t year = 0;     // 0 to 99, the last two digits
  std::int32_t hour = 0;     // 1 to 12 as typed; 12 a.m. is midnight, 12 p.m. noon
  std::int32_t minutes = 0;  // 0 or 30
  std::int32_t meridiem = 0; // 1 for a.m., 2 for p.m.
  std::int32_t channel = 0;  // already mapped; any value
  std::int32_t duration = 0; // half hours, 1 to 10
};

} // namespace quorvex
