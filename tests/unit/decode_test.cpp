// quorvex-decode's parts: the date forms and code fields, the field reader, the channel
// inversion through the map, the output forms and the options.
#include "decode/channel_answers.h"
#include "decode/decode_run.h"
#include "decode/listing_fields.h"
#include "decode/listing_reader.h"
#include "decode/output_forms.h"
#include "dialogue/channel_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorvex {
namespace {

TEST(ListingDate, FormsAndCalendarChecks) {
  struct Case {
    std::string_view field;
    std::optional<Date> date; // or rejected with the problem below
    std::string_view problem;
  };
  const std::string_view notADate = "not a date (mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd)";
  for (const Case &c : {
           Case{"12/25/93", Date{1993, 12, 25}, ""},
           Case{"1/5/93", Date{1993, 1, 5}, ""},
           Case{"12/25/1993", Date{1993, 12, 25}, ""},
           Case{"12/25/2093", Date{2093, 12, 25}, ""},
           Case{"1993-12-25", Date{1993, 12, 25}, ""},
           Case{"2000-2-29", Date{2000, 2, 29}, ""},
           Case{"2/29/00", Date{2000, 2, 29}, ""},
           Case{"2/29/1900", {}, "no February 29th in that year"},
           Case{"2100-02-29", {}, "no February 29th in that year"},
           Case{"2/29/1996", Date{1996, 2, 29}, ""},
           Case{"12/31/68", Date{2068, 12, 31}, ""},
           Case{"1/1/69", Date{1969, 1, 1}, ""},
           Case{"0000-01-01", {}, "year invalid"},
           Case{"9999-12-31", Date{9999, 12, 31}, ""},
           Case{"13/32/93", {}, "month invalid"},
           Case{"12/25/9", {}, notADate},
           Case{"12/25/993", {}, notADate},
           Case{"12/25/19930", {}, notADate},
           Case{"123/25/93", {}, notADate},
           Case{"12/250/93", {}, notADate},
           Case{"/25/93", {}, notADate},
           Case{"12//93", {}, notADate},
           Case{"93-12-25", {}, notADate},
           Case{"1993-12/25", {}, notADate},
           Case{"12/25/93/1", {}, notADate},
           Case{"1993-12-25-1", {}, notADate},
           Case{"+1/25/93", {}, notADate},
           Case{"12/2x/93", {}, notADate},
           Case{"", {}, notADate},
           Case{"0/25/93", {}, "month invalid"},
           Case{"13/25/93", {}, "month invalid"},
           Case{"1/0/93", {}, "day invalid"},
           Case{"1/31/93", Date{1993, 1, 31}, ""},
           Case{"1/32/93", {}, "day invalid"},
           Case{"4/30/93", Date{1993, 4, 30}, ""},
           Case{"4/31/93", {}, "day invalid"},
           Case{"6/31/93", {}, "day invalid"},
           Case{"9/31/93", {}, "day invalid"},
           Case{"11/31/93", {}, "day invalid"},
           Case{"2/29/92", Date{1992, 2, 29}, ""},
           Case{"2/29/93", {}, "no February 29th in that year"},
           Case{"2/30/92", {}, "day invalid"},
       }) {
    const auto result = readListingDate(c.field);
    if (c.date)
      EXPECT_EQ(std::get<Date>(result), *c.date) << c.field;
    else
      EXPECT_EQ(std::get<std::string_view>(result), c.problem) << c.field;
  }
}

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

TEST(QuoteField, BoundedAndSafeForATerminal) {
  EXPECT_EQ(quoteField("abc", 3), "'abc'");
  EXPECT_EQ(quoteField("a\x1b[2Jb\xff", 7), "'a\\x1b[2Jb\\xff'");
  EXPECT_EQ(quoteField("it's\\", 5), "'it\\x27s\\x5c'");
  const std::string forty(40, 'x');
  EXPECT_EQ(quoteField(forty, 40), "'" + forty + "'");
  EXPECT_EQ(quoteField(forty + "y", 41), "'" + forty + "'...");
  EXPECT_EQ(quoteField(forty, 1'000'000), "'" + forty + "'...") << "a field cut to its head";
}

std::vector<std::string> fieldsOfLines(std::string_view input) {
  ByteSource source = memorySource(input, "standard input", false);
  std::vector<std::string> lines;
  while (peekLineChar(source) != kEndOfInput) {
    std::string line;
    ListingField field;
    while (readListingField(source, field))
      line += std::string(field.text()) + (field.complete() ? "|" : "...|");
    lines.push_back(line);
    skipRestOfLine(source);
  }
  return lines;
}

TEST(ListingReader, FieldsLineByLine) {
  EXPECT_EQ(fieldsOfLines("12/25/93 2019\n"), (std::vector<std::string>{"12/25/93|2019|"}));
  EXPECT_EQ(fieldsOfLines(" 12/25/93,\t 2019 ,, 17912 \n\n\t\nx"),
            (std::vector<std::string>{"12/25/93|2019|17912|", "", "", "x|"}));
  EXPECT_EQ(fieldsOfLines("a b\r\nc\n"), (std::vector<std::string>{"a|b|", "c|"}));
  const std::string forty(40, '7');
  EXPECT_EQ(fieldsOfLines(forty + " " + forty + "7"),
            (std::vector<std::string>{forty + "|" + forty + "...|"}));
}

TEST(ChannelAnswers, ThroughTheMap) {
  // Entry 5 goes to 12 (channel bits 11), 6 to 0 and 7 to -64 (both bits 63, the non-negative
  // remainders of -1 and -65), 70 to 4 (bits 3, like channels 4 and 68).
  ByteSource map = memorySource("5 12\n6 0\n7 -64\n70 4\n", "CHANNEL.MAP", false);
  ASSERT_EQ(applyChannelMapPairs(map), std::nullopt);
  struct Case {
    std::int32_t channelIndex;
    std::vector<std::int32_t> answers;
  };
  for (const Case &c :
       {Case{11, {5, 12, 76}}, Case{4, {69}}, Case{63, {6, 7, 64}}, Case{3, {4, 68, 70}},
        Case{0, {1, 65}}, Case{35, {36, 100}}, Case{36, {37}}}) {
    const ChannelAnswers found = findChannelAnswers(c.channelIndex);
    EXPECT_EQ(std::vector<std::int32_t>(found.list().begin(), found.list().end()), c.answers)
        << c.channelIndex;
  }
  ByteSource identity = memorySource("", "CHANNEL.MAP", false);
  ASSERT_EQ(applyChannelMapPairs(identity), std::nullopt);
  EXPECT_EQ(findChannelAnswers(4).count, 2U);
}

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
    const DecodedCode decoded{{1993, 12, 25}, 2019, {30 * c.slot, 30 * c.duration, 0}, c.channels};
    EXPECT_EQ(formatReadableLine(decoded).view(), c.readable) << c.slot;
    EXPECT_EQ(formatTsvRow(decoded).view(), c.tsv) << c.slot;
  }
  DecodedCode early{{2000, 1, 5}, 1, {60, 30, 0}, {}};
  EXPECT_EQ(formatTsvRow(early).view(), "01/05/00\t1\t01:00\t30\t\n");
  // The longest readable line: every answer from 1 to 100.
  std::vector<std::int32_t> all(100);
  for (std::size_t i = 0; i < all.size(); ++i)
    all[i] = static_cast<std::int32_t>(i) + 1;
  const OutputLine longest = formatReadableLine({{2000, 1, 5}, 999999, {60, 30, 0}, all});
  EXPECT_EQ(longest.view().substr(0, 53), "01/05/00  999999   1:00 a.m.   30 min  channel 1, 2, ");
  EXPECT_EQ(longest.view().substr(longest.size - 18), "97, 98, 99 or 100\n");
}

DecodeOptions optionsOf(std::vector<const char *> arguments) {
  return parseDecodeOptions(arguments);
}

TEST(DecodeOptions, OptionsOperandsAndUsageErrors) {
  const DecodeOptions plain = optionsOf({"12/25/93", "2019", "--tsv"});
  EXPECT_TRUE(plain.tsv);
  EXPECT_EQ(plain.operands, (std::vector<std::string_view>{"12/25/93", "2019"}));
  EXPECT_EQ(plain.usageError, "");
  EXPECT_EQ(optionsOf({"--map", "m.txt"}).mapPath, "m.txt");
  EXPECT_EQ(optionsOf({"--map=m.txt"}).map, MapChoice::File);
  EXPECT_EQ(optionsOf({"--map=m.txt"}).mapPath, "m.txt");
  EXPECT_EQ(optionsOf({"--no-map"}).map, MapChoice::None);
  EXPECT_EQ(optionsOf({}).map, MapChoice::CurrentDirectory);
  EXPECT_EQ(optionsOf({"--", "--tsv", "1"}).operands,
            (std::vector<std::string_view>{"--tsv", "1"}));
  EXPECT_EQ(optionsOf({"-", "1"}).operands, (std::vector<std::string_view>{"-", "1"}));
  EXPECT_EQ(optionsOf({"--map"}).usageError, "option '--map' needs a FILE");
  EXPECT_EQ(optionsOf({"--tsvx"}).usageError, "unknown option '--tsvx'");
  EXPECT_EQ(optionsOf({"12/25/93"}).usageError, "a DATE needs at least one CODE");
  EXPECT_EQ(optionsOf({"12/25/93", "1"}).usageError, "");
}

} // namespace
} // namespace quorvex
