// The catalogue of every text the program shows, as data: records of fixed pieces and fields.
#pragma once

#include <cstdint>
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

// What ends one output line and begins the next.
inline constexpr std::string_view kLineBreak = "\r\n";

// A text as the writer sends it, made from its records when the program is compiled. Every
// record is a control column (a blank), a fixed head, at most one field and a fixed tail; only
// a text's last record holds a field. The lead is every byte before the field: the records
// after the first begin with the line break that their control column stands for, and the
// first record's control column is left to the writer, which knows what the line holds.
struct TextLayout {
  std::string_view lead;
  FieldKind field = FieldKind::None;
  std::int32_t width = 0;
  std::string_view tail; // after the field
  bool hold = false;     // the cursor stays on the line after the text: every prompt
};

const TextLayout &textLayout(TextName name);

} // namespace quorvex
