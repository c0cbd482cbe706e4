// Dialogue tests: the date and time parsers and checks with their messages, the channel map
// forms, and the channel and duration questions.
#include "channel_maps.h"
#include "dialogue/channel_entry.h"
#include "dialogue/channel_map.h"
#include "dialogue/date_entry.h"
#include "dialogue/dialogue.h"
#include "dialogue/time_entry.h"
#include "memory_console.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include <unistd.h>

namespace quorvex {
namespace {

using testing_support::finishConsole;
using testing_support::startMemoryConsole;

// Lays the typed text out as the parsers expect it: a line of fixed size, padded with blanks. Text
// longer than the line loses its end, and an empty text gives a line of blanks.
AnswerLine answerLine(std::string_view typed) {
  AnswerLine line;
  line.fill(' ');
  typed.substr(0, line.size()).copy(line.data(), line.size());
  return line;
}

struct DateCase {
  std::string_view answer;
  std::optional<CalendarDate> date; // accepted, or rejected with the message below
  // The message without its line end, which the test adds. An empty one means that nothing may be
  // shown.
  std::string_view message;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of DateCase. Without
// it a failing case would be listed as the raw bytes of the struct.
void PrintTo(const DateCase &c, std::ostream *os) { *os << '"' << c.answer << '"'; }

class DateAnswers : public testing::TestWithParam<DateCase> {};

// An answer passes through two stages: parseDate judges the form and checkDate the ranges. The
// console is started first because both report their refusals there, and finishConsole then hands
// back what was shown.
TEST_P(DateAnswers, ParseAndCheck) {
  const DateCase &c = GetParam();
  startMemoryConsole("", false);
  const ParseResult<CalendarDate> parsed = parseDate(answerLine(c.answer));
  // checkDate runs on a parsed date alone, so an answer refused for its form does not get a second
  // message about its range.
  const bool accepted = parsed && checkDate(*parsed);
  // A date that parses but fails the check counts as refused, as 13/01/93 does.
  EXPECT_EQ(accepted ? parsed : std::nullopt, c.date);
  const std::string shown = finishConsole();
  EXPECT_EQ(shown, c.message.empty() ? "" : std::string(c.message) + "\r\n");
}

// Blanks inside an answer are skipped, and a month of three digits keeps its first two, so
// "123/25/93" is December. A year needs exactly two digits: "12/25/9" and "12/25/1993" fail on
// form. A missing month or day reads as 0 and is left to the range check. Fifteen leading blanks
// push the second slash off the line, which gives the separator message. The form message repeats
// twenty characters of the answer, with the padding, so the blanks at the ends of those strings
// matter.
INSTANTIATE_TEST_SUITE_P(
    Dialogue, DateAnswers,
    testing::Values(
        DateCase{"12/25/93", CalendarDate{12, 25, 93}, ""},
        DateCase{"1/5/93", CalendarDate{1, 5, 93}, ""},
        DateCase{"01/05/00", CalendarDate{1, 5, 0}, ""},
        DateCase{"1 2 / 2 5 / 9 3", CalendarDate{12, 25, 93}, ""},
        DateCase{"123/25/93", CalendarDate{12, 25, 93}, ""},
        DateCase{"2/29/92", CalendarDate{2, 29, 92}, ""},
        DateCase{"2/29/00", CalendarDate{2, 29, 0}, ""},
        DateCase{"12-25-93", {}, "Month, day, and year must be separated by /'s."},
        DateCase{"12/25-93", {}, "Month, day, and year must be separated by /'s."},
        DateCase{"1/2/3/4", {}, "Month, day, and year must be separated by /'s."},
        DateCase{"               12/25/93", {}, "Month, day, and year must be separated by /'s."},
        DateCase{
            "Dec/25/93", {}, "Starting date must be of the form  mm/dd/yy:Dec/25/93           "},
        DateCase{"12/25/9", {}, "Starting date must be of the form  mm/dd/yy:12/25/9             "},
        DateCase{
            "12/25/1993", {}, "Starting date must be of the form  mm/dd/yy:12/25/1993          "},
        DateCase{"12/25/", {}, "Starting date must be of the form  mm/dd/yy:12/25/              "},
        DateCase{
            "\t12/25/93", {}, "Starting date must be of the form  mm/dd/yy:\t12/25/93           "},
        DateCase{"/25/93", {}, "Month invalid:       0   Must be in range 1 to 12."},
        DateCase{"13/01/93", {}, "Month invalid:      13   Must be in range 1 to 12."},
        DateCase{"12//93", {}, "Day invalid:       0"},
        DateCase{"4/31/93", {}, "Day invalid:      31"},
        DateCase{"2/30/92", {}, "Day invalid:      30"},
        DateCase{"1/32/93", {}, "Day invalid:      32"},
        DateCase{"9/99/93", {}, "Day invalid:      99"},
        DateCase{"2/29/93", {}, "There is no February 29th in year 93"},
        DateCase{"2/29/01", {}, "There is no February 29th in year  1"},
        // Every range on both sides: months 1 and 12, days 1 and each month's last day.
        DateCase{"1/1/93", CalendarDate{1, 1, 93}, ""},
        DateCase{"12/31/99", CalendarDate{12, 31, 99}, ""},
        DateCase{"0/1/93", {}, "Month invalid:       0   Must be in range 1 to 12."},
        DateCase{"1/0/93", {}, "Day invalid:       0"},
        DateCase{"1/31/93", CalendarDate{1, 31, 93}, ""},
        DateCase{"2/28/93", CalendarDate{2, 28, 93}, ""},
        DateCase{"3/31/93", CalendarDate{3, 31, 93}, ""},
        DateCase{"3/32/93", {}, "Day invalid:      32"},
        DateCase{"4/30/93", CalendarDate{4, 30, 93}, ""},
        DateCase{"5/31/93", CalendarDate{5, 31, 93}, ""},
        DateCase{"5/32/93", {}, "Day invalid:      32"},
        DateCase{"6/30/93", CalendarDate{6, 30, 93}, ""},
        DateCase{"6/31/93", {}, "Day invalid:      31"},
        DateCase{"7/31/93", CalendarDate{7, 31, 93}, ""},
        DateCase{"7/32/93", {}, "Day invalid:      32"},
        DateCase{"8/31/93", CalendarDate{8, 31, 93}, ""},
        DateCase{"8/32/93", {}, "Day invalid:      32"},
        DateCase{"9/30/93", CalendarDate{9, 30, 93}, ""},
        DateCase{"9/31/93", {}, "Day invalid:      31"},
        DateCase{"10/31/93", CalendarDate{10, 31, 93}, ""},
        DateCase{"10/32/93", {}, "Day invalid:      32"},
        DateCase{"11/30/93", CalendarDate{11, 30, 93}, ""},
        DateCase{"11/31/93", {}, "Day invalid:      31"},
        DateCase{"12/32/93", {}, "Day invalid:      32"},
        DateCase{"2/29/96", CalendarDate{2, 29, 96}, ""},
        DateCase{"2/29/98", {}, "There is no February 29th in year 98"}));

// The typed years above are either two digits or refused for their form, so the year's own range
// is tested by calling checkDate directly. CalendarDate is month, day, year, unlike the year-first
// dates of decoded and encoded records.
TEST(DateCheck, YearRangeGuardsAnyCaller) {
  startMemoryConsole("", false);
  EXPECT_FALSE(checkDate({1, 1, 100}));
  EXPECT_EQ(finishConsole(), "Year invalid:     100   Must be in range 0 to 99.\r\n");
}

struct TimeCase {
  std::string_view answer;
  // The third number of a ClockTime is 1 for an A and 2 for a P, so 12:00 a is {12, 0, 1}. The
  // hour stays as typed, on the 12-hour clock.
  std::optional<ClockTime> time;
  // May be empty for a refused answer too: a blank line gives no time and shows nothing.
  std::string_view message;
};

void PrintTo(const TimeCase &c, std::ostream *os) { *os << '"' << c.answer << '"'; }

class TimeAnswers : public testing::TestWithParam<TimeCase> {};

// parseTime judges form and ranges in a single call, so there is no second check here as there is
// for dates.
TEST_P(TimeAnswers, Parse) {
  const TimeCase &c = GetParam();
  startMemoryConsole("", false);
  EXPECT_EQ(parseTime(answerLine(c.answer)), c.time);
  const std::string shown = finishConsole();
  EXPECT_EQ(shown, c.message.empty() ? "" : std::string(c.message) + "\r\n");
}

// Expected whenever the last character that is not a blank is neither A nor P, so "7:30 pm" fails
// on its final m.
constexpr std::string_view kSuffix = "Starting time must end in A or P.";

// Colons, hyphens and blanks are dropped before the digits are split. One or two digits are an
// hour, so "7:3p" is hour 73. With three or four, the last two are the minutes, so "830p" is 8:30
// and "12:3p" has 23 minutes. With no digits at all, as in "p", the hour is 0 and out of range.
// The form message shows ten characters of the answer, padded or cut.
INSTANTIATE_TEST_SUITE_P(
    Dialogue, TimeAnswers,
    testing::Values(
        TimeCase{"7:30 p", ClockTime{7, 30, 2}, ""}, TimeCase{"07:30P", ClockTime{7, 30, 2}, ""},
        TimeCase{"12:00 a", ClockTime{12, 0, 1}, ""}, TimeCase{"12:00 p", ClockTime{12, 0, 2}, ""},
        TimeCase{"12 p", ClockTime{12, 0, 2}, ""}, TimeCase{"9a", ClockTime{9, 0, 1}, ""},
        TimeCase{"1030a", ClockTime{10, 30, 1}, ""}, TimeCase{"10-30 A", ClockTime{10, 30, 1}, ""},
        TimeCase{"1 0 : 3 0 p", ClockTime{10, 30, 2}, ""},
        TimeCase{"11::00-a", ClockTime{11, 0, 1}, ""}, TimeCase{"12345p", ClockTime{12, 0, 2}, ""},
        TimeCase{"", {}, ""}, TimeCase{"7:30 pm", {}, kSuffix}, TimeCase{"7:30 p.m.", {}, kSuffix},
        TimeCase{"7:30", {}, kSuffix}, TimeCase{"a 7:30", {}, kSuffix},
        TimeCase{":-:", {}, kSuffix},
        TimeCase{"7.30p", {}, "Starting time must be of the form  hh:00|30 a|p:  7.30p     "},
        TimeCase{"+7:30p", {}, "Starting time must be of the form  hh:00|30 a|p:  +7:30p    "},
        TimeCase{"7:30 ap", {}, "Starting time must be of the form  hh:00|30 a|p:  7:30 ap   "},
        TimeCase{
            "1234567890x1p", {}, "Starting time must be of the form  hh:00|30 a|p:  1234567890"},
        TimeCase{"7:15p", {}, "Minutes invalid:15   Must be 00 or 30."},
        TimeCase{"10:45a", {}, "Minutes invalid:45   Must be 00 or 30."},
        TimeCase{"12:3p", {}, "Minutes invalid:23   Must be 00 or 30."},
        TimeCase{"7:3p", {}, "Hour invalid:      73   Must be in range 1 to 12."},
        TimeCase{"p", {}, "Hour invalid:       0   Must be in range 1 to 12."},
        TimeCase{"13:00p", {}, "Hour invalid:      13   Must be in range 1 to 12."},
        TimeCase{"0:30a", {}, "Hour invalid:       0   Must be in range 1 to 12."},
        TimeCase{"00:00a", {}, "Hour invalid:       0   Must be in range 1 to 12."},
        // Both sides of every limit: hours 1 and 12, minutes 00 and 30 against their neighbours
        // and against pairs that share a first digit with them.
        TimeCase{"1:00a", ClockTime{1, 0, 1}, ""}, TimeCase{"12:30p", ClockTime{12, 30, 2}, ""},
        TimeCase{"8:00p", ClockTime{8, 0, 2}, ""}, TimeCase{"830p", ClockTime{8, 30, 2}, ""},
        TimeCase{"8:05p", {}, "Minutes invalid:05   Must be 00 or 30."},
        TimeCase{"805p", {}, "Minutes invalid:05   Must be 00 or 30."},
        TimeCase{"8:35p", {}, "Minutes invalid:35   Must be 00 or 30."},
        TimeCase{"8:03p", {}, "Minutes invalid:03   Must be 00 or 30."},
        TimeCase{"8:29p", {}, "Minutes invalid:29   Must be 00 or 30."},
        TimeCase{"8:31p", {}, "Minutes invalid:31   Must be 00 or 30."},
        TimeCase{"8:01p", {}, "Minutes invalid:01   Must be 00 or 30."},
        TimeCase{"8:10p", {}, "Minutes invalid:10   Must be 00 or 30."}));

struct MapCase {
  std::string_view file;
  // The channel looked up once the whole text is read, and the value its entry must then hold.
  std::int32_t channel, mapped;
};

// The channel is printed as well because some texts appear twice, such as "5 12" looked up at 5
// and at 12.
void PrintTo(const MapCase &c, std::ostream *os) { *os << '"' << c.file << "\" " << c.channel; }

class ChannelMapFile : public testing::TestWithParam<MapCase> {};

TEST_P(ChannelMapFile, Entries) {
  const MapCase &c = GetParam();
  LineSource source = memorySource(c.file, "CHANNEL.MAP", false);
  // The pairs are laid over the identity map, so a channel that no pair names keeps its own
  // number.
  ChannelMap map = identityChannelMap();
  // The result is dropped on purpose: these cases judge the entries alone, whether or not reading
  // had something to report.
  static_cast<void>(applyChannelMapPairs(source, map));
  EXPECT_EQ(channelMapEntry(map, c.channel), c.mapped);
}

// A pair may span two lines, words after it are ignored, and the last pair for a channel wins. A
// pair without its second number changes nothing. Empty values repeat the pair before: ",8" after
// "5 12" sends 5 to 8, and "6/" sends 6 to 12. With no pair before, the repeated value is 0, as in
// "5,,". Channels outside 1 to 100 have no entry, but they are still remembered: ",9" after "101
// 7" means 101 again and leaves 100 alone. Mapped values have no such range, so 0, -2 and 250 are
// stored.
INSTANTIATE_TEST_SUITE_P(
    Dialogue, ChannelMapFile,
    testing::Values(MapCase{"", 5, 5}, MapCase{"\n\n", 5, 5}, MapCase{"5 12\n", 5, 12},
                    MapCase{"5 12\n", 12, 12}, MapCase{"5 12\n5 9\n", 5, 9},
                    MapCase{"3\n40\n", 3, 40}, MapCase{"3 40 and words\n", 3, 40},
                    MapCase{"3 40\n7\n", 7, 7}, MapCase{"5 0\n", 5, 0}, MapCase{"5 -2\n", 5, -2},
                    MapCase{"2*7\n", 7, 7}, MapCase{"5 250\n", 5, 250}, MapCase{"5 12\n/\n", 5, 12},
                    MapCase{"5 12\n6/\n", 6, 12}, MapCase{"5 12\n,8\n", 5, 8},
                    MapCase{"5,,\n9 1\n", 5, 0}, MapCase{"0 7\n101 7\n-3 7\n2147483647 7\n", 1, 1},
                    MapCase{"0 7\n101 7\n,9\n", 100, 100}, MapCase{"5\r12\n6 18\n", 5, 6},
                    MapCase{"100 1\n", 100, 1}, MapCase{"1 2\x1a\x1a", 1, 2}));

TEST(ChannelQuestion, NullAnswersGiveThePreviousAnswerTyped) {
  // 12 maps on to 30, so the typed answer and its mapped value give different results.
  const ChannelMap map = testing_support::channelMapOf("5 12\n12 30\n1 44\n100 7\n");
  // The calls below share this input and take their answers in order, so adding or removing a line
  // shifts every call after it. The first call uses up four lines and each later one takes one.
  startMemoryConsole(",\n0\n-3\n5\n,\n150\n16#A\n1\n100\n101\n", false);
  EXPECT_EQ(askChannel(map), 12) << "a comma gives 0, then 0 and -3 are rejected, 5 maps to 12";
  EXPECT_EQ(askChannel(map), 12) << "a null answer gives the 5 typed (12), not its mapped 12 (30)";
  EXPECT_EQ(askChannel(map), 150) << "above 100 there is no entry";
  // The answer 16#A is a number in base 16. Channel 10 has no pair in the map and comes back
  // unchanged.
  EXPECT_EQ(askChannel(map), 10);
  EXPECT_EQ(askChannel(map), 44) << "the first entry";
  EXPECT_EQ(askChannel(map), 7) << "the last entry";
  EXPECT_EQ(askChannel(map), 101) << "one past the last entry, as typed";
  const std::string shown = finishConsole();
  // Prompts and messages are mixed in the output, so the test searches for each message instead of
  // comparing the whole text.
  EXPECT_NE(shown.find("Channel invalid:       0   Must be positive number."), std::string::npos);
  EXPECT_NE(shown.find("Channel invalid:      -3   Must be positive number."), std::string::npos);
}

TEST(DurationQuestion, RangeAndNullAnswer) {
  // The first call refuses 0 and 11, one step outside each limit, and takes 4. The comma then
  // repeats the 4, and 10 and 1 are the limits themselves.
  startMemoryConsole("0\n11\n4\n,\n10\n1\n", false);
  EXPECT_EQ(askDuration(), 4);
  EXPECT_EQ(askDuration(), 4);
  EXPECT_EQ(askDuration(), 10);
  EXPECT_EQ(askDuration(), 1);
  const std::string shown = finishConsole();
  EXPECT_NE(shown.find("Duration invalid:       0   Must be in range 1 to 10."), std::string::npos);
  EXPECT_NE(shown.find("Duration invalid:      11   Must be in range 1 to 10."), std::string::npos);
}

TEST(ChannelMapReading, LeavesTheConsoleOutputBuffered) {
  // Only the console's own reads show what was written before them.
  startMemoryConsole("", false);
  // This prompt is the text that has to stay in the buffer while the map is read.
  printText(TextName::DatePrompt);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // Five bytes fit in the pipe, so this does not block although nobody is reading yet. The write
  // end must be closed before the map is read, or the reader would wait for more input instead of
  // finding the end.
  ASSERT_EQ(::write(fds[1], "5 12\n", 5), 5);
  ::close(fds[1]);
  // Static storage lets the buffer outlive the source declared after it.
  static SourceBuffer buffer;
  LineSource source = fileSource(fds[0], "CHANNEL.MAP", false, buffer);
  ChannelMap map = identityChannelMap();
  EXPECT_EQ(applyChannelMapPairs(source, map), std::nullopt);
  ::close(fds[0]);
  // Must come before finishConsole, which brings out the waiting prompt. The last check proves
  // that there was a prompt to hold back.
  EXPECT_EQ(testing_support::capturedOutput, "");
  EXPECT_EQ(channelMapEntry(map, 5), 12);
  EXPECT_NE(finishConsole(), "");
}

TEST(Passes, EachRunStartsFromAnswersOfZero) {
  // The answers come in the order date, number, time, channel, duration.
  startMemoryConsole("9/17/17\n987654320\n8:00 p\n7\n2\n\n", false);
  EXPECT_EQ(runPasses(identityChannelMap()), 0);
  EXPECT_NE(finishConsole().find("You really *are*"), std::string::npos);
  // A second run in the same process: each null answer gives 0, not the first run's answer.
  startMemoryConsole("9/17/17\n,\n8:00 p\n,\n4\n,\n2\n\n", false);
  EXPECT_EQ(runPasses(identityChannelMap()), 0);
  const std::string shown = finishConsole();
  EXPECT_NE(shown.find("Impostor!"), std::string::npos);
  EXPECT_NE(shown.find("Channel invalid:       0"), std::string::npos);
  EXPECT_NE(shown.find("Duration invalid:       0"), std::string::npos);
}

} // namespace
} // namespace quorvex
