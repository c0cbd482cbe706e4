// A file of the zone database in its own form (TZif, RFC 8536), checked whole: a file cut short
// or damaged would let the C library fall back to UTC without a word.
#pragma once

#include <string_view>

namespace quorvex {

enum class ZoneFile { Whole, NotAZoneFile, Damaged };

// Whether bytes are a zone file whose every block is there, as its headers count them: the
// first, the 64-bit one of version 2 and later, and its footer.
ZoneFile checkZoneFile(std::string_view bytes);

} // namespace quorvex
