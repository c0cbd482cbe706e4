// The catalogue of every text the program shows, as data: records of fixed pieces and fields.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quorvex {

enum class TextName : std::uint8_t {
  Banner,
  DatePrompt,
  DateSeparatorsMissing,
  DateFormInvalid,
  MonthInvalid,
  DayInvalid,
  YearInvalid,
  NoFebruary29,
  IdentityPrompt,
  IdentityConfirmed,
  Impostor,
  TimePrompt,
  TimeSuffixMissing,
  TimeFormInvalid,
  MinutesInvalid,
  HourInvalid,
  ChannelPrompt,
  ChannelInvalid,
  DurationPrompt,
  DurationInvalid,
  ResultLine,
  NoPlusCode,
};

enum class FieldKind : std::uint8_t { None, Integer, Characters };

// One output line: its first character is the control column (always a blank here), then a
// fixed head, at most one field, and a fixed tail. An empty record stands for a single blank.
struct RecordLayout {
  std::string_view head;
  FieldKind field = FieldKind::None;
  std::int32_t width = 0;
  std::string_view tail;
};

struct TextLayout {
  std::span<const RecordLayout> records;
  bool hold = false; // the cursor stays on the line after the text: every prompt
};

const TextLayout &textLayout(TextName name);

} // namespace quorvex
