// The channel map of a Unix tool: CHANNEL.MAP of the current directory, another file, or none.
#include "tool/map_loading.h"

#include "io/descriptor_io.h"
#include "io/numbers.h"
#include "records/field_quoting.h"
#include "tool/messages.h"
#include "tool/tool_output.h"
#include "tool/tool_run.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string>

#include <unistd.h>

namespace quorvex {

namespace {

// What is wrong with a map that was read, or nothing.
std::optional<std::string> mapProblem(const ChannelMapReading &reading, MapChoice choice) {
  // A missing CHANNEL.MAP passes this test; with no error set it is no problem, and loadChosenMap
  // returns reading.map.
  if (reading.missing && choice == MapChoice::File)
    return std::string(messageText(Message::NoSuchFile));
  if (!reading.error)
    return std::nullopt;
  if (reading.error == InputError::OpenRefused)
    return describeOpening(reading.opening);
  // Without an error number there is no reason to quote, so the failure falls through to the plain
  // "read error" of mapErrorMessage.
  if (reading.error == InputError::DeviceFailed && reading.readError != 0)
    return messageWith(Message::ReadErrorBecause, {std::strerror(reading.readError)});
  const std::string_view what = messageText(mapErrorMessage(*reading.error));
  if (reading.errorLine > 0)
    return messageWith(Message::OnLine, {integerText(reading.errorLine), what});
  return std::string(what);
}

} // namespace

std::optional<ChannelMap> loadChosenMap(std::string_view program, MapChoice choice,
                                        std::string_view path, std::span<char> buffer) {
  // Returns before any file is opened, so path and buffer go unused here.
  if (choice == MapChoice::None)
    return identityChannelMap();
  // The copy supplies the terminating null that c_str() needs and a string_view does not promise.
  const std::string file(choice == MapChoice::File ? path : "CHANNEL.MAP");
  const ChannelMapReading reading = readChannelMapFile(file.c_str(), buffer);
  const std::optional<std::string> problem = mapProblem(reading, choice);
  if (!problem)
    return reading.map;
  writeAll(STDERR_FILENO,
           messageLine(program, messageWith(Message::FileProblem, {quoteName(file), *problem})));
  return std::nullopt;
}

} // namespace quorvex
