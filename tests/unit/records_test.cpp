// One record's fields in the tools' forms, and the formatter of the lines and cells they add.
#include "records/date_field.h"
#include "records/half_hours.h"
#include "records/output_line.h"
#include "records/recording_code.h"
#include "records/time_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorvex {
namespace {

// Runs readListingDate over well-formed, malformed and impossible dates. The result is a variant,
// and the row's optional date decides which alternative is asked for; asking for the wrong one
// throws and so fails the test.
TEST(ListingDate, FormsAndCalendarChecks) {
  struct Case {
    std::string_view field;
    std::optional<Date> date; // or rejected with the problem below
    std::string_view problem;
  };
  const std::string_view notADate = "not a date (mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd)";
  // The rows fall into three groups: shapes that are no date at all, right shapes with a month,
  // day or year out of range, and February 29, which has its own problem text in common years.
  // Mixed separators, a sign, a missing part and a part too many all belong to the first group.
  // Leading zeros are optional in months and days, but a part of three digits is refused even
  // where its value would be small.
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
           Case{"12/25-93", {}, notADate},
           Case{"1993-12-25/", {}, notADate},
           Case{"12345-01-01", {}, notADate},
           Case{"00012/25/93", {}, notADate},
           // Parts whose value wraps round to that of a date: 2^32 + 93, and 2^32 + 1993.
           Case{"12/25/4294967389", {}, notADate},
           Case{"4294969289-12-25", {}, notADate},
           Case{"01/05/0093", Date{93, 1, 5}, ""},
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

// The fixed-width forms read by their layout give what the split gives: every mm/dd/yy of
// digits, every year of yyyy-mm-dd with months and days on both sides of their limits, and
// both forms with each character in turn replaced by every byte, or with one more or less.
// The fixed-width forms that programs write, read for every pair of digits in every place,
// against their numbers as sscanf reads them; a non-digit in a digit's place refuses them.
TEST(ListingDate, FixedWidthFormsGiveTheirNumbers) {
  // Counting to a million fills all three two-digit places. For n = 10569 the text is 01/05/69 and
  // the date expected is January 5, 1969. Impossible parts are expected back as numbers, so a
  // caller of readListingDateForm still has to check the date against the calendar.
  for (std::int32_t n = 0; n < 1'000'000; ++n) {
    char text[9];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", n / 10'000, n / 100 % 100, n % 100);
    const Date expected{*expandTwoDigitYear(n % 100), n / 10'000, n / 100 % 100};
    ASSERT_EQ(readListingDateForm(text), expected) << text;
  }
  const std::array<std::int32_t, 11> parts = {0, 1, 9, 10, 12, 13, 28, 29, 31, 32, 99};
  // The sparse steps of 7 between 100 and 1900 save time: each year already costs 121 combinations
  // of month and day. Year 0 is included, because the form only reads numbers.
  for (std::int32_t year = 0; year < 10'000; year += year < 100 || year > 1900 ? 1 : 7)
    for (const std::int32_t month : parts)
      for (const std::int32_t day : parts) {
        // Room for the ten characters of yyyy-mm-dd and the terminating zero.
        char text[11];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
        ASSERT_EQ(readListingDateForm(text), (Date{year, month, day})) << text;
      }
  for (const std::string sample : {"12/25/93", "1996-07-04"})
    for (std::size_t at = 0; at < sample.size(); ++at)
      for (int byte = 0; byte < 256; ++byte) {
        std::string changed = sample;
        changed[at] = static_cast<char>(byte);
        // Replacing a digit with a digit gives another readable field, so those cases are left
        // out, as is the unchanged sample. Letters, signs, blanks, zero bytes and bytes above 127
        // must all lead to a refusal in any position, and so must digits in place of a separator.
        const bool digitForDigit = std::isdigit(byte) && std::isdigit(sample[at]);
        if (!digitForDigit && changed != sample) {
          ASSERT_EQ(readListingDateForm(changed), std::nullopt) << changed;
        }
      }
}

TEST(OutputLine, NumbersRightAlignedAtEveryDigitCount) {
  struct Case {
    std::int32_t value;
    std::size_t width;
    std::string_view expected;
  };
  // The values lie on both sides of a change in digit count, such as 9 and 10 or 999999 and
  // 1000000, where a wrong count would lose a digit or add one. A width smaller than the number
  // has no effect, and 2147483647 in a width of 12 gets two blanks before its ten digits.
  for (const Case c :
       {Case{0, 0, "0"}, Case{9, 0, "9"}, Case{10, 0, "10"}, Case{99, 3, " 99"},
        Case{100, 3, "100"}, Case{1000, 3, "1000"}, Case{7, 6, "     7"}, Case{999999, 6, "999999"},
        Case{1000000, 6, "1000000"}, Case{999999999, 0, "999999999"},
        Case{1000000000, 0, "1000000000"}, Case{2147483647, 12, "  2147483647"}}) {
    OutputLine line;
    appendChar(line, '|');
    appendNumber(line, c.value, c.width);
    appendChar(line, '|');
    EXPECT_EQ(line.view(), "|" + std::string(c.expected) + "|") << c.value << " in " << c.width;
  }
}

TEST(OutputLine, EveryPairOfDigitsAsPrintfWritesIt) {
  // The step changes from 1 to 997 at 2,000, so small values are covered completely and larger
  // ones are sampled.
  for (std::int32_t value = 0; value <= 100'000; value += value < 2'000 ? 1 : 997) {
    OutputLine line;
    appendNumber(line, value);
    appendChar(line, ' ');
    // appendTwoDigits is given values well above 99 on purpose: it must write the tens and units
    // alone, as 45 for 345, and keep the leading zero, as 07 for 7.
    appendTwoDigits(line, value);
    EXPECT_EQ(line.view(), std::to_string(value) + " " + std::to_string(value / 10 % 10) +
                               std::to_string(value % 10))
        << value;
  }
}

TEST(ListingStart, TwentyFourAndTwelveHourForms) {
  struct Case {
    std::string_view field;
    std::optional<std::int32_t> minutes;
  };
  // The expected values are in minutes for easy reading, while readListingStart answers in
  // seconds. The comparison below multiplies by 60, so 8:15 p stands for 1215 minutes and 72,900
  // seconds. Rows without a value expect a refusal.
  for (const Case &c : {
           Case{"0:00", 0},       Case{"00:00", 0},       Case{"23:30", 1410},
           Case{"23:59", 1439},   Case{"24:00", {}},      Case{"23:60", {}},
           Case{"8:00", 480},     Case{"08:30", 510},     Case{"20:00", 1200},
           Case{"12:00 am", 0},   Case{"12:00am", 0},     Case{"12 a", 0},
           Case{"12:30 am", 30},  Case{"12:00 pm", 720},  Case{"12:30 pm", 750},
           Case{"12 PM", 720},    Case{"11:59 pm", 1439}, Case{"11:59 p.m.", 1439},
           Case{"1:00 A.M.", 60}, Case{"8pm", 1200},      Case{"8 P", 1200},
           Case{"8:15 p", 1215},  Case{"1:59 am", 119},   Case{"0:00 am", {}},
           Case{"13:00 pm", {}},  Case{"12:60 pm", {}},   Case{"8", {}},
           Case{"8:0", {}},       Case{"8:000", {}},      Case{"8:00 pmx", {}},
           Case{"8:00 m", {}},    Case{":30", {}},        Case{"", {}},
           Case{"123:00", {}},    Case{"8.00 pm", {}},    Case{"-1:00", {}},
           Case{"008 pm", {}},    Case{"8:", {}},         Case{"8:0a", {}},
       })
    EXPECT_EQ(readListingStart(c.field), c.minutes ? std::optional(60 * *c.minutes) : std::nullopt)
        << c.field;
  // With seconds, as spreadsheets write times.
  struct SecondsCase {
    std::string_view field;
    std::optional<std::int32_t> seconds;
  };
  // Seconds need exactly two digits and must be below 60, and a meridiem may follow them. 8:00:00
  // PM is 20 * 3600 = 72000, and 23:59:59 gives 86399, the last second of the day. A fourth part,
  // an empty part or an hour of 13 with PM makes the field invalid.
  for (const SecondsCase &c : {
           SecondsCase{"20:00:00", 72000},
           SecondsCase{"08:00:00 PM", 72000},
           SecondsCase{"8:00:00 PM", 72000},
           SecondsCase{"8:00:00pm", 72000},
           SecondsCase{"23:59:59", 86399},
           SecondsCase{"0:00:01", 1},
           SecondsCase{"12:00:00 AM", 0},
           SecondsCase{"11:59:59 p.m.", 86399},
           SecondsCase{"20:00:30", 72030},
           SecondsCase{"20:00:60", {}},
           SecondsCase{"20:00:0", {}},
           SecondsCase{"20:00:", {}},
           SecondsCase{"20:00:000", {}},
           SecondsCase{"20:00:00:00", {}},
           SecondsCase{"24:00:00", {}},
           SecondsCase{"8::00 pm", {}},
           SecondsCase{"13:00:00 PM", {}},
           SecondsCase{"8:00:00 x", {}},
       })
    EXPECT_EQ(readListingStart(c.field), c.seconds) << c.field;
  // One letter, two letters or two letters each followed by a dot are accepted, in any mixture of
  // cases.
  for (const std::string_view m : {"a", "P", "am", "PM", "a.m.", "P.M.", "pM"})
    EXPECT_TRUE(isMeridiemField(m)) << m;
  // A single dot, a wrong first or second letter and extra characters are refused. The bytes above
  // 127 and the control character check that comparing without regard to case does not turn other
  // bytes into letters or dots.
  for (const std::string_view m :
       {"",     "m",    "ap", "a.m", "am.",  "noon",  "4",   "ax",      "amm",   "a,m.",   "x.m.",
        "a.n.", "a.m,", "@",  "!",   "\x81", "a\x8d", "aM.", "a.m\x0e", "\xe1m", "\xf0.m."})
    EXPECT_FALSE(isMeridiemField(m)) << m;
}

TEST(ListingLength, MinutesOrHoursAndMinutes) {
  struct Case {
    std::string_view field;
    std::optional<std::int64_t> minutes;
  };
  for (const Case &c :
       {Case{"29", 29},
        // A spreadsheet's clock time of a morning, as a length typed 1:30 is
        // saved: that many hours and minutes; 12 a.m. is none.
        Case{"01:30:00 AM", 90}, Case{"1:30:00 AM", 90}, Case{"1:30 am", 90}, Case{"1:30:00AM", 90},
        Case{"12:30:00 AM", 30}, Case{"05:00:00 AM", 300}, Case{"01:30:00 PM", {}},
        Case{"13:30:00 AM", {}}, Case{"00:30:00 AM", {}}, Case{"90 AM", {}},
        Case{"1:30:00 AMX", {}}, Case{"30", 30}, Case{"300", 300}, Case{"301", 301}, Case{"0", 0},
        Case{"1:30", 90}, Case{"0:30", 30}, Case{"5:00", 300}, Case{"5:01", 301}, Case{"1:60", {}},
        Case{"1:5", {}}, Case{":30", {}}, Case{"1:", {}}, Case{"", {}}, Case{"90m", {}},
        Case{"-30", {}}, Case{"999999999", 999'999'999}, Case{"1000000000", {}}, Case{"1:30:0", {}},
        Case{"1:30:60", {}}, Case{"1:30:", {}}, Case{"1:300", {}}, Case{"1:3x", {}},
        Case{"9999999:59", 599'999'999}, Case{"10000000:00", {}}, Case{"4294967296", {}},
        Case{"4294967326", {}}})
    EXPECT_EQ(readListingLength(c.field), c.minutes ? std::optional(60 * *c.minutes) : std::nullopt)
        << c.field;
  EXPECT_EQ(readListingLength("1:30:00"), 5400);
  EXPECT_EQ(readListingLength("0:30:10"), 1810);
  EXPECT_EQ(readListingLength("9999999:59:59"), 35'999'999'999);
}

// The one rounding of every mode: the start back to the half hour at or before it, the end
// forward to the one at or after it, each on both sides of a half hour.
TEST(HalfHours, RoundingHoldsTheWholeProgramme) {
  // Both spans are a start and a length in seconds, the first as read and the second as
  // roundToHalfHours must return it.
  struct Case {
    SecondsSpan span, rounded;
  };
  // Start and end are rounded separately, and the length is the distance between the results. For
  // 71999 and 2 the start goes back to 70200, the end 72001 goes forward to 73800, and the length
  // becomes 3600. An end already on a half hour stays, as 72001 + 1799 = 73800 does. An end after
  // midnight is not wrapped: 84600 + 5400 is 90000, more than the 86400 seconds of a day.
  for (const Case &c : {
           Case{{72000, 3600}, {72000, 3600}}, // 20:00 for an hour: as it is
           Case{{72000, 2700}, {72000, 3600}}, // 45 minutes: the end forward
           Case{{72000, 1}, {72000, 1800}},    // one second
           Case{{71999, 1}, {70200, 1800}},    // 19:59:59 to 20:00
           Case{{71999, 2}, {70200, 3600}},    // 19:59:59 to 20:00:01
           Case{{72001, 1799}, {72000, 1800}}, // 20:00:01 to 20:30
           Case{{72001, 1800}, {72000, 3600}}, // 20:00:01 to 20:30:01
           Case{{0, 0}, {0, 0}},               // nothing at midnight
           Case{{84600, 5400}, {84600, 5400}}, // 23:30 into the next day
       }) {
    EXPECT_EQ(roundToHalfHours(c.span), c.rounded) << c.span.start << "+" << c.span.length;
    // Whatever roundToHalfHours returns must pass isOnHalfHours, including the empty span at
    // midnight.
    EXPECT_TRUE(isOnHalfHours(roundToHalfHours(c.span)));
  }
  // Start and length each have to be a multiple of 1800 seconds. Here the length of 45 minutes
  // fails, and in the next line the start at 20:01 does.
  EXPECT_FALSE(isOnHalfHours({72000, 2700}));
  EXPECT_FALSE(isOnHalfHours({72060, 1800}));
  EXPECT_TRUE(isOnHalfHours({72000, 1800}));
}

// A span as a recording takes it: each limit from both sides, rounded and not.
TEST(RecordedSpan, HalfHoursAndTheLongestRecording) {
  struct Case {
    SecondsSpan span;
    bool round;
    std::variant<SecondsSpan, SpanProblem> recorded;
  };
  using enum SpanProblem;
  for (const Case &c : {
           Case{{72000, 3600}, false, SecondsSpan{72000, 3600}},
           Case{{72060, 3600}, false, StartOffHalfHour},
           Case{{72000, 3660}, false, LengthOffHalfHour},
           Case{{72060, 3660}, false, StartOffHalfHour},           // the start is named first
           Case{{72000, 18000}, false, SecondsSpan{72000, 18000}}, // 300 minutes
           Case{{72000, 19800}, false, TooLong},                   // 330 minutes
           Case{{72060, 3600}, true, SecondsSpan{72000, 5400}},
           Case{{72060, 17940}, true, SecondsSpan{72000, 18000}}, // rounds to 300 minutes
           Case{{72060, 17941}, true, TooLong},                   // rounds to 330
       })
    EXPECT_EQ(recordedSpan(c.span, c.round), c.recorded)
        << c.span.start << "+" << c.span.length << (c.round ? " rounded" : "");
}

// A code decodes to its recording with the answers of its channel index, or says why not.
TEST(DecodeCode, RecordingAndAnswers) {
  ChannelMap map = identityChannelMap();
  map.entries[67] = 100; // channel 68 enters codes as 100, whose index is 35
  const ChannelLists lists = channelListsOf(map, 100);
  DecodedCode decoded;
  ASSERT_EQ(decodeCode(2019, {1993, 12, 25}, lists, decoded), DecodeError::None);
  EXPECT_EQ(decoded.recording, (DecodedRecording{1200, 60, 3}));
  EXPECT_EQ(std::vector<std::int32_t>(decoded.channels.begin(), decoded.channels.end()),
            (std::vector<std::int32_t>{4}));
  EXPECT_EQ(decodeCode(0, {1993, 12, 25}, lists, decoded), DecodeError::CodeOutOfRange);
  EXPECT_EQ(decodeCode(2019, {1993, 2, 30}, lists, decoded), DecodeError::InvalidDate);
  const CodedRecording coded = encodeRecording({1993, 12, 25}, 1200, 60, 4);
  EXPECT_EQ(coded.result.code, 2019);
  EXPECT_EQ(coded.recording, (Recording{{1993, 12, 25}, 1200, 60, 4}));
}

// Above 100, a channel enters a code as itself, whatever the map: the lists go on to upTo.
TEST(ChannelLists, TheMapsAnswersThenTheChannelsAbove100) {
  ChannelMap map = identityChannelMap();
  map.entries[67] = 100;
  const ChannelLists upTo100 = channelListsOf(map, 100);
  EXPECT_EQ(upTo100[3], (std::vector<std::int32_t>{4}));
  EXPECT_EQ(upTo100[35], (std::vector<std::int32_t>{36, 68, 100})); // 68 enters as 100
  EXPECT_EQ(upTo100[36], (std::vector<std::int32_t>{37}));
  const ChannelLists upTo200 = channelListsOf(map, 200);
  EXPECT_EQ(upTo200[3], (std::vector<std::int32_t>{4, 132, 196}));
  EXPECT_EQ(upTo200[36], (std::vector<std::int32_t>{37, 101, 165}));
  EXPECT_EQ(channelListsOf(map, 164)[35], (std::vector<std::int32_t>{36, 68, 100, 164}));
  EXPECT_EQ(channelListsOf(map, 164)[36], (std::vector<std::int32_t>{37, 101}));
  EXPECT_EQ(channelListsOf(map, 10'000)[0].size(), 2U + 155U); // 1 and 65, then 129 to 9985
}

} // namespace
} // namespace quorvex
