// The native library's codes, for the tests and the benchmark of the WebAssembly module:
//   reference_codes YEAR-MM-DD...  one line "year month day start length channel result" for
//                                  every start, length and channel of the table below
//   reference_codes --time N       nanoseconds per encode over N rounds of every recording
//                                  of 12/25/1993
#include "quorvex/pluscode.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

using quorvex::EncodeError;

// Channels 1 to 64 give every channel index; these add those outside 1 to 100 and the limits.
constexpr std::array<std::int32_t, 7> kOtherChannels{0,
                                                     -1,
                                                     65,
                                                     100,
                                                     101,
                                                     std::numeric_limits<std::int32_t>::max(),
                                                     std::numeric_limits<std::int32_t>::min()};

std::string_view nameOf(EncodeError error) {
  switch (error) {
  case EncodeError::None:
    return "None";
  case EncodeError::InvalidDate:
    return "InvalidDate";
  case EncodeError::InvalidStart:
    return "InvalidStart";
  case EncodeError::InvalidLength:
    return "InvalidLength";
  case EncodeError::NoCode:
    return "NoCode";
  }
  return "?";
}

template <typename Visit> void forEachRecording(const quorvex::Date &date, Visit visit) {
  for (std::int32_t start = 0; start < 24 * 60; start += 30)
    for (std::int32_t length = 30; length <= 300; length += 30) {
      for (std::int32_t channel = 1; channel <= 64; ++channel)
        visit(quorvex::Recording{date, start, length, channel});
      for (const std::int32_t channel : kOtherChannels)
        visit(quorvex::Recording{date, start, length, channel});
    }
}

int printCodes(int count, char **dates) {
  for (int i = 0; i < count; ++i) {
    quorvex::Date date;
    if (std::sscanf(dates[i], "%d-%d-%d", &date.year, &date.month, &date.day) != 3) {
      std::fprintf(stderr, "reference_codes: not a date: %s\n", dates[i]);
      return 2;
    }
    forEachRecording(date, [](const quorvex::Recording &recording) {
      const quorvex::EncodeResult result = quorvex::encode(recording);
      std::printf("%d %d %d %d %d %d ", recording.date.year, recording.date.month,
                  recording.date.day, recording.start, recording.length, recording.channel);
      if (result.ok())
        std::printf("%d\n", result.code);
      else
        std::printf("%.*s\n", static_cast<int>(nameOf(result.error).size()),
                    nameOf(result.error).data());
    });
  }
  return 0;
}

int timeEncodes(int rounds) {
  std::int64_t encodes = 0;
  std::int64_t sum = 0; // kept, so that the encodes are not left out
  const auto begin = std::chrono::steady_clock::now();
  for (int round = 0; round < rounds; ++round)
    forEachRecording({1993, 12, 25}, [&](const quorvex::Recording &recording) {
      sum += quorvex::encode(recording).code;
      ++encodes;
    });
  const auto elapsed = std::chrono::steady_clock::now() - begin;
  const auto nanoseconds = std::chrono::duration<double, std::nano>(elapsed).count();
  std::printf("%.2f %lld\n", nanoseconds / static_cast<double>(encodes),
              static_cast<long long>(sum));
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--time")
    return timeEncodes(std::atoi(argv[2]));
  return printCodes(argc - 1, argv + 1);
}
