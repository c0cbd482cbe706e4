// The times of an XMLTV guide: "YYYYMMDDhhmmss +HHMM", the seconds and the zone optional, read
// as the clock time written or converted to a time zone's local time.
#pragma once

#include "quorvex/pluscode.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex {

// A moment of the guide: the clock time that the recorder shows, and the moment itself.
struct GuideTime {
  Date date;
  std::int32_t secondsOfDay = 0; // 0 to 86399
  std::int64_t utcSeconds = 0;   // seconds since 1970-01-01 00:00 UTC
  // Under a time zone in use, the time's own zone is a name whose offset is not known (BST):
  // the time cannot be converted, and date and secondsOfDay are the clock time written.
  bool zoneUnknown = false;
  // Under a time zone in use, the clock shows this time twice, as when it goes back an hour
  // in the autumn: another moment has the same date and secondsOfDay.
  bool clockRepeats = false;
};

// The zone names whose offset is fixed and not in doubt: each is UTC.
inline constexpr std::array<std::string_view, 4> kUtcZoneNames = {"UTC", "GMT", "UT", "Z"};

// Whether zone names a time zone of the system's zone database ("America/New_York"): a file
// of the database in its own form (TZif), whole, and not one of its folders or its tables.
bool isKnownTimeZone(std::string_view zone);

// The usage error of a --timezone option: "unknown time zone 'ZONE'", that its file is cut
// short or damaged, or that the zone database was not found; empty for a zone that the system
// knows, and for no option.
std::string timeZoneProblem(const std::optional<std::string_view> &zone);

// The time zone that readGuideTime converts to, for as long as this object lives: it sets TZ
// to zone, and puts back the TZ that it found when it goes. None sets nothing.
class ZoneInUse {
public:
  explicit ZoneInUse(const std::optional<std::string_view> &zone);
  ~ZoneInUse();
  ZoneInUse(const ZoneInUse &) = delete;
  ZoneInUse &operator=(const ZoneInUse &) = delete;
  // Whether guide times are converted: a zone was given.
  bool converts() const { return converts_; }

private:
  bool converts_ = false;
  std::optional<std::string> earlier_;
};

// The moment of an XMLTV time attribute: "YYYYMMDDhhmm", seconds if any, then blanks and a
// zone if any: +HHMM, -HHMM, or a name of letters, as the XMLTV DTD allows ("BST"). Without
// toZone, its clock time is the one written, whatever the zone; with it (under a ZoneInUse that
// converts), the
// moment's local time there, daylight saving included, unless the zone is a name that is not
// among kUtcZoneNames. Nothing for a text of another form or a date or time that does not
// exist.
std::optional<GuideTime> readGuideTime(std::string_view text, bool toZone);

} // namespace quorvex
