// What every fuzz target checks besides the sanitizers: a run that ends through the process
// end leaves exactly one well-formed report, and a normal end leaves none.
#pragma once

#include "console/fatal_error.h"
#include "console/output.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace quorvex::fuzzing {

// Thrown by the fuzz targets' exitProcess: the end of one run of the program.
struct ProcessEnd {
  int status;
};

// Sends the standard output to /dev/null: the output of a tool's runs goes nowhere.
inline void discardStandardOutput() {
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDOUT_FILENO);
  ::close(null);
}

inline bool startsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

// "\r\nrun-time error F<4 digits>: <READ|OPEN|WRITE>(<CON|CHANNEL.MAP>)\r\n\r\n"
inline bool isOneReport(std::string_view text) {
  constexpr std::string_view head = "\r\nrun-time error F";
  if (!startsWith(text, head))
    return false;
  text.remove_prefix(head.size());
  if (text.size() < 6)
    return false;
  for (int i = 0; i < 4; ++i)
    if (text[static_cast<std::size_t>(i)] < '0' || text[static_cast<std::size_t>(i)] > '9')
      return false;
  text.remove_prefix(4);
  if (!startsWith(text, ": "))
    return false;
  text.remove_prefix(2);
  bool statement = false;
  for (std::string_view name : {"READ", "OPEN", "WRITE"})
    if (startsWith(text, name)) {
      text.remove_prefix(name.size());
      statement = true;
      break;
    }
  return statement && (text == "(CON)\r\n\r\n" || text == "(CHANNEL.MAP)\r\n\r\n");
}

inline void checkEnding(int status, const std::string &errors) {
  const bool sound = status == 0 ? errors.empty() : status == 1 && isOneReport(errors);
  if (!sound)
    std::abort();
}

inline std::string_view bytesOf(const std::uint8_t *data, std::size_t size) {
  return {reinterpret_cast<const char *>(data), size};
}

} // namespace quorvex::fuzzing
