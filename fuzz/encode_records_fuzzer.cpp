// Fuzzes quorvex-encode's records: listing lines and tables through the whole program path,
// and the record rules alone, whose every code must decode back to what it records.
#include "dialogue/channel_map.h"
#include "encode/encode_run.h"
#include "encode/record_rules.h"
#include "fuzz_support.h"
#include "quorvex/pluscode.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <variant>

using namespace quorvex;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // The records' output goes nowhere; their messages go to the standard error, which
  // -close_fd_mask=2 silences.
  fuzzing::discardStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0)
    return 0;
  // The first byte chooses the form: listing lines, or a table of tabs, commas or semicolons.
  EncodeOptions options;
  options.table = (data[0] & 1) != 0;
  options.round = (data[0] & 2) != 0;
  options.delimiter = std::array{'\t', ',', ';', '\t'}[(data[0] >> 2) & 3];
  const bool round = options.round;
  const std::string_view bytes = fuzzing::bytesOf(data + 1, size - 1);
  LineSource source = memorySource(bytes, "standard input", false);
  const ChannelMap map = identityChannelMap();
  static_cast<void>(encodeSource(source, options, map));

  // The first four tab-separated pieces as the fields of one record.
  std::string_view rest = bytes;
  std::array<RecordField, 4> fields{};
  for (RecordField &field : fields) {
    const std::string_view text = rest.substr(0, rest.find('\t'));
    field = {text, text.size()};
    rest.remove_prefix(std::min(rest.size(), text.size() + 1));
  }
  const auto encoded = encodeRecord({fields[0], fields[1], fields[2], fields[3]}, round, map);
  if (const auto *record = std::get_if<EncodedRecord>(&encoded)) {
    if (record->start % 30 != 0 || record->length < 30 || record->length > 300)
      std::abort();
    const DecodeResult back = decode(record->code, record->date);
    if (!back.ok() || back.recording.start != record->start ||
        back.recording.length != record->length ||
        back.recording.channelIndex != channelIndex(mappedChannel(map, record->channel)))
      std::abort();
  }
  return 0;
}
