// quorvex-verify: every recording of every day of the 100 two-digit years encoded, decoded
// back and checked for shared codes, and every code decoded on 400 days; with a summary.
#include "day_checks.h"
#include "records/date_field.h"
#include "records/field_quoting.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#include <getopt.h>
#include <unistd.h>

namespace quorvex::verify {

namespace {

constexpr std::size_t kFailuresShown = 10;

constexpr std::string_view kUsage = "Usage: quorvex-verify [--from DATE] [--to DATE]\n"
                                    "Try 'quorvex-verify --help'.\n";

constexpr std::string_view kHelp =
    "Usage: quorvex-verify [--from DATE] [--to DATE]\n"
    "Checks the PlusCode library over every recording of every day from DATE to DATE (the\n"
    "whole cycle of the 100 two-digit years without them): each recording has a code exactly\n"
    "when it should, no two recordings of a day share one, and each code decodes back to its\n"
    "recording. On 400 days spread over the cycle (every day of a range of at most 400 days)\n"
    "every code from 1 to 999,999 is decoded and encoded back.\n"
    "DATE is mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd (1969 to 2068).\n"
    "Exit status: 0 with no failure, 1 with any, 2 for a usage error.\n";

// Every day of the cycle of two-digit years in calendar order, from 01/01/1969 to
// 12/31/2068, the years that the two digits stand for.
std::vector<Date> daysOfTheCycle() {
  std::vector<Date> days;
  for (std::int32_t year = 1969; year <= 2068; ++year)
    for (std::int32_t month = 1; month <= 12; ++month)
      for (std::int32_t day = 1; day <= 31; ++day)
        if (const Date date{year, month, day}; isValidDate(date))
          days.push_back(date);
  return days;
}

// The place of date in the cycle's order.
std::optional<std::size_t> placeOf(const std::vector<Date> &days, const Date &date) {
  const auto by = [](const Date &a, const Date &b) {
    return std::tuple(a.year, a.month, a.day) < std::tuple(b.year, b.month, b.day);
  };
  const auto found = std::lower_bound(days.begin(), days.end(), date, by);
  if (found == days.end() || *found != date)
    return std::nullopt;
  return static_cast<std::size_t>(found - days.begin());
}

// A day of the cycle in one of the tools' date forms: mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd, from
// 1969 to 2068.
std::optional<Date> parseDate(std::string_view text) {
  const std::optional<Date> date = readListingDateForm(text);
  if (!date || date->year < 1969 || date->year > 2068 || !isValidDate(*date))
    return std::nullopt;
  return date;
}

// 400 days spread evenly over [first, last], every day when there are at most 400; with the
// whole cycle, these hold every year key, every month, February 29 and both ends.
std::vector<std::size_t> fullDecodeDays(const std::vector<Date> &days, std::size_t first,
                                        std::size_t last) {
  const std::size_t count = last - first + 1;
  std::vector<std::size_t> chosen;
  if (count <= 400) {
    for (std::size_t i = first; i <= last; ++i)
      chosen.push_back(i);
    return chosen;
  }
  for (std::size_t i = 0; i < 400; ++i)
    chosen.push_back(first + i * (count - 1) / 399);
  // The even spread may miss every leap day: then the sample nearest the first one in the
  // range moves to it.
  const auto isLeapDay = [&](std::size_t i) { return days[i].month == 2 && days[i].day == 29; };
  if (std::none_of(chosen.begin(), chosen.end(), isLeapDay))
    for (std::size_t i = first; i <= last; ++i)
      if (isLeapDay(i)) {
        *std::min_element(chosen.begin(), chosen.end(), [i](std::size_t a, std::size_t b) {
          return (a > i ? a - i : i - a) < (b > i ? b - i : i - b);
        }) = i;
        break;
      }
  return chosen;
}

// Whether the full decodes of the whole cycle hold every year key, every month, February 29
// and both ends of the cycle, as they must.
bool coversTheCycle(const std::vector<Date> &days, const std::vector<std::size_t> &chosen) {
  std::array<bool, 16> keys{};
  std::array<bool, 12> months{};
  bool leapDay = false;
  for (const std::size_t i : chosen) {
    keys[static_cast<std::size_t>(days[i].year % 100 % 16)] = true;
    months[static_cast<std::size_t>(days[i].month - 1)] = true;
    leapDay = leapDay || (days[i].month == 2 && days[i].day == 29);
  }
  const auto all = [](const auto &seen) {
    return std::all_of(seen.begin(), seen.end(), [](bool b) { return b; });
  };
  return all(keys) && all(months) && leapDay && chosen.front() == 0 &&
         chosen.back() + 1 == days.size();
}

struct Work {
  const std::vector<Date> &days;
  std::size_t first = 0, last = 0;
  std::vector<std::size_t> fullDays;
  std::atomic<std::size_t> nextTask{0};
  std::atomic<std::size_t> daysDone{0};
  std::atomic<std::size_t> fullDone{0};
  std::mutex mutex;
  std::vector<std::pair<std::size_t, Tally>> tallies; // by task, merged in order at the end
};

void takeTasks(Work &work) {
  CodeOwners owners;
  const std::size_t fullTasks = work.fullDays.size();
  const std::size_t tasks = fullTasks + (work.last - work.first + 1);
  std::vector<std::pair<std::size_t, Tally>> mine;
  for (std::size_t task; (task = work.nextTask.fetch_add(1)) < tasks;) {
    if (task < fullTasks) {
      mine.emplace_back(task, decodeEveryCode(work.days[work.fullDays[task]]));
      work.fullDone.fetch_add(1);
    } else {
      const std::size_t day = work.first + task - fullTasks;
      mine.emplace_back(task, checkDay(work.days[day], static_cast<std::uint32_t>(day), owners));
      work.daysDone.fetch_add(1);
    }
  }
  const std::lock_guard lock(work.mutex);
  for (auto &entry : mine)
    work.tallies.push_back(std::move(entry));
}

// Tasks: the full decodes first, as they are the longest, then each day. A thread that cannot
// have the memory of its work takes no more tasks; the others go on with them.
void runTasks(Work &work) noexcept {
  try {
    takeTasks(work);
  } catch (const std::bad_alloc &) {
    return;
  }
}

void showProgress(const Work &work, double seconds, std::size_t totalDays) {
  // A full decode takes about as long as 16 days of recordings.
  const double done = static_cast<double>(work.daysDone + 16 * work.fullDone);
  const double total = static_cast<double>(totalDays + 16 * work.fullDays.size());
  const double left = done > 0 ? seconds * (total - done) / done : 0;
  std::fprintf(stderr, "\r%zu of %zu days, %zu of %zu full decodes, %.0f days/s, %.0f s left   ",
               work.daysDone.load(), totalDays, work.fullDone.load(), work.fullDays.size(),
               seconds > 0 ? static_cast<double>(work.daysDone) / seconds : 0.0, left);
}

void printSummary(const std::vector<Date> &days, const Work &work, const Tally &tally,
                  double seconds, unsigned threads) {
  std::printf("days             %s to %s: %lld\n", formatDate(days[work.first]).c_str(),
              formatDate(days[work.last]).c_str(), static_cast<long long>(tally.days));
  std::printf("recordings       %lld\n", static_cast<long long>(tally.recordings));
  std::printf("  with a code    %lld\n", static_cast<long long>(tally.withCode));
  std::printf("  without one    %lld\n", static_cast<long long>(tally.withoutCode));
  std::printf("codes by digits");
  for (std::size_t n = 1; n <= 6; ++n)
    std::printf("  %zu: %lld", n, static_cast<long long>(tally.codesByDigits[n]));
  std::printf("\n");
  std::printf("every code       decoded on %lld %s: %lld codes, %lld of them decode\n",
              static_cast<long long>(tally.fullyDecodedDays),
              tally.fullyDecodedDays == 1 ? "day" : "days",
              static_cast<long long>(tally.codesTried), static_cast<long long>(tally.codesDecoded));
  std::printf("failures         %lld\n", static_cast<long long>(tally.failures));
  for (const std::string &failure : tally.firstFailures)
    std::printf("  %s\n", failure.c_str());
  std::printf("time             %.1f s on %u threads\n", seconds, threads);
}

int usageError(std::string_view message) {
  std::fprintf(stderr, "quorvex-verify: %.*s\n%.*s", static_cast<int>(message.size()),
               message.data(), static_cast<int>(kUsage.size()), kUsage.data());
  return 2;
}

int run(int argc, char **argv) {
  const std::vector<Date> days = daysOfTheCycle();
  std::size_t first = 0, last = days.size() - 1;
  static const option options[] = {{"from", required_argument, nullptr, 'f'},
                                   {"to", required_argument, nullptr, 't'},
                                   {"help", no_argument, nullptr, 'h'},
                                   {nullptr, 0, nullptr, 0}};
  opterr = 0; // each misuse is worded once, here
  for (int c; (c = getopt_long(argc, argv, ":", options, nullptr)) != -1;) {
    if (c == ':')
      return usageError("an option lacks its DATE");
    if (c == 'h') {
      std::fwrite(kHelp.data(), 1, kHelp.size(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (c != 'f' && c != 't') {
      // The option as given: a short one by its letter, a long one without its argument.
      const std::string given = optopt > 0 && optopt < 256
                                    ? std::string("-") + static_cast<char>(optopt)
                                    : std::string(argv[optind - 1])
                                          .substr(0, std::string_view(argv[optind - 1]).find('='));
      return usageError("unknown option " + quoteField(given, given.size()));
    }
    const std::optional<Date> date = parseDate(optarg);
    const std::optional<std::size_t> place = date ? placeOf(days, *date) : std::nullopt;
    if (!place)
      return usageError(
          "not a day of the cycle (mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd, 1969 to 2068)");
    (c == 'f' ? first : last) = *place;
  }
  if (optind < argc)
    return usageError("no operands are taken");
  if (first > last)
    return usageError("--from is after --to");

  Work work{days, first, last, fullDecodeDays(days, first, last), {}, {}, {}, {}, {}};
  if (first == 0 && last + 1 == days.size() && !coversTheCycle(days, work.fullDays)) {
    std::fprintf(stderr, "quorvex-verify: the full decodes miss part of the cycle\n");
    return 1;
  }
  const unsigned threads = std::max(1U, std::thread::hardware_concurrency());
  const auto started = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  // As many threads as can be had: where none can be started, this thread does the work.
  std::vector<std::thread> workers;
  try {
    for (unsigned i = 0; i < threads; ++i)
      workers.emplace_back(runTasks, std::ref(work));
  } catch (const std::system_error &) {
    if (workers.empty())
      runTasks(work);
  }
  const std::size_t totalDays = last - first + 1;
  if (::isatty(STDERR_FILENO) == 1) {
    while (work.daysDone + work.fullDone < totalDays + work.fullDays.size()) {
      showProgress(work, elapsed(), totalDays);
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    showProgress(work, elapsed(), totalDays);
    std::fprintf(stderr, "\n");
  }
  for (std::thread &worker : workers)
    worker.join();
  // Every task's tally is there, or a thread that ran out of memory lost some.
  if (work.tallies.size() < totalDays + work.fullDays.size()) {
    std::fprintf(stderr, "\nquorvex-verify: out of memory\n");
    return 1;
  }

  std::sort(work.tallies.begin(), work.tallies.end(),
            [](const auto &a, const auto &b) { return a.first < b.first; });
  Tally tally;
  for (const auto &[task, part] : work.tallies)
    addTally(tally, part, kFailuresShown);
  printSummary(days, work, tally, elapsed(), std::max(1U, static_cast<unsigned>(workers.size())));
  if (std::fflush(stdout) != 0)
    return 1;
  return tally.failures == 0 ? 0 : 1;
}

} // namespace

} // namespace quorvex::verify

int main(int argc, char **argv) {
  try {
    return quorvex::verify::run(argc, argv);
  } catch (const std::bad_alloc &) {
    std::fputs("quorvex-verify: out of memory\n", stderr);
    return 1;
  }
}
