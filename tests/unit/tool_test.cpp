// What the two tools share: the quoting of fields in messages and the field reader.
#include "io/line_source.h"
#include "records/field_quoting.h"
#include "tool/listing_reader.h"

#include "file_holding.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {
namespace {
// The second argument is the field's whole length, which can exceed the text passed in. The quoted
// result shows at most 40 characters of the field, with "..." after the closing quote when there
// was more.
TEST(QuoteField, BoundedAndSafeForATerminal) {
  EXPECT_EQ(quoteField("abc", 3), "'abc'");
  EXPECT_EQ(quoteField("a\x1b[2Jb\xff", 7), "'a\\x1b[2Jb\\xff'");
  EXPECT_EQ(quoteField("~\x7f\x80 ", 4), "'~\\x7f\\x80 '") << "DEL and the byte after it";
  // The view needs its explicit length, because a plain literal beginning with a NUL would convert
  // to an empty view.
  EXPECT_EQ(quoteField(std::string_view("\0\x1f", 2), 2), "'\\x00\\x1f'");
  // The quote and the backslash are escaped too, so an escape in the output can't be confused with
  // text that merely looks like one.
  EXPECT_EQ(quoteField("it's\\", 5), "'it\\x27s\\x5c'");
  const std::string forty(40, 'x');
  EXPECT_EQ(quoteField(forty, 40), "'" + forty + "'");
  EXPECT_EQ(quoteField(forty + "y", 41), "'" + forty + "'...");
  EXPECT_EQ(quoteField(forty, 1'000'000), "'" + forty + "'...") << "a field cut to its head";
}

// A file's name is quoted whole however long it is, one character past a field's head too.
TEST(QuoteName, WholeAndSafeForATerminal) {
  const std::string folder(kQuotedLength, 'd');
  EXPECT_EQ(quoteName(folder + "/x"), "'" + folder + "/x'");
  EXPECT_EQ(quoteName(folder), "'" + folder + "'");
  EXPECT_EQ(quoteName("it's\n\x1b"), "'it\\x27s\\x0a\\x1b'");
}

// A title keeps the characters of well-formed UTF-8 that a terminal shows; the rest is escaped
// as in a field, and the cut never splits a character.
TEST(QuoteText, Utf8AsItIsAndCutBeforeACharacter) {
  struct Case {
    std::string_view text, quoted;
  };
  for (const Case &c : {
           Case{"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xba",
                "'Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xba'"},
           Case{"\xc2\xa0", "'\xc2\xa0'"},            // U+00A0, the first past the C1 controls
           Case{"\xc2\x9b" "2J", "'\\xc2\\x9b2J'"},      // U+009B, a control sequence's start
           Case{"\xc0\xaf", "'\\xc0\\xaf'"},          // an overlong slash
           Case{"\xed\xa0\x80", "'\\xed\\xa0\\x80'"}, // a surrogate
           Case{"\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"}, // past U+10FFFF
           Case{"\xc3", "'\\xc3'"},                            // cut short
           Case{"\x1b[2J", "'\\x1b[2J'"},
       })
    EXPECT_EQ(quoteText(c.text, c.text.size()), c.quoted) << c.text;
  const std::string head(39, 'x');
  EXPECT_EQ(quoteText(head + "\xc3\xa9y", 42), "'" + head + "'...");
  EXPECT_EQ(quoteText(head + "y\xc3\xa9", 42), "'" + head + "y'...");
  EXPECT_EQ(quoteText(std::string(38, 'x') + "\xe2\x82\xac", 41),
            "'" + std::string(38, 'x') + "'...");
}

std::vector<std::string> fieldsOf(LineSource &source) {
  std::vector<std::string> lines;
  for (ListingLine line; startListingLine(source, line); finishListingLine(line)) {
    std::string fields;
    ListingField field;
    while (readKeptField(line, field, Separators::BlanksTabsCommas))
      fields += std::string(field.text()) + (field.complete() ? "|" : "...|");
    lines.push_back(fields);
  }
  return lines;
}

std::vector<std::string> fieldsOfLines(std::string_view input, bool keyboard = false) {
  LineSource source = memorySource(input, "standard input", keyboard);
  return fieldsOf(source);
}

TEST(ListingReader, FieldsLineByLine) {
  EXPECT_EQ(fieldsOfLines("12/25/93 2019\n"), (std::vector<std::string>{"12/25/93|2019|"}));
  // A run of blanks, tabs and commas separates just once, so " ,, " makes no empty field.
  EXPECT_EQ(fieldsOfLines(" 12/25/93,\t 2019 ,, 17912 \n\n\t\nx"),
            (std::vector<std::string>{"12/25/93|2019|17912|", "", "", "x|"}));
  EXPECT_EQ(fieldsOfLines("a b\r\nc\n"), (std::vector<std::string>{"a|b|", "c|"}));
  const std::string forty(40, '7');
  EXPECT_EQ(fieldsOfLines(forty + " " + forty + "7"),
            (std::vector<std::string>{forty + "|" + forty + "...|"}));
}

// Lines of fields short and long, read through buffers so small that fields and separators
// fall on every side of a piece's end, give the fields that one piece gives.
TEST(ListingReader, FieldsWhateverThePieces) {
  std::string input;
  std::uint32_t state = 5;
  for (int line = 0; line < 300; ++line) {
    state = state * 1103515245 + 12345;
    for (std::uint32_t field = 0; field < (state >> 29); ++field) {
      input += " \t,,"[(state >> field) % 4];
      input += std::string(1 + (state >> (field + 8)) % 50, static_cast<char>('a' + field));
    }
    input += (state >> 20) % 4 == 0 ? "\r\n" : "\n";
  }
  const std::vector<std::string> whole = fieldsOfLines(input);
  for (const std::size_t bufferSize : {3U, 7U, 41U, 64U}) {
    const testing_support::FileHolding file(input);
    std::vector<char> storage(bufferSize);
    LineSource source = fileSource(file.fd(), "in", false, storage);
    EXPECT_EQ(fieldsOf(source), whole) << bufferSize;
  }
}

// A padding byte inside a field, a keyboard line whose rules come first, a lone carriage
// return and a line without its line feed, read by the rules.
TEST(ListingReader, FieldsByTheRules) {
  // The lone carriage return ends the fields of its line but not the line itself, so 2019 after it
  // is skipped with the rest.
  const std::string input = std::string("12/25/93 20") + '\0' + "19\n1/1/88\r2019\n7 8";
  const std::vector<std::string> expected = {"12/25/93|20" + std::string(1, '\0') + "19|",
                                             "1/1/88|", "7|8|"};
  EXPECT_EQ(fieldsOfLines(input), expected);
  EXPECT_EQ(fieldsOfLines(input, true), expected);
}

} // namespace
} // namespace quorvex
