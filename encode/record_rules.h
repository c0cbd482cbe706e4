// One record of a listing: its fields checked and read, rounded when asked, mapped and encoded.
#pragma once

#include "dialogue/channel_map.h"
#include "quorvex/pluscode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quorvex {

// A field as read: its text (perhaps only its head) and its whole length.
struct RecordField {
  std::string_view text;
  std::size_t length = 0;
  bool complete() const { return length == text.size(); }
};

// DATE, START (with the a.m. or p.m. that followed it, after a blank), CHANNEL and LENGTH.
struct RecordFields {
  RecordField date, start, channel, length;
};

// What a record's code records, and the answers it came from.
struct EncodedRecord {
  Date date;
  std::int32_t start = 0;   // minutes after midnight, on the half hour
  std::int32_t length = 0;  // minutes, 30 to 300
  std::int32_t channel = 0; // as the user knows it, 1 or more
  std::int32_t code = 0;
  bool rounded = false; // --round moved the start or the length
};

// Why a record has no code: the message's text, and the field it quotes, quoted.
struct RecordFailure {
  std::string_view what;
  std::string quotedField;
};

// The code of a record through map, as quorvex gives it for the same answers; or
// why there is none. With round, the start moves back and the end forward to the half hour.
std::variant<EncodedRecord, RecordFailure> encodeRecord(const RecordFields &fields, bool round,
                                                        const ChannelMap &map);

} // namespace quorvex
