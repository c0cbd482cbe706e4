// What the Unix tools share: the date forms, the quoting of fields in messages and the field
// reader.
#include "listing/field_quoting.h"
#include "listing/listing_reader.h"
#include "listing/output_line.h"
#include "listing/tool_output.h"
#include "records/date_field.h"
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

// A row with a date expects the Date alternative, and a row with an empty one expects the text of
// the problem. std::get throws when the result holds the other alternative, so a field wrongly
// taken or wrongly refused fails the test at once.
TEST(ListingDate, FormsAndCalendarChecks) {
  struct Case {
    std::string_view field;
    std::optional<Date> date; // or rejected with the problem below
    std::string_view problem;
  };
  // The answer for fields whose shape is wrong. A field of the right shape with a number out of
  // range gets a more exact problem, as 13/25/93 gives "month invalid".
  const std::string_view notADate = "not a date (mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd)";
  // After slashes a year has two or four digits, and with dashes it comes first and has four. Two
  // digits are expanded, so 68 becomes 2068 and 69 becomes 1969, while the four digits of 0093
  // stand for the year 93. The month is judged before the day: 13/32/93 has both wrong and is
  // reported for its month.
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
  // The six digits of n are the three parts of the field: 122593 is printed as 12/25/93 and
  // expected as December 25, 1993. Months and days such as 00 and 99 come up too, and their
  // numbers are expected back unchanged, so readListingDateForm leaves the calendar checks to its
  // caller.
  for (std::int32_t n = 0; n < 1'000'000; ++n) {
    // Eight characters and the terminating zero that snprintf writes.
    char text[9];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", n / 10'000, n / 100 % 100, n % 100);
    // The optional can be dereferenced unchecked because n % 100 lies between 0 and 99, where
    // expandTwoDigitYear has a value.
    const Date expected{*expandTwoDigitYear(n % 100), n / 10'000, n / 100 % 100};
    ASSERT_EQ(readListingDateForm(text), expected) << text;
  }
  const std::array<std::int32_t, 11> parts = {0, 1, 9, 10, 12, 13, 28, 29, 31, 32, 99};
  // Single steps up to 100 and again beyond 1900, steps of 7 between them, to keep the number of
  // combinations down. The last long step goes from 1899 to 1906.
  for (std::int32_t year = 0; year < 10'000; year += year < 100 || year > 1900 ? 1 : 7)
    for (const std::int32_t month : parts)
      for (const std::int32_t day : parts) {
        char text[11];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
        ASSERT_EQ(readListingDateForm(text), (Date{year, month, day})) << text;
      }
  for (const std::string sample : {"12/25/93", "1996-07-04"})
    for (std::size_t at = 0; at < sample.size(); ++at)
      for (int byte = 0; byte < 256; ++byte) {
        std::string changed = sample;
        changed[at] = static_cast<char>(byte);
        // A digit put in a digit's place leaves a well-formed field with another number: 12/25/93
        // may become 72/25/93, which the form still reads. Such changes are passed over, and so is
        // a byte replaced by itself. Whatever remains must be refused, such as 12525/93, where a
        // digit has taken the place of a slash.
        const bool digitForDigit = std::isdigit(byte) && std::isdigit(sample[at]);
        if (!digitForDigit && changed != sample) {
          ASSERT_EQ(readListingDateForm(changed), std::nullopt) << changed;
        }
      }
}

// The second argument is the length of the whole field, which may be more than the text handed
// over. Bytes outside printable ASCII become \x and two hexadecimal digits. The quote and the
// backslash are written that way too, so that a field cannot seem to end early or imitate an
// escape.
TEST(QuoteField, BoundedAndSafeForATerminal) {
  EXPECT_EQ(quoteField("abc", 3), "'abc'");
  EXPECT_EQ(quoteField("a\x1b[2Jb\xff", 7), "'a\\x1b[2Jb\\xff'");
  EXPECT_EQ(quoteField("~\x7f\x80 ", 4), "'~\\x7f\\x80 '") << "DEL and the byte after it";
  // The view is given its length because the text starts with a zero byte, where a plain literal
  // would be taken to end.
  EXPECT_EQ(quoteField(std::string_view("\0\x1f", 2), 2), "'\\x00\\x1f'");
  EXPECT_EQ(quoteField("it's\\", 5), "'it\\x27s\\x5c'");
  const std::string forty(40, 'x');
  EXPECT_EQ(quoteField(forty, 40), "'" + forty + "'");
  // The three dots stand outside the closing quote, so they cannot be mistaken for characters of
  // the field.
  EXPECT_EQ(quoteField(forty + "y", 41), "'" + forty + "'...");
  // Only 40 characters are handed over, yet the dots appear, because the stated length of
  // 1,000,000 is more than what is shown.
  EXPECT_EQ(quoteField(forty, 1'000'000), "'" + forty + "'...") << "a field cut to its head";
}

// Gives one string for each line of the input, with a bar after each field and dots before the bar
// where the reader kept only the head of a field. A line without fields gives an empty string, so
// blank lines stay visible in the expected lists.
std::vector<std::string> fieldsOfLines(std::string_view input, bool keyboard = false) {
  LineSource source = memorySource(input, "standard input", keyboard);
  std::vector<std::string> lines;
  // The end of input is looked for only between lines. A final line feed therefore adds no empty
  // line, and a last line without one is still read.
  while (peekLineChar(source) != kEndOfInput) {
    std::string line;
    ListingField field;
    while (readListingField(source, field))
      line += std::string(field.text()) + (field.complete() ? "|" : "...|");
    lines.push_back(line);
    // readListingField has returned false at the end of the line's fields. This moves the source
    // on to the next line, past anything that the fields left unread.
    skipRestOfLine(source);
  }
  return lines;
}

TEST(ListingReader, FieldsLineByLine) {
  EXPECT_EQ(fieldsOfLines("12/25/93 2019\n"), (std::vector<std::string>{"12/25/93|2019|"}));
  // A run of blanks, tabs and commas counts as one separator, so ",, " yields no empty field
  // between 2019 and 17912. The empty line and the line holding just a tab each give an empty
  // string.
  EXPECT_EQ(fieldsOfLines(" 12/25/93,\t 2019 ,, 17912 \n\n\t\nx"),
            (std::vector<std::string>{"12/25/93|2019|17912|", "", "", "x|"}));
  EXPECT_EQ(fieldsOfLines("a b\r\nc\n"), (std::vector<std::string>{"a|b|", "c|"}));
  const std::string forty(40, '7');
  // Forty characters are kept whole. The field of 41 is cut to its first 40 and marked as
  // incomplete, and its last 7 does not turn up as a field of its own.
  EXPECT_EQ(fieldsOfLines(forty + " " + forty + "7"),
            (std::vector<std::string>{forty + "|" + forty + "...|"}));
}

// Two ways to split a line must agree: takeFieldAtHand works on text already in memory, and
// readListingField reads from a source. Both are run with and without the comma as a separator,
// since "a,b" is two fields in one setting and a single field in the other.
TEST(ListingReader, FieldsAtHandAreTheFieldsThatTheRulesRead) {
  const std::string longField(45, '7');
  for (const Separators separators : {Separators::BlanksTabsCommas, Separators::BlanksTabs})
    for (const std::string &line :
         {std::string("12/25/93 2019"), std::string(" \t12/25/93,,2019 , 17912\t "),
          std::string("a,b c\td"), std::string(""), std::string("  "), "x " + longField + " y",
          std::string("1") + '\0' + "2 3"}) {
      std::vector<std::string> atHand;
      std::string_view rest = line;
      while (const std::optional<std::string_view> field = takeFieldAtHand(rest, separators))
        atHand.emplace_back(*field);
      const std::string input = line + "\n";
      LineSource source = memorySource(input, "standard input", false);
      std::vector<std::string> byRules;
      ListingField field;
      while (readListingField(source, field, separators)) {
        // The reader keeps only the head of a long field but counts its full length, so a field of
        // 45 sevens is recorded as its first 40 and "+45".
        byRules.push_back(field.complete()
                              ? std::string(field.text())
                              : std::string(field.text()) + "+" + std::to_string(field.length));
      }
      // takeFieldAtHand returns long fields whole. They are brought to the same form of head and
      // length here, so that the two lists can be compared.
      for (std::string &f : atHand)
        if (f.size() > kQuotedLength)
          f = f.substr(0, kQuotedLength) + "+" + std::to_string(f.size());
      EXPECT_EQ(atHand, byRules) << line;
    }
}

TEST(ListingReader, RunsAtHandGiveWhatTheRulesGive) {
  // A padding byte inside a field, a keyboard line whose rules come first, a lone carriage
  // return and a line without its line feed: each stops a run, and the rules go on from there.
  const std::string input = std::string("12/25/93 20") + '\0' + "19\n1/1/88\r2019\n7 8";
  // The zero byte is part of its field. After the lone carriage return, 2019 is not a field: the
  // fields of that line end at the return, and skipRestOfLine drops what follows up to the line
  // feed.
  const std::vector<std::string> expected = {"12/25/93|20" + std::string(1, '\0') + "19|",
                                             "1/1/88|", "7|8|"};
  EXPECT_EQ(fieldsOfLines(input), expected);
  EXPECT_EQ(fieldsOfLines(input, true), expected);
}

// The width is a minimum: shorter numbers get blanks on the left, and longer ones are written in
// full, as 1000 is in a width of 3. The bars on both sides make missing or surplus blanks show in
// the comparison.
TEST(OutputLine, NumbersRightAlignedAtEveryDigitCount) {
  struct Case {
    std::int32_t value;
    std::size_t width;
    std::string_view expected;
  };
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
  // Every value up to 2,000 is tried, which covers each pair of last digits at several lengths.
  // After that, steps of 997 move the last two digits back by 3 each time, so they keep varying up
  // to 100,000.
  for (std::int32_t value = 0; value <= 100'000; value += value < 2'000 ? 1 : 997) {
    OutputLine line;
    appendNumber(line, value);
    appendChar(line, ' ');
    // The whole value is passed, and only its last two digits are expected: 1234 gives 34, and 5
    // gives 05.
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
  // Results are minutes after midnight. Without a meridiem the hour runs from 0 to 23 and two
  // digits of minutes are required, so a bare 8 is refused. With one, the minutes may be left out
  // and the hour runs from 1 to 12: 12 a is 0, 12 PM is 720, and both 0:00 am and 13:00 pm are
  // refused.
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
    EXPECT_EQ(readListingStart(c.field), c.minutes) << c.field;
  for (const std::string_view m : {"a", "P", "am", "PM", "a.m.", "P.M.", "pM"})
    EXPECT_TRUE(isMeridiemField(m)) << m;
  // Near misses. The dots must be both there or both absent. Several bytes differ from an accepted
  // character by a single bit: \x0e is the dot without the bit that separates upper from lower
  // case, and \xe1 is the letter a with its top bit set. Folding case carelessly would let them
  // through.
  for (const std::string_view m :
       {"",     "m",    "ap", "a.m", "am.",  "noon",  "4",   "ax",      "amm",   "a,m.",   "x.m.",
        "a.n.", "a.m,", "@",  "!",   "\x81", "a\x8d", "aM.", "a.m\x0e", "\xe1m", "\xf0.m."})
    EXPECT_FALSE(isMeridiemField(m)) << m;
}

TEST(ListingLength, MinutesOrHoursAndMinutes) {
  struct Case {
    std::string_view field;
    std::optional<std::int32_t> minutes;
  };
  // A plain number is minutes and may have nine digits; before a colon, seven digits of hours are
  // the most. 9999999:59 is 9,999,999 * 60 + 59 = 599,999,999, which still fits 32 bits. The last
  // two rows are 2^32 and 2^32 + 30, which would wrap to 0 and 30. Lengths over 300 are accepted
  // here, although encode refuses them.
  for (const Case &c : {Case{"29", 29},
                        Case{"30", 30},
                        Case{"300", 300},
                        Case{"301", 301},
                        Case{"0", 0},
                        Case{"1:30", 90},
                        Case{"0:30", 30},
                        Case{"5:00", 300},
                        Case{"5:01", 301},
                        Case{"1:60", {}},
                        Case{"1:5", {}},
                        Case{":30", {}},
                        Case{"1:", {}},
                        Case{"", {}},
                        Case{"90m", {}},
                        Case{"-30", {}},
                        Case{"999999999", 999'999'999},
                        Case{"1000000000", {}},
                        Case{"1:30:00", {}},
                        Case{"1:300", {}},
                        Case{"1:3x", {}},
                        Case{"9999999:59", 599'999'999},
                        Case{"10000000:00", {}},
                        Case{"4294967296", {}},
                        Case{"4294967326", {}}})
    EXPECT_EQ(readListingLength(c.field), c.minutes) << c.field;
}

} // namespace
} // namespace quorvex
