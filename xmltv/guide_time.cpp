// The times of an XMLTV guide: "YYYYMMDDhhmmss +HHMM", the seconds and the zone optional, the
// zone perhaps a name, read
// as the clock time written or converted to a time zone's local time.
#include "xmltv/guide_time.h"

#include "io/descriptor_io.h"
#include "io/numbers.h"
#include "io/text_fill.h"
#include "records/field_quoting.h"
#include "xmltv/guide_messages.h"
#include "xmltv/zone_file.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex {

namespace {

// Days from 1970-01-01 to the date (proleptic Gregorian), for any year of the calendar.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

} // namespace

namespace {

// The folder of the zone database: TZDIR, as the C library reads it, or the system's own.
std::string zoneDatabase() {
  const char *directory = std::getenv("TZDIR");
  return directory != nullptr && *directory != '\0' ? directory : "/usr/share/zoneinfo";
}

// What the file at path is: a whole zone file, one cut short or damaged, or no zone file (or
// no regular file) at all. It is read whole, up to a size that no zone file comes near.
ZoneFile zoneFileAt(const std::string &path) {
  constexpr std::size_t kLargest = std::size_t{1} << 20;
  const RegularFile file = openRegularFile(path.c_str());
  if (file.fd < 0)
    return ZoneFile::NotAZoneFile;
  std::string bytes(kLargest + 1, '\0');
  std::size_t size = 0;
  for (ReadOutcome got{}; size < bytes.size(); size += got.count) {
    got = readSome(file.fd, bytes.data() + size, bytes.size() - size);
    if (got.failed || got.count == 0)
      break;
  }
  ::close(file.fd);
  bytes.resize(size);
  if (size > kLargest)
    return bytes.starts_with("TZif") ? ZoneFile::Damaged : ZoneFile::NotAZoneFile;
  return checkZoneFile(bytes);
}

// The zone file of a zone's name within the database, or nothing for a name that leads out of
// it.
std::optional<std::string> zonePath(std::string_view zone) {
  if (zone.empty() || zone.front() == '/' || zone.find("..") != std::string_view::npos)
    return std::nullopt;
  return zoneDatabase() + "/" + std::string(zone);
}

// The offset from UTC of the zone in use at moment, if the C library knows it.
std::optional<long> offsetAt(std::time_t moment) {
  std::tm local{};
  if (::localtime_r(&moment, &local) == nullptr)
    return std::nullopt;
  return local.tm_gmtoff;
}

// Whether the clock, at offset from UTC at moment, shows the same time at another moment too.
// Such a moment has another offset, one in force within a few hours before or after a change:
// the clock time is moment + offset, and the other moment is that clock time less the other
// offset, if that offset is in force there.
bool clockRepeatsAt(std::time_t moment, long offset) {
  constexpr std::time_t kAround = std::time_t{4} * 3600;
  const std::array<std::time_t, 2> nearby = {moment - kAround, moment + kAround};
  return std::any_of(nearby.begin(), nearby.end(), [&](std::time_t near) {
    const std::optional<long> other = offsetAt(near);
    return other && *other != offset && offsetAt(moment + offset - *other) == other;
  });
}

} // namespace

bool isKnownTimeZone(std::string_view zone) {
  const std::optional<std::string> path = zonePath(zone);
  return path && zoneFileAt(*path) == ZoneFile::Whole;
}

std::string timeZoneProblem(const std::optional<std::string_view> &zone) {
  if (!zone || isKnownTimeZone(*zone))
    return {};
  if (const std::optional<std::string> path = zonePath(*zone);
      path && zoneFileAt(*path) == ZoneFile::Damaged)
    return fillText(guideMessageText(GuideMessage::DamagedZone),
                    {quoteField(*zone, zone->size()), quoteName(*path)});
  const std::string database = zoneDatabase();
  struct stat status {};
  if (::stat(database.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    return fillText(guideMessageText(GuideMessage::NoZoneDatabase), {quoteName(database)});
  return fillText(guideMessageText(GuideMessage::UnknownTimeZone),
                  {quoteField(*zone, zone->size())});
}

ZoneInUse::ZoneInUse(const std::optional<std::string_view> &zone) {
  if (!zone)
    return;
  if (const char *found = std::getenv("TZ"))
    earlier_ = found;
  ::setenv("TZ", std::string(*zone).c_str(), 1);
  ::tzset();
  converts_ = true;
}

ZoneInUse::~ZoneInUse() {
  if (!converts_)
    return;
  if (earlier_)
    ::setenv("TZ", earlier_->c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

namespace {

// Reads text into time, which is filled in its place: a time built apart and copied whole
// into the result stalls on the wide load that reads it back. False for no time.
bool readGuideTimeInto(std::string_view text, bool toZone, GuideTime &time) {
  // YYYYMMDD, then hhmm or hhmmss, then blanks and a zone: two numbers, whose decimal places
  // are the fields.
  const DigitRun dayRun = leadingDigits(text.substr(0, 8), 8);
  if (dayRun.count != 8)
    return false;
  const DigitRun clockRun = leadingDigits(text.substr(8), 6);
  if (clockRun.count != 4 && clockRun.count != 6)
    return false;
  const std::size_t digits = 8 + clockRun.count;
  const std::int32_t day = dayRun.value;
  const std::int32_t clock = clockRun.value;
  const Date date{day / 10000, day / 100 % 100, day % 100};
  const std::int32_t hourMinute = digits == 14 ? clock / 100 : clock;
  const std::int32_t hour = hourMinute / 100;
  const std::int32_t minute = hourMinute % 100;
  const std::int32_t second = digits == 14 ? clock % 100 : 0;
  if (!isValidDate(date) || hour > 23 || minute > 59 || second > 59)
    return false;
  std::int32_t offsetMinutes = 0;
  bool zoneUnknown = false;
  std::string_view zone = text.substr(digits);
  while (!zone.empty() && zone.front() == ' ')
    zone.remove_prefix(1);
  if (!zone.empty() && (zone[0] == '+' || zone[0] == '-')) {
    const std::optional<std::int32_t> hhmm = readDigits(zone.substr(1), 4, 4);
    if (!hhmm || *hhmm % 100 > 59)
      return false;
    offsetMinutes = (zone[0] == '-' ? -1 : 1) * (60 * (*hhmm / 100) + *hhmm % 100);
  } else if (!zone.empty()) {
    // A zone's name, of letters alone; its offset is known only for the names of UTC.
    if (zone.size() > 6 || !std::all_of(zone.begin(), zone.end(), [](char c) {
          return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        }))
      return false;
    zoneUnknown =
        std::find(kUtcZoneNames.begin(), kUtcZoneNames.end(), zone) == kUtcZoneNames.end();
  }
  time = {date, 3600 * hour + 60 * minute + second, 0};
  time.utcSeconds = 86400 * daysFromCivil(date.year, date.month, date.day) + time.secondsOfDay -
                    60 * std::int64_t{offsetMinutes};
  if (!toZone)
    return true;
  if (zoneUnknown) {
    time.zoneUnknown = true;
    return true;
  }
  const auto moment = static_cast<std::time_t>(time.utcSeconds);
  std::tm local{};
  if (::localtime_r(&moment, &local) == nullptr)
    return false;
  time.clockRepeats = clockRepeatsAt(moment, local.tm_gmtoff);
  time.date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  time.secondsOfDay = 3600 * local.tm_hour + 60 * local.tm_min + local.tm_sec;
  return isValidDate(time.date);
}

} // namespace

std::optional<GuideTime> readGuideTime(std::string_view text, bool toZone) {
  std::optional<GuideTime> time(std::in_place);
  if (!readGuideTimeInto(text, toZone, *time))
    time.reset();
  return time;
}

} // namespace quorvex
