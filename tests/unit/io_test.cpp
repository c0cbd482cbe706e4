// The shared streams: the buffered writer and the integer formatter.
#include "io/numbers.h"
#include "io/output_buffer.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>

namespace quorvex {
namespace {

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
