// The shared streams: the line source, the buffered writer and the integer formatter.
#include "io/line_source.h"
#include "io/numbers.h"
#include "io/output_buffer.h"

#include "file_holding.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <cstdio>
#include <unistd.h>

namespace quorvex {
namespace {

using namespace std::string_literals;

// The lines that source hands over, each its pieces joined, then "|" and its line break as
// written; with countPieces, "+N" after a line that came in N pieces.
std::vector<std::string> linesOf(LineSource &source, bool countPieces) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t pieces = 0;
  while (const std::optional<LinePiece> piece = takeLinePiece(source)) {
    line += piece->text;
    ++pieces;
    if (!piece->lineEnds)
      continue;
    line += "|" + std::string(piece->lineBreak());
    if (countPieces && pieces > 1)
      line += "+" + std::to_string(pieces);
    lines.push_back(line);
    line.clear();
    pieces = 0;
  }
  EXPECT_EQ(line, "") << "a line without its end";
  return lines;
}

// The same for bytes read from a file through a buffer of bufferSize bytes.
std::vector<std::string> linesThrough(const std::string &bytes, std::size_t bufferSize,
                                      bool crEndsLine, bool countPieces = false) {
  const testing_support::FileHolding file(bytes);
  std::vector<char> storage(bufferSize);
  LineSource source = fileSource(file.fd(), "in", false, storage);
  source.crEndsLine = crEndsLine;
  return linesOf(source, countPieces);
}

struct LinesCase {
  std::string bytes;
  bool crEndsLine;
  std::vector<std::string> lines;
};

// The line-end and padding rules, from memory and through buffers of every size from 3 bytes
// up, so that every line end, carriage return and padding run falls on every side of a read.
// (A padding run that fills the whole buffer keeps only its head, as the source says.)
TEST(LineSource, LinesByTheRulesWhateverTheBuffer) {
  const std::vector<LinesCase> cases = {
      {"a\nb", false, {"a|\n", "b|"}},
      {"", false, {}},
      {"\n\n", false, {"|\n", "|\n"}},
      {"a\r\nb\rc\nd", true, {"a|\r\n", "b|\r", "c|\n", "d|"}},
      {"a\r\nb\rc\nd", false, {"a|\r", "b|\r", "d|"}},
      {"abc\r", true, {"abc|\r"}},
      {"\r\r\n\n", true, {"|\r", "|\r\n", "|\n"}},
      {"5\n\x1a\0\x1a"s, false, {"5|\n"}},
      {"5\x1a\0"s, true, {"5|"}},
      {"\0\0"s, false, {}},
      {"x\0y\n\0\0x"s, false, {"x\0y|\n"s, "\0\0x|"s}},
      {"ab\0\0\ncd"s, true, {"ab\0\0|\n"s, "cd|"}},
      {"12/25/93\r8:00 p\n4"s, false, {"12/25/93|\r", "4|"}},
  };
  for (const LinesCase &c : cases) {
    LineSource source = memorySource(c.bytes, "in", false);
    source.crEndsLine = c.crEndsLine;
    EXPECT_EQ(linesOf(source, false), c.lines) << c.bytes;
    for (std::size_t bufferSize = 3; bufferSize <= 12; ++bufferSize)
      EXPECT_EQ(linesThrough(c.bytes, bufferSize, c.crEndsLine), c.lines)
          << c.bytes << " through " << bufferSize;
  }
}

// Lines of every length round the buffer's, with every line end, read through small buffers,
// give the lines that the bytes in memory give.
TEST(LineSource, LongLinesInPieces) {
  std::string bytes;
  std::uint32_t state = 7;
  for (int line = 0; line < 300; ++line) {
    state = state * 1103515245 + 12345;
    const std::size_t length = state >> 26; // 0 to 63
    for (std::size_t i = 0; i < length; ++i)
      bytes += i % 7 == 3 ? '\0' : "ab\t "[(state >> (i % 16)) % 4];
    const std::uint32_t ending = (state >> 8) % 10;
    bytes += ending < 4 ? "\n" : ending < 7 ? "\r\n" : "\r";
  }
  bytes += "last\rline\0";
  LineSource memory = memorySource(bytes, "in", false);
  memory.crEndsLine = true;
  const std::vector<std::string> whole = linesOf(memory, false);
  ASSERT_GT(whole.size(), 300U);
  for (const std::size_t bufferSize : {3U, 16U, 40U, 63U, 64U, 65U, 100U, 4096U})
    EXPECT_EQ(linesThrough(bytes, bufferSize, true), whole) << bufferSize;
}

// At the buffer's size: a line that fills it with its line feed is one piece; one byte more,
// and it comes in two. A CR LF split by the buffer's end is one line break, not two.
TEST(LineSource, AtTheBuffersSize) {
  const std::size_t size = SourceBuffer{}.size();
  const std::string fits(size - 1, 'x');
  const std::string fills(size, 'x');
  const std::string over(size + 1, 'x');
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  for (const Case &c : {
           Case{fits + "\nz", {fits + "|\n", "z|"}},
           Case{fills + "\nz", {fills + "|\n+2", "z|"}},
           Case{over + "\nz", {over + "|\n+2", "z|"}},
           Case{fits + "\r\nz", {fits + "|\r\n+2", "z|"}},
           Case{fits + "\rz", {fits + "|\r+2", "z|"}},
           Case{fills, {fills + "|+2"}},
           Case{fits + std::string(3, '\0'), {fits + "|+2"}},
           Case{fits + std::string(3 * size, '\0'), {fits + "|+2"}},
       }) {
    const std::vector<std::string> lines = linesThrough(c.bytes, size, true, true);
    ASSERT_EQ(lines.size(), c.lines.size()) << c.bytes.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_TRUE(lines[i] == c.lines[i])
          << c.bytes.size() << ", line " << i << " of " << lines[i].size() << " bytes";
  }
}

TEST(LineSource, LineNumbersAndTheRestOfALine) {
  const std::string bytes = "one\ntwo " + std::string(100, 'x') + "\nthree\r\n";
  std::vector<char> storage(16);
  const testing_support::FileHolding file(bytes);
  LineSource source = fileSource(file.fd(), "in", false, storage);
  EXPECT_EQ(takeLinePiece(source)->text, "one");
  EXPECT_EQ(source.lineNumber, 1U);
  EXPECT_EQ(takeLinePiece(source)->text, "two xxxxxxxxxxxx");
  EXPECT_EQ(source.lineNumber, 2U);
  skipRestOfLine(source);
  const std::optional<LinePiece> three = takeLinePiece(source);
  ASSERT_TRUE(three.has_value());
  EXPECT_EQ(three->text, "three");
  EXPECT_EQ(source.lineNumber, 3U);
  EXPECT_EQ(takeLinePiece(source), std::nullopt);
  EXPECT_EQ(source.failure, std::nullopt);
}

TEST(LineSource, ByteOrderMarks) {
  struct Case {
    std::string bytes;
    bool utf8, utf16;
    std::string firstLine;
  };
  for (const Case &c :
       {Case{"\xEF\xBB\xBF"
             "a\n",
             true, false, "a"},
        Case{"\xEF\xBB\n", false, false, "\xEF\xBB"}, Case{"\xEF\xBB", false, false, "\xEF\xBB"},
        Case{"\xFF\xFE"
             "a\0"s,
             false, true,
             "\xFF\xFE"
             "a"},
        Case{"\xFE\xFF\0a"s, false, true, "\xFE\xFF\0a"s}, Case{"\n", false, false, ""},
        Case{"", false, false, ""}}) {
    LineSource source = memorySource(c.bytes, "in", false);
    EXPECT_EQ(takeUtf8Mark(source), c.utf8) << c.bytes;
    EXPECT_EQ(beginsWith(source, "\xFF\xFE") || beginsWith(source, "\xFE\xFF"), c.utf16) << c.bytes;
    const std::optional<LinePiece> first = takeLinePiece(source);
    EXPECT_EQ(first ? std::string(first->text) : "", c.firstLine) << c.bytes;
  }
}

// The one digit loop at every limit and one past it, in the bases at both ends and between.
TEST(Digits, TakenUpToTheLimit) {
  struct Case {
    std::string_view text;
    std::uint32_t base;
    std::uint64_t limit, value;
    std::size_t taken;
  };
  for (const Case c :
       {Case{"2147483647", 10, 2147483647, 2147483647, 10},
        Case{"2147483648", 10, 2147483647, 214748364, 9},
        Case{"21474836470", 10, 2147483647, 2147483647, 10}, Case{"1111111", 2, 127, 127, 7},
        Case{"11111111", 2, 127, 127, 7}, Case{"102", 2, 127, 2, 2}, Case{"fF", 16, 255, 255, 2},
        Case{"100", 16, 255, 16, 2}, Case{"zZ", 36, 1295, 1295, 2}, Case{"Zz0", 36, 1295, 1295, 2},
        Case{"9#", 10, 99, 9, 1}, Case{"", 10, 9, 0, 0}, Case{"99", 10, 99, 99, 2},
        Case{"999", 10, 99, 99, 2},
        Case{"9223372036854775808", 10, std::uint64_t{1} << 63, 9223372036854775808U, 19},
        Case{"9223372036854775809", 10, std::uint64_t{1} << 63, 922337203685477580, 18}}) {
    std::uint64_t value = 0;
    EXPECT_EQ(takeDigits(c.text, c.base, c.limit, value), c.taken) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  EXPECT_EQ(leadingDigits("123456789012", 9).count, 10U) << "one past the limit tells of more";
  EXPECT_EQ(leadingDigits("9999999999", 9).count, 10U);
  EXPECT_EQ(leadingDigits("07x", 9).value, 7);
  EXPECT_EQ(readDigits("123456789", 1, 9), 123456789);
  EXPECT_EQ(readDigits("1234567890", 1, 9), std::nullopt);
  EXPECT_EQ(readDigits("", 1, 9), std::nullopt);
}

// The table of digit values against the rule that it stands for, for every byte.
TEST(Digits, TableGivesEveryBytesValue) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<char>(byte);
    const std::uint32_t rule = c >= '0' && c <= '9'   ? static_cast<std::uint32_t>(c - '0')
                               : c >= 'a' && c <= 'z' ? static_cast<std::uint32_t>(c - 'a' + 10)
                               : c >= 'A' && c <= 'Z' ? static_cast<std::uint32_t>(c - 'A' + 10)
                                                      : 36;
    EXPECT_EQ(digitValue(c), rule) << byte;
  }
}

TEST(LineSource, EmptyViewWithoutAPointer) {
  // A string_view{} holds a null pointer, which no search may be given (a fuzzer's finding,
  // caught by the sanitizer build).
  for (const bool keyboard : {false, true}) {
    LineSource source = memorySource(std::string_view{}, "CON", keyboard);
    EXPECT_FALSE(takeUtf8Mark(source));
    EXPECT_EQ(takeLinePiece(source), std::nullopt);
    skipRestOfLine(source);
  }
}

// Bytes are put whole and in order, whatever the room left: on both sides of a full buffer,
// for pieces larger than the buffer too.
TEST(OutputBuffer, BytesPutWholeWhateverTheRoom) {
  static OutputBuffer buffer;
  const std::size_t capacity = buffer.bytes.size();
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{31}, capacity - 1,
                                 capacity, capacity + 1, 3 * capacity})
    for (const std::size_t room : {std::size_t{0}, std::size_t{1}, size, size + 1}) {
      if (room > capacity)
        continue;
      std::string written;
      startOutputBuffer(buffer, OutputSink{-1, &written});
      const std::string before(capacity - room, 'x');
      std::string piece;
      for (std::size_t i = 0; i < size; ++i)
        piece += static_cast<char>('a' + i % 26);
      putBytes(buffer, before);
      putBytes(buffer, piece);
      putBytes(buffer, "!");
      ASSERT_TRUE(flushOutputBuffer(buffer));
      ASSERT_EQ(written, before + piece + "!") << size << " in " << room;
    }
}

// Room taken for a field is flushed for first when it does not fit, and follows what came
// before it.
TEST(OutputBuffer, RoomFollowsWhatCameBefore) {
  static OutputBuffer buffer;
  std::string written;
  startOutputBuffer(buffer, OutputSink{-1, &written});
  putBytes(buffer, std::string(buffer.bytes.size() - 3, 'x'));
  const auto room = takeRoom(buffer, 5);
  for (char &c : room)
    c = '5';
  ASSERT_TRUE(flushOutputBuffer(buffer));
  EXPECT_EQ(written, std::string(buffer.bytes.size() - 3, 'x') + "55555");
}

// A write that fails is remembered with its reason, and what comes after it is dropped.
TEST(OutputBuffer, AFailedWriteDropsTheRest) {
  static OutputBuffer buffer;
  startOutputBuffer(buffer, OutputSink{-1, nullptr}); // a descriptor that is no file
  putBytes(buffer, "lost");
  EXPECT_FALSE(flushOutputBuffer(buffer));
  EXPECT_TRUE(buffer.failed);
  EXPECT_EQ(buffer.writeError, EBADF);
  putBytes(buffer, "also lost");
  EXPECT_FALSE(flushOutputBuffer(buffer));
  EXPECT_EQ(buffer.used, 0U);
}

// The widest numbers of every type the programs write fit the formatter's own text.
TEST(IntegerFormatter, ExtremesOfEveryWidth) {
  EXPECT_EQ(integerText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(integerText(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(integerText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  EXPECT_EQ(integerText(std::size_t{0}), "0");
  EXPECT_EQ(integerText(-7L), "-7");
}

// A number is written only where all of it fits: room of its own size takes it, one less none.
TEST(IntegerFormatter, RoomExactlyItsSize) {
  std::array<char, 6> room{};
  EXPECT_EQ(writeDecimal(-12345, std::span(room)), std::optional<std::size_t>(6));
  EXPECT_EQ(std::string(room.data(), 6), "-12345");
  EXPECT_EQ(writeDecimal(-123456, std::span(room)), std::nullopt);
  EXPECT_EQ(writeDecimal(946075, std::span(room)), std::optional<std::size_t>(6));
  EXPECT_EQ(writeDecimal(1234567, std::span(room)), std::nullopt);
  EXPECT_EQ(writeDecimal(0, std::span(room).first(1)), std::optional<std::size_t>(1));
  EXPECT_EQ(writeDecimal(0, std::span(room).first(0)), std::nullopt);
}

} // namespace
} // namespace quorvex
