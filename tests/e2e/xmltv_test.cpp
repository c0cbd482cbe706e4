// The XMLTV filters as a user runs them: the byte-exact copy on every fixture and on generated
// guides whose tags straddle the reader's blocks, a round trip through quorvex-decode, bad
// documents, entity expansion and long guides in bounded memory.
#include "run_quorvex.h"
#include "tests/support/without_videoplus.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace quorvex::e2e {
namespace {

namespace fs = std::filesystem;
using testing_support::withoutVideoplus;

std::vector<std::string> fixtures() {
  std::vector<std::string> guides;
  for (const fs::directory_entry &entry :
       fs::directory_iterator(fs::path(QUORVEX_TRANSCRIPTS) / "quorvex-encode")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("xmltv_") && entry.path().extension() == ".in")
      guides.push_back(readFile(entry.path().string()));
  }
  return guides;
}

// A guide of count programmes, whose tags fall at every offset of the reader's 64 KiB blocks
// as count grows: a comment of a growing length before each.
std::string generatedGuide(int count) {
  std::string guide = "<?xml version=\"1.0\"?>\n<tv>\n <channel id=\"c4\"><display-name>4 "
                      "Four</display-name></channel>\n";
  for (int i = 0; i < count; ++i) {
    const int hour = i % 20, day = 1 + i / 20 % 28;
    char start[32], stop[32];
    std::snprintf(start, sizeof start, "199312%02d%02d%s00 -0500", day, hour,
                  i % 3 == 0 ? "15" : "30");
    std::snprintf(stop, sizeof stop, "199312%02d%02d0000 -0500", day, hour + 2);
    guide += " <!--" + std::string(static_cast<std::size_t>(i % 97), 'x') +
             "-->\n <programme start=\"" + start + "\" stop=\"" + stop + "\" channel=\"c4\"" +
             (i % 5 == 0 ? " videoplus='1'" : "") +
             (i % 7 == 0
                  ? " />\n"
                  : ">\n  <title>T " + std::to_string(i) + " &amp; more</title>\n </programme>\n");
  }
  return guide + "</tv>\n";
}

TEST(Xmltv, OnlyTheVideoplusAttributesChange) {
  std::vector<std::string> guides = fixtures();
  ASSERT_GE(guides.size(), 3U);
  for (const int count : {3000, 3001, 3017})
    guides.push_back(generatedGuide(count));
  for (const std::string &guide : guides) {
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{"--xmltv", "--no-map", "--quiet"},
          {"--xmltv", "--no-map", "--round", "--quiet"}}) {
      const RunResult run = runProgram(QUORVEX_ENCODE_BINARY, arguments, guide);
      ASSERT_EQ(run.exitStatus, 0) << run.standardError;
      EXPECT_EQ(run.standardError, "");
      EXPECT_EQ(withoutVideoplus(run.standardOutput), withoutVideoplus(guide))
          << guide.size() << " bytes";
      EXPECT_NE(run.standardOutput, guide) << "some programme got a code";
    }
  }
}

TEST(Xmltv, EncodedGuidesAgreeWhenDecoded) {
  for (const std::string &guide : {generatedGuide(2000), fixtures().front()}) {
    const RunResult encoded =
        runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map", "--round", "--quiet"}, guide);
    ASSERT_EQ(encoded.exitStatus, 0);
    const RunResult checked = runProgram(
        QUORVEX_DECODE_BINARY, {"--xmltv", "--no-map", "--round", "--tsv"}, encoded.standardOutput);
    EXPECT_EQ(checked.exitStatus, 0) << checked.standardOutput.substr(0, 2000);
    EXPECT_EQ(checked.standardOutput.find("disagrees"), std::string::npos);
    EXPECT_GT(checked.standardOutput.size(), 200U);
  }
}

// A guide with one programme and a token of big before, inside or after it, of each kind: a
// comment, an attribute, a CDATA section, an entity's text, a processing instruction.
std::vector<std::string> guidesWithToken(const std::string &big) {
  const std::string programme =
      "<programme start=\"19931225200000 +0000\" stop=\"19931225210000 +0000\" "
      "channel=\"c4\"><title>A Carol</title></programme>";
  const std::string channel = "<channel id=\"c4\"><display-name>4 Four</display-name></channel>";
  return {
      "<tv><!--" + big + "-->" + channel + programme + "</tv>",
      "<tv>" + channel + "<programme icon=\"" + big + "\"" + programme.substr(10) + "</tv>",
      "<tv>" + channel + programme + "<programme><title><![CDATA[" + big +
          "]]></title></programme></tv>",
      "<!DOCTYPE tv [<!ENTITY e \"" + big + "\">]>\n<tv>" + channel + programme + "</tv>",
      "<tv>" + channel + programme + "<?pi " + big + "?></tv>",
  };
}

// A token of a megabyte, which straddles many of the reader's blocks, before, inside and
// after the programme: every such guide is filled, byte for byte, and its code checked. An
// expat with the fix for CVE-2023-52425 defers such a token, and the filter stopped with
// "internal error" on it.
TEST(Xmltv, TokensOfAMegabyteAreFilled) {
  for (const std::string &guide : guidesWithToken(std::string(1'000'000, 'y'))) {
    const RunResult filled = runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map"}, guide);
    EXPECT_EQ(filled.exitStatus, 0) << filled.standardError;
    EXPECT_EQ(withoutVideoplus(filled.standardOutput), guide);
    EXPECT_NE(filled.standardOutput.find("videoplus=\"2019\""), std::string::npos);
    const RunResult checked =
        runProgram(QUORVEX_DECODE_BINARY, {"--xmltv", "--no-map"}, filled.standardOutput);
    EXPECT_EQ(checked.exitStatus, 0) << checked.standardOutput;
    EXPECT_NE(checked.standardOutput.find("agrees"), std::string::npos);
  }
}

// A token of 16 MB of each kind is read in memory of a few times its size, by both tools:
// expat holds it in a buffer that doubles as it grows (both buffers at once while it moves),
// and the filter holds its copy of it too: at most four and a half times it for the filter,
// three and a half for the check.
TEST(Xmltv, LargeTokensInMemoryOfAFewTimesTheirSize) {
  constexpr long kTokenKiB = 16 * 1024;
  for (const std::string &guide : guidesWithToken(std::string(kTokenKiB * 1024, 'y'))) {
    const RunResult filled = runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map"}, guide);
    EXPECT_EQ(filled.exitStatus, 0) << filled.standardError;
    EXPECT_EQ(filled.standardOutput.size(),
              guide.size() + std::string(" videoplus=\"2019\"").size());
    EXPECT_TRUE(withinStreamingMemory(filled.peakMemoryKiB, 9 * kTokenKiB / 2))
        << filled.peakMemoryKiB;
    const RunResult checked = runProgram(QUORVEX_DECODE_BINARY, {"--xmltv", "--no-map"}, guide);
    EXPECT_EQ(checked.exitStatus, 0) << checked.standardError;
    EXPECT_TRUE(withinStreamingMemory(checked.peakMemoryKiB, 7 * kTokenKiB / 2))
        << checked.peakMemoryKiB;
  }
}

// The check's rows as a spreadsheet or a script reads them, with Python's csv module: every
// row has the header's cells, and the result stands under "result" whatever became of the
// code. A code that decodes to nothing had a row one cell short.
TEST(Xmltv, CheckRowsHaveTheHeadersCells) {
  const std::string stop = "\" stop=\"19931225210000 +0000\" channel=\"c4\" videoplus=\"";
  std::string guide = "<tv><channel id=\"c4\"><display-name>4</display-name></channel>";
  for (const std::string code : {"2019", "2020", "1234567", "99999", "0"})
    guide += "<programme start=\"19931225200000 +0000" + stop + code + "\"><title>T" + code +
             "</title></programme>";
  guide += "<programme start=\"1993122520\" videoplus=\"2019\"/></tv>";
  const RunResult checked =
      runProgram(QUORVEX_DECODE_BINARY, {"--xmltv", "--tsv", "--no-map"}, guide);
  EXPECT_EQ(checked.exitStatus, 1) << "some codes disagree or decode to nothing";
  TemporaryFolder folder;
  const std::string rows = folder.path() + "/rows.tsv";
  writeFile(rows, checked.standardOutput);
  const std::string script =
      "import csv, sys\n"
      "rows = list(csv.reader(open(sys.argv[1], newline=''), dialect='excel-tab'))\n"
      "assert rows[0][-1] == 'result', rows[0]\n"
      "assert len(rows) == 7, len(rows)\n"
      "for row in rows[1:]:\n"
      "    assert len(row) == len(rows[0]) and row[-1], row\n";
  writeFile(folder.path() + "/check.py", script);
  EXPECT_EQ(std::system(("python3 " + folder.path() + "/check.py " + rows).c_str()), 0)
      << checked.standardOutput;
}

// A guide in UTF-16, in either byte order, with a byte-order mark or none: the filter's 8-bit
// attribute would corrupt it, so it is refused before a byte is written; the check reads it.
TEST(Xmltv, GuidesInUtf16AreRefusedByTheFilterAndCheckedByTheCheck) {
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<tv><channel id=\"c4\"><display-name>4"
      "</display-name></channel><programme start=\"19931225200000 +0000\" "
      "stop=\"19931225210000 +0000\" channel=\"c4\" videoplus=\"2019\"><title>Carol</title>"
      "</programme></tv>\n";
  // Each character of the text, which is ASCII, in two bytes of the given order.
  const auto utf16 = [&text](bool bigEndian, std::string_view mark) {
    std::string bytes(mark);
    for (const char c : text) {
      bytes += bigEndian ? '\0' : c;
      bytes += bigEndian ? c : '\0';
    }
    return bytes;
  };
  // The filter refuses a guide in encoding before a byte is written.
  const auto expectRefused = [](const std::string &guide, const std::string &encoding) {
    const RunResult filled = runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map"}, guide);
    EXPECT_EQ(filled.exitStatus, 1);
    EXPECT_EQ(filled.standardOutput, "");
    EXPECT_EQ(filled.standardError, "quorvex-encode: standard input: a guide in " + encoding +
                                        " is not filled: convert it to UTF-8 first (iconv -f " +
                                        encoding + " -t UTF-8)\n");
  };
  for (const std::string &guide :
       {utf16(false, "\xff\xfe"), utf16(true, "\xfe\xff"), utf16(false, ""), utf16(true, "")}) {
    expectRefused(guide, "UTF-16");
    const RunResult checked = runProgram(QUORVEX_DECODE_BINARY, {"--xmltv", "--no-map"}, guide);
    EXPECT_EQ(checked.exitStatus, 0) << checked.standardError;
    EXPECT_NE(checked.standardOutput.find("agrees"), std::string::npos);
  }
  // UTF-32, whose little-endian mark begins as UTF-16's, is named for what it is.
  const auto utf32 = [&text](bool bigEndian, std::string_view mark) {
    std::string bytes(mark);
    for (const char c : text)
      bytes += bigEndian ? std::string(3, '\0') + c : c + std::string(3, '\0');
    return bytes;
  };
  for (const std::string &guide :
       {utf32(false, std::string("\xff\xfe\0\0", 4)), utf32(true, std::string("\0\0\xfe\xff", 4)),
        utf32(false, ""), utf32(true, "")})
    expectRefused(guide, "UTF-32");
}

TEST(Xmltv, BadDocumentsAreReportedWhereTheyGoWrong) {
  struct Case {
    std::string document, message;
  };
  const std::string head = "<?xml version=\"1.0\"?>\n<tv>\n";
  for (const Case &c : {
           Case{head + "<programme start='19931225200000'>\n</tv>\n",
                "standard input:4:3: mismatched tag"},
           Case{head + "<title>&nobody;</title></tv>", "standard input:3:8: undefined entity"},
           Case{head + "<title>\x01\xff</title></tv>",
                "standard input:3:8: not well-formed (invalid token)"},
           Case{head + "<programme start='1993", "standard input:3:1: unclosed token"},
           Case{head, "standard input:3:1: no element found"},
           Case{"", "standard input:1:1: no element found"},
       }) {
    for (const std::string &program :
         {std::string(QUORVEX_ENCODE_BINARY), std::string(QUORVEX_DECODE_BINARY)}) {
      const RunResult run = runProgram(program, {"--xmltv", "--no-map"}, c.document);
      ASSERT_FALSE(run.timedOut);
      EXPECT_EQ(run.exitStatus, 1) << c.message;
      const std::string name = fs::path(program).filename().string();
      EXPECT_EQ(run.standardError, name + ": " + c.message + "\n");
    }
  }
}

TEST(Xmltv, EntitiesThatExpandWithoutEndDoNotGrowMemory) {
  // Each entity refers ten times to the one before: k is 10^11 characters.
  std::string document = "<?xml version=\"1.0\"?>\n<!DOCTYPE tv [\n <!ENTITY a \"aaaaaaaaaa\">\n";
  char previous = 'a';
  for (char name = 'b'; name <= 'k'; ++name, ++previous) {
    std::string body;
    for (int i = 0; i < 10; ++i)
      body += std::string("&") + previous + ";";
    document += std::string(" <!ENTITY ") + name + " \"" + body + "\">\n";
  }
  document += "]>\n<tv><channel id=\"c\"><display-name>&k;</display-name></channel>\n"
              "<programme start=\"&k;\" channel=\"c\"/></tv>\n";
  for (const std::string &program :
       {std::string(QUORVEX_ENCODE_BINARY), std::string(QUORVEX_DECODE_BINARY)}) {
    const RunResult run = runProgram(program, {"--xmltv", "--no-map"}, document);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 1) << "the attribute's expansion is refused";
    EXPECT_TRUE(withinStreamingMemory(run.peakMemoryKiB)) << run.peakMemoryKiB;
    EXPECT_NE(run.standardError.find("amplification"), std::string::npos) << run.standardError;
  }
}

// Elements nested deeper than a guide can need are refused in both tools, within bounded
// memory however deep they go; 1000 levels are still read.
TEST(Xmltv, NestingBeyondAThousandLevelsIsRefused) {
  const auto nested = [](std::size_t levels) {
    std::string document = "<tv>";
    for (std::size_t i = 1; i < levels; ++i)
      document += "<a>";
    for (std::size_t i = 1; i < levels; ++i)
      document += "</a>";
    return document + "</tv>";
  };
  for (const std::string &program :
       {std::string(QUORVEX_ENCODE_BINARY), std::string(QUORVEX_DECODE_BINARY)}) {
    const RunResult deepest = runProgram(program, {"--xmltv", "--no-map"}, nested(1000));
    EXPECT_EQ(deepest.exitStatus, 0) << program << ": " << deepest.standardError;
    const RunResult deeper = runProgram(program, {"--xmltv", "--no-map"}, nested(1001));
    EXPECT_EQ(deeper.exitStatus, 1) << program;
    EXPECT_NE(deeper.standardError.find(
                  "standard input:1:3005: elements nested more than 1000 deep, where a guide "
                  "needs four"),
              std::string::npos)
        << deeper.standardError;
    const RunResult deepest2 = runProgram(program, {"--xmltv", "--no-map"}, nested(1'000'000));
    EXPECT_EQ(deepest2.exitStatus, 1) << program;
    EXPECT_TRUE(withinStreamingMemory(deepest2.peakMemoryKiB)) << deepest2.peakMemoryKiB;
  }
}

// A programme that an internal entity defines has no bytes of its own in the guide: the filter
// leaves the reference as it is and counts the programme as one without a code; the check
// reads it like any other, and finds a wrong code wrong.
TEST(Xmltv, ProgrammesDefinedInAnEntity) {
  const std::string programme =
      "<programme start=\"19931225200000 -0500\" stop=\"19931225210000 -0500\" "
      "channel=\"c4\"";
  const std::string guide = "<?xml version=\"1.0\"?>\n<!DOCTYPE tv [\n<!ENTITY p '" + programme +
                            "><title>Carol</title></programme>'>\n<!ENTITY right '" + programme +
                            " videoplus=\"2019\"/>'>\n<!ENTITY wrong '" + programme +
                            " videoplus=\"2020\"/>'>\n]>\n<tv><channel id=\"c4\"><display-name>4"
                            "</display-name></channel>&p;" +
                            programme + "/></tv>\n";
  const RunResult filled = runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map"}, guide);
  EXPECT_EQ(filled.exitStatus, 0) << filled.standardError;
  EXPECT_NE(filled.standardOutput.find("</channel>&p;" + programme + " videoplus=\"2019\"/>"),
            std::string::npos)
      << filled.standardOutput;
  EXPECT_EQ(filled.standardError,
            "quorvex-encode: 1 programme got a code, 1 did not: 1 written in an entity\n");

  std::string checked = guide;
  checked.replace(checked.find("&p;"), 3, "&right;&wrong;");
  const RunResult check = runProgram(QUORVEX_DECODE_BINARY, {"--xmltv", "--no-map"}, checked);
  EXPECT_EQ(check.exitStatus, 1) << "the wrong code is found";
  EXPECT_EQ(check.standardOutput,
            "c4  19931225200000 -0500    2019  8:00 p.m., 60 min, channel 4 or 68  agrees\n"
            "c4  19931225200000 -0500    2020  no recording on that date has this code\n");
}

// A zone written as a name, as the XMLTV DTD's own examples write one: without --timezone the
// clock time is the code's, whatever the zone; with it, only a name of UTC converts, and any
// other gets its reason in the summary.
TEST(Xmltv, ZonesByName) {
  const auto guide = [](std::string_view zone) {
    return "<tv><channel id=\"c4\"><display-name>4</display-name></channel><programme start=\"" +
           std::string("20021004090000 ") + std::string(zone) + "\" stop=\"20021004100000 " +
           std::string(zone) + "\" channel=\"c4\"/></tv>";
  };
  struct Case {
    std::string_view zone;
    std::vector<std::string> options;
    std::string_view summary; // empty when the programme gets a code
  };
  for (const Case &c : {
           Case{"BST", {}, ""},
           Case{"EST", {}, ""},
           Case{"UTC", {"--timezone=Europe/London"}, ""},
           Case{"GMT", {"--timezone=Europe/London"}, ""},
           Case{"BST",
                {"--timezone=Europe/London"},
                "quorvex-encode: 0 programmes got a code, 1 did not: 1 a zone by name, such as "
                "BST, for --timezone\n"},
           Case{"XYZ",
                {"--timezone=UTC"},
                "quorvex-encode: 0 programmes got a code, 1 did not: 1 a zone by name, such as "
                "BST, for --timezone\n"},
       }) {
    std::vector<std::string> arguments = {"--xmltv", "--no-map"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const RunResult run = runProgram(QUORVEX_ENCODE_BINARY, arguments, guide(c.zone));
    EXPECT_EQ(run.exitStatus, 0) << c.zone;
    EXPECT_EQ(run.standardError, c.summary) << c.zone;
    EXPECT_EQ(run.standardOutput.find("videoplus") != std::string::npos, c.summary.empty())
        << c.zone << ": " << run.standardOutput;
  }
  // 9:00 to 10:00 on 10/4/02, channel 4, as quorvex gives it.
  const RunResult london = runProgram(
      QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map", "--timezone=Europe/London"}, guide("UTC"));
  const RunResult plain =
      runProgram(QUORVEX_ENCODE_BINARY, {"--no-map", "10/4/02", "10:00", "4", "60"}, "");
  const std::string code = plain.standardOutput.substr(plain.standardOutput.rfind(' ') + 1);
  EXPECT_NE(london.standardOutput.find("videoplus=\"" + code.substr(0, code.size() - 1) + "\""),
            std::string::npos)
      << london.standardOutput << " against " << plain.standardOutput;
}

// What the summary and --verbose say of what was left out: an old code kept, or removed; a
// --channels file that lists one channel, the others numbered by their display names; channel
// 101; and the hour that the clock shows twice, 1:30 EDT and 1:30 EST on 11/1/26, which share
// 490468.
TEST(Xmltv, TheSummaryAndVerboseSayWhatWasLeftOut) {
  const std::string guide =
      "<tv>\n<channel id=\"a\"><display-name>4 A</display-name></channel>\n"
      "<channel id=\"b\"><display-name>101 Movies</display-name></channel>\n"
      "<channel id=\"c\"><display-name>7 C</display-name></channel>\n"
      "<programme start=\"20261101013000 -0400\" stop=\"20261101023000 -0400\" "
      "channel=\"a\"><title>EDT</title></programme>\n"
      "<programme start=\"20261101013000 -0500\" stop=\"20261101023000 -0500\" "
      "channel=\"a\"><title>EST</title></programme>\n"
      "<programme start=\"20261101200000 -0500\" channel=\"a\" videoplus=\"123\">"
      "<title>Old</title></programme>\n"
      "<programme start=\"20261101200000 -0500\" stop=\"20261101210000 -0500\" "
      "channel=\"b\"><title>Movie</title></programme>\n"
      "<programme start=\"20261101200000 -0500\" stop=\"20261101210000 -0500\" "
      "channel=\"c\"><title>Mapped</title></programme>\n</tv>\n";
  TemporaryFolder folder;
  const std::string channels = folder.path() + "/channels";
  writeFile(channels, "c 9\n");
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> inOutput, notInOutput;
    std::string standardError;
  };
  const std::string summary = "quorvex-encode: 4 programmes got a code, 1 did not: 1 no stop; ";
  for (const Case &c : {
           Case{{"--timezone=America/New_York", "--verbose"},
                {"channel=\"a\" videoplus=\"490468\"><title>EDT",
                 "channel=\"a\" videoplus=\"490468\"><title>EST", "videoplus=\"123\"",
                 "channel=\"b\" videoplus=\"949826\"", "channel=\"c\" videoplus=\"10352\""},
                {},
                "quorvex-encode: standard input:5: at a clock time shown twice: 'a' "
                "'20261101013000 -0400' 'EDT'\n"
                "quorvex-encode: standard input:6: at a clock time shown twice: 'a' "
                "'20261101013000 -0500' 'EST'\n"
                "quorvex-encode: standard input:7: no stop: 'a' '20261101200000 -0500' 'Old'\n" +
                    summary +
                    "1 of them kept the code they had; 2 at a clock time shown twice, which a "
                    "recorder records only once\n"},
           Case{{"--remove-old-codes", "--channels", channels},
                {"channel=\"a\"><title>Old", "channel=\"b\" videoplus=\"949826\"",
                 "channel=\"c\" videoplus=\"56178\""},
                {"123"},
                summary + "1 of them lost the code they had\n"},
       }) {
    std::vector<std::string> arguments = {"--xmltv", "--no-map"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const RunResult run = runProgram(QUORVEX_ENCODE_BINARY, arguments, guide);
    EXPECT_EQ(run.exitStatus, 0) << c.options[0];
    EXPECT_EQ(run.standardError, c.standardError) << c.options[0];
    for (const std::string &piece : c.inOutput)
      EXPECT_NE(run.standardOutput.find(piece), std::string::npos) << piece;
    for (const std::string &piece : c.notInOutput)
      EXPECT_EQ(run.standardOutput.find(piece), std::string::npos) << piece;
  }
}

// What tv_validate_file, the XMLTV project's own validator, says of a guide, with the DTD that
// Debian's xmltv-util installs, so that it fetches nothing.
std::string validatorVerdict(const std::string &guide) {
  TemporaryFolder folder;
  writeFile(folder.path() + "/guide.xml", guide);
  const RunResult run = runProgram("/bin/sh",
                                   {"-c", "XMLTV_SUPPLEMENT=/usr/share/xmltv tv_validate_file " +
                                              folder.path() + "/guide.xml 2>&1"},
                                   "");
  return run.standardOutput;
}

// Guides as other producers write them, each filled byte for byte but for its codes, which
// then all agree; what the filter writes validates as its input does.
TEST(Xmltv, GuidesFromElsewhere) {
  ASSERT_EQ(validatorVerdict("<tv/>").find("not found"), std::string::npos)
      << "tv_validate_file is needed: install xmltv-util";
  struct Guide {
    std::string file;
    std::size_t codes;
    std::string summary;
  };
  for (const Guide &g : {
           Guide{"uk-zone-names.xml", 4, ""},
           Guide{"twelve-digit-times.xml", 2,
                 "quorvex-encode: 2 programmes got a code, 1 did not: 1 no stop\n"},
           Guide{"length-and-credits.xml", 1,
                 "quorvex-encode: 1 programme got a code, 1 did not: 1 off the half hour\n"},
           Guide{"single-quotes.xml", 2,
                 "quorvex-encode: 2 programmes got a code, 1 did not: 1 no stop\n"},
           Guide{"channels-only.xml", 0, ""},
       }) {
    const std::string guide = readFile(std::string(QUORVEX_GUIDE_FIXTURES) + "/" + g.file);
    const RunResult filled = runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map"}, guide);
    EXPECT_EQ(filled.exitStatus, 0) << g.file;
    EXPECT_EQ(filled.standardError, g.summary) << g.file;
    EXPECT_EQ(withoutVideoplus(filled.standardOutput), guide) << g.file;
    std::size_t codes = 0;
    for (std::size_t at = filled.standardOutput.find("videoplus="); at != std::string::npos;
         at = filled.standardOutput.find("videoplus=", at + 1))
      ++codes;
    EXPECT_EQ(codes, g.codes) << g.file;
    const std::string verdict = validatorVerdict(guide);
    EXPECT_EQ(validatorVerdict(filled.standardOutput), verdict) << g.file;
    if (g.codes > 0) {
      EXPECT_NE(verdict.find("Validated ok."), std::string::npos) << g.file << ": " << verdict;
      const RunResult checked =
          runProgram(QUORVEX_DECODE_BINARY, {"--xmltv", "--no-map"}, filled.standardOutput);
      EXPECT_EQ(checked.exitStatus, 0) << g.file << ": " << checked.standardOutput;
    }
  }
}

TEST(Xmltv, LongGuidesStreamInBoundedMemory) {
  const std::string guide = generatedGuide(40'000); // about 6 MB
  const RunResult run =
      runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map", "--quiet"}, guide);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(withinStreamingMemory(run.peakMemoryKiB)) << run.peakMemoryKiB;
  EXPECT_GT(run.standardOutput.size(), guide.size());
}

// A guide of programmes none of which gets a code streams in bounded memory too: no stretch
// of programmes without codes is held whole.
TEST(Xmltv, GuidesWithoutCodesStreamInBoundedMemory) {
  std::string guide = "<tv>";
  for (int i = 0; i < 40'000; ++i)
    guide += "<programme start=\"19931225201500 +0000\" stop=\"19931225211500 +0000\" "
             "channel=\"c4\"><title>Off the half hour, " +
             std::to_string(i) + "</title></programme>\n";
  guide += "</tv>";
  const RunResult run =
      runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map", "--quiet"}, guide);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardOutput, guide);
  EXPECT_TRUE(withinStreamingMemory(run.peakMemoryKiB)) << run.peakMemoryKiB;
}

// A programme's first title alone, read across the pieces that expat gives it in: the check's
// row shows 80 characters of it, and --verbose quotes 40, each limit on both sides.
TEST(Xmltv, TheFirstTitleAsRowsAndReportsShowIt) {
  struct Case {
    std::string title, xml, row, quoted;
  };
  const std::string t40(40, 'T'), t80(80, 'T');
  for (const Case &c : {
           Case{t40, t40, t40, "'" + t40 + "'"},
           Case{t40 + "U", t40 + "U", t40 + "U", "'" + t40 + "'..."},
           Case{t80, t80, t80, "'" + t40 + "'..."},
           Case{t80 + "U", t80 + "U", t80, "'" + t40 + "'..."},
           Case{"Carol & Chant", "Car<![CDATA[ol &]]> Chant", "Carol & Chant", "'Carol & Chant'"},
       }) {
    const std::string guide = "<tv><programme start=\"19931225200000 +0000\" channel=\"c4\" "
                              "videoplus=\"2019\"><title>" +
                              c.xml + "</title><title>Second</title></programme></tv>\n";
    const RunResult check = runProgram(QUORVEX_DECODE_BINARY, {"--xmltv", "--no-map"}, guide);
    EXPECT_EQ(check.standardOutput, "c4  19931225200000 +0000  " + c.row +
                                        "  2019  8:00 p.m., 60 min, channel 4 or 68  "
                                        "disagrees: no stop\n")
        << c.title;
    const RunResult fill =
        runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map", "--verbose"}, guide);
    EXPECT_EQ(fill.standardError.substr(0, fill.standardError.find('\n')),
              "quorvex-encode: standard input:1: no channel number: 'c4' "
              "'19931225200000 +0000' " +
                  c.quoted)
        << c.title;
  }
}

// What the check compares, each with a guide that a fault of it would pass: the channel through
// CHANNEL.MAP, the length, the first display name with a number, and the first title alone.
TEST(Xmltv, TheCheckComparesEveryPartOfTheRecording) {
  const std::string channel =
      "<channel id=\"c4\"><display-name>4 A</display-name><display-name>5 B</display-name>"
      "</channel>";
  const auto programme = [](std::string_view stop, std::string_view code) {
    return "<programme start=\"19931225200000 +0000\" stop=\"19931225" + std::string(stop) +
           " +0000\" channel=\"c4\" videoplus=\"" + std::string(code) +
           "\"><title>Carol</title><title>Chant</title></programme>";
  };
  // 2019 is 20:00 for 60 minutes on channel 4, or 68, ...
  const RunResult hour = runProgram(QUORVEX_DECODE_BINARY, {"--xmltv", "--no-map"},
                                    "<tv>" + channel + programme("210000", "2019") + "</tv>");
  EXPECT_EQ(hour.exitStatus, 0) << hour.standardOutput;
  EXPECT_EQ(hour.standardOutput,
            "c4  19931225200000 +0000  Carol  2019  8:00 p.m., 60 min, channel 4 or 68  agrees\n");
  const RunResult longer = runProgram(QUORVEX_DECODE_BINARY, {"--xmltv", "--no-map"},
                                      "<tv>" + channel + programme("213000", "2019") + "</tv>");
  EXPECT_EQ(longer.exitStatus, 1);
  EXPECT_NE(longer.standardOutput.find("disagrees: length"), std::string::npos)
      << longer.standardOutput;
  // Filled under a map that makes channel 4 into 5: the check agrees under that map only.
  const std::string unfilled =
      "<tv>" + channel +
      "<programme start=\"19931225200000 +0000\" stop=\"19931225210000 +0000\" "
      "channel=\"c4\"><title>Carol</title></programme></tv>";
  const std::string map = "4 5\n";
  const RunResult filled = runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--quiet"}, unfilled, map);
  ASSERT_EQ(filled.exitStatus, 0);
  EXPECT_EQ(filled.standardOutput.find("videoplus=\"2019\""), std::string::npos);
  EXPECT_EQ(runProgram(QUORVEX_DECODE_BINARY, {"--xmltv"}, filled.standardOutput, map).exitStatus,
            0);
  const RunResult unmapped =
      runProgram(QUORVEX_DECODE_BINARY, {"--xmltv", "--no-map"}, filled.standardOutput);
  EXPECT_EQ(unmapped.exitStatus, 1);
  EXPECT_NE(unmapped.standardOutput.find("disagrees: channel"), std::string::npos);
}

// A channel above 100 in a display name enters the code as itself, as in quorvex, which
// gives channel 101 the code of channel 37: both have channel index 36.
TEST(Xmltv, ChannelsAbove100AreTheirOwnNumbers) {
  const auto guide = [](std::string_view name) {
    return "<tv><channel id=\"m\"><display-name>" + std::string(name) +
           "</display-name></channel><programme start=\"19931225200000 +0000\" "
           "stop=\"19931225210000 +0000\" channel=\"m\"/></tv>";
  };
  const RunResult above =
      runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map"}, guide("101 Movies"));
  const RunResult same = runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map"}, guide("37"));
  EXPECT_EQ(above.exitStatus, 0);
  EXPECT_EQ(above.standardError, "");
  const auto codeOf = [](const std::string &document) {
    const std::size_t at = document.find("videoplus=\"");
    return at == std::string::npos ? "" : document.substr(at, document.find('"', at + 11) - at);
  };
  EXPECT_NE(codeOf(above.standardOutput), "");
  EXPECT_EQ(codeOf(above.standardOutput), codeOf(same.standardOutput));
  // A map does not turn a channel above 100: entry 37 changes channel 37 alone.
  const RunResult mapped =
      runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv"}, guide("101 Movies"), "37 5\n");
  EXPECT_EQ(codeOf(mapped.standardOutput), codeOf(above.standardOutput));
  EXPECT_EQ(
      runProgram(QUORVEX_DECODE_BINARY, {"--xmltv", "--no-map"}, above.standardOutput).exitStatus,
      0);
}

// A display name or a --channels line of ten digits is a channel, as quorvex takes it; a
// display name whose number is no channel leaves the channel without one, never with a later
// display name's number.
TEST(Xmltv, ChannelsOfTenDigitsAndNoFallingThrough) {
  const auto guide = [](std::string_view names) {
    return "<tv><channel id=\"m\">" + std::string(names) +
           "</channel><programme start=\"19931225200000 +0000\" "
           "stop=\"19931225210000 +0000\" channel=\"m\"/></tv>";
  };
  const auto codeOf = [](const std::string &document) {
    const std::size_t at = document.find("videoplus=\"");
    return at == std::string::npos
               ? ""
               : document.substr(at + 11, document.find('"', at + 11) - at - 11);
  };
  const RunResult big = runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map", "--quiet"},
                                   guide("<display-name>2147483647 Z</display-name>"));
  const RunResult operands =
      runProgram(QUORVEX_ENCODE_BINARY, {"--no-map", "12/25/93", "8:00pm", "2147483647", "60"}, "");
  EXPECT_EQ(big.exitStatus, 0) << big.standardError;
  const std::string expected =
      operands.standardOutput.substr(operands.standardOutput.rfind(' ') + 1);
  EXPECT_EQ(codeOf(big.standardOutput) + "\n", expected);
  TemporaryFolder folder;
  writeFile(folder.path() + "/channels", "m 2147483647\n");
  const RunResult listed = runProgram(
      QUORVEX_ENCODE_BINARY,
      {"--xmltv", "--no-map", "--quiet", "--channels", folder.path() + "/channels"}, guide(""));
  EXPECT_EQ(codeOf(listed.standardOutput) + "\n", expected) << listed.standardError;
  const RunResult tooBig = runProgram(
      QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map"},
      guide("<display-name>9999999999 Z</display-name><display-name>4 WXYZ</display-name>"));
  EXPECT_EQ(tooBig.exitStatus, 0);
  EXPECT_EQ(codeOf(tooBig.standardOutput), "");
  EXPECT_EQ(tooBig.standardError,
            "quorvex-encode: 0 programmes got a code, 1 did not: 1 no channel number\n");
}

// A zone whose file is cut short would give codes for UTC, or a day early: it is refused as a
// usage error, by both tools, and a whole copy of it serves.
TEST(Xmltv, ZoneFilesCutShortAreRefused) {
  TemporaryFolder folder;
  std::ifstream in("/usr/share/zoneinfo/America/New_York", std::ios::binary);
  const std::string whole(std::istreambuf_iterator<char>(in), {});
  ASSERT_GT(whole.size(), 44U);
  writeFile(folder.path() + "/Head", whole.substr(0, 44));
  writeFile(folder.path() + "/Short", whole.substr(0, whole.size() - 1));
  writeFile(folder.path() + "/Whole", whole);
  const char *const given = std::getenv("TZDIR");
  const std::optional<std::string> before =
      given ? std::optional<std::string>(given) : std::nullopt;
  ::setenv("TZDIR", folder.path().c_str(), 1);
  const std::string guide = "<tv><programme start=\"19931226010000 +0000\" "
                            "stop=\"19931226020000 +0000\" channel=\"c\"/></tv>";
  for (const char *program : {QUORVEX_ENCODE_BINARY, QUORVEX_DECODE_BINARY}) {
    const std::string name = fs::path(program).filename().string();
    for (const std::string zone : {"Head", "Short"}) {
      const RunResult run = runProgram(program, {"--xmltv", "--no-map", "--timezone", zone}, guide);
      EXPECT_EQ(run.exitStatus, 2) << name << " " << zone;
      EXPECT_TRUE(run.standardError.starts_with(name + ": the file of time zone '" + zone +
                                                "' is cut short or damaged: '" + folder.path() +
                                                "/" + zone + "'\n"))
          << run.standardError;
      EXPECT_EQ(run.standardOutput, "");
    }
    EXPECT_EQ(runProgram(program, {"--xmltv", "--no-map", "--timezone", "Whole"}, guide).exitStatus,
              0)
        << name;
  }
  if (before)
    ::setenv("TZDIR", before->c_str(), 1);
  else
    ::unsetenv("TZDIR");
}

// The check reads channel numbers from --channels when it is given, not from the display
// names: channel c is 5 there, so a code for channel 4 disagrees.
TEST(Xmltv, TheCheckTakesChannelsFromTheChannelsFile) {
  TemporaryFolder folder;
  writeFile(folder.path() + "/channels", "c 5\n");
  const std::string guide =
      "<tv><channel id=\"c\"><display-name>4 WXYZ</display-name></channel><programme "
      "start=\"19931225200000\" stop=\"19931225210000\" channel=\"c\" "
      "videoplus=\"2019\"><title>T</title></programme></tv>";
  const RunResult named = runProgram(QUORVEX_DECODE_BINARY, {"--xmltv", "--no-map"}, guide);
  EXPECT_EQ(named.exitStatus, 0);
  EXPECT_NE(named.standardOutput.find("agrees"), std::string::npos);
  const RunResult listed =
      runProgram(QUORVEX_DECODE_BINARY,
                 {"--xmltv", "--no-map", "--channels", folder.path() + "/channels"}, guide);
  EXPECT_EQ(listed.exitStatus, 1);
  EXPECT_NE(listed.standardOutput.find("disagrees: channel"), std::string::npos)
      << listed.standardOutput;
}

// A guide refused as not well-formed is written up to the place of its error, as the input has
// it there (with the codes set before it): never ending inside a tag that was begun, whatever
// block the error falls in.
TEST(Xmltv, ARefusedGuideEndsWhereItsErrorIs) {
  std::string guide = "<tv><channel id=\"c\"><display-name>4</display-name></channel>";
  for (int i = 0; i < 3000; ++i)
    guide += "<programme start=\"19931225200000\" stop=\"19931225210000\" channel=\"c\">"
             "<title>A</title></programme>\n";
  const std::string whole = guide + "</tv>";
  for (const std::string &refused : {whole + "<tv/>", guide + "<programme start=\"1\"></tv>"}) {
    const RunResult run = runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map"}, refused);
    EXPECT_EQ(run.exitStatus, 1);
    // "quorvex-encode: standard input:LINE:COLUMN: what": the place as an offset in the input.
    const std::string &error = run.standardError;
    const std::size_t at = error.find("input:") + 6;
    const std::size_t line = std::stoul(error.substr(at));
    const std::size_t column = std::stoul(error.substr(error.find(':', at) + 1));
    std::size_t offset = 0;
    for (std::size_t l = 1; l < line; ++l)
      offset = refused.find('\n', offset) + 1;
    offset += column - 1;
    EXPECT_EQ(withoutVideoplus(run.standardOutput), refused.substr(0, offset)) << error;
    EXPECT_GT(offset, guide.size() - 100) << error;
  }
}

// --verbose writes a title's characters of UTF-8 as they are, and escapes what a terminal could
// take for a control sequence.
TEST(Xmltv, VerboseTitlesInUtf8) {
  const std::string guide =
      "<tv><programme start=\"19931225200000\" channel=\"c\"><title>Caf\xc3\xa9 \xf0\x9f\x93\xba "
      "&#x9b;2J</title></programme></tv>";
  const RunResult run =
      runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map", "--verbose", "--quiet"}, guide);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardError, "quorvex-encode: standard input:1: no channel number: 'c' "
                               "'19931225200000' 'Caf\xc3\xa9 \xf0\x9f\x93\xba \\xc2\\x9b2J'\n");
}

// The filter's summary, in the singular for one programme, and a length off the half hour by
// seconds, which gets no code.
TEST(Xmltv, TheSummaryCountsWhatGotNoCode) {
  const std::string guide =
      "<tv><channel id=\"c4\"><display-name>4</display-name></channel>"
      "<programme start=\"19931225200000 +0000\" stop=\"19931225210000 +0000\" channel=\"c4\"/>"
      "<programme start=\"19931225200000 +0000\" stop=\"19931225203010 +0000\" channel=\"c4\"/>"
      "</tv>";
  const RunResult run = runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map"}, guide);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardError,
            "quorvex-encode: 1 programme got a code, 1 did not: 1 off the half hour\n");
}

// A videoplus that only the DTD's default gives has no bytes in the tag: the code is added
// after the last attribute, and a programme without a code keeps its tag and no old code.
TEST(Xmltv, AVideoplusDefaultOfTheDtdIsNoOldCode) {
  const std::string head = "<!DOCTYPE tv [ <!ATTLIST programme videoplus CDATA \"77\"> ]>\n"
                           "<tv><channel id=\"c4\"><display-name>4</display-name></channel>\n";
  const std::string coded =
      "<programme start=\"19931225200000 +0000\" stop=\"19931225210000 +0000\" channel=\"c4\"";
  const std::string offHalfHour =
      "<programme start=\"19931225201500 +0000\" stop=\"19931225210000 +0000\" channel=\"c4\"/>\n";
  const RunResult run =
      runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "--no-map", "--remove-old-codes"},
                 head + coded + " />\n" + offHalfHour + "</tv>\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardOutput,
            head + coded + " videoplus=\"2019\" />\n" + offHalfHour + "</tv>\n");
  EXPECT_EQ(run.standardError,
            "quorvex-encode: 1 programme got a code, 1 did not: 1 off the half hour\n");
}

TEST(Xmltv, ChannelsFileAndUsageErrors) {
  const std::string guide = "<tv><programme start='19931225200000' stop='19931225210000' "
                            "channel='x.example'/></tv>";
  TemporaryFolder folder;
  writeFile(folder.path() + "/channels", "# id number\nx.example 4  # WXYZ\n");
  RunOptions options;
  options.program = QUORVEX_ENCODE_BINARY;
  options.arguments = {"--xmltv", "--no-map", "--channels", "channels"};
  options.workDir = folder.path();
  options.standardInput = guide;
  const RunResult mapped = runQuorvex(options);
  EXPECT_EQ(mapped.exitStatus, 0) << mapped.standardError;
  EXPECT_NE(mapped.standardOutput.find("videoplus=\"2019\""), std::string::npos);
  // A lone CR ends a line of the file, as it does in the listings.
  writeFile(folder.path() + "/channels", "other.example 5\rx.example 4\r");
  const RunResult crLines = runQuorvex(options);
  EXPECT_EQ(crLines.exitStatus, 0) << crLines.standardError;
  EXPECT_NE(crLines.standardOutput.find("videoplus=\"2019\""), std::string::npos);
  for (const std::string_view line : {"x.example 0\n", "x.example 4 WXYZ\n", "x.example\n"}) {
    writeFile(folder.path() + "/channels", "other.example 5\n" + std::string(line));
    const RunResult bad = runQuorvex(options);
    EXPECT_EQ(bad.exitStatus, 1) << line;
    EXPECT_EQ(bad.standardError,
              "quorvex-encode: 'channels': line 2: not ID NUMBER (a channel of 1 or more)\n")
        << line;
  }
  for (const std::vector<std::string> &arguments :
       {std::vector<std::string>{"--xmltv", "--timezone", "Mars/Olympus_Mons"},
        {"--xmltv", "--timezone", "../../etc/passwd"},
        {"--xmltv", "a", "b"},
        {"--timezone", "UTC", "12/25/93", "20:00", "4", "60"},
        {"--xmltv", "--tsv"}}) {
    const RunResult run = runProgram(QUORVEX_ENCODE_BINARY, arguments, guide);
    EXPECT_EQ(run.exitStatus, 2) << arguments[1];
  }
  const RunResult missing = runProgram(QUORVEX_ENCODE_BINARY, {"--xmltv", "nowhere.xml"}, "");
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_EQ(missing.standardError, "quorvex-encode: 'nowhere.xml': No such file or directory\n");
}

// A --channels file as editors save it (a byte-order mark, CR LF) is read as the listings are;
// a device or a pipe is refused before anything is read from it, and one endless line is
// refused in bounded memory.
TEST(Xmltv, ChannelsFilesAsSavedAndRefused) {
  const std::string guide = "<tv><programme start='19931225200000' stop='19931225210000' "
                            "channel='x.example'/></tv>";
  TemporaryFolder folder;
  RunOptions options;
  options.program = QUORVEX_ENCODE_BINARY;
  options.workDir = folder.path();
  options.standardInput = guide;
  const auto runWith = [&](const std::string &channels) {
    options.arguments = {"--xmltv", "--no-map", "--channels", channels};
    return runQuorvex(options);
  };
  writeFile(folder.path() + "/saved", "\xEF\xBB\xBFx.example 4\r\nother.example 5\r\n");
  const RunResult saved = runWith("saved");
  EXPECT_EQ(saved.exitStatus, 0) << saved.standardError;
  EXPECT_NE(saved.standardOutput.find("videoplus=\"2019\""), std::string::npos);
  // The last line needs no line break.
  writeFile(folder.path() + "/unended", "other.example 5\nx.example 4");
  const RunResult unended = runWith("unended");
  EXPECT_EQ(unended.exitStatus, 0) << unended.standardError;
  EXPECT_NE(unended.standardOutput.find("videoplus=\"2019\""), std::string::npos);
  // The mark only at the head of the file: anywhere else it is part of an id.
  writeFile(folder.path() + "/marked", "other.example 5\n\xEF\xBB\xBFx.example 4\n");
  const RunResult marked = runWith("marked");
  EXPECT_EQ(marked.standardOutput.find("videoplus="), std::string::npos);

  ASSERT_EQ(::mkfifo((folder.path() + "/fifo").c_str(), 0600), 0);
  for (const std::string &device : {std::string("/dev/zero"), folder.path() + "/fifo"}) {
    const RunResult refused = runWith(device);
    ASSERT_FALSE(refused.timedOut) << device;
    EXPECT_EQ(refused.exitStatus, 1) << device;
    EXPECT_EQ(refused.standardError, "quorvex-encode: '" + device + "': not a regular file\n");
  }

  writeFile(folder.path() + "/long", "x.example 4\n" + std::string(50 << 20, 'y') + " 5\n");
  const RunResult long_ = runWith("long");
  ASSERT_FALSE(long_.timedOut);
  EXPECT_EQ(long_.exitStatus, 1);
  EXPECT_EQ(long_.standardError,
            "quorvex-encode: 'long': line 2: not ID NUMBER (a channel of 1 or more)\n");
  EXPECT_TRUE(withinStreamingMemory(long_.peakMemoryKiB)) << long_.peakMemoryKiB;
}

TEST(Xmltv, GuideFileThatIsTheOutputFileIsRefused) {
  // Appending the filtered guide to the file that is read would corrupt it.
  TemporaryFolder folder;
  const std::string guide = "<tv><channel id='c'><display-name>4</display-name></channel>"
                            "<programme start='19931225200000' stop='19931225210000' "
                            "channel='c'/></tv>\n";
  writeFile(folder.path() + "/g.xml", guide);
  for (const std::string &program :
       {std::string(QUORVEX_ENCODE_BINARY), std::string(QUORVEX_DECODE_BINARY)}) {
    // Bounded, as every program a test starts: 1 MB and 10 seconds at the most.
    const std::string command = "cd '" + folder.path() + "' && ulimit -f 2048 && timeout 10 '" +
                                program +
                                "' --xmltv --no-map g.xml >> g.xml 2> err; echo $? > status";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readFile(folder.path() + "/status"), "1\n");
    EXPECT_EQ(readFile(folder.path() + "/err"),
              fs::path(program).filename().string() + ": 'g.xml': input file is output file\n");
    EXPECT_EQ(readFile(folder.path() + "/g.xml"), guide);
  }
}

} // namespace
} // namespace quorvex::e2e
