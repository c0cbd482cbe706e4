// A file of the zone database in its own form (TZif, RFC 8536), checked whole.
#include "xmltv/zone_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>

namespace quorvex {

namespace {

constexpr std::size_t kHeaderSize = 44;

// The counts of a header, in their order: UT/local indicators, standard/wall indicators,
// leap-second records, transition times, local time types and time zone designation bytes.
struct ZoneCounts {
  std::uint64_t isUt = 0, isStd = 0, leap = 0, time = 0, type = 0, chars = 0;
};

std::uint64_t bigEndian32(std::string_view bytes) {
  const std::string_view four = bytes.substr(0, 4);
  return std::accumulate(
      four.begin(), four.end(), std::uint64_t{0},
      [](std::uint64_t value, char c) { return value << 8 | static_cast<unsigned char>(c); });
}

// The counts of the header at the head of bytes, or nothing for one that is no header.
std::optional<ZoneCounts> headerAt(std::string_view bytes) {
  if (bytes.size() < kHeaderSize || !bytes.starts_with("TZif"))
    return std::nullopt;
  const auto count = [&](std::size_t i) { return bigEndian32(bytes.substr(20 + 4 * i)); };
  return ZoneCounts{count(0), count(1), count(2), count(3), count(4), count(5)};
}

// The size of the data block after a header, with times of timeSize bytes; nothing for counts
// that no zone file has.
std::optional<std::uint64_t> dataSize(const ZoneCounts &c, std::uint64_t timeSize) {
  if (c.type == 0 || c.chars == 0 || (c.isUt != 0 && c.isUt != c.type) ||
      (c.isStd != 0 && c.isStd != c.type))
    return std::nullopt;
  return c.time * timeSize + c.time + c.type * 6 + c.chars + c.leap * (timeSize + 4) + c.isStd +
         c.isUt;
}

} // namespace

ZoneFile checkZoneFile(std::string_view bytes) {
  const std::optional<ZoneCounts> first = headerAt(bytes);
  if (!bytes.starts_with("TZif"))
    return ZoneFile::NotAZoneFile;
  if (!first)
    return ZoneFile::Damaged;
  const std::optional<std::uint64_t> firstData = dataSize(*first, 4);
  if (!firstData || *firstData > bytes.size() - kHeaderSize)
    return ZoneFile::Damaged;
  std::string_view rest = bytes.substr(kHeaderSize + *firstData);
  if (bytes[4] == '\0')
    return rest.empty() ? ZoneFile::Whole : ZoneFile::Damaged;
  // Version 2 and later: a second header, 64-bit data, and a footer of a TZ string between
  // line feeds.
  const std::optional<ZoneCounts> second = headerAt(rest);
  if (!second)
    return ZoneFile::Damaged;
  const std::optional<std::uint64_t> secondData = dataSize(*second, 8);
  if (!secondData || *secondData > rest.size() - kHeaderSize)
    return ZoneFile::Damaged;
  const std::string_view footer = rest.substr(kHeaderSize + *secondData);
  if (footer.size() < 2 || footer.front() != '\n' || footer.back() != '\n' ||
      footer.substr(1).find('\n') != footer.size() - 2)
    return ZoneFile::Damaged;
  return ZoneFile::Whole;
}

} // namespace quorvex
