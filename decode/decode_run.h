// quorvex-decode: its options, and the decoding of operands or of listing lines.
#pragma once

#include "listing/map_loading.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

struct DecodeOptions {
  bool tsv = false;
  bool xmltv = false;            // check the videoplus codes of a guide
  bool round = false;            // --xmltv: the programmes' times rounded, as encoded
  std::string_view timezone;     // --xmltv: the zone whose local times the codes are for
  std::string_view channelsPath; // --xmltv: channel numbers by id, instead of display names
  bool help = false;
  bool version = false;
  MapChoice map = MapChoice::CurrentDirectory;
  std::string_view mapPath;
  std::vector<std::string_view> operands; // DATE CODE..., or none for standard input
  std::string usageError;                 // empty when the arguments are sound
};

// The options and operands of the arguments after the program's name.
DecodeOptions parseDecodeOptions(std::span<const char *const> arguments);

// Runs the program on its arguments (without the program's name) and the standard streams;
// gives back the exit status: 0 when every code was decoded, 1 when any failed, 2 for a usage
// error.
int runDecode(std::span<const char *const> arguments) noexcept;

} // namespace quorvex
