// quorvex-encode's parts: the rules of a record (its refusals, --round, the channel map), the
// output forms and the options.
#include "channel_maps.h"
#include "dialogue/channel_map.h"
#include "encode/encode_run.h"
#include "encode/record_output.h"
#include "encode/record_rules.h"
#include "records/channel_field.h"
#include "records/field_quoting.h"
#include "records/refusals.h"
#include "records/time_fields.h"
#include "xmltv/guide_time.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace quorvex {
namespace {

// The second value is the field's full length, here the size of the text itself, which marks a
// field seen whole. A field cut short has to be written by hand, with a length above the size of
// its text.
RecordField field(std::string_view text) { return {text, text.size()}; }

// Passes four whole fields to encodeRecord in the order date, start, channel, length and returns
// the variant untouched, so a caller must check which alternative it holds. Without a map argument
// the identity map applies.
std::variant<EncodedRecord, RecordFailure>
encodeFields(std::string_view date, std::string_view start, std::string_view channel,
             std::string_view length, bool round, const ChannelMap &map = identityChannelMap()) {
  return encodeRecord({field(date), field(start), field(channel), field(length)}, round, map);
}

TEST(RecordRules, LimitsOnBothSides) {
  // One row gives three fields as typed, the option, and the outcome. Recorded times are minutes:
  // a start counts from midnight, so 8:00 pm is 1200. In rows that expect a failure the two
  // recorded numbers are fillers that nothing reads.
  struct Case {
    std::string_view start, channel, length;
    bool round;
    // The start and length that the code records, or the problem.
    std::int32_t recordedStart, recordedLength;
    // Empty when the record must encode; otherwise the exact message of the refusal.
    std::string_view problem;
  };
  const std::string_view offHalfHour = "start not on the half hour (--round records it whole)";
  const std::string_view badLength = "length not 30 to 300 minutes in steps of 30";
  // With --round the start goes down to the half hour and the end goes up, and the length is the
  // distance between them. 11:59 pm for 30 minutes ends at 0:29, so it becomes 23:30 to 0:30, or
  // 1410 and 60. The limit of 300 applies after that: 20:10 plus 290 minutes ends at 1:00 and
  // gives 300, while 291 ends at 1:01, goes up to 1:30 and gives 330.
  for (const Case &c : {
           Case{"8:00 pm", "4", "60", false, 1200, 60, ""},
           Case{"11:59 pm", "4", "30", false, 0, 0, offHalfHour},
           Case{"11:59 pm", "4", "30", true, 1410, 60, ""},
           Case{"12:00 am", "4", "30", false, 0, 30, ""},
           Case{"12:30 pm", "4", "30", false, 750, 30, ""},
           Case{"0:00", "4", "30", false, 0, 30, ""},
           Case{"23:30", "4", "30", false, 1410, 30, ""},
           Case{"23:59", "4", "30", false, 0, 0, offHalfHour},
           Case{"23:59", "4", "1", true, 1410, 30, ""},
           Case{"20:00", "4", "29", false, 0, 0, badLength},
           Case{"20:00", "4", "30", false, 1200, 30, ""},
           Case{"20:00", "4", "300", false, 1200, 300, ""},
           Case{"20:00", "4", "301", false, 0, 0, badLength},
           Case{"20:00", "4", "29", true, 1200, 30, ""},
           Case{"20:00", "4", "301", true, 0, 0, "longer than 300 minutes once rounded"},
           Case{"20:00", "4", "0", true, 0, 0, badLength},
           Case{"20:10", "4", "290", true, 1200, 300, ""},
           Case{"20:10", "4", "291", true, 0, 0, "longer than 300 minutes once rounded"},
           Case{"20:10", "4", "300", true, 0, 0, "longer than 300 minutes once rounded"},
           Case{"20:00", "0", "60", false, 0, 0, refusalText(Refusal::NotAChannel)},
           Case{"20:00", "1", "60", false, 1200, 60, ""},
           Case{"20:00", "100", "60", false, 1200, 60, ""},
           Case{"20:00", "101", "60", false, 1200, 60, ""},
           Case{"20:00", "2147483647", "60", false, 1200, 60, ""},
           Case{"20:00", "2147483648", "60", false, 0, 0, refusalText(Refusal::NotAChannel)},
           Case{"20:00", "99999999999", "60", false, 0, 0, refusalText(Refusal::NotAChannel)},
           Case{"20:00", "+4", "60", false, 0, 0, refusalText(Refusal::NotAChannel)},
           Case{"8:00 x", "4", "60", false, 0, 0, refusalText(Refusal::NotAStart)},
           Case{"20:00", "4", "1h", false, 0, 0, refusalText(Refusal::NotALength)},
           // Seconds, as spreadsheets write times: off the half hour unless they are :00.
           Case{"08:00:00 PM", "4", "1:00:00", false, 1200, 60, ""},
           Case{"20:00:01", "4", "60", false, 0, 0, offHalfHour},
           Case{"20:00:01", "4", "60", true, 1200, 90, ""},
           Case{"19:59:59", "4", "0:30:01", true, 1170, 60, ""},
           Case{"20:00", "4", "1:00:01", false, 0, 0, badLength},
           Case{"20:00", "4", "1:00:01", true, 1200, 90, ""},
           Case{"7:30 am", "49", "300", false, 0, 0, "no code of 1 to 6 digits"},
           Case{"8:00 am", "49", "300", false, 480, 300, ""},
       }) {
    // The date is sound in each row, since a fault in it would be reported ahead of the fault
    // under test.
    const auto result = encodeFields("12/25/93", c.start, c.channel, c.length, c.round);
    const std::string label = std::string(c.start) + " ch " + std::string(c.channel) + " " +
                              std::string(c.length) + (c.round ? " --round" : "");
    if (c.problem.empty()) {
      // The streamed message is evaluated only if the assertion fails, and then the variant does
      // hold a RecordFailure, so std::get cannot throw here.
      ASSERT_TRUE(std::holds_alternative<EncodedRecord>(result))
          << label << ": " << std::get<RecordFailure>(result).what;
      const EncodedRecord &r = std::get<EncodedRecord>(result);
      EXPECT_EQ(r.start, c.recordedStart) << label;
      EXPECT_EQ(r.length, c.recordedLength) << label;
      // Only rows that expect success get this far, so the number fits: the largest is 2147483647,
      // and 2147483648, which would make std::stoi throw, sits in a refused row.
      const std::int32_t channel = std::stoi(std::string(c.channel));
      // The expected code comes from encode itself, given the recorded start and length rather
      // than the typed ones. This shows that a rounded record carries the code of its rounded
      // times, and that the year 93 was read as 1993.
      EXPECT_EQ(r.code, encode({{1993, 12, 25}, c.recordedStart, c.recordedLength, channel}).code)
          << label;
    } else {
      ASSERT_TRUE(std::holds_alternative<RecordFailure>(result)) << label;
      EXPECT_EQ(std::get<RecordFailure>(result).what, c.problem) << label;
    }
  }
}

// The calendar is checked last of all, yet a date's fault comes before any other field's.
TEST(RecordRules, DateFaultComesBeforeEveryOtherFault) {
  // No outcome is listed, because the rows share one: the date's message with the faulty date, and
  // some other message with the sound one.
  struct Case {
    std::string_view start, channel, length;
    bool round;
  };
  for (const Case &c : {
           Case{"8:00 x", "4", "60", false},   // not a start
           Case{"20:00", "0", "60", false},    // not a channel
           Case{"20:00", "4", "1h", false},    // not a length
           Case{"20:10", "4", "300", true},    // longer than 300 once rounded
           Case{"20:10", "4", "60", false},    // off the half hour
           Case{"20:00", "4", "29", false},    // a length that encode refuses
           Case{"7:30 am", "49", "300", false} // no code
       }) {
    const std::string label = std::string(c.start) + " ch " + std::string(c.channel) + " " +
                              std::string(c.length) + (c.round ? " --round" : "");
    // 1900 divides by 100 but not by 400, so it has no February 29th; 2000 divides by 400 and has
    // one. The two calls differ in nothing else.
    const auto faulty = encodeFields("2/29/1900", c.start, c.channel, c.length, c.round);
    ASSERT_TRUE(std::holds_alternative<RecordFailure>(faulty)) << label;
    EXPECT_EQ(std::get<RecordFailure>(faulty).what, "no February 29th in that year") << label;
    EXPECT_EQ(std::get<RecordFailure>(faulty).quotedField, "'2/29/1900'") << label;
    // The control for the check above: with a sound date the row must still fail, and for another
    // reason. If it encoded, the row would prove nothing about the order of faults.
    const auto sound = encodeFields("2/29/2000", c.start, c.channel, c.length, c.round);
    ASSERT_TRUE(std::holds_alternative<RecordFailure>(sound)) << label;
    EXPECT_NE(std::get<RecordFailure>(sound).what, "no February 29th in that year") << label;
  }
  // Each fault of the calendar, with the start's fault behind it.
  for (const auto &[date, what] :
       {std::pair<std::string_view, std::string_view>{"0/1/93", "month invalid"},
        {"12/0/93", "day invalid"},
        {"4/31/93", "day invalid"},
        {"1/1/0000", "year invalid"}}) {
    // The start 8:00 x is a fault too, so getting the calendar's message shows again that the date
    // wins.
    const auto faulty = encodeFields(date, "8:00 x", "4", "60", false);
    ASSERT_TRUE(std::holds_alternative<RecordFailure>(faulty)) << date;
    EXPECT_EQ(std::get<RecordFailure>(faulty).what, what) << date;
  }
}

TEST(RecordRules, DatesFieldsCutShortAndTheMap) {
  EXPECT_EQ(std::get<RecordFailure>(encodeFields("2/29/1900", "20:00", "4", "60", false)).what,
            "no February 29th in that year");
  // Month 13 and day 32 are both wrong; the month is the one reported.
  EXPECT_EQ(std::get<RecordFailure>(encodeFields("13/32/93", "20:00", "4", "60", false)).what,
            "month invalid");
  // A field cut to its head is refused whatever its head says.
  const auto cut = encodeRecord({field("12/25/93"), {"20:00", 50}, field("4"), field("60")}, false,
                                identityChannelMap());
  // The head 20:00 would be a valid start by itself. Only the stated length, 50 against the 5
  // bytes at hand, tells that more followed, and the refusal is that of the field which was cut.
  EXPECT_EQ(std::get<RecordFailure>(cut).what, refusalText(Refusal::NotAStart));
  // The map turns channel 5 into 4: the code of channel 4, and the channel shown stays 5.
  const ChannelMap map = testing_support::channelMapOf("5 4\n");
  const auto mapped =
      std::get<EncodedRecord>(encodeFields("12/25/93", "8:00 pm", "5", "60", false, map));
  EXPECT_EQ(mapped.code, 2019);
  EXPECT_EQ(mapped.channel, 5);
  // The control without a map: channel 5 has a code other than 2019, so the mapped result above
  // really came from the map.
  EXPECT_NE(std::get<EncodedRecord>(encodeFields("12/25/93", "8:00 pm", "5", "60", false)).code,
            2019);
}

// Returns a copy as a std::string, because the view points into the local line, which is gone once
// the function returns. The result is empty for a record that was not rounded.
std::string roundingNoteOf(const EncodedRecord &record) {
  OutputLine line;
  appendRoundingNote(line, record);
  return std::string(line.view());
}

// --round notes every change it makes: of the start, of the length, or of both.

TEST(RecordRules, RoundingIsNotedWhicheverEndMoves) {
  struct Case {
    std::string_view start, length;
    bool rounded;
  };
  // The option is on in each row, so a false here means that nothing had to change. At 8:00 pm for
  // 45 minutes only the end moves, from 20:45 to 21:00. At 8:10 pm for 50 minutes only the start
  // moves, as the end is already 21:00. One second over the hour is enough to count as a change.
  for (const Case &c : {Case{"8:00 pm", "60", false}, Case{"8:00 pm", "45", true},
                        Case{"8:10 pm", "50", true}, Case{"8:10 pm", "20", true},
                        Case{"20:00:00", "1:00:00", false}, Case{"20:00", "1:00:01", true}}) {
    const auto result = encodeFields("12/25/93", c.start, "4", c.length, true);
    ASSERT_TRUE(std::holds_alternative<EncodedRecord>(result)) << c.start << " " << c.length;
    EXPECT_EQ(std::get<EncodedRecord>(result).rounded, c.rounded) << c.start << " " << c.length;
  }
  const EncodedRecord record =
      std::get<EncodedRecord>(encodeFields("12/25/93", "8:00 pm", "4", "45", true));
  // The note gives the recorded values, not the typed ones, with the start on the 24-hour clock:
  // 45 minutes from 20:00 became 60.
  EXPECT_EQ(roundingNoteOf(record), "rounded to 20:00, 60 min");
}

TEST(RecordOutput, ReadableLineAndNote) {
  // Built by hand, so the layout is checked apart from the encoder and the code need not belong to
  // the other values. The order is date, start, length, channel, code, rounded.
  EncodedRecord record{{1993, 12, 25}, 1200, 60, 4, 2019, false};
  EXPECT_EQ(formatReadableRecord(record).view(),
            "12/25/93   8:00 p.m.   60 min  channel   4    2019");
  EXPECT_EQ(roundingNoteOf(record), "");
  // Three-digit length and channel and a six-digit code fill their columns. The line is 50
  // characters long, as is the one above with its padding, so the columns stay aligned.
  record = {{2000, 1, 5}, 30, 300, 100, 999999, true};
  EXPECT_EQ(formatReadableRecord(record).view(),
            "01/05/00  12:30 a.m.  300 min  channel 100  999999");
  EXPECT_EQ(roundingNoteOf(record), "rounded to 00:30, 300 min");
  record.start = 720;
  // Minute 720 is noon, which must read 12:00 p.m. and not 0:00. The substring skips the 8
  // characters of the date and takes the 12 of the time column.
  EXPECT_EQ(formatReadableRecord(record).view().substr(8, 12), "  12:00 p.m.");
}

// The operands in the result are string views. They outlive the vector taken here because it holds
// only pointers, and the arguments passed in are string literals.
EncodeOptions optionsOf(std::vector<const char *> arguments) {
  return parseEncodeOptions(arguments);
}

TEST(EncodeOptions, OperandsOptionsAndUsageErrors) {
  // Options may stand between the operands, and --map takes the next argument as its value. The
  // start may be split in two, 8:00 and pm, which makes five operands of the usual four.
  const EncodeOptions five =
      optionsOf({"12/25/93", "--round", "8:00", "pm", "--map", "m", "4", "60"});
  EXPECT_TRUE(five.round);
  EXPECT_EQ(five.mapPath, "m");
  EXPECT_EQ(five.operands, (std::vector<std::string_view>{"12/25/93", "8:00", "pm", "4", "60"}));
  EXPECT_EQ(five.usageError, "");
  // A fifth operand is accepted only as the second half of a start; x is no such half, so the
  // count is wrong.
  EXPECT_EQ(optionsOf({"12/25/93", "8:00", "x", "4", "60"}).usageError,
            "the operands are DATE START CHANNEL LENGTH");
  EXPECT_EQ(optionsOf({"--t"}).usageError, "ambiguous option '--t'") << "--tsv or --timezone";
  // An option may be shortened as long as one name alone fits: --ts can only be --tsv, while --t
  // above fits two.
  EXPECT_TRUE(optionsOf({"--ts"}).tsv);
  EXPECT_EQ(optionsOf({"-x"}).usageError, "unknown option '-x'");
  for (const char *option : {"--quiet", "--verbose", "--remove-old-codes"})
    EXPECT_EQ(optionsOf({option}).usageError,
              "--quiet, --verbose and --remove-old-codes go with --xmltv")
        << option;
  EXPECT_EQ(optionsOf({"--channels", "c"}).usageError, "--timezone and --channels go with --xmltv");
  for (const char *table : {"--tsv", "--table", "--csv", "--lines", "--delimiter=;"})
    EXPECT_EQ(optionsOf({"--xmltv", table}).usageError,
              "--xmltv and a table or --lines are two forms: choose one")
        << table;
  EXPECT_TRUE(optionsOf({"--tsv"}).table) << "--tsv is the table's older name";
  EXPECT_EQ(optionsOf({"--csv"}).delimiter, ',');
  EXPECT_EQ(optionsOf({"--delimiter", ";", "week.csv"}).delimiter, ';');
  EXPECT_EQ(optionsOf({"--table", "a", "b", "c"}).usageError, "") << "FILE operands";
  EXPECT_EQ(optionsOf({"--lines", "a", "b", "c"}).usageError, "") << "FILE operands";
  // Refused are an empty value, two bytes, the quote, both line breaks, and a character that takes
  // two bytes in UTF-8.
  for (const char *delimiter : {"--delimiter=", "--delimiter=;;", "--delimiter=\"",
                                "--delimiter=\n", "--delimiter=\r", "--delimiter=\xc3\xa9"})
    EXPECT_EQ(optionsOf({delimiter}).usageError,
              "--delimiter takes one byte, an ASCII character such as ; or |, which is no quote "
              "and no line break")
        << delimiter;
  // Of --csv and --delimiter, the last given wins.
  EXPECT_EQ(optionsOf({"--csv", "--delimiter=;"}).delimiter, ';');
  // The same pair in the opposite order, so the result follows the order of the arguments and not
  // a fixed rank of the options.
  EXPECT_EQ(optionsOf({"--delimiter=;", "--csv"}).delimiter, ',');
  // Column names are compared without regard to letter case, so D repeats d. The message shows the
  // name as typed the second time.
  EXPECT_EQ(optionsOf({"--csv", "--columns", "d,s,D,l"}).usageError,
            "--columns names the column 'D' twice");
  EXPECT_EQ(optionsOf({"--xmltv", "--columns", "d,s,c,l"}).usageError,
            "--columns goes with --table, --csv or --delimiter");
  EXPECT_EQ(optionsOf({"--columns", "d,s,c,l"}).usageError,
            "--columns goes with --table, --csv or --delimiter");
  // Too few, too many, an empty name in the middle and an empty name at the end.
  for (const char *columns : {"d,s,c", "d,s,c,l,x", "d,,c,l", "d,s,c,"})
    EXPECT_EQ(optionsOf({"--csv", "--columns", columns}).usageError,
              "--columns names four columns: DATE,START,CHANNEL,LENGTH")
        << columns;
  // Names may be any headings, not just the letters used above, and blanks around a name do no
  // harm.
  EXPECT_EQ(optionsOf({"--csv", "--columns", "Day, Begins ,Station,Mins"}).usageError, "");
  EXPECT_EQ(optionsOf({"--table", "--lines"}).usageError,
            "a table and --lines are two forms: choose one");
  EXPECT_EQ(optionsOf({"--xmltv", "--timezone=Nowhere/Else"}).usageError,
            "unknown time zone 'Nowhere/Else'");
  EXPECT_EQ(optionsOf({"--xmltv", "--timezone", "UTC", "g.xml"}).operands,
            (std::vector<std::string_view>{"g.xml"}));
  // After a bare -- an argument is an operand even if it looks like an option.
  EXPECT_EQ(optionsOf({"--", "--xmltv"}).operands, (std::vector<std::string_view>{"--xmltv"}));
}

// A zone is a file of the zone database in its own form: its folders and its tables, which
// gave codes for UTC or for the day before, are no zones, and nor is an empty name. Without
// the database, the message says so instead of blaming the name.
TEST(EncodeOptions, TimeZonesAreZoneFiles) {
  for (const std::string_view zone : {"UTC", "America/New_York", "Europe/London"})
    EXPECT_EQ(timeZoneProblem(zone), "") << zone;
  // The last name climbs out of the folder and back in, and is refused although such a path could
  // end at a real zone file.
  for (const std::string_view zone : {"America", "Etc", "zone.tab", "tzdata.zi", "leapseconds",
                                      "iso3166.tab", "", "Nowhere/Else", "../zoneinfo/UTC"})
    EXPECT_EQ(timeZoneProblem(zone), "unknown time zone " + quoteField(zone, zone.size())) << zone;
  EXPECT_EQ(timeZoneProblem(std::nullopt), "") << "no --timezone";
  EXPECT_EQ(optionsOf({"--xmltv", "--timezone="}).usageError, "unknown time zone ''");
  const char *const given = std::getenv("TZDIR");
  // Copied before setenv runs, since that call may invalidate the pointer from getenv. The
  // optional keeps an unset variable apart from one set to nothing.
  const std::optional<std::string> before =
      given ? std::optional<std::string>(given) : std::nullopt;
  ::setenv("TZDIR", "", 1); // empty: the system's own database, as the C library reads it
  EXPECT_EQ(timeZoneProblem("America/New_York"), "");
  ::setenv("TZDIR", "/nonexistent/zoneinfo", 1);
  // The same name passed a moment ago, so the message has to blame the folder and not the zone.
  EXPECT_EQ(timeZoneProblem("America/New_York"),
            "no zone database in '/nonexistent/zoneinfo' (install tzdata, or set TZDIR to its "
            "folder)");
  // The environment belongs to the whole process, so it is put back for the tests that follow. The
  // checks above are EXPECT and not ASSERT, which lets a failed one still reach this point.
  if (before)
    ::setenv("TZDIR", before->c_str(), 1);
  else
    ::unsetenv("TZDIR");
}

} // namespace
} // namespace quorvex
