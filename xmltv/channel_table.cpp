// The channel numbers of a guide's channel ids: from a --channels file, or from the channel
// elements' display names.
#include "xmltv/channel_table.h"

#include "io/line_source.h"
#include "io/numbers.h"
#include "tool/messages.h"
#include "xmltv/guide_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace quorvex {

// Numbers reach a ChannelTable by two routes. Parser events come as start, text and end: the
// channel's id is held until its element ends, and the end of a display name turns its leading
// digits into that id's number. A channels file is read line by line instead, stopping at the
// first line that is not an id and a number.
std::optional<std::int32_t> displayNameNumber(std::string_view text) {
  const std::size_t end = text.find_first_not_of("0123456789");
  if (end != std::string_view::npos && text[end] != ' ' && text[end] != '\t')
    return std::nullopt;
  const std::optional<std::int32_t> number = readDigits(text.substr(0, end), 1, 9);
  if (!number || *number < 1)
    return std::nullopt;
  return number;
}

void startChannelElement(ChannelCapture &capture, std::string_view element, std::string_view id) {
  if (element == "channel") {
    capture.id = id;
  } else if (element == "display-name" && !capture.id.empty()) {
    // A channel without an id leaves this false, so the text and end steps pass over its names.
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
    // With the names "WXYZ", "4 WXYZ" and "7", the first stores nothing, the second stores 4 and
    // the third finds the id taken.
    if (!table.contains(capture.id))
      if (const std::optional<std::int32_t> number = displayNameNumber(capture.displayName))
        table[capture.id] = *number;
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
  constexpr std::string_view kSeparators = " \t\v\f\r";
  std::vector<std::string_view> fields;
  for (std::size_t at = line.find_first_not_of(kSeparators); at != std::string_view::npos;) {
    // A field that runs to the end of the line gives npos, which min turns into the size: "a 4"
    // has fields from 0 to 1 and from 2 to 3.
    const std::size_t end = std::min(line.find_first_of(kSeparators, at), line.size());
    fields.push_back(line.substr(at, end - at));
    at = line.find_first_not_of(kSeparators, end);
  }
  return fields;
}

// The current line of source, up to its line break, which is left for the next step.
std::string contentOfLine(LineSource &source) {
  std::string line;
  for (int c = peekLineChar(source); c >= 0; c = peekLineChar(source)) {
    line += static_cast<char>(c);
    takeLineChar(source);
  }
  return line;
}

} // namespace

ChannelsFile readChannelsFile(const char *path) {
  ChannelsFile file;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    file.problem = std::strerror(errno);
    return file;
  }
  static SourceBuffer buffer;
  LineSource source = fileSource(fd, path, false, buffer);
  source.crEndsLine = true; // a line feed, a CR LF or a lone carriage return, as in listings
  // Blank and comment lines count too, so a message gives the line's place in the file.
  for (std::size_t number = 1; peekLineChar(source) != kEndOfInput; ++number) {
    std::string line = contentOfLine(source);
    skipRestOfLine(source);
    // The cut comes before the split, so "a#b 5" leaves the single field "a" and is refused.
    if (const std::size_t comment = line.find('#'); comment != std::string::npos)
      line.resize(comment);
    const std::vector<std::string_view> fields = fieldsOf(line);
    if (fields.empty())
      continue;
    const std::optional<std::int32_t> value =
        fields.size() == 2 ? readDigits(fields[1], 1, 9) : std::nullopt;
    if (!value || *value < 1) {
      file.problem = std::string(messageText(Message::Line)) + integerText(number) +
                     std::string(messageText(Message::NotIdNumber));
      ::close(fd);
      return file;
    }
    // A repeated id takes the number of its last line, whereas display names keep the first.
    file.table[std::string(fields[0])] = *value;
  }
  if (source.failure)
    file.problem = messageText(Message::ReadError);
  ::close(fd);
  return file;
}

} // namespace quorvex
