// The checks of one day of the calendar: every recording encoded and decoded back, and every
// code from 1 to 999,999 decoded.
#include "day_checks.h"

#include "io/numbers.h"

#include <cstdio>

namespace quorvex::verify {

namespace {

// The failures of one day written out; more than this are only counted.
constexpr std::size_t kFailuresWrittenPerDay = 5;

// "12/25/93 8:00 p.m. 60 min channel index 3"
std::string describe(const Date &date, std::int32_t start, std::int32_t length,
                     std::int32_t index) {
  const TwelveHourTime time = twelveHourTime(start);
  // Holds the longest text these formats can give, so a wrongly decoded recording with huge
  // numbers is still written out whole.
  char text[96];
  std::snprintf(text, sizeof text, "%s %d:%02d %s %d min channel index %d",
                formatDate(date).c_str(), time.hour, time.minutes, time.pm ? "p.m." : "a.m.",
                length, index);
  return text;
}

// Each call counts, but only the first five texts of a tally are kept, so failures can exceed the
// size of firstFailures and is the number to judge by.
void fail(Tally &tally, std::string what) {
  ++tally.failures;
  if (tally.firstFailures.size() < kFailuresWrittenPerDay)
    tally.firstFailures.push_back(std::move(what));
}

// For 1 to 999,999 this gives 1 to 6, which stays inside the seven entries of codesByDigits; entry
// 0 stays unused.
std::int32_t digitCount(std::int32_t code) {
  std::int32_t count = 1;
  for (std::int32_t rest = code; rest >= 10; rest /= 10)
    ++count;
  return count;
}

// The recordings of a day numbered 0 to kRecordingsPerDay - 1.
struct RecordingNumber {
  std::int32_t start, length, index;
};
RecordingNumber recordingOfNumber(std::int32_t number) {
  // The index runs fastest, then the length, then the start, so each number gives a different
  // recording. Number 5,000 is start 7 * 30 = 210 (3:30 a.m.), length 8 * 30 + 30 = 270 and index
  // 8.
  return {number / 640 * 30, number / 64 % 10 * 30 + 30, number % 64};
}

// The recordings that have no code: 300 minutes, a start before 8:00 a.m. and a channel index
// of 48 to 63, all three together.
bool shouldHaveNoCode(std::int32_t start, std::int32_t length, std::int32_t index) {
  // Sixteen starts and sixteen indices meet this, so 256 of the 30,720 recordings of a day.
  return length == 300 && start < 8 * 60 && index >= 48;
}

} // namespace

// The counts are summed in full, while keep bounds the texts of the merged tally as a whole.
// Earlier merges fill that room first, so the order of the calls decides which texts remain.
void addTally(Tally &tally, const Tally &other, std::size_t keep) {
  tally.days += other.days;
  tally.recordings += other.recordings;
  tally.withCode += other.withCode;
  tally.withoutCode += other.withoutCode;
  for (std::size_t n = 0; n < tally.codesByDigits.size(); ++n)
    tally.codesByDigits[n] += other.codesByDigits[n];
  tally.fullyDecodedDays += other.fullyDecodedDays;
  tally.codesTried += other.codesTried;
  tally.codesDecoded += other.codesDecoded;
  tally.failures += other.failures;
  for (const std::string &failure : other.firstFailures)
    if (tally.firstFailures.size() < keep)
      tally.firstFailures.push_back(failure);
}

std::string formatDate(const Date &date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month % 100, date.day % 100,
                date.year % 100);
  return text;
}

// Calls that share owners need different day numbers, or the entries of one day would pass for
// those of another.
Tally checkDay(const Date &date, std::uint32_t dayNumber, CodeOwners &owners) {
  Tally tally;
  tally.days = 1;
  // An owner entry is the day's mark and the recording's number + 1; a mark of an earlier day
  // is no owner today.
  const std::uint32_t mark = (dayNumber + 1) << 15;
  for (std::int32_t number = 0; number < kRecordingsPerDay; ++number) {
    const auto [start, length, index] = recordingOfNumber(number);
    ++tally.recordings;
    // encode takes a channel number, counted from 1, while decode gives back an index from 0.
    const EncodeResult encoded = encode({date, start, length, index + 1});
    const bool noCodeExpected = shouldHaveNoCode(start, length, index);
    if (!encoded.ok()) {
      ++tally.withoutCode;
      // A refusal passes only when it is NoCode and the recording is one of those without a code;
      // any other error fails even there.
      if (encoded.error != EncodeError::NoCode || !noCodeExpected)
        fail(tally, describe(date, start, length, index) + ": refused (" +
                        std::string(errorText(encoded.error)) + ")");
      continue;
    }
    ++tally.withCode;
    const std::int32_t code = encoded.code;
    if (noCodeExpected)
      fail(tally, describe(date, start, length, index) + ": code " + integerText(code) +
                      ", but it should have none");
    // This must come before the code is used as an index: 1,000,000 would already lie past the end
    // of owner.
    if (code < 1 || code > 999'999) {
      fail(tally, describe(date, start, length, index) + ": code " + integerText(code) +
                      " has more than 6 digits");
      continue;
    }
    ++tally.codesByDigits[static_cast<std::size_t>(digitCount(code))];

    std::uint32_t &owner = owners.owner[static_cast<std::size_t>(code)];
    // The low 15 bits hold number + 1, at most 30,720, and the bits above them the day. On day 0
    // the mark is 32,768, so recording 5 is stored as 32,774; an entry still 0 matches no day.
    if ((owner & ~0x7fffU) == mark) {
      const auto other = recordingOfNumber(static_cast<std::int32_t>(owner & 0x7fffU) - 1);
      fail(tally, describe(date, start, length, index) + ": code " + integerText(code) +
                      " also given to " + describe(date, other.start, other.length, other.index));
    }
    // The latest recording takes the entry over, so a third one sharing the code is reported
    // against the second.
    owner = mark | static_cast<std::uint32_t>(number + 1);

    const DecodeResult decoded = decode(code, date);
    if (!decoded.ok())
      fail(tally, describe(date, start, length, index) + ": code " + integerText(code) +
                      " does not decode (" + std::string(errorText(decoded.error)) + ")");
    else if (decoded.recording != DecodedRecording{start, length, index})
      fail(tally, describe(date, start, length, index) + ": code " + integerText(code) +
                      " decodes to " +
                      describe(date, decoded.recording.start, decoded.recording.length,
                               decoded.recording.channelIndex));
  }
  return tally;
}

Tally decodeEveryCode(const Date &date) {
  Tally tally;
  tally.fullyDecodedDays = 1;
  for (std::int32_t code = 1; code <= 999'999; ++code) {
    ++tally.codesTried;
    const DecodeResult decoded = decode(code, date);
    if (!decoded.ok()) {
      // NoRecording is an ordinary answer here, since far fewer recordings than codes exist.
      if (decoded.error != DecodeError::NoRecording)
        fail(tally, formatDate(date) + " code " + integerText(code) + ": refused (" +
                        std::string(errorText(decoded.error)) + ")");
      continue;
    }
    ++tally.codesDecoded;
    const DecodedRecording &r = decoded.recording;
    const EncodeResult back = encode({date, r.start, r.length, r.channelIndex + 1});
    if (!back.ok() || back.code != code)
      fail(tally, formatDate(date) + " code " + integerText(code) + " decodes to " +
                      describe(date, r.start, r.length, r.channelIndex) + ", which encodes to " +
                      (back.ok() ? integerText(back.code)
                                 : "no code (" + std::string(errorText(back.error)) + ")"));
  }
  // Encoding back cannot reveal a code that wrongly decodes to nothing; comparing the totals does,
  // with 30,720 - 256 = 30,464 expected.
  std::int64_t recordingsWithCode = 0;
  for (std::int32_t number = 0; number < kRecordingsPerDay; ++number) {
    const auto [start, length, index] = recordingOfNumber(number);
    recordingsWithCode += shouldHaveNoCode(start, length, index) ? 0 : 1;
  }
  if (tally.codesDecoded != recordingsWithCode)
    fail(tally, formatDate(date) + ": " + integerText(tally.codesDecoded) + " codes decode, but " +
                    integerText(recordingsWithCode) + " recordings have a code");
  return tally;
}

} // namespace quorvex::verify
