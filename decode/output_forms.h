// The two output forms of a decoded code: a line for a person to read, and a TSV row.
#pragma once

#include "decode/channel_answers.h"
#include "dialogue/date_rules.h"
#include "encoder/decoding.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quorvex {

struct DecodedCode {
  CalendarDate date;
  std::int32_t code = 0;
  DecodedRecording recording;
  std::span<const std::int32_t> channels; // the answers that give it, in increasing order
};

inline constexpr std::string_view kTsvHeader = "date\tcode\tstart\tminutes\tchannels\n";

// The start as the time question takes it: "8:00 p.m.", "12:00 a.m." for midnight.
std::string formatDialogueTime(std::int32_t slot);

// "12/25/93    2019   8:00 p.m.   60 min  channel 4 or 68", with its line feed, into line.
void formatReadableLine(const DecodedCode &decoded, std::string &line);

// "12/25/93<TAB>2019<TAB>20:00<TAB>60<TAB>4,68", with its line feed, into line.
void formatTsvRow(const DecodedCode &decoded, std::string &line);

} // namespace quorvex
