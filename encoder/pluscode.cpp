// The checked interface of the encoder and its inverse: every input checked, every refusal a
// value.
#include "quorvex/pluscode.h"

#include "encoder/composition.h"
#include "encoder/decoding.h"
#include "encoder/packing.h"

namespace quorvex::inline v1 {

// Turns recordings into codes and back, checking arguments first because the stages beneath guard
// their ranges mostly with asserts. Both directions refuse an invalid date before anything else,
// work in half hours and pass on only the last two digits of the year, so the same day a century
// apart gives the same code. Decoding yields a channel index from 0 to 63, which channelsOfIndex
// expands into the channels that share it.
EncodeResult encode(const Recording &recording) noexcept {
  if (!isValidDate(recording.date))
    return {0, EncodeError::InvalidDate};
  if (recording.start < 0 || recording.start >= 24 * 60 || recording.start % 30 != 0)
    return {0, EncodeError::InvalidStart};
  if (recording.length < 30 || recording.length > 300 || recording.length % 30 != 0)
    return {0, EncodeError::InvalidLength};
  const TwelveHourTime start = twelveHourTime(recording.start);
  // The length check above keeps the duration within 1 to 10, the range packing asserts.
  const ProgramEntry entry{recording.date.month, recording.date.day,   recording.date.year % 100,
                           start.hour,           start.minutes,        start.pm ? 2 : 1,
                           recording.channel,    recording.length / 30};
  const std::optional<std::int32_t> code = encodePlusCode(entry);
  if (!code)
    return {0, EncodeError::NoCode};
  return {*code, EncodeError::None};
}

std::int32_t channelIndex(std::int32_t channel) noexcept { return channelIndexBits(channel); }

DecodeResult decode(std::int32_t code, const Date &date) noexcept {
  if (!isValidDate(date))
    return {{}, DecodeError::InvalidDate};
  if (code < 1 || code > 999'999)
    return {{}, DecodeError::CodeOutOfRange};
  // The checks above already cover the ranges decodePlusCode tests, so an empty result here can
  // only mean that the code fits no recording on this date.
  const std::optional<DecodedEntry> entry =
      decodePlusCode(code, date.month, date.day, date.year % 100);
  if (!entry)
    return {{}, DecodeError::NoRecording};
  return {{30 * entry->slot, 30 * entry->duration, entry->channelIndex}, DecodeError::None};
}

// Returns the full count even when the span is shorter, filling only what fits; an empty span just
// counts.
std::size_t channelsOfIndex(std::int32_t index, std::int32_t limit,
                            std::span<std::int32_t> channels) noexcept {
  // Rejecting limit <= index also keeps the subtraction below from going negative. Index 5 with
  // limit 200 gives 194 / 64 + 1 = 4 channels: 6, 70, 134 and 198.
  if (index < 0 || index > 63 || limit <= index)
    return 0;
  // index + 1, index + 65, ... up to limit; counted without stepping past the int32 range.
  const auto count = static_cast<std::size_t>((limit - index - 1) / 64) + 1;
  for (std::size_t k = 0; k < count && k < channels.size(); ++k)
    channels[k] = index + 1 + 64 * static_cast<std::int32_t>(k);
  return count;
}

std::string_view errorText(DateFault fault) noexcept {
  switch (fault) {
  case DateFault::MonthInvalid:
    return "month invalid";
  case DateFault::DayInvalid:
    return "day invalid";
  case DateFault::YearInvalid:
    return "year invalid";
  case DateFault::NoFebruary29:
    return "no February 29th in that year";
  }
  // Reached only by a value that matches no enumerator, such as one cast from an integer.
  return "unknown date fault";
}

std::string_view errorText(EncodeError error) noexcept {
  switch (error) {
  case EncodeError::None:
    return "";
  case EncodeError::InvalidDate:
    return "not a valid date";
  case EncodeError::InvalidStart:
    return "start not on the half hour within the day";
  case EncodeError::InvalidLength:
    return "length not 30 to 300 minutes in steps of 30";
  case EncodeError::NoCode:
    return "no code of 1 to 6 digits";
  }
  return "unknown encode error";
}

std::string_view errorText(DecodeError error) noexcept {
  switch (error) {
  case DecodeError::None:
    return "";
  case DecodeError::InvalidDate:
    return "not a valid date";
  case DecodeError::CodeOutOfRange:
    return "code outside 1 to 999,999";
  case DecodeError::NoRecording:
    return "no recording on that date has this code";
  }
  return "unknown decode error";
}

} // namespace quorvex::inline v1
