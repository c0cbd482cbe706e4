// Encoder tests: the worked examples stage by stage, and sweeps that prove the code is a
// bijection on every date.
#include "encoder/check_term.h"
#include "encoder/composition.h"
#include "encoder/decoding.h"
#include "encoder/digits.h"
#include "encoder/packing.h"
#include "encoder/scrambler.h"
#include "quorvex/pluscode.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {
namespace {

// One recording and the value that each stage must give for it. The values stand in the order of
// the stages, so the first mismatch in a failing row points to the stage that broke.
struct WorkedExample {
  ProgramEntry entry;
  // A top value of 0 has no digits to scramble, so its scrambled value, digit count and check term
  // stay 0.
  std::int32_t topValue = 0, scrambledTop = 0, digitCount = 0, checkTerm = 0, lowValue = 0, k = 0,
               dayOffset = 0, rawCode = 0, plusCode = 0;
};

// GoogleTest finds this function by its argument's type and uses it to name the row in a failure.
// Minutes are not padded, so 8:00 pm prints as 8:0pm.
void PrintTo(const WorkedExample &e, std::ostream *os) {
  *os << e.entry.month << '/' << e.entry.day << '/' << e.entry.year << ' ' << e.entry.hour << ':'
      << e.entry.minutes << (e.entry.meridiem == 1 ? "am" : "pm") << " ch " << e.entry.channel
      << " dur " << e.entry.duration;
}

// Empty because the base class does the work; it only ties the suite's name to the type of its
// parameter.
class WorkedExamples : public testing::TestWithParam<WorkedExample> {};

// Follows one recording through the stages. A stage is mostly fed with the expected output of the
// one before, so an early error does not spoil the later checks. The last line then runs
// encodePlusCode from end to end.
TEST_P(WorkedExamples, EveryIntermediateValue) {
  const WorkedExample &e = GetParam();
  const ProgramEntry &p = e.entry;
  const PackedTimeChannel packed =
      packTimeAndChannel(p.hour, p.minutes, p.meridiem, p.duration, p.channel);
  EXPECT_EQ(packed.topValue, e.topValue);
  EXPECT_EQ(packed.lowValue, e.lowValue);
  std::int32_t checkTerm = 0;
  std::int32_t scrambledTop = 0;
  // Rows with a top value of 0 skip the scramble, and both locals keep their 0.
  if (e.topValue != 0) {
    const ScrambledTop scrambled = scrambleTopValue(packed.topValue, p.day, p.year);
    EXPECT_EQ(scrambled.value, e.scrambledTop);
    EXPECT_EQ(scrambled.digitCount, e.digitCount);
    scrambledTop = scrambled.value;
    checkTerm = computeCheckTerm(p.day, p.year, scrambled.value, scrambled.digitCount);
  }
  EXPECT_EQ(checkTerm, e.checkTerm);
  // In the rows this is the day times one more than the month, plus the check term: for December
  // 25th, 25 * 13 + 21 = 346.
  EXPECT_EQ(dayKey(p.month, p.day, checkTerm), e.k);
  // The low value less that key, modulo 32: 14 - 346 = -332, and adding 352 gives 20.
  EXPECT_EQ(dayOffsetOf(e.k, packed.lowValue), e.dayOffset);
  // The last three digits are 32 * (day - 1) + offset + 1, with the scrambled top value in front.
  // For day 25 and offset 20 that is 768 + 21 = 789, and a top of 8 makes 8789.
  EXPECT_EQ(composeRawCode(scrambledTop, p.day, e.dayOffset), e.rawCode);
  EXPECT_EQ(encodePlusCode(p), std::optional<std::int32_t>(e.plusCode));
}

// One worked example a row: its entry, then its values in their order.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Encoder, WorkedExamples,
    testing::Values(
        WorkedExample{.entry = {.month = 12, .day = 25, .year = 93, .hour = 8, .minutes = 0, .meridiem = 2, .channel = 4, .duration = 2},
                      .topValue = 8, .scrambledTop = 8, .digitCount = 1, .checkTerm = 21, .lowValue = 14, .k = 346, .dayOffset = 20, .rawCode = 8789, .plusCode = 2019},
        WorkedExample{.entry = {.month = 1, .day = 1, .year = 88, .hour = 12, .minutes = 30, .meridiem = 1, .channel = 21, .duration = 1},
                      .topValue = 99, .scrambledTop = 10, .digitCount = 2, .checkTerm = 18, .lowValue = 21, .k = 20, .dayOffset = 1, .rawCode = 10002, .plusCode = 18642},
        WorkedExample{.entry = {.month = 6, .day = 15, .year = 94, .hour = 8, .minutes = 0, .meridiem = 2, .channel = 7, .duration = 2},
                      .topValue = 10, .scrambledTop = 60, .digitCount = 2, .checkTerm = 12, .lowValue = 12, .k = 117, .dayOffset = 23, .rawCode = 60472, .plusCode = 17912},
        WorkedExample{.entry = {.month = 7, .day = 4, .year = 96, .hour = 9, .minutes = 30, .meridiem = 2, .channel = 7, .duration = 6},
                      .topValue = 186, .scrambledTop = 778, .digitCount = 3, .checkTerm = 28, .lowValue = 24, .k = 60, .dayOffset = 28, .rawCode = 778125, .plusCode = 946075},
        WorkedExample{.entry = {.month = 1, .day = 2, .year = 89, .hour = 5, .minutes = 30, .meridiem = 1, .channel = 25, .duration = 1},
                      .topValue = 100, .scrambledTop = 105, .digitCount = 3, .checkTerm = 4, .lowValue = 4, .k = 8, .dayOffset = 28, .rawCode = 105061, .plusCode = 692531},
        WorkedExample{.entry = {.month = 2, .day = 1, .year = 95, .hour = 4, .minutes = 0, .meridiem = 2, .channel = 2, .duration = 1},
                      .topValue = 0, .scrambledTop = 0, .digitCount = 0, .checkTerm = 0, .lowValue = 3, .k = 3, .dayOffset = 0, .rawCode = 1, .plusCode = 1},
        WorkedExample{.entry = {.month = 1, .day = 1, .year = 95, .hour = 4, .minutes = 0, .meridiem = 2, .channel = 4, .duration = 1},
                      .topValue = 0, .scrambledTop = 0, .digitCount = 0, .checkTerm = 0, .lowValue = 11, .k = 2, .dayOffset = 9, .rawCode = 10, .plusCode = 10},
        WorkedExample{.entry = {.month = 1, .day = 4, .year = 95, .hour = 4, .minutes = 0, .meridiem = 2, .channel = 4, .duration = 1},
                      .topValue = 0, .scrambledTop = 0, .digitCount = 0, .checkTerm = 0, .lowValue = 11, .k = 8, .dayOffset = 3, .rawCode = 100, .plusCode = 100}));
// clang-format on

TEST(CheckTerm, ShortcutGivesTheLiteralTerms) {
  // Compares the shortcut, which yields only a units digit, with a full unscrambling cut to its
  // units digit. It covers the 16 year keys and the values of one to three digits, leading zeros
  // included, and also day 0.
  for (std::int32_t day = 0; day <= 31; ++day)
    for (std::int32_t j = 0; j < 16; ++j)
      for (std::int32_t n = 1; n <= 3; ++n)
        for (std::int32_t w = 0; w < powerOfTen(n); ++w)
          ASSERT_EQ(checkTermUnitsDigit(day, j, w, n), unscrambleDigits(day, j, w, n) % 10)
              << day << ' ' << j << ' ' << w << ' ' << n;
}

TEST(DecimalDigitCount, CountsExactlyAtEveryPowerOfTen) {
  std::int32_t power = 1;
  // Checks both edges of each width, such as 100 and 999 for three digits. It stops at nine
  // because the next power * 10 would be 10 to the 10th, which overflows 32 bits; ten digits are
  // checked after the loop with the largest value.
  for (std::int32_t digits = 1; digits <= 9; ++digits, power *= 10) {
    EXPECT_EQ(decimalDigitCount(power), digits) << power;
    EXPECT_EQ(decimalDigitCount(power * 10 - 1), digits) << power * 10 - 1;
  }
  EXPECT_EQ(decimalDigitCount(std::numeric_limits<std::int32_t>::max()), 10);
  // Against the count by division, over every value that a code or a top value can be.
  for (std::int32_t value = 1; value < 1'000'000; ++value) {
    // The count starts at 1 for the last digit left, and each division adds one: 999, 99, 9 gives
    // 3.
    std::int32_t byDivision = 1;
    for (std::int32_t rest = value; rest >= 10; rest /= 10)
      ++byDivision;
    ASSERT_EQ(decimalDigitCount(value), byDivision) << value;
  }
}

// The time-index permutation transcribed a second time, as the rows of sixteen in which the
// decoders' documentation gives it, read at run time: a wrong entry in the table that the
// encoder reads (and its inverse with it) cannot hide behind a consistent round trip.
std::vector<std::int32_t> permutationAsDocumented() {
  const char *rows =
      ""
      "59, 28, 46, 40, 36, 31, 11, 14, 2, 8, 0, 6, 5, 12, 3, 1, "
      "4, 15, 7, 10, 33, 53, 32, 41, 26, 27, 47, 57, 34, 45, 43, 42, "
      "49, 52, 63, 65, 66, 87, 106, 116, 113, 107, 119, 114, 99, 111, 79, 67, "
      "96, 50, 122, 21, 154, 22, 180, 18, 172, 20, 139, 39, 133, 9, 126, 29, "
      "182, 24, 140, 56, 184, 35, 185, 37, 155, 55, 187, 51, 178, 71, 127, 84, "
      "161, 85, 157, 77, 158, 132, 167, 164, 176, 173, 179, 159, 170, 123, 121, 81, "
      "112, 125, 92, 69, 94, 30, 131, 75, 135, 104, 76, 64, 163, 82, 72, 73, "
      "88, 101, 74, 98, 151, 70, 152, 78, 141, 191, 144, 109, 136, 93, 91, 105, "
      "165, 110, 120, 162, 190, 188, 166, 181, 186, 149, 153, 175, 168, 146, 142, 128, "
      "68, 103, 115, 25, 86, 17, 148, 16, 129, 48, 156, 19, 137, 44, 95, 13, "
      "160, 102, 145, 23, 108, 60, 169, 61, 89, 90, 174, 38, 130, 62, 143, 58, "
      "147, 54, 138, 117, 189, 177, 183, 118, 100, 150, 171, 134, 80, 97, 124, 83, ";
  std::vector<std::int32_t> values;
  // A value is kept only if a comma follows it, so the last row needs its trailing comma too.
  // After that comma the next read meets the end of the text, fails, keeps nothing and ends the
  // loop.
  for (std::istringstream in(rows); in;) {
    std::int32_t value = 0;
    char comma = 0;
    if (in >> value >> comma)
      values.push_back(value);
  }
  return values;
}

TEST(Packing, PermutationMatchesItsDocumentedRows) {
  const std::vector<std::int32_t> documented = permutationAsDocumented();
  // An assertion, because a shorter list would make the lookups below run past its end.
  ASSERT_EQ(documented.size(), 192U);
  // Time indexes run from 1 to 480, which is 48 slots times 10 durations, while the list starts at
  // 0. Above 192 the index just drops by one, giving 192 to 479, which cannot collide with the
  // table's values of 0 to 191.
  for (std::int32_t timeIndex = 1; timeIndex <= 480; ++timeIndex)
    EXPECT_EQ(permuteTimeIndex(timeIndex),
              timeIndex > 192 ? timeIndex - 1 : documented[static_cast<std::size_t>(timeIndex - 1)])
        << timeIndex;
}

// Where each source bit lands, written as the layout tables read, highest bit first.
TEST(Packing, BitLayoutsAsDocumented) {
  // Nine bits p and six bits k fill the fifteen places, ten in the top value and five in the low
  // value. A lone p8 therefore makes the top value 512, and a lone k5 makes it 256.
  const std::array<std::string_view, 10> topLayout = {"p8", "k5", "p7", "k4", "p6",
                                                      "p5", "p4", "k3", "k2", "p3"};
  const std::array<std::string_view, 5> lowLayout = {"p2", "k1", "p1", "k0", "p0"};
  const std::vector<std::int32_t> documented = permutationAsDocumented();
  // Names the place of a single set bit. The layouts are written highest bit first, so bit 0 is
  // the last entry, hence 9 - bit and 4 - bit. If neither half is a lone power of two, the
  // returned text matches no expected place and the check fails.
  auto landing = [&](const PackedTimeChannel packed) {
    for (std::size_t bit = 0; bit < 10; ++bit)
      if (packed.topValue == 1 << bit)
        return std::string("top ") + std::string(topLayout[9 - bit]);
    for (std::size_t bit = 0; bit < 5; ++bit)
      if (packed.lowValue == 1 << bit)
        return std::string("low ") + std::string(lowLayout[4 - bit]);
    return std::string("nowhere alone");
  };
  for (std::int32_t b = 0; b < 9; ++b) {
    // The time index whose permuted value has bit b alone, and a slot and duration for it.
    const std::int32_t permuted = 1 << b;
    // The starting guess holds for permuted values from 192 up, where the index is one more than
    // the value: 256 comes from 257. For the smaller powers of two the search in the rows replaces
    // it.
    std::int32_t timeIndex = permuted + 1;
    for (std::size_t i = 0; i < documented.size(); ++i)
      if (documented[i] == permuted)
        timeIndex = static_cast<std::int32_t>(i) + 1;
    // Rounds up to the duration whose 48 indexes include this one, which keeps the slot between 0
    // and 47. Index 257 gives 304 / 48 = 6, and the slot is 288 - 257 = 31.
    const std::int32_t duration = (timeIndex + 47) / 48;
    const PackedTimeChannel packed =
        packSlotAndChannelIndex(48 * duration - timeIndex, duration, 0);
    const std::string bit = "p" + std::to_string(b);
    EXPECT_TRUE(landing(packed) == "top " + bit || landing(packed) == "low " + bit)
        << bit << " lands in " << landing(packed);
  }
  // Time index 11 (duration 1 at slot 37) is permuted to 0, so only the channel bits are set.
  ASSERT_EQ(documented[10], 0);
  // With the permuted index at 0, a lone channel bit is the only bit set in the pair, so the place
  // found must be that bit's own.
  for (std::int32_t b = 0; b < 6; ++b) {
    const PackedTimeChannel packed = packSlotAndChannelIndex(48 - 11, 1, 1 << b);
    const std::string bit = "k" + std::to_string(b);
    EXPECT_TRUE(landing(packed) == "top " + bit || landing(packed) == "low " + bit)
        << bit << " lands in " << landing(packed);
  }
}

// The packing's tables against the layout read bit by bit, for every input both ways.
TEST(Packing, TablesGiveTheLayout) {
  // Goes through 10 * 48 * 64 = 30,720 inputs. The reference permutes the index first and then
  // places the bits one by one.
  for (std::int32_t duration = 1; duration <= 10; ++duration)
    for (std::int32_t slot = 0; slot <= 47; ++slot)
      for (std::int32_t k = 0; k < 64; ++k) {
        const PackedTimeChannel packed = packSlotAndChannelIndex(slot, duration, k);
        const PackedTimeChannel placed = placeBits(permuteTimeIndex(48 * duration - slot), k);
        ASSERT_EQ(packed.topValue, placed.topValue) << slot << ' ' << duration << ' ' << k;
        ASSERT_EQ(packed.lowValue, placed.lowValue) << slot << ' ' << duration << ' ' << k;
      }
  // Takes the 32,768 pairs of a top and a low value, including the 2,048 that no recording packs
  // to, because a decoder can be handed any of them.
  for (std::int32_t top = 0; top < 1024; ++top)
    for (std::int32_t low = 0; low < 32; ++low) {
      const PackedSources unpacked = unpackTopAndLow(top, low);
      const PackedSources taken = takeBits(top, low);
      ASSERT_EQ(unpacked.permutedTimeIndex, taken.permutedTimeIndex) << top << ' ' << low;
      ASSERT_EQ(unpacked.channelIndex, taken.channelIndex) << top << ' ' << low;
    }
}

TEST(Packing, SlotsAndTimeIndexEdges) {
  // Slots count half hours from midnight, and the hour 12 counts as 0 in its half of the day:
  // 12:30 with meridiem 1 is slot 1, and with meridiem 2 it is 24 + 1 = 25.
  EXPECT_EQ(startSlot(12, 0, 1), 0);
  EXPECT_EQ(startSlot(12, 30, 1), 1);
  EXPECT_EQ(startSlot(1, 0, 1), 2);
  EXPECT_EQ(startSlot(12, 0, 2), 24);
  EXPECT_EQ(startSlot(12, 30, 2), 25);
  EXPECT_EQ(startSlot(11, 30, 2), 47);
  // Time index 192 goes through the table's last entry (83), 193 becomes 192.
  EXPECT_EQ(unpackTopAndLow(packSlotAndChannelIndex(0, 4, 0).topValue,
                            packSlotAndChannelIndex(0, 4, 0).lowValue)
                .permutedTimeIndex,
            83);
  // Slot 47 with duration 5 is 48 * 5 - 47 = 193, the first index beyond the table; slot 0 with
  // duration 4 is 192, the last one in it.
  const PackedTimeChannel after = packSlotAndChannelIndex(47, 5, 0);
  EXPECT_EQ(unpackTopAndLow(after.topValue, after.lowValue).permutedTimeIndex, 192);
}

TEST(Packing, OnlyChannelIndexMod64Counts) {
  struct Case {
    std::int32_t channel, sameAs;
  };
  // The bits are those of channel - 1 modulo 64, never negative: 100 gives 35, as 36 does, and 0
  // gives 63, as 64 does. The smallest integer is in the list because taking 1 from it directly
  // would overflow.
  for (const Case c : {Case{65, 1}, Case{100, 36}, Case{0, 64}, Case{-2, 62},
                       Case{std::numeric_limits<std::int32_t>::min(), 64}, Case{-2147483647, 1},
                       Case{2147483647, 63}}) {
    for (std::int32_t slot = 0; slot < 48; ++slot) {
      const PackedTimeChannel a = packSlotAndChannelIndex(slot, 3, channelIndexBits(c.channel));
      const PackedTimeChannel b = packSlotAndChannelIndex(slot, 3, channelIndexBits(c.sameAs));
      EXPECT_EQ(a.topValue, b.topValue) << c.channel;
      EXPECT_EQ(a.lowValue, b.lowValue) << c.channel;
    }
  }
}

TEST(Packing, TopValueDigitCountCensus) {
  std::array<int, 5> census{}; // index: digit count, 0 for a top value of 0
  for (std::int32_t slot = 0; slot < 48; ++slot)
    for (std::int32_t duration = 1; duration <= 10; ++duration)
      for (std::int32_t channelIndex = 0; channelIndex < 64; ++channelIndex) {
        const PackedTimeChannel packed = packSlotAndChannelIndex(slot, duration, channelIndex);
        const std::int32_t top = packed.topValue;
        // A top value of 0 is counted as having no digits, so decimalDigitCount is not asked about
        // it.
        ++census[static_cast<std::size_t>(top == 0 ? 0 : decimalDigitCount(top))];
        // Duration 10 in slots 0 to 15 gives permuted indexes 464 to 479, and channel indexes from
        // 48 have their two highest bits set. Only together do they fill the high places enough to
        // reach 1000, in 16 * 16 = 256 cases.
        const bool fourDigits = duration == 10 && slot <= 15 && channelIndex >= 48;
        EXPECT_EQ(top >= 1000, fourDigits) << slot << ' ' << duration << ' ' << channelIndex;
        const PackedSources sources = unpackTopAndLow(top, packed.lowValue);
        EXPECT_EQ(sources.channelIndex, channelIndex);
        // The top value takes p3 and up and k2 and up. It is 0 only if both sources fit in the
        // bits of the low value: 8 * 4 = 32 cases.
        EXPECT_EQ(top == 0, sources.permutedTimeIndex < 8 && channelIndex < 4);
      }
  // The counts add up to 30,720, so no input was missed or counted twice.
  EXPECT_EQ(census, (std::array<int, 5>{32, 288, 2880, 27264, 256}));
}

TEST(Scrambler, KeyDigitTable) {
  // The rows can be recomputed with the last digits of y + 1, (y + 1)(y + 2) / 2 and (y + 1)(y +
  // 2)(y + 3) / 6. For y = 5 these are 6, 21 and 56, which gives 6, 1, 6.
  const std::array<std::array<std::int32_t, 3>, 16> expected = {{{1, 1, 1},
                                                                 {2, 3, 4},
                                                                 {3, 6, 0},
                                                                 {4, 0, 0},
                                                                 {5, 5, 5},
                                                                 {6, 1, 6},
                                                                 {7, 8, 4},
                                                                 {8, 6, 0},
                                                                 {9, 5, 5},
                                                                 {0, 5, 0},
                                                                 {1, 6, 6},
                                                                 {2, 8, 4},
                                                                 {3, 1, 5},
                                                                 {4, 5, 0},
                                                                 {5, 0, 0},
                                                                 {6, 6, 6}}};
  for (std::int32_t y = 0; y < 16; ++y) {
    const YearKeyDigits c = yearKeyDigits(y);
    EXPECT_EQ((std::array<std::int32_t, 3>{c.c1, c.c2, c.c3}),
              expected[static_cast<std::size_t>(y)])
        << y;
  }
}

TEST(Scrambler, ModularDifference) {
  // The arguments are the number taken away, the modulus, and the number it is taken from. The
  // result stays between 0 and the modulus less one even if the plain difference is negative: 3 -
  // 4 becomes 31.
  EXPECT_EQ(modularDifference(346, 32, 14), 20);
  EXPECT_EQ(modularDifference(3, 32, 3), 0);
  EXPECT_EQ(modularDifference(32, 32, 31), 31);
  EXPECT_EQ(modularDifference(4, 32, 3), 31);
  EXPECT_EQ(modularDifference(0, 10, 9), 9);
}

TEST(Scrambler, TopValueExamples) {
  struct Case {
    std::int32_t topValue, day, year, value, digitCount;
  };
  for (const Case c : {Case{99, 1, 88, 10, 2}, Case{8, 25, 93, 8, 1}, Case{186, 4, 96, 778, 3},
                       Case{100, 2, 89, 105, 3}}) {
    const ScrambledTop s = scrambleTopValue(c.topValue, c.day, c.year);
    EXPECT_EQ(s.value, c.value) << c.topValue;
    EXPECT_EQ(s.digitCount, c.digitCount) << c.topValue;
  }
  // The two-call walk passes through 4, a leading zero for two digits.
  EXPECT_EQ(scrambleDigits(1, 88, 99, 2), 4);
  // The second call gives 10, which has two digits again, so the walk stops there. This is why 99
  // on day 1 of 88 scrambles to 10 in the table above.
  EXPECT_EQ(scrambleDigits(1, 88, 4, 2), 10);
}

TEST(Scrambler, UnscrambleInvertsScrambleForEveryDayKeyAndValue) {
  for (std::int32_t day = 1; day <= 31; ++day)
    for (std::int32_t year = 0; year < 100; ++year)
      for (std::int32_t n = 1; n <= 3; ++n) {
        // One flag for each possible result. If the values of a width all land inside the width
        // and no flag is met twice, the scramble is a permutation of them.
        std::vector<bool> hit(static_cast<std::size_t>(powerOfTen(n)));
        for (std::int32_t v = 0; v < powerOfTen(n); ++v) {
          const std::int32_t w = scrambleDigits(day, year, v, n);
          // Has to hold before the result is used as an index into the flags.
          ASSERT_TRUE(w >= 0 && w < powerOfTen(n));
          EXPECT_FALSE(hit[static_cast<std::size_t>(w)]) << day << ' ' << year << ' ' << v;
          hit[static_cast<std::size_t>(w)] = true;
          ASSERT_EQ(unscrambleDigits(day, year, w, n), v) << day << ' ' << year << ' ' << v;
          // The year and its key must act alike; 93, for example, has the key 13, as 93 = 5 * 16 +
          // 13.
          ASSERT_EQ(unscrambleDigits(day, yearKey(year), w, n), v);
        }
      }
}

TEST(CheckTerm, Examples) {
  EXPECT_EQ(computeCheckTerm(25, 93, 8, 1), 21);
  EXPECT_EQ(computeCheckTerm(1, 88, 10, 2), 18);
  EXPECT_EQ(computeCheckTerm(4, 96, 778, 3), 28);
  EXPECT_EQ(computeCheckTerm(2, 89, 105, 3), 4);
  // Only year mod 16 matters.
  EXPECT_EQ(computeCheckTerm(4, 0, 778, 3), computeCheckTerm(4, 96, 778, 3));
}

// The check term as the walk reads, each term unscrambled whole and summed key by key: every
// day, year key and scrambled value, so that a key wrongly kept or dropped by the masked sum
// shows.
TEST(CheckTerm, WalkGivesTheLiteralSum) {
  // Years 0 to 15 are enough, because the year counts only modulo 16.
  for (std::int32_t day = 1; day <= 31; ++day)
    for (std::int32_t year = 0; year < 16; ++year)
      for (std::int32_t scrambled = 1; scrambled < 1000; ++scrambled) {
        const std::int32_t n = decimalDigitCount(scrambled);
        // The sum starts with the digits of the scrambled value itself. The hundreds need no
        // remainder, since the value is below 1000.
        std::int32_t s = scrambled % 10 + scrambled / 10 % 10 + scrambled / 100;
        std::int32_t w = scrambled;
        // At least one round always runs, and more follow while the value has lost its leading
        // digit. A round adds one term for each key from 0 to the year's. For 10 on day 1 with key
        // 8 the walk goes to 4 and then to 99, which makes two rounds of nine terms.
        do {
          for (std::int32_t j = 0; j <= year; ++j)
            s += unscrambleDigits(day, j, w, n) % 10;
          w = unscrambleDigits(day, year, w, n);
        } while (w < powerOfTen(n - 1));
        ASSERT_EQ(computeCheckTerm(day, year, scrambled, n), s % 32)
            << day << ' ' << year << ' ' << scrambled;
        // The walk that sums the terms also ends on the top value, so the same loop checks both
        // results.
        ASSERT_EQ(walkToTopValue(day, year, scrambled, n).topValue, w);
      }
}

// The scramble's walk and the check term's walk back meet: for every day, year key and top
// value, the scrambled value keeps the top value's digit count, and the walk back from it
// ends on the top value.
TEST(CheckTerm, WalkBackEndsOnTheTopValue) {
  for (std::int32_t day = 1; day <= 31; ++day)
    for (std::int32_t year = 0; year < 16; ++year)
      for (std::int32_t top = 1; top < 1000; ++top) {
        // The scramble repeats until the result has its full number of digits. This must end: one
        // step is a permutation, so repeating it leads back in a circle to the top value, which
        // has that many digits itself.
        const ScrambledTop scrambled = scrambleTopValue(top, day, year);
        ASSERT_EQ(scrambled.digitCount, decimalDigitCount(top));
        ASSERT_EQ(decimalDigitCount(scrambled.value), scrambled.digitCount)
            << day << ' ' << year << ' ' << top;
        // The way back passes the same values in the opposite order and stops at the first with
        // enough digits. The way out stopped at its first such value too, so no other one lies
        // between the two ends.
        ASSERT_EQ(walkToTopValue(day, year, scrambled.value, scrambled.digitCount).topValue, top)
            << day << ' ' << year << ' ' << top;
      }
}

// The check term added up on the scramble's walk forward, against the walk back.
TEST(CheckTerm, ForwardWalkGivesTheWalkBack) {
  for (std::int32_t day = 1; day <= 31; ++day)
    for (std::int32_t year = 0; year < 16; ++year)
      for (std::int32_t top = 1; top < 1000; ++top) {
        const ScrambledTop scrambled = scrambleTopValue(top, day, year);
        // One call returns the scrambled value and the check term together. Both must equal what
        // the two separate calls give, or encoding and decoding would disagree on the day's part
        // of the code.
        const ScrambledWithCheckTerm forward = scrambleWithCheckTerm(top, day, year);
        ASSERT_EQ(forward.scrambled.value, scrambled.value) << day << ' ' << year << ' ' << top;
        ASSERT_EQ(forward.scrambled.digitCount, scrambled.digitCount);
        ASSERT_EQ(forward.checkTerm,
                  computeCheckTerm(day, year, scrambled.value, scrambled.digitCount))
            << day << ' ' << year << ' ' << top;
      }
}

TEST(Mixing, WeightsOfEachLowerDigit) {
  // A lone 1 in the units spreads by the weights 1, 7, 3, 9 to the digits above it.
  EXPECT_EQ(mixCodeDigits(1, 4), 9371);
  // A wider mixing adds nothing here, so a digit does not reach beyond the third place above its
  // own.
  EXPECT_EQ(mixCodeDigits(1, 6), 9371);
  EXPECT_EQ(mixCodeDigits(10, 6), 93710);
  EXPECT_EQ(mixCodeDigits(100, 6), 937100);
  // Nothing is carried from one place to the next: the 14 leaves a 4, and its 1 is dropped.
  EXPECT_EQ(mixCodeDigits(2, 3), 642) << "each product mod 10: 2, 14, 6";
}

// A mixed digit depends only on the digits at and below it: a mixing of n digits is the low n
// digits of the mixing of six, for every value of every width.
TEST(Mixing, NarrowerWidthsAreTheLowDigits) {
  // This property is what lets the mixing be undone from the units upwards, since a digit never
  // depends on one above it.
  for (std::int32_t n = 1; n <= 5; ++n)
    for (std::int32_t x = 0; x < powerOfTen(n); ++x)
      ASSERT_EQ(mixCodeDigits(x, n), mixCodeDigits(x, 6) % powerOfTen(n)) << x << " of " << n;
}

TEST(Mixing, PairsGiveTheSums) {
  // The mixing by pairs is held to the digit sums for each value of each width up to six, leading
  // zeros included.
  for (std::int32_t n = 1; n <= 6; ++n)
    for (std::int32_t x = 0; x < powerOfTen(n); ++x)
      ASSERT_EQ(mixCodeDigitsByPairs(x, n), mixCodeDigits(x, n)) << x << " of " << n;
}

TEST(Mixing, PairsUndoTheMixing) {
  // The same sweep for the way back, with the digit-by-digit undoing as the reference.
  for (std::int32_t n = 1; n <= 6; ++n)
    for (std::int32_t x = 0; x < powerOfTen(n); ++x)
      ASSERT_EQ(unmixCodeDigitsByPairs(x, n), unmixCodeDigits(x, n)) << x << " of " << n;
}

TEST(Mixing, SelfMixingValuesAndInverse) {
  EXPECT_EQ(mixCodeDigits(10, 2), 10);
  EXPECT_EQ(mixCodeDigits(100, 3), 100);
  // From the right: 9 stays; 8 + 7*9 = 71 leaves 1; 7 + 7*8 + 3*9 = 90 leaves 0; 8 + 7*7 + 3*8 +
  // 9*9 = 162 leaves 2. That reads 2019.
  EXPECT_EQ(mixCodeDigits(8789, 4), 2019);
  // An inverse that works on the whole million also shows that no two values mix to the same one.
  for (std::int32_t x = 0; x < 1'000'000; ++x)
    ASSERT_EQ(unmixCodeDigits(mixCodeDigits(x, 6), 6), x) << x;
}

TEST(Mixing, CensusOfMixingsNeededForSixDigits) {
  std::array<int, 7> census{};
  for (std::int32_t x = 100'000; x < 1'000'000; ++x) {
    int mixings = 0;
    std::int32_t v = x;
    // A result below 100,000 has lost its sixth digit and is mixed again as a value of six digits
    // with a leading zero.
    do {
      v = mixCodeDigits(v, 6);
      ++mixings;
    } while (v < 100'000 && mixings <= 6);
    ++census[static_cast<std::size_t>(mixings)];
  }
  // Nine in ten are done after the first mixing, and nine in ten of the rest after each further
  // one, until the last 9 finish at the sixth. The counts add up to the 900,000 values of six
  // digits.
  EXPECT_EQ(census, (std::array<int, 7>{0, 810'000, 81'000, 8'100, 810, 81, 9}));
}

TEST(Encoder, FourDigitTopValueHasNoCode) {
  // Duration 10 at 7:30 a.m. on channel 49: top value of four digits.
  const ProgramEntry entry{3, 10, 94, 7, 30, 1, 49, 10};
  // Slot 15 with duration 10 has time index 465, permuted to 464, and channel 49 has index 48.
  // Their bits make a top value of exactly 1000, the smallest with four digits. Half an hour later
  // the permuted index is 463 and the top value is 993.
  EXPECT_GE(packTimeAndChannel(7, 30, 1, 10, 49).topValue, 1000);
  EXPECT_EQ(encodePlusCode(entry), std::nullopt);
  // Without the fourth digit the same start encodes.
  EXPECT_NE(encodePlusCode({3, 10, 94, 8, 0, 1, 49, 10}), std::nullopt);
}

TEST(Encoder, MonthEntersOnlyThroughKModulo32) {
  // Day 16 makes the month's share 16 * (month + 1), which modulo 32 is 0 for odd months and 16
  // for even ones. January and February therefore stand for the other ten.
  ProgramEntry odd{1, 16, 93, 8, 0, 2, 4, 2};
  ProgramEntry even{2, 16, 93, 8, 0, 2, 4, 2};
  for (std::int32_t month = 1; month <= 12; ++month) {
    ProgramEntry e = month % 2 == 1 ? odd : even;
    // Taken before the month is replaced, so it is the code of January or February.
    const std::optional<std::int32_t> expected = encodePlusCode(e);
    e.month = month;
    EXPECT_EQ(encodePlusCode(e), expected) << month;
  }
}

// Every recording of every date: the digit-count rule holds, decoding gives the recording back,
// and no two recordings of one date share a code.
TEST(Encoder, EveryRecordingOfEveryDateHasItsOwnCode) {
  // One flag for each code of up to six digits. It is allocated once and cleared for each date,
  // because a code may well be used again on another date.
  std::vector<bool> used(1'000'000);
  for (std::int32_t day = 1; day <= 31; ++day)
    for (std::int32_t year = 0; year < 16; ++year) {
      // Varies the month with the date instead of adding a loop over twelve. Dates that no
      // calendar has come up as well, such as February 31st for day 31 and year 6; the encoder's
      // arithmetic gives codes for them too.
      const std::int32_t month = (day + year) % 12 + 1;
      std::fill(used.begin(), used.end(), false);
      for (std::int32_t slot = 0; slot < 48; ++slot)
        for (std::int32_t duration = 1; duration <= 10; ++duration)
          for (std::int32_t channelIndex = 0; channelIndex < 64; ++channelIndex) {
            // A slot is turned into minutes and then into the entry's twelve-hour form: slot 40 is
            // minute 1200, or 8:00 with meridiem 2.
            const TwelveHourTime start = twelveHourTime(30 * slot);
            const ProgramEntry entry{
                month,   day, year, start.hour, start.minutes, start.pm ? 2 : 1, channelIndex + 1,
                duration};
            const std::int32_t top = packSlotAndChannelIndex(slot, duration, channelIndex).topValue;
            const std::optional<std::int32_t> code = encodePlusCode(entry);
            // These 256 recordings of a date have no code, so there is nothing to mark or decode;
            // the other 30,464 go on.
            if (top >= 1000) {
              ASSERT_EQ(code, std::nullopt);
              continue;
            }
            ASSERT_TRUE(code.has_value());
            const std::int32_t digits = decimalDigitCount(*code);
            // With no top value in front, the raw code is at most 32 * 31 = 992 and keeps to three
            // digits. Otherwise three digits follow the scrambled top: 8 gives a code of four
            // digits, such as 2019.
            if (top == 0)
              ASSERT_LE(digits, 3) << *code;
            else
              ASSERT_EQ(digits, 3 + decimalDigitCount(scrambleTopValue(top, day, year).value))
                  << *code;
            ASSERT_FALSE(used[static_cast<std::size_t>(*code)]) << *code;
            used[static_cast<std::size_t>(*code)] = true;
            // Decoding needs the same date, as the code alone does not tell it. The channel comes
            // back as an index from 0 to 63, one less than the channel in the entry.
            const std::optional<DecodedEntry> back = decodePlusCode(*code, month, day, year);
            ASSERT_TRUE(back.has_value()) << *code;
            ASSERT_EQ(back->slot, slot) << *code;
            ASSERT_EQ(back->duration, duration) << *code;
            ASSERT_EQ(back->channelIndex, channelIndex) << *code;
          }
    }
}

TEST(Decoder, CodesOfNoRecording) {
  // Codes run from 1 to 999,999, so these are the nearest values outside on either side.
  EXPECT_EQ(decodePlusCode(0, 1, 1, 93), std::nullopt);
  EXPECT_EQ(decodePlusCode(1'000'000, 1, 1, 93), std::nullopt);
  // 993 to 999 and 0 as last three raw digits carry no day; and a day other than the date's.
  std::int32_t noDay = 0;
  for (std::int32_t code = 1; code < 1000; ++code)
    if (!decodePlusCode(code, 1, 1, 93))
      ++noDay;
  // Day 1 owns the raw codes 1 to 32, one for each offset. Mixing permutes the codes below 1000
  // among themselves, so 32 of the 999 decode and 967 do not.
  EXPECT_EQ(noDay, 1000 - 1 - 32) << "only 32 low codes belong to day 1";
}

} // namespace
} // namespace quorvex
