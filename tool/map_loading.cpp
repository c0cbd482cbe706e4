// The channel map of a Unix tool: CHANNEL.MAP of the current directory, another file, or none.
#include "tool/map_loading.h"

#include "io/descriptor_io.h"
#include "io/numbers.h"
#include "records/field_quoting.h"
#include "tool/messages.h"
#include "tool/tool_output.h"

#include <cstring>
#include <string>

#include <unistd.h>

namespace quorvex {

namespace {

// What a message says of an error of the map file, by the number quorvex reports it with.
std::string_view describeMapError(InputError error) {
  switch (error) {
  case InputError::NumberOutOfRange:
    return messageText(Message::NumberOutOfRange);
  case InputError::BaseOutOfRange:
    return messageText(Message::BaseOutOfRange);
  case InputError::TextNotNumber:
    return messageText(Message::TextNotNumber);
  case InputError::RepeatCountTooSmall:
    return messageText(Message::RepeatCountTooSmall);
  case InputError::SecondRepeatMark:
    return messageText(Message::SecondRepeatMark);
  case InputError::DeviceFailed:
    return messageText(Message::ReadError);
  default:
    return messageText(Message::MalformedNumber);
  }
}

} // namespace

std::optional<ChannelMap> loadChosenMap(std::string_view program, MapChoice choice,
                                        std::string_view path, std::span<char> buffer) {
  if (choice == MapChoice::None)
    return identityChannelMap();
  const std::string file(choice == MapChoice::File ? path : "CHANNEL.MAP");
  const ChannelMapReading reading = readChannelMapFile(file.c_str(), buffer);
  std::string problem;
  if (reading.missing && choice == MapChoice::File)
    problem = messageText(Message::NoSuchFile);
  else if (reading.error == InputError::OpenRefused)
    problem = reading.openProblem;
  else if (reading.error == InputError::DeviceFailed && reading.readError != 0)
    problem =
        std::string(messageText(Message::ReadError)) + ": " + std::strerror(reading.readError);
  else if (reading.error && reading.errorLine > 0)
    problem = std::string(messageText(Message::Line)) + integerText(reading.errorLine) + ": " +
              std::string(describeMapError(*reading.error));
  else if (reading.error)
    problem = describeMapError(*reading.error);
  if (problem.empty())
    return reading.map;
  writeAll(STDERR_FILENO, messageLine(program, {quoteName(file), ": ", problem}));
  return std::nullopt;
}

} // namespace quorvex
