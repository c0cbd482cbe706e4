// quorvex-decode's parts: the code field, the channel inversion through the map, the output
// forms and the options.
#include "channel_maps.h"
#include "decode/decode_run.h"
#include "decode/output_forms.h"
#include "dialogue/channel_answers.h"
#include "dialogue/channel_map.h"
#include "records/code_field.h"
#include "records/recording_code.h"
#include "tool/table_cells.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorvex {
namespace {

// The whole field must be the code: a sign, a letter, a point or a leading zero gives no value, as
// do an empty field and the seven digits of 1000000.
TEST(ListingCode, OneToSixDigitsWithoutLeadingZero) {
  struct Case {
    std::string_view field;
    std::optional<std::int32_t> code;
  };
  for (const Case &c : {Case{"1", 1}, Case{"2019", 2019}, Case{"999999", 999999},
                        Case{"1000000", {}}, Case{"0", {}}, Case{"0123", {}}, Case{"", {}},
                        Case{"12a", {}}, Case{"+12", {}}, Case{"-5", {}}, Case{"1.5", {}}})
    EXPECT_EQ(readPlusCode(c.field), c.code) << c.field;
}

// The channel index is the mapped channel less 1, modulo 64, and the answers are those from 1 to
// 100 that reach it. Index 11 is reached by 12, by 76 since 75 - 64 = 11, and by 5 through the
// map. Index 4 loses 5, which now goes elsewhere, and keeps 69. Index 36 has 37 alone, as 101 is
// beyond the last answer.
TEST(ChannelAnswers, ThroughTheMap) {
  // Entry 5 goes to 12 (channel bits 11), 6 to 0 and 7 to -64 (both bits 63, the non-negative
  // remainders of -1 and -65), 70 to 4 (bits 3, like channels 4 and 68).
  const ChannelMap map = testing_support::channelMapOf("5 12\n6 0\n7 -64\n70 4\n");
  struct Case {
    std::int32_t channelIndex;
    std::vector<std::int32_t> answers;
  };
  for (const Case &c :
       {Case{11, {5, 12, 76}}, Case{4, {69}}, Case{63, {6, 7, 64}}, Case{3, {4, 68, 70}},
        Case{0, {1, 65}}, Case{35, {36, 100}}, Case{36, {37}}}) {
    const ChannelAnswers found = findChannelAnswers(map, c.channelIndex);
    EXPECT_EQ(std::vector<std::int32_t>(found.list().begin(), found.list().end()), c.answers)
        << c.channelIndex;
  }
  // Without changes to the map, index 4 belongs to 5 and 69, so the single answer above comes from
  // the map's entry for 5.
  EXPECT_EQ(findChannelAnswers(identityChannelMap(), 4).count, 2U);
}

// The cases take the turns of the 12-hour clock: slot 0 is 12:00 a.m., slot 24 is 12:00 p.m., and
// slot 40 is 1200 minutes, or 8:00 p.m. They also cover lists of none, one, two and three
// channels; with none, the TSV row keeps the tab before its empty last cell.
TEST(OutputForms, ReadableAndTsv) {
  struct Case {
    std::int32_t slot, duration;
    std::vector<std::int32_t> channels;
    std::string_view readable, tsv;
  };
  for (const Case &c : {
           Case{40,
                2,
                {4, 68},
                "12/25/93    2019   8:00 p.m.   60 min  channel 4 or 68\n",
                "12/25/93\t2019\t20:00\t60\t4,68\n"},
           Case{0,
                10,
                {1},
                "12/25/93    2019  12:00 a.m.  300 min  channel 1\n",
                "12/25/93\t2019\t00:00\t300\t1\n"},
           Case{1,
                1,
                {6, 7, 64},
                "12/25/93    2019  12:30 a.m.   30 min  channel 6, 7 or 64\n",
                "12/25/93\t2019\t00:30\t30\t6,7,64\n"},
           Case{24,
                3,
                {},
                "12/25/93    2019  12:00 p.m.   90 min  no channel answer gives it\n",
                "12/25/93\t2019\t12:00\t90\t\n"},
           Case{47,
                1,
                {48},
                "12/25/93    2019  11:30 p.m.   30 min  channel 48\n",
                "12/25/93\t2019\t23:30\t30\t48\n"},
       }) {
    // Slots and durations count half hours, while the recording holds minutes. The channel index
    // stays 0 because the lines show the list given beside it.
    const DecodedCode decoded{{1993, 12, 25}, 2019, {30 * c.slot, 30 * c.duration, 0}, c.channels};
    EXPECT_EQ(formatReadableLine(decoded).view(), c.readable) << c.slot;
    EXPECT_EQ(formatTsvRow(decoded).view(), c.tsv) << c.slot;
  }
  // The date is padded with zeros and the year 2000 is shown as 00, while the code has no padding
  // in a TSV row.
  DecodedCode early{{2000, 1, 5}, 1, {60, 30, 0}, {}};
  EXPECT_EQ(formatTsvRow(early).view(), "01/05/00\t1\t01:00\t30\t\n");
  // The longest readable line: every answer from 1 to 100.
  std::vector<std::int32_t> all(100);
  for (std::size_t i = 0; i < all.size(); ++i)
    all[i] = static_cast<std::int32_t>(i) + 1;
  const OutputLine longest = formatReadableLine({{2000, 1, 5}, 999999, {60, 30, 0}, all});
  EXPECT_EQ(longest.view().substr(0, 53), "01/05/00  999999   1:00 a.m.   30 min  channel 1, 2, ");
  // The last 18 characters, line break included, show that the line holds the full list and was
  // not cut short.
  EXPECT_EQ(longest.view().substr(longest.size - 18), "97, 98, 99 or 100\n");
}

// Each cell that a table's row takes from the run's cells is the cell of the TSV row, formatted
// row by row, quoted when it holds the delimiter: for every start, length and channel index.
TEST(RecordingCells, TheRowByRowCellsQuotedForTheTable) {
  const ChannelLists lists =
      channelListsOf(testing_support::channelMapOf("5 12\n6 0\n70 4\n"), 300);
  // The colon occurs in start times, the comma in channel lists, and 0 and 3 among the digits of
  // the cells, so these force quotes; the tab and the semicolon occur in none of the compared
  // cells.
  for (const char delimiter : {'\t', ',', ':', ';', '0', '3'}) {
    const RecordingCells cells = recordingCellsOf(lists, cellSyntaxOf(delimiter));
    // The expected quoting, worked out apart from the tested code. Start times, lengths and
    // channel lists hold no quotation marks, so none need doubling.
    const auto quoted = [delimiter](std::string_view cell) {
      return cell.find(delimiter) == std::string_view::npos ? std::string(cell)
                                                            : "\"" + std::string(cell) + "\"";
    };
    for (std::int32_t slot = 0; slot < 48; ++slot)
      for (std::int32_t duration = 1; duration <= 10; ++duration)
        for (std::int32_t index = 0; index < 64; ++index) {
          const DecodedRecording recording{30 * slot, 30 * duration, index};
          // The row is kept in a variable because the fields below are views into its text.
          const OutputLine row = formatTsvRow(
              {{1993, 12, 25}, 2019, recording, lists[static_cast<std::size_t>(index)]});
          // "12/25/93<TAB>2019<TAB>START<TAB>LENGTH<TAB>CHANNELS\n"
          std::vector<std::string_view> fields;
          // The line break is cut off first. The piece after the last tab is added before the loop
          // ends, so a row without channels still gives five fields, the last one empty.
          for (std::string_view rest = row.view().substr(0, row.size - 1);;) {
            const std::size_t tab = rest.find('\t');
            fields.push_back(rest.substr(0, tab));
            if (tab == std::string_view::npos)
              break;
            rest.remove_prefix(tab + 1);
          }
          // An assertion that stops the test, because the lines below index the fields up to 4.
          ASSERT_EQ(fields.size(), 5U);
          ASSERT_EQ(startCell(cells, recording), quoted(fields[2])) << delimiter << slot;
          ASSERT_EQ(lengthCell(cells, recording), quoted(fields[3])) << delimiter << duration;
          ASSERT_EQ(channelCell(cells, recording), quoted(fields[4])) << delimiter << index;
        }
  }
}

// The operands are string views, and the literals passed by the tests outlive the vector, so the
// result can be examined after the call.
DecodeOptions optionsOf(std::vector<const char *> arguments) {
  return parseDecodeOptions(arguments);
}

// Options may stand before, between or after the operands. A shortened name such as --ma is
// accepted, but --tsvx, which is longer than the option, is unknown.
TEST(DecodeOptions, OptionsOperandsAndUsageErrors) {
  const DecodeOptions plain = optionsOf({"12/25/93", "2019", "--tsv"});
  EXPECT_TRUE(plain.tsv);
  EXPECT_EQ(plain.operands, (std::vector<std::string_view>{"12/25/93", "2019"}));
  EXPECT_EQ(plain.usageError, "");
  EXPECT_EQ(optionsOf({"--map", "m.txt"}).mapPath, "m.txt");
  const DecodeOptions mapped = optionsOf({"1/1/93", "--map", "m.txt", "12", "--ma=n.txt", "7"});
  EXPECT_EQ(mapped.mapPath, "n.txt") << "the last --map wins; --ma abbreviates it";
  EXPECT_EQ(mapped.operands, (std::vector<std::string_view>{"1/1/93", "12", "7"}))
      << "the file is no operand, and every operand stays in its order";
  // The later of two options about the map decides, here against the file named before it.
  EXPECT_EQ(optionsOf({"--map=m.txt", "--no-map"}).map, MapChoice::None);
  EXPECT_EQ(optionsOf({"-x", "1/1/93", "1"}).usageError, "unknown option '-x'");
  EXPECT_EQ(optionsOf({"--tsv=1"}).usageError, "option '--tsv' takes no argument");
  EXPECT_EQ(optionsOf({"--map=m.txt"}).map, MapChoice::File);
  EXPECT_EQ(optionsOf({"--map=m.txt"}).mapPath, "m.txt");
  EXPECT_EQ(optionsOf({"--no-map"}).map, MapChoice::None);
  EXPECT_EQ(optionsOf({}).map, MapChoice::CurrentDirectory);
  // After a double dash, everything is an operand, even text that looks like an option; the single
  // dash in the next check is an operand as well.
  EXPECT_EQ(optionsOf({"--", "--tsv", "1"}).operands,
            (std::vector<std::string_view>{"--tsv", "1"}));
  EXPECT_EQ(optionsOf({"-", "1"}).operands, (std::vector<std::string_view>{"-", "1"}));
  EXPECT_EQ(optionsOf({"--map"}).usageError, "option '--map' needs an argument");
  EXPECT_EQ(optionsOf({"--tsvx"}).usageError, "unknown option '--tsvx'");
  EXPECT_EQ(optionsOf({"12/25/93"}).usageError, "a DATE needs at least one CODE");
  EXPECT_EQ(optionsOf({"12/25/93", "1"}).usageError, "");
}

} // namespace
} // namespace quorvex
