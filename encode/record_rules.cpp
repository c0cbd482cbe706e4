// One record of a listing: its fields checked and read, rounded when asked, mapped and encoded.
#include "encode/record_rules.h"

#include "io/numbers.h"
#include "records/channel_field.h"
#include "records/date_field.h"
#include "records/field_quoting.h"
#include "records/half_hours.h"
#include "records/recording_code.h"
#include "records/refusals.h"
#include "records/time_fields.h"
#include "tool/messages.h"

#include <optional>

namespace quorvex {

namespace {

RecordFailure failure(std::string_view what, const RecordField &field) {
  return {what, quoteField(field.text, field.length)};
}

// A field cut to its head is longer than any form, whatever its head looks like.
std::optional<std::string_view> wholeText(const RecordField &field) {
  if (!field.complete())
    return std::nullopt;
  return field.text;
}

} // namespace

std::variant<EncodedRecord, RecordFailure> encodeRecord(const RecordFields &fields, bool round,
                                                        const ChannelMap &map) {
  const auto date = readListingDate(wholeText(fields.date).value_or("!"));
  if (const auto *fault = std::get_if<std::string_view>(&date))
    return failure(*fault, fields.date);
  const std::optional<std::int32_t> start = readListingStart(wholeText(fields.start).value_or("!"));
  if (!start)
    return failure(refusalText(Refusal::NotAStart), fields.start);
  const std::optional<std::int32_t> channel = readChannel(wholeText(fields.channel).value_or("!"));
  if (!channel)
    return failure(refusalText(Refusal::NotAChannel), fields.channel);
  const std::optional<std::int64_t> length =
      readListingLength(wholeText(fields.length).value_or("!"));
  if (!length)
    return failure(refusalText(Refusal::NotALength), fields.length);

  const SecondsSpan given{*start, *length};
  const auto recorded = recordedSpan(given, round);
  if (const auto *problem = std::get_if<SpanProblem>(&recorded)) {
    if (*problem == SpanProblem::StartOffHalfHour)
      return failure(messageText(Message::StartOffHalfHour), fields.start);
    // Without --round, a length off the half hour or too long is the library's length error.
    if (*problem == SpanProblem::TooLong && round)
      return failure(messageText(Message::TooLongOnceRounded), fields.length);
    return failure(errorText(EncodeError::InvalidLength), fields.length);
  }
  const SecondsSpan &span = std::get<SecondsSpan>(recorded);
  const auto startMinutes = static_cast<std::int32_t>(span.start / 60);
  const auto lengthMinutes = static_cast<std::int32_t>(span.length / 60);
  const auto [recording, result] = encodeRecording(std::get<Date>(date), startMinutes,
                                                   lengthMinutes, mappedChannel(map, *channel));
  if (result.error == EncodeError::InvalidLength)
    return failure(errorText(result.error), fields.length);
  if (!result.ok()) {
    // No code for the recording as a whole: the four fields are quoted together.
    const std::string record =
        std::string(fields.date.text) + ' ' + std::string(fields.start.text) + ' ' +
        std::string(fields.channel.text) + ' ' + std::string(fields.length.text);
    return RecordFailure{errorText(result.error), quoteField(record, record.size())};
  }
  return EncodedRecord{recording.date, startMinutes, lengthMinutes,
                       *channel,       result.code,  span != given};
}

} // namespace quorvex
