// The public interface: every refusal with both sides of its limit, the calendar and time
// helpers, and agreement with the encoder's stages over every recording of a few dates.
#include "quorvex/pluscode.h"

#include "encoder/composition.h"
#include "encoder/decoding.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <set>
#include <string>

namespace quorvex {

// GoogleTest finds this function through the namespace of Recording, so it has to stay outside the
// unnamed namespace below. It gives failure messages readable recordings in place of raw bytes.
void PrintTo(const Recording &r, std::ostream *os) {
  *os << r.date.year << '-' << r.date.month << '-' << r.date.day << " start " << r.start
      << " length " << r.length << " channel " << r.channel;
}

namespace {

// 12/25/1993 8:00 p.m., 60 minutes, channel 4: the worked example, code 2019.
constexpr Recording kExample{{1993, 12, 25}, 20 * 60, 60, 4};

// Only the date differs from the worked example, so a refusal can come from nothing else.
Recording withDate(Date date) {
  Recording r = kExample;
  r.date = date;
  return r;
}

TEST(Encode, RefusesEachInvalidInputAndTakesEachLimit) {
  struct Case {
    Recording recording;
    EncodeError error;
  };
  // Each refused value stands near one that is taken. A length of 310 fails because it is no
  // multiple of 30, and 330 because it is above 300. In the rows about NoCode, channel 49 has
  // index 48 and channel 48 has index 47. The three rows after the first change start, length and
  // channel in turn, and each change alone is enough to get a code.
  const Case cases[] = {
      {withDate({1993, 0, 1}), EncodeError::InvalidDate},
      {withDate({1993, 1, 1}), EncodeError::None},
      {withDate({1993, 12, 1}), EncodeError::None},
      {withDate({1993, 13, 1}), EncodeError::InvalidDate},
      {withDate({1993, 1, 0}), EncodeError::InvalidDate},
      {withDate({0, 1, 1}), EncodeError::InvalidDate},
      {withDate({1, 1, 1}), EncodeError::None},
      {withDate({9999, 12, 31}), EncodeError::None},
      {withDate({10000, 1, 1}), EncodeError::InvalidDate},
      {withDate({1900, 2, 29}), EncodeError::InvalidDate},
      {withDate({1996, 2, 29}), EncodeError::None},
      {withDate({2000, 2, 29}), EncodeError::None},
      {withDate({2100, 2, 29}), EncodeError::InvalidDate},
      {{kExample.date, 0, 60, 4}, EncodeError::None},
      {{kExample.date, 30, 60, 4}, EncodeError::None},
      {{kExample.date, 15, 60, 4}, EncodeError::InvalidStart},
      {{kExample.date, 1410, 60, 4}, EncodeError::None},
      {{kExample.date, 1440, 60, 4}, EncodeError::InvalidStart},
      {{kExample.date, -30, 60, 4}, EncodeError::InvalidStart},
      {{kExample.date, 1200, 0, 4}, EncodeError::InvalidLength},
      {{kExample.date, 1200, 30, 4}, EncodeError::None},
      {{kExample.date, 1200, 300, 4}, EncodeError::None},
      {{kExample.date, 1200, 310, 4}, EncodeError::InvalidLength},
      {{kExample.date, 1200, 330, 4}, EncodeError::InvalidLength},
      {{kExample.date, 1200, -30, 4}, EncodeError::InvalidLength},
      // No code: 300 minutes, a start before 8:00 a.m. and channel index 48 to 63 together.
      {{kExample.date, 450, 300, 49}, EncodeError::NoCode},
      {{kExample.date, 480, 300, 49}, EncodeError::None},
      {{kExample.date, 450, 270, 49}, EncodeError::None},
      {{kExample.date, 450, 300, 48}, EncodeError::None},
      {{kExample.date, 0, 300, 64}, EncodeError::NoCode},
      {{kExample.date, 0, 300, 65}, EncodeError::None},
  };
  for (const Case &c : cases) {
    const EncodeResult result = encode(c.recording);
    EXPECT_EQ(result.error, c.error) << testing::PrintToString(c.recording);
    // ok() has to agree with the error in both directions, since callers may test either one
    // before using the code.
    EXPECT_EQ(result.ok(), c.error == EncodeError::None);
    if (result.ok()) {
      // These are the same bounds that decode sets for its input, so whatever encode returns can
      // be handed back to it.
      EXPECT_TRUE(result.code >= 1 && result.code <= 999'999) << result.code;
    }
  }
  EXPECT_EQ(encode(kExample).code, 2019);
}

TEST(Encode, ChannelsEnterByTheirIndexModulo64) {
  // The code is returned without a look at the error. That works because only the channel varies,
  // and at 60 minutes the example stays clear of the combination that has no code.
  auto codeOf = [](std::int32_t channel) {
    Recording r = kExample;
    r.channel = channel;
    return encode(r).code;
  };
  EXPECT_EQ(codeOf(0), codeOf(64));
  EXPECT_EQ(codeOf(65), codeOf(1));
  EXPECT_EQ(codeOf(-1), codeOf(63));
  EXPECT_EQ(codeOf(100), codeOf(36));
  EXPECT_NE(codeOf(1), codeOf(64));
  EXPECT_NE(codeOf(1), codeOf(2));
  // The index is that of the channel less one, so this channel has index 63. Subtracting one from
  // the smallest 32-bit number would overflow, which makes this the case to watch when
  // channelIndex is changed.
  EXPECT_EQ(codeOf(std::numeric_limits<std::int32_t>::min()), codeOf(0)); // -2^31 = 0 mod 64
  EXPECT_EQ(codeOf(std::numeric_limits<std::int32_t>::max()), codeOf(63));
  // The index is one less than the channel, taken modulo 64 into 0 to 63 even for negative
  // channels: -1 gives -2, which becomes 62, and 100 gives 99, which becomes 35.
  for (const auto [channel, index] : {std::array{-1, 62}, std::array{0, 63}, std::array{1, 0},
                                      std::array{64, 63}, std::array{65, 0}, std::array{100, 35}})
    EXPECT_EQ(channelIndex(channel), index) << channel;
}

TEST(Encode, OnlyTheYearsLastTwoDigitsCount) {
  // All four years end in 93 and so share the code of the worked example. Decoding therefore needs
  // the date from its caller, and the century makes no difference to the code.
  for (const std::int32_t year : {1993, 2093, 93, 5993})
    EXPECT_EQ(encode(withDate({year, 12, 25})).code, 2019) << year;
  EXPECT_NE(encode(withDate({1994, 12, 25})).code, 2019);
}

TEST(Calendar, LastDayOfEveryMonthAndTheDayAfter) {
  const std::array<std::int32_t, 12> lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (const std::int32_t year : {1993, 1996}) {
    for (std::int32_t month = 1; month <= 12; ++month) {
      // The table holds the month lengths of a common year, and February 1996 gets its extra day
      // here.
      const std::int32_t last =
          lengths[static_cast<std::size_t>(month - 1)] + (month == 2 && year == 1996 ? 1 : 0);
      EXPECT_EQ(findDateFault({year, month, last}), std::nullopt) << year << '/' << month;
      // One day too many is normally an invalid day. Only February 29 in a common year has a fault
      // of its own, so in 1996 the day after the last, February 30, is an invalid day again.
      const DateFault after =
          month == 2 && year == 1993 ? DateFault::NoFebruary29 : DateFault::DayInvalid;
      EXPECT_EQ(findDateFault({year, month, last + 1}), after) << year << '/' << month;
      // Both public entry points must refuse the dates that findDateFault rejects.
      EXPECT_EQ(encode(withDate({year, month, last + 1})).error, EncodeError::InvalidDate);
      EXPECT_EQ(decode(2019, {year, month, last + 1}).error, DecodeError::InvalidDate);
    }
  }
}

// When several parts are wrong, the month is reported before the day and the day before the year.
// February 29 passes the day check in every year, which is why year 0 is reported for its year in
// the third case, and 1900 for having no such day.
TEST(Calendar, FaultsInOrder) {
  EXPECT_EQ(findDateFault({1993, 13, 32}), DateFault::MonthInvalid);
  EXPECT_EQ(findDateFault({0, 2, 30}), DateFault::DayInvalid);
  EXPECT_EQ(findDateFault({0, 2, 29}), DateFault::YearInvalid);
  EXPECT_EQ(findDateFault({1900, 2, 29}), DateFault::NoFebruary29);
  EXPECT_TRUE(isValidDate({2000, 2, 29}));
  EXPECT_FALSE(isValidDate({2100, 2, 29}));
}

TEST(Calendar, TwoDigitYears) {
  for (const auto [yy, year] :
       {std::array{0, 2000}, std::array{68, 2068}, std::array{69, 1969}, std::array{99, 1999}})
    EXPECT_EQ(expandTwoDigitYear(yy), year) << yy;
  // Numbers that are not two digits have no expansion, and the result is then empty, so callers
  // must check before they dereference it.
  for (const std::int32_t notTwoDigits : {-1, 100, std::numeric_limits<std::int32_t>::min()})
    EXPECT_EQ(expandTwoDigitYear(notTwoDigits), std::nullopt) << notTwoDigits;
  // Under this rule the Gregorian leap years are exactly the two-digit years divisible by 4.
  for (std::int32_t yy = 0; yy <= 99; ++yy)
    EXPECT_EQ(isValidDate({*expandTwoDigitYear(yy), 2, 29}), yy % 4 == 0) << yy;
}

TEST(Decode, RefusesEachInvalidInputAndTakesEachLimit) {
  const Date date{1995, 2, 1};
  EXPECT_EQ(decode(0, date).error, DecodeError::CodeOutOfRange);
  EXPECT_EQ(decode(-1, date).error, DecodeError::CodeOutOfRange);
  EXPECT_EQ(decode(1'000'000, date).error, DecodeError::CodeOutOfRange);
  // Code 1 is 4:00 p.m., 30 minutes, channel 2 on 2/1/95.
  EXPECT_EQ(decode(1, date).recording, (DecodedRecording{16 * 60, 30, 1}));
  EXPECT_TRUE(decode(1, date).ok());
  // Only the range is checked here: the largest code is admitted, and whether it has a recording
  // on this date is left open.
  EXPECT_NE(decode(999'999, date).error, DecodeError::CodeOutOfRange);
  EXPECT_EQ(decode(1, {1995, 2, 29}).error, DecodeError::InvalidDate);
  EXPECT_EQ(decode(1, {1995, 13, 1}).error, DecodeError::InvalidDate);
  // A code within the range can still belong to no recording on the given date, and this has an
  // error separate from CodeOutOfRange.
  EXPECT_EQ(decode(1000, {1993, 1, 1}).error, DecodeError::NoRecording);
  // The last number is a channel index, so the example's channel 4 comes back as 3.
  EXPECT_EQ(decode(2019, {1993, 12, 25}).recording, (DecodedRecording{20 * 60, 60, 3}));
}

TEST(Decode, ChannelsOfAnIndex) {
  std::array<std::int32_t, 4> channels{};
  // Index 3 stands for channels 4, 68, 132 and so on in steps of 64. The second argument is the
  // highest channel wanted, itself included, so 100 leaves two of them, and 67 below leaves one.
  EXPECT_EQ(channelsOfIndex(3, 100, channels), 2U);
  EXPECT_EQ(channels[0], 4);
  EXPECT_EQ(channels[1], 68);
  EXPECT_EQ(channelsOfIndex(3, 67, channels), 1U);
  EXPECT_EQ(channelsOfIndex(3, 68, channels), 2U);
  EXPECT_EQ(channelsOfIndex(3, 3, channels), 0U);
  EXPECT_EQ(channelsOfIndex(3, 4, channels), 1U);
  // The result counts all matching channels, here 1, 65 and on to 961, although only the first
  // four fit the array. A caller must limit its reading to the size of its own array.
  EXPECT_EQ(channelsOfIndex(0, 1000, channels), 16U) << "counted beyond what fits";
  EXPECT_EQ(channels[3], 193);
  EXPECT_EQ(channelsOfIndex(-1, 100, channels), 0U);
  EXPECT_EQ(channelsOfIndex(64, 100, channels), 0U);
  EXPECT_EQ(channelsOfIndex(63, 100, channels), 1U);
  EXPECT_EQ(channels[0], 64);
  // The channels run from 1 in steps of 64 up to 2^31 - 1, which makes 2^25 of them. Stepping past
  // the last one in 32 bits would overflow.
  EXPECT_EQ(channelsOfIndex(0, std::numeric_limits<std::int32_t>::max(), channels), 33'554'432U);
  EXPECT_EQ(channelsOfIndex(0, std::numeric_limits<std::int32_t>::min(), channels), 0U);
}

TEST(TimeOfDay, TwelveHourTermsBothWays) {
  struct Case {
    std::int32_t minutes;
    TwelveHourTime time;
  };
  for (const Case &c :
       {Case{0, {12, 0, false}}, Case{30, {12, 30, false}}, Case{59, {12, 59, false}},
        Case{60, {1, 0, false}}, Case{719, {11, 59, false}}, Case{720, {12, 0, true}},
        Case{780, {1, 0, true}}, Case{1410, {11, 30, true}}, Case{1439, {11, 59, true}}}) {
    EXPECT_EQ(twelveHourTime(c.minutes), c.time) << c.minutes;
    EXPECT_EQ(minutesAfterMidnight(c.time), c.minutes) << c.minutes;
  }
  // Minutes outside one day wrap round into it: 1440 is midnight again, and -30 is 11:30 p.m. of
  // the day before.
  EXPECT_EQ(twelveHourTime(1440), (TwelveHourTime{12, 0, false}));
  EXPECT_EQ(twelveHourTime(-30), (TwelveHourTime{11, 30, true}));
  // -2^31 leaves a remainder of -128 minutes, which is 1312 in the day, or 9:52 p.m.
  EXPECT_EQ(twelveHourTime(std::numeric_limits<std::int32_t>::min()).minutes, 52);
  // The way back does not wrap. An hour outside 1 to 12 or a minute outside 0 to 59 gives an empty
  // result.
  EXPECT_EQ(minutesAfterMidnight({0, 0, false}), std::nullopt);
  EXPECT_EQ(minutesAfterMidnight({13, 0, false}), std::nullopt);
  EXPECT_EQ(minutesAfterMidnight({1, 60, false}), std::nullopt);
  EXPECT_EQ(minutesAfterMidnight({1, -1, false}), std::nullopt);
}

TEST(ErrorTexts, ShortAndDistinct) {
  std::set<std::string> texts;
  for (const DateFault f : {DateFault::MonthInvalid, DateFault::DayInvalid, DateFault::YearInvalid,
                            DateFault::NoFebruary29})
    texts.emplace(errorText(f));
  for (const EncodeError e : {EncodeError::InvalidDate, EncodeError::InvalidStart,
                              EncodeError::InvalidLength, EncodeError::NoCode})
    texts.emplace(errorText(e));
  for (const DecodeError e : {DecodeError::CodeOutOfRange, DecodeError::NoRecording})
    texts.emplace(errorText(e));
  // Four date faults, four encode errors and two decode errors went into the set. A text used
  // twice would be stored once and make the count smaller.
  EXPECT_EQ(texts.size(), 10U);
  for (const std::string &text : texts)
    EXPECT_TRUE(!text.empty() && text.size() < 50) << text;
  EXPECT_EQ(errorText(EncodeError::None), "");
  EXPECT_EQ(errorText(DecodeError::NoRecording), "no recording on that date has this code");
  // A number that is no enumerator still gets a text, so a message can be built from any value of
  // the type.
  EXPECT_EQ(errorText(static_cast<EncodeError>(99)), "unknown encode error");
}

// The public functions give what the stages give, over every recording of a few dates.
TEST(PublicAgainstStages, EveryRecordingOfAFewDates) {
  for (const Date date : {Date{1993, 12, 25}, Date{2000, 2, 29}, Date{1969, 1, 1},
                          Date{2068, 12, 31}, Date{2015, 7, 31}}) {
    // Starts and durations are counted in half hours, so these loops cover the whole day and
    // lengths of 30 to 300 minutes. The channels go below zero and beyond 64 to take in the wrap
    // of the index on both sides.
    for (std::int32_t slot = 0; slot < 48; ++slot)
      for (std::int32_t duration = 1; duration <= 10; ++duration)
        for (std::int32_t channel = -64; channel <= 100; ++channel) {
          const TwelveHourTime start = twelveHourTime(30 * slot);
          // The stages take the time in twelve-hour terms, with 1 for a.m. and 2 for p.m., the
          // year as two digits and the duration in half hours. encode takes minutes for the same
          // recording.
          const std::optional<std::int32_t> staged =
              encodePlusCode({date.month, date.day, date.year % 100, start.hour, start.minutes,
                              start.pm ? 2 : 1, channel, duration});
          const EncodeResult result = encode({date, 30 * slot, 30 * duration, channel});
          ASSERT_EQ(result.ok(), staged.has_value()) << slot << ' ' << duration << ' ' << channel;
          // All inputs here are valid, so the one reason left for an empty result is a combination
          // that has no code. There is then nothing to decode.
          if (!staged) {
            ASSERT_EQ(result.error, EncodeError::NoCode);
            continue;
          }
          ASSERT_EQ(result.code, *staged);
          const DecodeResult back = decode(result.code, date);
          ASSERT_TRUE(back.ok()) << result.code;
          // The comparison is by index, because channels 64 apart share a code and the original
          // channel cannot be recovered from it.
          ASSERT_EQ(back.recording,
                    (DecodedRecording{30 * slot, 30 * duration, channelIndex(channel)}));
          const std::optional<DecodedEntry> stagedBack =
              decodePlusCode(result.code, date.month, date.day, date.year % 100);
          ASSERT_TRUE(stagedBack.has_value());
          ASSERT_EQ(stagedBack->channelIndex, back.recording.channelIndex);
        }
  }
}

} // namespace
} // namespace quorvex
