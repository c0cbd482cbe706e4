// Console tests: field editing, the writer's line discipline in both modes, the banner layout,
// line intake and the free-form number reader with every error report.
#include "console/field_format.h"
#include "console/free_numbers.h"
#include "console/input.h"
#include "console/output.h"
#include "file_holding.h"
#include "io/descriptor_io.h"
#include "io/line_source.h"
#include "memory_console.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/time.h>
#include <unistd.h>

using namespace std::string_literals;

namespace quorvex {
namespace {

using testing_support::capturedOutput;
using testing_support::finishConsole;
using testing_support::startMemoryConsole;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The prompts as the writer shows them, counted in columns: 29 for the words, 9 blanks, 10 for the
// hint and 3 blanks make 51. It has no leading blank, because the date prompt begins with line
// breaks of its own.
const std::string kDateLine = "Enter starting month/day/year" + blanks(9) + "(mm/dd/yy)   ";
// This record and the two after it are 52 characters long, one more than the date line: the first
// blank shows when the text continues an open line and is dropped when it starts a new one. Tests
// of the second case therefore compare with substr(1).
const std::string kTimeRecord = blanks(7) + "starting time" + blanks(15) + "(hh:00|30 a|p)   ";
const std::string kChannelRecord = blanks(7) + "channel" + blanks(38);
const std::string kDurationRecord =
    blanks(7) + "duration (# of half hours)" + blanks(7) + "(1 to 10)   ";

// A field of width columns, written on its own.
std::string integerField(std::int32_t value, std::int32_t width) {
  // The question marks make a column that the writer leaves untouched show up in the comparison; a
  // field prefilled with blanks would hide it.
  std::string field(fieldColumns(width), '?');
  writeIntegerField(value, field);
  return field;
}

// The counterpart for text: the same prefilled field, so missing padding on the right shows as
// question marks.
std::string characterField(std::string_view text, std::int32_t width) {
  std::string field(fieldColumns(width), '?');
  writeCharacterField(text, field);
  return field;
}

// Numbers stand at the right of the field, and the sign takes a column: -12345 just fills 6, while
// -123456 needs 7 and turns the whole field into asterisks. The pairs around each width and the
// two ends of the 32-bit range fix where that switch happens.
TEST(FieldFormat, IntegerFields) {
  struct Case {
    std::int32_t value, width;
    std::string_view expected;
  };
  for (const Case c :
       {Case{-5, 8, "      -5"}, Case{-123456789, 8, "********"}, Case{0, 8, "       0"},
        Case{7, 6, "     7"}, Case{946075, 6, "946075"}, Case{1234567, 6, "******"},
        Case{-12345, 6, "-12345"}, Case{-123456, 6, "******"}, Case{1, 3, "  1"},
        Case{93, 3, " 93"}, Case{-2147483647 - 1, 11, "-2147483648"},
        Case{2147483647, 10, "2147483647"}, Case{-1, 1, "*"}, Case{10, 1, "*"}})
    EXPECT_EQ(integerField(c.value, c.width), c.expected) << c.value << " in " << c.width;
}

// Text stands at the left: it is cut on the right when too long, so 1234567890x1p loses x1p in 10
// columns, and is padded with blanks when short.
TEST(FieldFormat, CharacterFields) {
  EXPECT_EQ(characterField("15", 2), "15");
  EXPECT_EQ(characterField("1234567890x1p", 10), "1234567890");
  EXPECT_EQ(characterField("1a", 4), "1a  ");
}

// The answers of one pass, each prompt followed by its read as the dialogue makes it.
void printPassWithRejectedMonth() {
  // The answers are read but not looked at: 13 and 2019 are passed as constants, so the pass
  // checks the layout alone. Its six reads must match the six lines of kPassAnswers in number and
  // order, or a read would meet the end of the input and end the program.
  printText(TextName::DatePrompt);
  readAnswerLine();
  printText(TextName::MonthInvalid, 13);
  printText(TextName::DatePrompt);
  readAnswerLine();
  printText(TextName::TimePrompt);
  readAnswerLine();
  printText(TextName::ChannelPrompt);
  readWholeNumber(0);
  printText(TextName::DurationPrompt);
  readWholeNumber(0);
  printText(TextName::ResultLine, 2019);
  printText(TextName::DatePrompt);
  readAnswerLine();
  printStopLine();
}

// One line for each read of the pass: the rejected date, the good date, the time, the channel, the
// duration and an empty line for the last date prompt.
constexpr std::string_view kPassAnswers = "13/01/93\n12/25/93\n8:00 p\n4\n2\n\n";

// Piped input has no echo to end a prompt's line, so the next text continues it and keeps its
// leading blank. The three line breaks after the month message are the one that closes it and the
// two that open the date prompt.
TEST(Writer, PipedPassStandsOnOneLine) {
  startMemoryConsole(kPassAnswers, false);
  printPassWithRejectedMonth();
  const std::string expected =
      "\r\n\r\n" + kDateLine + " Month invalid:      13   Must be in range 1 to 12.\r\n\r\n\r\n" +
      kDateLine + kTimeRecord + kChannelRecord + kDurationRecord +
      " \r\nThe VCR Plus+ PlusCode is   2019\r\n\r\n\r\n" + kDateLine + "\r\n \r\n\r\n";
  EXPECT_EQ(finishConsole(), expected);
}

// Here the terminal's echo is taken to have ended the line after each answer, though the captured
// output does not contain it. The writer therefore counts the next text as starting in column 1
// and drops the leading blank, hence the substr(1) of three records.
TEST(Writer, KeyboardPassLeavesTheAnswersToTheEcho) {
  startMemoryConsole(kPassAnswers, true);
  printPassWithRejectedMonth();
  // Each answer's echo ends its prompt's line; the writer adds only the lines between texts.
  const std::string expected =
      "\r\n\r\n" + kDateLine + "Month invalid:      13   Must be in range 1 to 12.\r\n\r\n\r\n" +
      kDateLine + kTimeRecord.substr(1) + kChannelRecord.substr(1) + kDurationRecord.substr(1) +
      "\r\nThe VCR Plus+ PlusCode is   2019\r\n\r\n\r\n" + kDateLine + " \r\n";
  EXPECT_EQ(finishConsole(), expected);
}

// The empty record shows as the second line break after the exclamation mark. It leaves the writer
// at the start of a line, so the time prompt loses its leading blank; the last line break comes
// from closing the console on the open prompt.
TEST(Writer, GreetingTextsEndWithAnEmptyRecord) {
  startMemoryConsole("1\n", true);
  printText(TextName::IdentityPrompt);
  readWholeNumber(0);
  printText(TextName::Impostor);
  printText(TextName::TimePrompt);
  EXPECT_EQ(finishConsole(), "\r\nIf you are the Brimblewick, enter his SSN:  Impostor!\r\n\r\n" +
                                 kTimeRecord.substr(1) + "\r\n");
}

// Each message is shown alone on a fresh console, so the expected text is the whole line. Numbers
// fill a field of fixed width, as the 8 columns holding -5 in the channel message, and the 20
// characters given to the time message are cut to 10.
TEST(Writer, MessageFieldsAndColumns) {
  struct Case {
    TextName name;
    // At most one of number and characters is set; with neither, the message has no field and is
    // printed by the overload without a value.
    std::optional<std::int32_t> number;
    std::string_view characters;
    std::string_view expected;
  };
  const std::array cases = {
      Case{TextName::ChannelInvalid, -5, {}, "Channel invalid:      -5   Must be positive number."},
      Case{TextName::DurationInvalid,
           11,
           {},
           "Duration invalid:      11   Must be in range 1 to 10."},
      Case{TextName::NoFebruary29, 1, {}, "There is no February 29th in year  1"},
      Case{TextName::DayInvalid, 99, {}, "Day invalid:      99"},
      Case{TextName::YearInvalid, 100, {}, "Year invalid:     100   Must be in range 0 to 99."},
      Case{TextName::HourInvalid, 13, {}, "Hour invalid:      13   Must be in range 1 to 12."},
      Case{TextName::MinutesInvalid, {}, "15", "Minutes invalid:15   Must be 00 or 30."},
      Case{TextName::DateFormInvalid,
           {},
           "1a/2/93             ",
           "Starting date must be of the form  mm/dd/yy:1a/2/93             "},
      Case{TextName::TimeFormInvalid,
           {},
           "1234567890x1p       ",
           "Starting time must be of the form  hh:00|30 a|p:  1234567890"},
      Case{TextName::DateSeparatorsMissing,
           {},
           {},
           "Month, day, and year must be separated by /'s."},
      Case{TextName::TimeSuffixMissing, {}, {}, "Starting time must end in A or P."},
  };
  for (const Case &c : cases) {
    startMemoryConsole("", false);
    // This asks whether a number is present, not whether it is nonzero, so a case with the value 0
    // would still be printed as a number.
    if (c.number)
      printText(c.name, *c.number);
    else if (!c.characters.empty())
      printText(c.name, c.characters);
    else
      printText(c.name);
    EXPECT_EQ(finishConsole(), std::string(c.expected) + "\r\n") << c.expected;
  }
}

// The blank before the field belongs to the text, so 7 has six blanks before it, one of the text
// and five of the field, where 2019 has three. One empty line separates the result from the
// message that follows it.
TEST(Writer, ResultLineFieldIsSixColumns) {
  startMemoryConsole("", false);
  printText(TextName::ResultLine, 7);
  printText(TextName::NoPlusCode);
  EXPECT_EQ(finishConsole(), "\r\nThe VCR Plus+ PlusCode is      7\r\n\r\n"
                             "No 1 to 6 digit PlusCode exists for this recording.\r\n");
}

// The last line of what was shown, without the line break that closes it.
std::string lastLine(const std::string &shown) {
  // The input must end in the two characters of a line break, which are cut off first; otherwise
  // the search from the end would find that break and return an empty string. For the date prompt,
  // the two breaks in front are skipped and the 51 characters after them remain.
  const std::string text = shown.substr(0, shown.size() - 2);
  const std::size_t lineFeed = text.rfind('\n');
  return lineFeed == std::string::npos ? text : text.substr(lineFeed + 1);
}

TEST(Writer, PromptColumnsLineUp) {
  // Column 1 is the first visible column; each hint ends in column 48, answers start at 52.
  struct Case {
    // The columns in this table are counted from 1, while string positions count from 0, which is
    // why each comparison below adds 1.
    TextName prompt;
    std::string_view word; // the prompt's first word, and its column
    std::size_t wordColumn;
    std::string_view hint; // the hint in parentheses, and its column; none for the channel
    std::size_t hintColumn;
  };
  for (const Case &c : {Case{TextName::DatePrompt, "Enter", 1, "(mm/dd/yy)", 39},
                        Case{TextName::TimePrompt, "starting", 7, "(hh:00|30 a|p)", 35},
                        Case{TextName::ChannelPrompt, "channel", 7, "", 0},
                        Case{TextName::DurationPrompt, "duration", 7, "(1 to 10)", 40}}) {
    // A fresh console for each prompt puts it at the start of a line, so the leading blank is gone
    // and all four can be measured from the same column.
    startMemoryConsole("", false);
    printText(c.prompt);
    const std::string line = lastLine(finishConsole());
    // The width includes the blanks after the hint, and for the channel the blanks where a hint
    // would stand, so the cursor waits in column 52 after each of the four prompts.
    EXPECT_EQ(line.size(), 51U) << line;
    EXPECT_EQ(line.find_first_not_of(' ') + 1, c.wordColumn) << line;
    // A word that is missing gives npos, and npos + 1 wraps to 0, a column that no word in the
    // table has, so its absence fails the check too. The same holds for the hint below.
    EXPECT_EQ(line.find(c.word) + 1, c.wordColumn) << line;
    if (!c.hint.empty()) {
      EXPECT_EQ(line.find(c.hint) + 1, c.hintColumn) << line;
      EXPECT_EQ(line.rfind(')') + 1, 48U) << line;
    }
  }
  // The same prompts without reads between them: the first opens the line and the other three
  // continue it, each now with its leading blank.
  startMemoryConsole("", false);
  printText(TextName::DatePrompt);
  printText(TextName::TimePrompt);
  printText(TextName::ChannelPrompt);
  printText(TextName::DurationPrompt);
  EXPECT_EQ(finishConsole(),
            "\r\n\r\n" + kDateLine + kTimeRecord + kChannelRecord + kDurationRecord + "\r\n");
}

// The field of every text with one, transcribed from the catalogue afresh: each shown with a
// value that just fits and one that is one character too wide.
TEST(Writer, EveryFieldWidth) {
  // Two values are enough to fix a width from both sides. A narrower field would spoil the value
  // that should just fit, and a wider one would show the longer value whole.
  struct Case {
    TextName name;
    std::size_t width;
    bool integer;
  };
  for (const Case &c :
       {Case{TextName::DateFormInvalid, 20, false}, Case{TextName::MonthInvalid, 8, true},
        Case{TextName::DayInvalid, 8, true}, Case{TextName::YearInvalid, 8, true},
        Case{TextName::NoFebruary29, 3, true}, Case{TextName::TimeFormInvalid, 10, false},
        Case{TextName::MinutesInvalid, 2, false}, Case{TextName::HourInvalid, 8, true},
        Case{TextName::ChannelInvalid, 8, true}, Case{TextName::DurationInvalid, 8, true},
        Case{TextName::ResultLine, 6, true}}) {
    // A run of one digit serves numbers and text alike. The longest number, nine sevens for a
    // width of 8, is 777777777 and still fits in 32 bits, so the conversion below loses nothing.
    const std::string fits(c.width, '7');
    const std::string tooWide = fits + "7";
    std::string shownFitting, shownTooWide;
    // The loop runs over addresses so that the comparison with &fits can tell which of the two
    // results the output belongs to.
    for (const std::string *value : {&fits, &tooWide}) {
      startMemoryConsole("", false);
      if (c.integer)
        printText(c.name, static_cast<std::int32_t>(std::stol(*value)));
      else
        printText(c.name, std::string_view(*value));
      (value == &fits ? shownFitting : shownTooWide) = finishConsole();
    }
    EXPECT_NE(shownFitting.find(fits), std::string::npos) << shownFitting;
    EXPECT_EQ(shownFitting.find(tooWide), std::string::npos) << shownFitting;
    // The two kinds of field treat excess differently: a number gives way to asterisks in every
    // column, while text keeps its first characters.
    const std::string cut = c.integer ? std::string(c.width, '*') : fits;
    EXPECT_NE(shownTooWide.find(cut), std::string::npos) << shownTooWide;
    EXPECT_EQ(shownTooWide.find(tooWide), std::string::npos) << shownTooWide;
  }
}

// Columns count from 1, which leaves 0 free to mark an empty line.
struct BannerLine {
  std::size_t first, last; // visible columns; 0 for an empty line
};

TEST(Writer, BannerLayout) {
  startMemoryConsole("", false);
  printText(TextName::Banner);
  const std::string out = finishConsole();
  std::vector<std::string> lines;
  // Splits the output at each line break. Text after the last break would not become a line; the
  // console is closed first, so the banner's last record has its break as well.
  for (std::size_t start = 0;;) {
    const std::size_t br = out.find("\r\n", start);
    if (br == std::string::npos)
      break;
    lines.push_back(out.substr(start, br - start));
    start = br + 2;
  }
  // Twenty records and the closing line break of the program end.
  ASSERT_EQ(lines.size(), 20U);
  const std::array<BannerLine, 20> layout = {{{0, 0},   {29, 49}, {15, 64}, {0, 0},   {23, 55},
                                              {0, 0},   {32, 46}, {0, 0},   {9, 70},  {9, 70},
                                              {27, 51}, {0, 0},   {9, 70},  {9, 70},  {9, 70},
                                              {9, 70},  {9, 70},  {9, 70},  {33, 45}, {0, 0}}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string &line = lines[i];
    // On an empty line this is npos, which is not used, since the branch for empty lines leaves
    // before it. On a line of blanks alone, where text is expected, npos + 1 becomes 0 and fails
    // against the expected column.
    const std::size_t first = line.find_first_not_of(' ');
    if (layout[i].first == 0) {
      EXPECT_EQ(line, "") << "record " << i + 1;
      continue;
    }
    EXPECT_EQ(first + 1, layout[i].first) << "record " << i + 1 << ": " << line;
    // The size equals the last visible column only if no blanks trail the text, so this checks for
    // those as well.
    EXPECT_EQ(line.size(), layout[i].last) << "record " << i + 1 << ": " << line;
  }
  // Record 2 begins in column 29, which is index 28, and its 21 characters end in column 49, as
  // the layout table says. The checks below use the same shift by one for records and columns.
  EXPECT_EQ(lines[1].substr(28), "Quorvex, Version 1.00");
  // The name and four blanks fill columns 9 to 21, and the text beside them must begin right at
  // column 22.
  EXPECT_EQ(lines[12].substr(8, 13), "VCR Plus+    ");
  EXPECT_NE(lines[12][21], ' ');
  // The numbered or lettered item's period stands in column 13, followed by four blanks, and its
  // text begins in column 18.
  EXPECT_EQ(lines[15][12], '.');
  EXPECT_EQ(lines[15].substr(13, 4), "    ");
  EXPECT_NE(lines[15][17], ' ');
  EXPECT_EQ(lines[18].back(), '.');
  EXPECT_EQ(lines[18].substr(32).find(' '), lines[18].substr(32).rfind(' ')) << "two words";
}

// Closing twice must add one line break, not two: the first call ends the open line and the second
// finds nothing left to end. The captured output is read directly because finishConsole would
// bring in its own handling.
TEST(Writer, EndsWithOneLineBreakAfterAnOpenLine) {
  startMemoryConsole("", false);
  printText(TextName::DayInvalid, 0);
  closeConsoleOutput();
  closeConsoleOutput();
  EXPECT_EQ(capturedOutput, "Day invalid:       0\r\n");
}

using WriterDeathTest = testing::Test;

// Writes to /dev/full fail with a full-device error. The child process leaves with 2 if the device
// cannot be opened and with 0 if no error is noticed, so that neither passes for the expected 1.
// The pattern is anchored at both ends, so the report must stand on standard error once, with
// nothing around it.
TEST(WriterDeathTest, FullDeviceEndsWithOneWriteReport) {
  EXPECT_EXIT(
      {
        const int full = ::open("/dev/full", O_WRONLY);
        if (full < 0)
          std::exit(2);
        startConsoleOutput(OutputSink{full, nullptr}, OutputSink{2, nullptr}, false);
        printText(TextName::Banner);
        flushConsoleOutput();
        std::exit(0);
      },
      testing::ExitedWithCode(1), "^\r\nrun-time error F6422: WRITE\\(CON\\)\r\n\r\n$");
}

// Line intake and answer lines.

TEST(AnswerLine, TakesTheFirstTwentyCharactersOfEachLine) {
  // The x stands in column 39, beyond the twenty characters kept. In the fourth line, the carriage
  // return ends the answer and the rest up to the line feed is dropped: the read after abc gives
  // 4, not 8:00 p.
  const std::string longLine = "12/25/93" + blanks(30) + "x\n";
  startMemoryConsole(longLine + "\t a\n\nabc\r8:00 p\n4", false);
  EXPECT_EQ(answerText(readAnswerLine()), "12/25/93" + blanks(12));
  EXPECT_EQ(answerText(readAnswerLine()), "\t a" + blanks(17));
  EXPECT_EQ(answerText(readAnswerLine()), blanks(20));
  EXPECT_EQ(answerText(readAnswerLine()), "abc" + blanks(17)) << "a carriage return ends it";
  EXPECT_EQ(answerText(readAnswerLine()), "4" + blanks(19)) << "the last line needs no break";
}

TEST(AnswerLine, LongLinesAndPaddingInsideTheInput) {
  // These lines are far longer than an answer, and the rest of each must be passed over for the
  // next read to start in the right place.
  const std::string huge(1 << 20, 'a');
  const std::string nuls(200000, '\0');
  // The s suffix keeps the NUL inside the last literal, which would otherwise end the string
  // there. The NULs and the 0x1A are followed by more lines, so they count as characters of their
  // lines and not as the end of the input.
  startMemoryConsole(huge + "\n" + nuls + "x\n\x1a\nb\0c\n"s, false);
  EXPECT_EQ(answerText(readAnswerLine()), std::string(20, 'a'));
  EXPECT_EQ(answerText(readAnswerLine()), std::string(20, '\0'));
  EXPECT_EQ(answerText(readAnswerLine()), "\x1a" + blanks(19));
  EXPECT_EQ(answerText(readAnswerLine()), std::string("b\0c", 3) + blanks(17));
}

using AnswerLineDeathTest = testing::Test;

TEST(AnswerLineDeathTest, EndOfInputRules) {
  // Each case makes readsBeforeEnd reads and then one more, which must end the program with status
  // 1 and the given report; the exit with 0 is reached if no read does.
  struct Case {
    std::string input;
    bool keyboard;
    int readsBeforeEnd;
    const char *report;
  };
  using namespace std::string_literals;
  // Piped, a tail of 0x1A and NUL bytes counts as the end. At the keyboard, a 0x1A that closes a
  // line ends the input at once, even after a date, but one inside a line, as between ab and cd,
  // does not. The limit of 130 characters holds for keyboard lines alone: the piped line of 131 is
  // read. The split literal keeps c and d from being taken as digits of the hexadecimal escape.
  const std::array cases = {
      Case{"", false, 0, "F6501: READ\\(CON\\)"},
      Case{"5\n\x1a\x1a\0\0"s, false, 1, "F6501: READ\\(CON\\)"},
      Case{"5\x1a", false, 1, "F6501: READ\\(CON\\)"},
      Case{"5\r\x1a\n\0"s, false, 1, "F6501: READ\\(CON\\)"},
      Case{"12/25/93\x1a\n4\n", true, 0, "F6501: READ\\(CON\\)"},
      Case{"ab\x1a"
           "cd\n\x1a\n",
           true, 1, "F6501: READ\\(CON\\)"},
      Case{std::string(130, 'x') + "\n" + std::string(131, 'x') + "\n", true, 1,
           "F6407: READ\\(CON\\)"},
      Case{std::string(131, 'x') + "\n", false, 1, "F6501: READ\\(CON\\)"},
  };
  for (const Case &c : cases) {
    // The console is started inside the statement, which runs in a child process, so no case
    // leaves state behind for the next.
    EXPECT_EXIT(
        {
          startMemoryConsole(c.input, c.keyboard);
          for (int i = 0; i < c.readsBeforeEnd; ++i)
            readAnswerLine();
          readAnswerLine();
          std::exit(0);
        },
        testing::ExitedWithCode(1), c.report)
        << c.input.substr(0, 20);
  }
}

// Free-form numbers.

struct FreeCase {
  // The view can hold NUL bytes, but a case with one must give its length, as the last case of the
  // table does.
  std::string_view input;
  // The length of start is the number of items asked for, and its values show what a null item or
  // an early end leaves in place.
  std::vector<std::int32_t> start, expected;
  std::optional<InputError> outcome = std::nullopt; // nothing: every item was read
};

// GoogleTest finds this overload by argument-dependent lookup and shows the input itself when it
// prints the parameter.
void PrintTo(const FreeCase &c, std::ostream *os) { *os << '"' << c.input << '"'; }

class FreeNumbers : public testing::TestWithParam<FreeCase> {};

TEST_P(FreeNumbers, ReadsTheValues) {
  const FreeCase &c = GetParam();
  LineSource source = memorySource(c.input, "CHANNEL.MAP", false);
  // A copy, because the parameter is shared and const while the reader writes its results over the
  // values.
  std::vector<std::int32_t> values = c.start;
  EXPECT_EQ(readFreeNumbers(source, values), c.outcome);
  EXPECT_EQ(values, c.expected);
}

// A sign or a base mark without digits gives 0, but a null item, as in a lone comma or 3*, keeps
// the old value. Bases reach 36, so 36#Zz is 35 * 36 + 35 = 1295, and # without a base means 16. A
// repeat count may exceed the items left: 2147483647*5 fills both and the 6 is not needed. A slash
// stops the read and leaves the remaining items alone, and items read before the end of the input
// keep their new values.
INSTANTIATE_TEST_SUITE_P(
    Console, FreeNumbers,
    testing::Values(
        FreeCase{"5\n", {0}, {5}}, FreeCase{"+7", {0}, {7}}, FreeCase{"007", {0}, {7}},
        FreeCase{"-3", {0}, {-3}}, FreeCase{"7 8", {0}, {7}}, FreeCase{"+", {9}, {0}},
        FreeCase{"-", {9}, {0}}, FreeCase{",", {9}, {9}}, FreeCase{"/", {9}, {9}},
        FreeCase{"  ,  ", {9}, {9}}, FreeCase{"16#A", {0}, {10}}, FreeCase{"#1f", {0}, {31}},
        FreeCase{"36#Zz", {0}, {1295}}, FreeCase{"2#1010", {0}, {10}},
        FreeCase{"-16#1F", {0}, {-31}}, FreeCase{"16#", {9}, {0}}, FreeCase{"3*4", {0}, {4}},
        FreeCase{"3*", {9}, {9}}, FreeCase{"5 abc", {0}, {5}}, FreeCase{"5,6", {0}, {5}},
        FreeCase{"\n \n\t5", {0}, {5}}, FreeCase{"2147483647", {0}, {2147483647}},
        FreeCase{"-2147483647", {0}, {-2147483647}},
        FreeCase{"000000000000000000002147483647", {0}, {2147483647}},
        FreeCase{"2#1111111111111111111111111111111", {0}, {2147483647}},
        FreeCase{"2147483647*5 6", {0, 0}, {5, 5}}, FreeCase{"5 12", {0, 0}, {5, 12}},
        FreeCase{"3\n40\n", {0, 0}, {3, 40}}, FreeCase{"3 40 words", {0, 0}, {3, 40}},
        FreeCase{"5 , 7", {0, 0}, {5, 7}}, FreeCase{"5\n,7", {0, 0}, {5, 7}},
        FreeCase{"5,,7", {0, 9}, {5, 9}}, FreeCase{",7", {8, 0}, {8, 7}},
        FreeCase{",,", {8, 9}, {8, 9}}, FreeCase{"5/ 7", {0, 9}, {5, 9}},
        FreeCase{"5 /7", {0, 9}, {5, 9}}, FreeCase{"/", {8, 9}, {8, 9}},
        FreeCase{"2*7", {0, 0}, {7, 7}}, FreeCase{"1*3 4", {0, 0}, {3, 4}},
        FreeCase{"5\r12\n6 18", {0, 0}, {5, 6}}, FreeCase{"5 6\x1a", {0, 0}, {5, 6}},
        FreeCase{"5", {0, 9}, {5, 9}, InputError::EndOfInput},
        FreeCase{"", {8, 9}, {8, 9}, InputError::EndOfInput},
        FreeCase{"\n\n  \n", {8, 9}, {8, 9}, InputError::EndOfInput},
        FreeCase{std::string_view("\x1a\0\x1a", 3), {8, 9}, {8, 9}, InputError::EndOfInput}));

// A line of digits alone is read at once; a blank before it gives it to the rules, which must
// read the same.
TEST(FreeNumbers, DigitsOnlyAnswerGivesWhatTheRulesGive) {
  using namespace std::string_literals;
  // The list surrounds the digits-only form with its near misses: ten digits within and beyond 32
  // bits, a carriage return, blanks, signs, padding bytes, separators and empty lines.
  std::vector<std::string> inputs = {
      "4\n",          "007\n",   "123456789\n", "999999999\n",  "2147483647\n", "2147483648\n",
      "1234567890\n", "5\r\n",   "5 \n",        " 5\n",         "\n5\n",        "5",
      "5\0\n"s,       "5\x1a\n", "+5\n",        "-5\n",         "5x\n",         "5,6\n",
      ",\n",          "\n\n",    "0\n",         "00000000000\n"};
  // Runs of nines give the largest number of each length; with ten digits, 9999999999 no longer
  // fits in 32 bits.
  for (int digits = 1; digits <= 10; ++digits)
    inputs.push_back(std::string(static_cast<std::size_t>(digits), '9') + "\n");
  for (const std::string &input : inputs) {
    for (const bool keyboard : {false, true}) {
      // Two starting values show whether a null answer keeps the value it was given, rather than
      // setting 0.
      for (const std::int32_t current : {0, -7}) {
        // The added line gives the second read something to find. An input without a line break
        // joins it instead: 5 becomes 58, and the second read meets the end of the input in both
        // sources.
        const std::string bytes = input + "8\n"; // read in place: kept while it is read
        const std::string blankFirst = " " + bytes;
        LineSource shortcut = memorySource(bytes, "CON", keyboard);
        LineSource rules = memorySource(blankFirst, "CON", keyboard);
        std::int32_t a = current, b = current;
        EXPECT_EQ(readFreeNumbers(shortcut, std::span(&a, 1)),
                  readFreeNumbers(rules, std::span(&b, 1)))
            << '"' << input << '"';
        EXPECT_EQ(a, b) << '"' << input << '"';
        // Both leave the source at the same place.
        EXPECT_EQ(readFreeNumbers(shortcut, std::span(&a, 1)),
                  readFreeNumbers(rules, std::span(&b, 1)))
            << '"' << input << '"';
        EXPECT_EQ(a, b) << '"' << input << '"';
      }
    }
  }
}

// What is left on a line once the items are filled is dropped: the 3 is never seen and the second
// read starts at 4. The last read stores 6 before it finds no second value and reports the end.
TEST(FreeNumbers, ReadingStartsOnTheNextLine) {
  LineSource source = memorySource("1 2 3\n4 5\n6\n", "CHANNEL.MAP", false);
  std::array<std::int32_t, 2> pair{};
  EXPECT_EQ(readFreeNumbers(source, pair), std::nullopt);
  EXPECT_EQ(pair, (std::array<std::int32_t, 2>{1, 2}));
  EXPECT_EQ(readFreeNumbers(source, pair), std::nullopt);
  EXPECT_EQ(pair, (std::array<std::int32_t, 2>{4, 5}));
  EXPECT_EQ(readFreeNumbers(source, pair), InputError::EndOfInput);
  EXPECT_EQ(pair[0], 6);
}

// Several cases fix which error wins. A stray character makes 99999999999x malformed although its
// digits are also too large, and an oversized number before # is a bad base. The lower limit is
// -2147483647, so -2147483648 is out of range although the type could hold it.
TEST(FreeNumbers, EveryErrorNumber) {
  struct Case {
    std::string_view input;
    InputError error;
  };
  for (const Case c : {Case{"abc", InputError::MalformedNumber},
                       Case{"5abc", InputError::MalformedNumber},
                       Case{"1.5", InputError::MalformedNumber},
                       Case{"5-", InputError::MalformedNumber},
                       Case{"2#2", InputError::MalformedNumber},
                       Case{"16#G", InputError::MalformedNumber},
                       Case{"*5", InputError::MalformedNumber},
                       Case{"\"5\"", InputError::MalformedNumber},
                       Case{"99999999999x", InputError::MalformedNumber},
                       Case{"99999999999", InputError::NumberOutOfRange},
                       Case{"2147483648", InputError::NumberOutOfRange},
                       Case{"-2147483648", InputError::NumberOutOfRange},
                       Case{"2#11111111111111111111111111111111", InputError::NumberOutOfRange},
                       Case{"2147483648*5", InputError::NumberOutOfRange},
                       Case{"1#5", InputError::BaseOutOfRange},
                       Case{"37#5", InputError::BaseOutOfRange},
                       Case{"0#5", InputError::BaseOutOfRange},
                       Case{"99999999999#1", InputError::BaseOutOfRange},
                       Case{"'abc'", InputError::TextNotNumber},
                       Case{"(1,2)", InputError::TextNotNumber},
                       Case{"0*5", InputError::RepeatCountTooSmall},
                       Case{"-1*5", InputError::RepeatCountTooSmall},
                       Case{"1*2*3", InputError::SecondRepeatMark}}) {
    LineSource source = memorySource(c.input, "CHANNEL.MAP", false);
    std::array<std::int32_t, 2> pair{};
    EXPECT_EQ(readFreeNumbers(source, pair), c.error) << c.input;
  }
}

TEST(WholeNumber, NullAnswerGivesTheCurrentValue) {
  // The first read uses up three lines, two empty and the comma; the second takes the slash, which
  // keeps the current value as well.
  startMemoryConsole("\n\n,\n/\n12\n", false);
  EXPECT_EQ(readWholeNumber(4), 4) << "empty lines are passed over, then a comma";
  EXPECT_EQ(readWholeNumber(-3), -3);
  EXPECT_EQ(readWholeNumber(0), 12);
}

// A value that the buffer hands over in pieces is the value that it is in one: through a
// 16-byte buffer, every sign, base, repeat mark and run of digits falls across a piece's end.
TEST(FreeNumbers, ValuesAcrossPieces) {
  // Forty zeros are longer than the buffer, so each run of them crosses at least two refills, and
  // as leading zeros they must not count toward an overflow: the first case still reads -7 and 8.
  const std::string zeros(40, '0');
  for (const std::string &input :
       {"-" + zeros + "7 8\n", "16#" + zeros + "1F,9\n", "3*" + zeros + "5\n",
        zeros + "2147483647 1\n", zeros + "2147483648\n",
        "2#" + zeros + std::string(31, '1') + " 1\n", zeros + "5x 1\n",
        std::string(40, ' ') + "," + std::string(20, ' ') + "7\n"}) {
    LineSource memory = memorySource(input, "CHANNEL.MAP", false);
    // Starting both pairs at -1 makes an item that was left alone differ from one that was read as
    // 0.
    std::array<std::int32_t, 2> whole{-1, -1};
    const std::optional<InputError> wholeOutcome = readFreeNumbers(memory, whole);
    // The file object has to live as long as the source below, which reads through its descriptor.
    const testing_support::FileHolding file(input);
    std::array<char, 16> storage{};
    LineSource pieces = fileSource(file.fd(), "CHANNEL.MAP", false, storage);
    std::array<std::int32_t, 2> pieced{-1, -1};
    EXPECT_EQ(readFreeNumbers(pieces, pieced), wholeOutcome) << input;
    EXPECT_EQ(pieced, whole) << input;
  }
}

// Characters after the second are ignored, so 129 gives 12 and 007 gives 0, from its two zeros. A
// blank on either side of a digit does not change the value, and an empty field gives 0.
TEST(NumberField, FirstTwoCharacters) {
  struct Case {
    std::string_view text;
    std::int32_t value;
  };
  for (const Case c :
       {Case{"", 0}, Case{"7", 7}, Case{"07", 7}, Case{"12", 12}, Case{"129", 12}, Case{"123", 12},
        Case{"007", 0}, Case{"05", 5}, Case{" 7", 7}, Case{"7 ", 7}})
    EXPECT_EQ(readNumberField(c.text), c.value) << '"' << c.text << '"';
}

// Global because a signal handler gets no context and the lambda used as one cannot capture;
// atomic because the handler runs in the middle of other code.
std::atomic<int> interruptions{0};

// Interrupts this thread's blocking calls every 2 ms while it lives: a handler installed
// without SA_RESTART, for SIGALRM, which the helper threads that it starts block.
class Interrupter {
public:
  // The handler is installed before the timer starts, since the default action of SIGALRM ends the
  // process. Both halves of the timer value are set: one gives the first alarm after 2 ms, the
  // other repeats it.
  Interrupter() {
    struct sigaction action {};
    action.sa_handler = [](int) { interruptions.fetch_add(1); };
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGALRM, &action, &previous_);
    const itimerval every2ms{{0, 2000}, {0, 2000}};
    setitimer(ITIMER_REAL, &every2ms, nullptr);
  }
  // The reverse order of the constructor: the timer stops first, so that no new alarm is raised
  // once the previous action is back in place.
  ~Interrupter() {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous_, nullptr);
  }
  // A helper thread in which SIGALRM is blocked, so that it reaches only this thread.
  template <typename Work> static std::thread helper(Work work) {
    // A new thread inherits the signal mask of its creator, so the signal is blocked here before
    // the thread starts and the old mask is put back afterwards. Blocking it inside the thread
    // would leave a moment in which an alarm could land there.
    sigset_t alarm, before;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, &before);
    std::thread thread(work);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return thread;
  }

private:
  struct sigaction previous_ {};
};

TEST(DescriptorIo, InterruptedReadsAndWritesGoOn) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const Interrupter interrupter;
  // Set back to 0 so that the count covers this read alone. At one alarm every 2 ms, the 50 ms
  // wait allows about 25; asking for more than 5 leaves room for a slow machine.
  interruptions = 0;
  // The read waits 50 ms for its bytes, interrupted all the while.
  std::thread writer = Interrupter::helper([&] {
    ::usleep(50'000);
    ASSERT_EQ(::write(fds[1], "abc", 3), 3);
  });
  char buffer[8];
  // Eight bytes are asked for and three arrive: the call must outlast the interruptions, yet
  // return with what there is instead of waiting for a full buffer.
  const ReadOutcome got = readSome(fds[0], buffer, sizeof buffer);
  writer.join();
  EXPECT_FALSE(got.failed);
  EXPECT_EQ(std::string(buffer, got.count), "abc");
  EXPECT_GT(interruptions.load(), 5);
  // The write fills the pipe many times over while its reader is slow.
  interruptions = 0;
  // One MiB is sixteen times the usual 64 KiB of a Linux pipe, so the writer has to block again
  // and again.
  const std::string bytes(1 << 20, 'x');
  std::size_t received = 0;
  std::thread reader = Interrupter::helper([&] {
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
      received += static_cast<std::size_t>(n);
      // Reads bring at most 8 bytes, so the remainder falls below 8 about once in every 64 KiB,
      // and the reader then sleeps for 1 ms while the pipe fills.
      if (received % 65536 < sizeof buffer)
        ::usleep(1000);
    }
  });
  EXPECT_TRUE(writeAll(fds[1], bytes));
  ::close(fds[1]);
  // The write end is closed before this join, because the reader's loop ends when read returns 0,
  // which needs all write ends closed. After the join, received can be read without a lock.
  reader.join();
  ::close(fds[0]);
  EXPECT_EQ(received, bytes.size());
  EXPECT_GT(interruptions.load(), 5);
}

} // namespace
} // namespace quorvex
