// The pieces of the XMLTV filters: guide times and time zones, display names, the start tag
// with its videoplus attribute, and a programme's span.
#include "xmltv/channel_table.h"
#include "xmltv/guide_reader.h"
#include "xmltv/guide_time.h"
#include "xmltv/programme_code.h"
#include "xmltv/start_tag.h"
#include "xmltv/zone_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <optional>
#include <string>
#include <variant>

namespace quorvex {
namespace {

// Each text goes through the reader without conversion, so the date and seconds of day must be the
// clock time as written, and an offset may show only in the UTC seconds.
TEST(GuideTime, FormsAsWrittenAndInAZone) {
  struct Case {
    std::string_view text;
    // Empty for a text that the reader must refuse; the seconds and UTC seconds beside it are then
    // placeholders that are not compared.
    std::optional<Date> date;
    std::int32_t seconds;
    std::int64_t utc; // as `date -u -d '1993-12-26 01:00' +%s` gives it
  };
  for (const Case &c : {
           // The offset is taken away to reach UTC: 20:00 -0500 is 01:00 UTC the next day, 18000
           // seconds after the 756849600 that the same clock time gives with no zone, and +0130 is
           // 5400 seconds before it.
           Case{"19931225200000 -0500", Date{1993, 12, 25}, 72000, 756867600},
           Case{"19931225200000 +0130", Date{1993, 12, 25}, 72000, 756844200},
           Case{"199312252000", Date{1993, 12, 25}, 72000, 756849600},
           Case{"19931225200059", Date{1993, 12, 25}, 72059, 756849659},
           Case{"20000229000000 +0000", Date{2000, 2, 29}, 0, 951782400},
           Case{"19000229000000", {}, 0, 0},
           Case{"19931225240000", {}, 0, 0},
           Case{"19931225206000", {}, 0, 0},
           Case{"19931225200060", {}, 0, 0},
           Case{"1993122520000", {}, 0, 0},
           Case{"19931225200", {}, 0, 0},
           Case{"199312252000000", {}, 0, 0},
           Case{"1993122", {}, 0, 0},
           Case{"1993122a200000", {}, 0, 0},
           Case{"19931225200000 -05", {}, 0, 0},
           Case{"19931225200000 0500", {}, 0, 0},
           Case{"19931225200000 -0560", {}, 0, 0},
           Case{"20210314050000]", {}, 0, 0}, // a fuzzer's find: a zone of one character
           Case{"", {}, 0, 0},
           // Zones by name, as the XMLTV DTD allows: without a zone in use, the clock time.
           Case{"20021004090000 BST", Date{2002, 10, 4}, 32400, 1033722000},
           Case{"200007281733 BST", Date{2000, 7, 28}, 63180, 964805580},
           Case{"20021004090000 UTC", Date{2002, 10, 4}, 32400, 1033722000},
           Case{"20021004090000 Z", Date{2002, 10, 4}, 32400, 1033722000},
           Case{"20021004090000 ACWST", Date{2002, 10, 4}, 32400, 1033722000},
           Case{"20021004090000 ABCDEFG", {}, 0, 0},
           Case{"20021004090000 B5T", {}, 0, 0},
           Case{"20021004090000 BST+1", {}, 0, 0},
       }) {
    // False asks for no conversion to a zone in use.
    const std::optional<GuideTime> time = readGuideTime(c.text, false);
    // This has to be an ASSERT: a time read where none is expected would otherwise go on to
    // dereference the empty date below.
    ASSERT_EQ(time.has_value(), c.date.has_value()) << c.text;
    if (!time)
      continue;
    EXPECT_EQ(time->date, *c.date) << c.text;
    EXPECT_EQ(time->secondsOfDay, c.seconds) << c.text;
    EXPECT_EQ(time->utcSeconds, c.utc) << c.text;
  }
  // The conversions below need this zone from the system, so the test stops here if it is lacking.
  ASSERT_TRUE(isKnownTimeZone("America/New_York"));
  EXPECT_FALSE(isKnownTimeZone("Nowhere/Else"));
  // A path is no zone name, even where it leads to a zone file: neither a step up through the
  // parent folder nor an absolute path is accepted.
  EXPECT_FALSE(isKnownTimeZone("../zoneinfo/UTC"));
  EXPECT_FALSE(isKnownTimeZone("/usr/share/zoneinfo/UTC"));
  {
    // The zone is in use only while this object lives, so the checks that convert stay inside the
    // block.
    const ZoneInUse zone("America/New_York");
    ASSERT_TRUE(zone.converts());
    // 2:00 EST on 2021-03-14 is 3:00 EDT.
    EXPECT_EQ(readGuideTime("20210314065959 +0000", true)->secondsOfDay, 1 * 3600 + 3599);
    // At 07:00 UTC the offset has become four hours, giving 3:00; a second earlier it was still
    // five, giving 1:59:59. No time converts to an hour of 2 on that day.
    EXPECT_EQ(readGuideTime("20210314070000 +0000", true)->secondsOfDay, 3 * 3600);
    // 01:00 UTC less five hours is 20:00 of the day before, so the date has to move with the
    // clock.
    EXPECT_EQ(readGuideTime("19931226010000 +0000", true)->date, (Date{1993, 12, 25}));
    // With a zone in use, a name of UTC converts; any other name cannot.
    EXPECT_EQ(readGuideTime("19931226010000 GMT", true)->date, (Date{1993, 12, 25}));
    EXPECT_FALSE(readGuideTime("19931226010000 GMT", true)->zoneUnknown);
    // EST is refused although New York itself uses that abbreviation: the name is not matched
    // against the zone in use.
    EXPECT_TRUE(readGuideTime("19931226010000 EST", true)->zoneUnknown);
    EXPECT_TRUE(readGuideTime("19931226010000 BST", true)->zoneUnknown);
    // Without conversion, the clock time written.
    EXPECT_EQ(readGuideTime("19931226010000 +0000", false)->date, (Date{1993, 12, 26}));
  }
  // The mark depends on conversion being asked for, not on the name alone: the same text is marked
  // above.
  EXPECT_FALSE(readGuideTime("19931226010000 BST", false)->zoneUnknown);
}

// Every zone file of the system's database checks whole; one cut short at any length, or with
// a byte too many, does not.
TEST(ZoneFile, WholeFilesAndDamagedOnes) {
  // Reads the file as raw bytes to its end; the empty braces make the iterator that stands for the
  // end of the stream.
  const auto read = [](const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::size_t zones = 0;
  for (const auto &entry : std::filesystem::recursive_directory_iterator("/usr/share/zoneinfo")) {
    // A link to a file counts as a regular file here, so links need their own test, or one zone
    // would be checked and counted under several names.
    if (!entry.is_regular_file() || entry.is_symlink())
      continue;
    const std::string bytes = read(entry.path());
    // The folder holds text tables and lists besides the compiled zones, which begin with these
    // four bytes.
    if (!bytes.starts_with("TZif"))
      continue;
    ++zones;
    EXPECT_EQ(checkZoneFile(bytes), ZoneFile::Whole) << entry.path();
  }
  // Without this count, a folder with no zone files would let the loop pass having checked
  // nothing.
  EXPECT_GT(zones, 100U) << "the system's zone database";
  const std::string newYork = read("/usr/share/zoneinfo/America/New_York");
  ASSERT_EQ(checkZoneFile(newYork), ZoneFile::Whole);
  // The cuts start at four bytes because a shorter piece lacks the whole signature and is no zone
  // file at all, as "TZi" shows below, rather than a damaged one.
  for (std::size_t size = 4; size < newYork.size(); ++size)
    ASSERT_EQ(checkZoneFile(newYork.substr(0, size)), ZoneFile::Damaged) << size;
  EXPECT_EQ(checkZoneFile(newYork + "x"), ZoneFile::Damaged);
  EXPECT_EQ(checkZoneFile("TZi"), ZoneFile::NotAZoneFile);
  EXPECT_EQ(checkZoneFile("# tzdata.zi\n"), ZoneFile::NotAZoneFile);
}

// The zone object puts back the TZ that it found, or none.
TEST(GuideTime, ZoneInUseUndoesItsChange) {
  ::setenv("TZ", "UTC", 1);
  {
    // The change is undone when the object goes out of scope, so the old value is looked for only
    // after the block.
    const ZoneInUse zone("America/New_York");
    EXPECT_STREQ(std::getenv("TZ"), "America/New_York");
  }
  EXPECT_STREQ(std::getenv("TZ"), "UTC");
  ::unsetenv("TZ");
  {
    const ZoneInUse zone("Europe/London");
    // Objects are destroyed in reverse order, so this inner one ends first and must leave TZ such
    // that the outer one can still take it back to unset.
    const ZoneInUse none(std::nullopt);
    EXPECT_FALSE(none.converts());
  }
  // A null pointer means that TZ is unset; a TZ left as an empty string would fail here.
  EXPECT_EQ(std::getenv("TZ"), nullptr);
}

// A name matches only in full and in the same case, so neither a prefix nor a longer name passes
// for the element.
TEST(ElementNames, WholeNamesOnly) {
  EXPECT_TRUE(isNamed("programme", "programme"));
  EXPECT_FALSE(isNamed("programm", "programme")) << "shorter";
  EXPECT_FALSE(isNamed("programmes", "programme")) << "longer";
  EXPECT_FALSE(isNamed("Programme", "programme"));
  EXPECT_FALSE(isNamed("", "programme"));
  EXPECT_TRUE(isChannelElement("channel"));
  EXPECT_TRUE(isChannelElement("display-name"));
  EXPECT_FALSE(isChannelElement("channels"));
  EXPECT_FALSE(isChannelElement("display"));
}

// A number counts only if it starts the text and ends at a blank, a tab or the end of the text.
// Leading zeros are dropped, and channels run from 1 to 2147483647, the largest 32-bit value.
TEST(DisplayName, NumberFirst) {
  const DisplayNameNumber none{};
  const auto channel = [](std::int32_t number) { return DisplayNameNumber{true, number}; };
  // A number that can be no channel is kept apart from no number at all, because it still ends the
  // search through a channel's display names.
  const DisplayNameNumber noChannel{true, std::nullopt};
  for (const auto &[text, number] :
       {std::pair<std::string_view, DisplayNameNumber>{"4", channel(4)},
        {"4 WXYZ", channel(4)},
        {"4\tWXYZ", channel(4)},
        {"101 Movies", channel(101)},
        {"1000000000", channel(1'000'000'000)},
        {"2147483647 X", channel(2'147'483'647)},
        {"0004", channel(4)},
        {"0", noChannel},
        {"2147483648", noChannel},
        {"99999999999 WXYZ", noChannel},
        {"4.1 WXYZ", none},
        {"WXYZ 4", none},
        {"4WXYZ", none},
        {"", none},
        {" 4", none}})
    EXPECT_EQ(displayNameNumber(text), number) << text;
}

// The first display name with a number decides: one that is no channel leaves the channel
// without a number, never with a later display name's.
TEST(DisplayName, FirstNumberDecides) {
  // Makes the calls in the order of a parser's events: the channel opens with its id, each display
  // name opens, gets its text and closes, then the channel closes. One capture carries the state
  // between them.
  const auto tableOf = [](std::initializer_list<std::string_view> names) {
    ChannelCapture capture;
    ChannelTable table;
    startChannelElement(capture, "channel", "c");
    for (const std::string_view name : names) {
      startChannelElement(capture, "display-name", "");
      addChannelText(capture, name);
      endChannelElement(capture, "display-name", table);
    }
    endChannelElement(capture, "channel", table);
    return table;
  };
  EXPECT_EQ(tableOf({"WXYZ", "4 WXYZ", "5"}), (ChannelTable{{"c", 4}}));
  // "4.1 WXYZ" does not count as having a number, so the search goes on to "5".
  EXPECT_EQ(tableOf({"4.1 WXYZ", "5"}), (ChannelTable{{"c", 5}}));
  // The first name has a number, though one too large for a channel, so the 4 after it is not used
  // and the table gets no entry for c.
  EXPECT_EQ(tableOf({"9999999999 WXYZ", "4 WXYZ"}), ChannelTable{});
  EXPECT_EQ(tableOf({"0", "4"}), ChannelTable{});
}

// A piece that made progress is followed by a block; one that did not, by one twice as large,
// up to the largest, so that a token is scanned again a few times, not once a block.
TEST(GuideReader, PiecesDoubleWhileNoneMakesProgress) {
  EXPECT_EQ(nextPieceSize(kGuideBlock, true), kGuideBlock);
  // Progress brings the size straight back to one block, however far it had grown.
  EXPECT_EQ(nextPieceSize(8 * kGuideBlock, true), kGuideBlock);
  EXPECT_EQ(nextPieceSize(kGuideBlock, false), 2 * kGuideBlock);
  EXPECT_EQ(nextPieceSize(kLargestPiece / 2, false), kLargestPiece);
  EXPECT_EQ(nextPieceSize(kLargestPiece, false), kLargestPiece);
  int piece = kGuideBlock;
  int pieces = 1;
  // Counts the pieces needed to read 64 MB when none makes progress. Until the cap, n pieces bring
  // 2^n - 1 blocks, so the count stays small where pieces of a fixed size would make it grow with
  // the token.
  for (std::int64_t read = piece; read < std::int64_t{64} << 20; read += piece, ++pieces)
    piece = nextPieceSize(piece, false);
  EXPECT_LE(pieces, 11) << "a token of 64 MB";
}

TEST(StartTag, VideoplusReplacedInPlaceOrAdded) {
  struct Case {
    std::string_view tag;
    // Whether the parser reported the attribute. It does not prove that the tag's bytes contain
    // it, so a tag without it gets one added even when this is true.
    bool present;
    std::string_view expected;
  };
  for (const Case &c : {
           // An added attribute goes right after the last one, before any blanks and the closing
           // slash, and takes double quotes. A replaced one keeps its place and its own quotes. A
           // > inside a value does not end the tag, and xvideoplus is not taken for videoplus.
           Case{"<programme start=\"1\">", false, "<programme start=\"1\" videoplus=\"2019\">"},
           Case{"<programme start='1' />", false, "<programme start='1' videoplus=\"2019\" />"},
           Case{"<programme start=\"1\"/>", false, "<programme start=\"1\" videoplus=\"2019\"/>"},
           Case{"<programme\n  start = \"a>b\"\n>", false,
                "<programme\n  start = \"a>b\" videoplus=\"2019\"\n>"},
           Case{"<programme start=\"1\"\t\r\n/>", false,
                "<programme start=\"1\" videoplus=\"2019\"\t\r\n/>"},
           Case{"<programme videoplus='9' start='1'>", true,
                "<programme videoplus='2019' start='1'>"},
           Case{"<programme videoplus = \"\">", true, "<programme videoplus = \"2019\">"},
           Case{"<programme xvideoplus='9' videoplus='1'>", true,
                "<programme xvideoplus='9' videoplus='2019'>"},
           Case{"<programme xvideoplus='9'>", false,
                "<programme xvideoplus='9' videoplus=\"2019\">"},
           // Reported by the parser, but only as the DTD's default: no bytes of its own.
           Case{"<programme start='1'>", true, "<programme start='1' videoplus=\"2019\">"},
           Case{"<programme>", false, "<programme videoplus=\"2019\">"},
           Case{"<programme/>", false, "<programme videoplus=\"2019\"/>"},
       })
    EXPECT_EQ(withVideoplus(c.tag, c.present, 2019), c.expected) << c.tag;
}

TEST(ProgrammeSpan, HalfHoursLengthsAndRounding) {
  // Both times are dereferenced unchecked, so the texts passed here must be ones that the reader
  // accepts.
  const auto span = [](std::string_view start, std::string_view stop, bool round) {
    return spanOfProgramme(*readGuideTime(start, false), *readGuideTime(stop, false), round);
  };
  // For spans that must succeed: if a reason came back instead, std::get would throw and the test
  // would fail.
  const auto recorded = [&](std::string_view start, std::string_view stop, bool round) {
    const ProgrammeSpan s = std::get<ProgrammeSpan>(span(start, stop, round));
    return std::pair{s.start, s.length};
  };
  // The start is in minutes since midnight, so 20:00 is 1200, and the length is in minutes too.
  EXPECT_EQ(recorded("199312252000", "199312252100", false), (std::pair{1200, 60}));
  // The length is taken across midnight: 23:30 to 00:30 the next day is 60 minutes.
  EXPECT_EQ(recorded("199312252330", "199312260030", false), (std::pair{1410, 60}));
  // Five hours, 300 minutes, is still accepted; the next half hour, 330, is too long.
  EXPECT_EQ(recorded("199312252000", "199312260100", false), (std::pair{1200, 300}));
  EXPECT_EQ(std::get<NoCodeReason>(span("199312252000", "199312260130", false)),
            NoCodeReason::TooLong);
  EXPECT_EQ(std::get<NoCodeReason>(span("199312252015", "199312252100", false)),
            NoCodeReason::OffHalfHour);
  // The length is exactly an hour, but one second past the half hour is enough to refuse the span
  // when rounding is off.
  EXPECT_EQ(std::get<NoCodeReason>(span("19931225200001", "19931225210001", false)),
            NoCodeReason::OffHalfHour);
  // Rounding moves the start back and the stop forward to a half hour: 20:00:01 becomes 20:00 and
  // 21:00:01 becomes 21:30, so 90 minutes.
  EXPECT_EQ(recorded("19931225200001", "19931225210001", true), (std::pair{1200, 90}));
  EXPECT_EQ(recorded("199312252015", "199312252045", true), (std::pair{1200, 60}));
  // The limit holds after rounding: 20:10 to 01:01 is 291 minutes as written, but 20:00 to 01:30
  // is 330.
  EXPECT_EQ(std::get<NoCodeReason>(span("199312252010", "199312260101", true)),
            NoCodeReason::TooLong);
  // An earlier clock time on the same date is not taken to mean the next day.
  EXPECT_EQ(std::get<NoCodeReason>(span("199312252100", "199312252000", false)),
            NoCodeReason::StopNotAfterStart);
  EXPECT_EQ(std::get<NoCodeReason>(span("199312252000", "199312252000", false)),
            NoCodeReason::StopNotAfterStart);
  EXPECT_EQ(describeNoCodeReason(NoCodeReason::StopNotAfterStart), "stop not after start");
  EXPECT_EQ(describeNoCodeReason(NoCodeReason::ZoneByName),
            "a zone by name, such as BST, for --timezone");
  // The channel number is given here, so the lacking stop is the only reason left; the next check
  // lacks only the channel number.
  EXPECT_EQ(std::get<NoCodeReason>(codeOfProgramme("199312252000", std::nullopt, 4, false, false,
                                                   identityChannelMap())),
            NoCodeReason::NoStop);
  EXPECT_EQ(std::get<NoCodeReason>(codeOfProgramme("199312252000", "199312252100", std::nullopt,
                                                   false, false, identityChannelMap())),
            NoCodeReason::NoChannelNumber);
}

} // namespace
} // namespace quorvex
