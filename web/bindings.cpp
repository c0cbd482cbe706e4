// The library and the record forms for JavaScript, over the C ABI: whole numbers in and out,
// texts as a pointer and a size in the module's memory, results of several numbers written
// to memory that the caller provides. The checks of JavaScript values are in api.js.
#include "dialogue/channel_map.h"
#include "io/line_source.h"
#include "io/numbers.h"
#include "quorvex/pluscode.h"
#include "records/channel_field.h"
#include "records/code_field.h"
#include "records/date_field.h"
#include "records/refusals.h"
#include "records/time_fields.h"
#include "tool/messages.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace {

using quorvex::Date;

std::string_view textOf(const char *text, std::int32_t size) {
  return {text, static_cast<std::size_t>(size)};
}

// Writes a one-number result and says whether there was one.
std::int32_t giveNumber(std::optional<std::int32_t> value, std::int32_t *out) {
  if (!value)
    return 0;
  *out = *value;
  return 1;
}

// Seconds as whole minutes, when they are.
std::optional<std::int32_t> wholeMinutes(std::optional<std::int64_t> seconds) {
  if (!seconds || *seconds % 60 != 0)
    return std::nullopt;
  return static_cast<std::int32_t>(*seconds / 60);
}

} // namespace

extern "C" {

// The code (1 to 999,999) of a recording, or minus its EncodeError.
EMSCRIPTEN_KEEPALIVE std::int32_t qvEncode(std::int32_t year, std::int32_t month, std::int32_t day,
                                           std::int32_t start, std::int32_t length,
                                           std::int32_t channel) {
  const quorvex::EncodeResult result =
      quorvex::encode({{year, month, day}, start, length, channel});
  return result.ok() ? result.code : -static_cast<std::int32_t>(result.error);
}

// The DecodeError of a code on a date; for None, out holds start, length and channel index.
EMSCRIPTEN_KEEPALIVE std::int32_t qvDecode(std::int32_t code, std::int32_t year, std::int32_t month,
                                           std::int32_t day, std::int32_t *out) {
  const quorvex::DecodeResult result = quorvex::decode(code, {year, month, day});
  if (result.ok()) {
    out[0] = result.recording.start;
    out[1] = result.recording.length;
    out[2] = result.recording.channelIndex;
  }
  return static_cast<std::int32_t>(result.error);
}

// The DateFault of a date, or -1 for a valid one.
EMSCRIPTEN_KEEPALIVE std::int32_t qvFindDateFault(std::int32_t year, std::int32_t month,
                                                  std::int32_t day) {
  const std::optional<quorvex::DateFault> fault = quorvex::findDateFault({year, month, day});
  return fault ? static_cast<std::int32_t>(*fault) : -1;
}

// How many channels from 1 to limit have the index; the first capacity of them go to out.
EMSCRIPTEN_KEEPALIVE std::int32_t qvChannelsOfIndex(std::int32_t index, std::int32_t limit,
                                                    std::int32_t *out, std::int32_t capacity) {
  const std::size_t count = quorvex::channelsOfIndex(
      index, limit, std::span<std::int32_t>(out, static_cast<std::size_t>(capacity)));
  return static_cast<std::int32_t>(count);
}

// The library's text of a DateFault (kind 0), an EncodeError (1) or a DecodeError (2), and of
// a field in none of its forms: date (3), start (4), length (5), channel (6) or code (7). Every
// text is a literal, so it ends in a NUL.
EMSCRIPTEN_KEEPALIVE const char *qvErrorText(std::int32_t kind, std::int32_t value) {
  switch (kind) {
  case 0:
    return quorvex::errorText(static_cast<quorvex::DateFault>(value)).data();
  case 1:
    return quorvex::errorText(static_cast<quorvex::EncodeError>(value)).data();
  case 2:
    return quorvex::errorText(static_cast<quorvex::DecodeError>(value)).data();
  case 3:
    return quorvex::refusalText(quorvex::Refusal::NotADate).data();
  case 4:
    return quorvex::refusalText(quorvex::Refusal::NotAStart).data();
  case 5:
    return quorvex::refusalText(quorvex::Refusal::NotALength).data();
  case 6:
    return quorvex::refusalText(quorvex::Refusal::NotAChannel).data();
  default:
    return quorvex::refusalText(quorvex::Refusal::NotAPlusCode).data();
  }
}

// The year, month and day that a DATE field writes (not yet checked by the calendar rule), to
// out; 0 for a field in none of the forms.
EMSCRIPTEN_KEEPALIVE std::int32_t qvReadDate(const char *text, std::int32_t size,
                                             std::int32_t *out) {
  const std::optional<Date> date = quorvex::readListingDateForm(textOf(text, size));
  if (!date)
    return 0;
  out[0] = date->year;
  out[1] = date->month;
  out[2] = date->day;
  return 1;
}

// Minutes after midnight of a START, to out; 0 for a field in none of the forms, or with
// seconds other than :00, which the page's minutes cannot hold.
EMSCRIPTEN_KEEPALIVE std::int32_t qvReadStart(const char *text, std::int32_t size,
                                              std::int32_t *out) {
  return giveNumber(wholeMinutes(quorvex::readListingStart(textOf(text, size))), out);
}

// Minutes of a LENGTH, to out; 0 for a field in none of the forms, or with seconds other than
// :00.
EMSCRIPTEN_KEEPALIVE std::int32_t qvReadLength(const char *text, std::int32_t size,
                                               std::int32_t *out) {
  return giveNumber(wholeMinutes(quorvex::readListingLength(textOf(text, size))), out);
}

// A CHANNEL of 1 to 2,147,483,647 in decimal digits, to out; 0 for anything else.
EMSCRIPTEN_KEEPALIVE std::int32_t qvReadChannel(const char *text, std::int32_t size,
                                                std::int32_t *out) {
  return giveNumber(quorvex::readChannel(textOf(text, size)), out);
}

// A CODE of 1 to 6 digits, the first not 0, to out; 0 for anything else.
EMSCRIPTEN_KEEPALIVE std::int32_t qvReadCode(const char *text, std::int32_t size,
                                             std::int32_t *out) {
  return giveNumber(quorvex::readPlusCode(textOf(text, size)), out);
}

// The map that the lines of a CHANNEL.MAP give, as quorvex reads them (a UTF-8 byte-order
// mark at the head passed over): its 100 entries to entries, and -1. For a map that quorvex
// refuses, the InputError of the refusal, with the line it stands on (from 1) to line.
EMSCRIPTEN_KEEPALIVE std::int32_t qvReadChannelMap(const char *text, std::int32_t size,
                                                   std::int32_t *entries, std::int32_t *line) {
  quorvex::LineSource source = quorvex::memorySource(textOf(text, size), "CHANNEL.MAP", false);
  quorvex::takeUtf8Mark(source);
  quorvex::ChannelMap map = quorvex::identityChannelMap();
  if (const auto error = quorvex::applyChannelMapPairs(source, map)) {
    *line = static_cast<std::int32_t>(source.lineNumber);
    return static_cast<std::int32_t>(*error);
  }
  std::copy(map.entries.begin(), map.entries.end(), entries);
  return -1;
}

// The tools' text for a map's refusal of that InputError: "malformed number", ...
EMSCRIPTEN_KEEPALIVE const char *qvChannelMapErrorText(std::int32_t error) {
  if (error < 0 || error > static_cast<std::int32_t>(quorvex::InputError::TextNotNumber))
    error = static_cast<std::int32_t>(quorvex::InputError::MalformedNumber);
  return quorvex::messageText(quorvex::mapErrorMessage(static_cast<quorvex::InputError>(error)))
      .data();
}

} // extern "C"
