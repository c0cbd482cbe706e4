// The channel numbers of a guide's channel ids: from a --channels file, or from the channel
// elements' display names.
#include "xmltv/channel_table.h"

#include "io/descriptor_io.h"
#include "io/line_source.h"
#include "io/numbers.h"
#include "xmltv/guide_reader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <unistd.h>

namespace quorvex {

DisplayNameNumber displayNameNumber(std::string_view text) {
  const std::size_t end = std::min(text.find_first_not_of("0123456789"), text.size());
  if (end == 0 || (end < text.size() && text[end] != ' ' && text[end] != '\t'))
    return {};
  const std::optional<std::int32_t> number = readWholeNumber(text.substr(0, end));
  if (!number || *number < 1)
    return {true, std::nullopt};
  return {true, number};
}

void startChannelElement(ChannelCapture &capture, std::string_view element, std::string_view id) {
  if (element == "channel") {
    capture.id = id;
    capture.numbered = false;
  } else if (element == "display-name" && !capture.id.empty()) {
    capture.inDisplayName = true;
    capture.displayName.clear();
  }
}

bool isChannelElement(const char *name) {
  return isNamed(name, "channel") || isNamed(name, "display-name");
}

void endChannelElement(ChannelCapture &capture, std::string_view element, ChannelTable &table) {
  if (element == "display-name" && capture.inDisplayName) {
    capture.inDisplayName = false;
    if (capture.numbered || table.contains(capture.id))
      return;
    const DisplayNameNumber number = displayNameNumber(capture.displayName);
    capture.numbered = number.numbered;
    if (number.channel)
      table[capture.id] = *number.channel;
  } else if (element == "channel") {
    capture.id.clear();
  }
}

void addChannelText(ChannelCapture &capture, std::string_view text) {
  // The parser may give one name in several pieces. The size is tested before appending, so the
  // text can reach 63 + 64 = 127 characters.
  if (capture.inDisplayName && capture.displayName.size() < 64)
    capture.displayName.append(text.substr(0, 64));
}

namespace {

// The fields of a line: runs of characters between blanks, tabs, vertical tabs and form feeds.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  constexpr std::string_view kSeparators = " \t\v\f";
  std::vector<std::string_view> fields;
  for (std::size_t at = line.find_first_not_of(kSeparators); at != std::string_view::npos;) {
    const std::size_t end = std::min(line.find_first_of(kSeparators, at), line.size());
    fields.push_back(line.substr(at, end - at));
    at = line.find_first_not_of(kSeparators, end);
  }
  return fields;
}

// The number of a line's channel, or nothing when the line (without its comment) is not ID
// NUMBER; an empty line gives an empty id.
std::optional<std::pair<std::string_view, std::int32_t>> channelOfLine(std::string_view line) {
  const std::vector<std::string_view> fields = fieldsOf(line.substr(0, line.find('#')));
  if (fields.empty())
    return std::pair(std::string_view{}, 0);
  const std::optional<std::int32_t> value =
      fields.size() == 2 ? readWholeNumber(fields[1]) : std::nullopt;
  if (!value || *value < 1)
    return std::nullopt;
  return std::pair(fields[0], *value);
}

} // namespace

ChannelsFile readChannelsFile(const char *path, std::span<char> buffer) {
  ChannelsFile file;
  const RegularFile opened = openRegularFile(path);
  if (opened.fd < 0) {
    file.opening = opened;
    return file;
  }
  LineSource source = fileSource(opened.fd, path, false, buffer);
  source.crEndsLine = true; // a line feed, a CR LF or a lone carriage return, as in listings
  takeUtf8Mark(source);
  // A line is read whole: one longer than the buffer holds is no ID NUMBER line.
  while (const std::optional<LinePiece> piece = takeLinePiece(source)) {
    const auto channel = piece->lineEnds ? channelOfLine(piece->text) : std::nullopt;
    if (!channel) {
      file.badLine = source.lineNumber;
      ::close(opened.fd);
      return file;
    }
    if (!channel->first.empty())
      file.table[std::string(channel->first)] = channel->second;
  }
  file.readFailed = source.failure.has_value();
  ::close(opened.fd);
  return file;
}

} // namespace quorvex
