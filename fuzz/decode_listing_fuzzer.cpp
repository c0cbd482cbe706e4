// Fuzzes the reading of listing lines: fields, date forms and codes. Every code that decodes
// must encode back to itself, and every output line must be one line.
#include "decode/output_forms.h"
#include "dialogue/channel_answers.h"
#include "fuzz_support.h"
#include "quorvex/pluscode.h"
#include "records/code_field.h"
#include "records/date_field.h"
#include "records/field_quoting.h"
#include "tool/listing_reader.h"

#include <cstdlib>
#include <string>
#include <variant>

using namespace quorvex;

namespace {

// Checks one code by a round trip through decode and encode, then checks the two output lines made
// from it; a mismatch aborts, which the fuzzer records as a crash.
void checkDecoded(const Date &date, std::int32_t code) {
  const DecodeResult result = decode(code, date);
  if (!result.ok())
    return;
  const DecodedRecording &recording = result.recording;
  // Any channel of the index gives the same code, so the lowest positive one will do: index 63
  // becomes channel 64, and (64 - 1) mod 64 is 63 again.
  const EncodeResult back =
      encode({date, recording.start, recording.length, recording.channelIndex + 1});
  if (!back.ok() || back.code != code)
    std::abort();
  const ChannelAnswers answers = findChannelAnswers(identityChannelMap(), recording.channelIndex);
  const DecodedCode decoded{date, code, recording, answers.list()};
  // find gives the first newline, so this demands that it is also the last character: a missing
  // newline or an earlier one aborts.
  for (const OutputLine &line : {formatReadableLine(decoded), formatTsvRow(decoded)})
    if (line.view().find('\n') != line.size - 1)
      std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  LineSource source = memorySource(fuzzing::bytesOf(data, size), "standard input", false);
  ListingField field;
  constexpr Separators kSeparators = Separators::BlanksTabsCommas;
  for (ListingLine line; startListingLine(source, line); finishListingLine(line)) {
    if (!readKeptField(line, field, kSeparators))
      continue;
    if (field.text().size() > kQuotedLength ||
        quoteField(field.text(), field.length).size() > 4 * kQuotedLength + 5)
      std::abort();
    // Read before the inner loop, which reuses field for each code. After a refused date the loop
    // still reads the remaining fields, but checks none.
    const auto date = readListingDate(field.text());
    while (readKeptField(line, field, kSeparators))
      if (const auto *valid = std::get_if<Date>(&date))
        if (const std::optional<std::int32_t> code = readPlusCode(field.text()))
          checkDecoded(*valid, *code);
  }
  return 0;
}
