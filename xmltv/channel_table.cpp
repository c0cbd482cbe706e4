// The channel numbers of a guide's channel ids: from a --channels file, or from the channel
// elements' display names.
#include "xmltv/channel_table.h"

#include "io/numbers.h"
#include "xmltv/guide_reader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace quorvex {

std::optional<std::int32_t> displayNameNumber(std::string_view text) {
  const std::size_t end = text.find_first_not_of("0123456789");
  if (end != std::string_view::npos && text[end] != ' ' && text[end] != '\t')
    return std::nullopt;
  const std::optional<std::int32_t> number = readDigits(text.substr(0, end), 1, 3);
  if (!number || *number < 1 || *number > 100)
    return std::nullopt;
  return number;
}

void startChannelElement(ChannelCapture &capture, std::string_view element, std::string_view id) {
  if (element == "channel") {
    capture.id = id;
  } else if (element == "display-name" && !capture.id.empty()) {
    capture.inDisplayName = true;
    capture.displayName.clear();
  }
}

bool isChannelElement(const char *name) {
  return isNamed(name, "channel") || isNamed(name, "display-name");
}

void endChannelElement(ChannelCapture &capture, std::string_view element, ChannelTable &table,
                       bool fromFile) {
  if (element == "display-name" && capture.inDisplayName) {
    capture.inDisplayName = false;
    if (!fromFile && !table.contains(capture.id))
      if (const std::optional<std::int32_t> number = displayNameNumber(capture.displayName))
        table[capture.id] = *number;
  } else if (element == "channel") {
    capture.id.clear();
  }
}

void addChannelText(ChannelCapture &capture, std::string_view text) {
  if (capture.inDisplayName && capture.displayName.size() < 64)
    capture.displayName.append(text.substr(0, 64));
}

namespace {

// The next line of in into line: a line feed, a CR LF or a lone carriage return ends it, as in
// the listings; false at the end of the input.
bool readLine(std::istream &in, std::string &line) {
  line.clear();
  int c = in.get();
  if (c == std::char_traits<char>::eof())
    return false;
  for (; c != std::char_traits<char>::eof() && c != '\n'; c = in.get()) {
    if (c == '\r') {
      if (in.peek() == '\n')
        in.get();
      break;
    }
    line += static_cast<char>(c);
  }
  return true;
}

} // namespace

ChannelsFile readChannelsFile(const char *path) {
  ChannelsFile file;
  std::ifstream in(path);
  if (!in) {
    file.problem = std::strerror(errno);
    return file;
  }
  std::string line;
  for (std::size_t number = 1; readLine(in, line); ++number) {
    if (const std::size_t comment = line.find('#'); comment != std::string::npos)
      line.resize(comment);
    std::istringstream fields(line);
    std::string id;
    std::string channel;
    std::string extra;
    if (!(fields >> id))
      continue;
    const std::optional<std::int32_t> value =
        (fields >> channel) ? readDigits(channel, 1, 3) : std::nullopt;
    if (!value || *value < 1 || *value > 100 || fields >> extra) {
      file.problem = "line " + integerText(number) + ": not ID NUMBER (1 to 100)";
      return file;
    }
    file.table[id] = *value;
  }
  if (in.bad())
    file.problem = "read error";
  return file;
}

} // namespace quorvex
