// Encoder speed over the whole domain, in nanoseconds per encoding, and its heap use.
#include "quorvex/pluscode.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long> heapAllocations{0};
} // namespace

void *operator new(std::size_t size) {
  heapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void *p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
// Replacing both halves of the allocator is allowed; g++ cannot see that they match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

using quorvex::Recording;

// Every start, length and channel index on one date.
std::vector<Recording> recordingsOfOneDate() {
  std::vector<Recording> recordings;
  for (std::int32_t start = 0; start < 24 * 60; start += 30)
    for (std::int32_t length = 30; length <= 300; length += 30)
      for (std::int32_t channel = 1; channel <= 64; ++channel)
        recordings.push_back({{2000, 1, 1}, start, length, channel});
  return recordings;
}

// One iteration encodes every recording of one date; the dates rotate through every day and
// year key.
void encodeWholeDomain(benchmark::State &state) {
  std::vector<Recording> entries = recordingsOfOneDate();
  std::int32_t date = 0;
  long allocationsDuringEncoding = 0;
  std::chrono::duration<double, std::nano> encodingTime{0};
  for (auto _ : state) {
    const std::int32_t day = date % 31 + 1;
    const std::int32_t year = 2000 + date / 31 % 16;
    const std::int32_t month = date % 12 + 1;
    ++date;
    const long before = heapAllocations.load(std::memory_order_relaxed);
    const auto start = std::chrono::steady_clock::now();
    std::int32_t sum = 0;
    for (Recording &entry : entries) {
      entry.date = {year, month, day};
      sum += quorvex::encode(entry).code;
    }
    encodingTime += std::chrono::steady_clock::now() - start;
    allocationsDuringEncoding += heapAllocations.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(sum);
  }
  const double encodings =
      static_cast<double>(state.iterations()) * static_cast<double>(entries.size());
  state.SetItemsProcessed(static_cast<std::int64_t>(encodings));
  // Plain numbers: a rate counter would be shown in its own units ("47.3s" for 47.3 ns).
  state.counters["ns_per_encoding"] = encodingTime.count() / encodings;
  state.counters["heap_allocations"] = static_cast<double>(allocationsDuringEncoding);
}
BENCHMARK(encodeWholeDomain)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
