// The channel numbers of a guide's channel ids: from a --channels file, or from the channel
// elements' display names.
#pragma once

#include "io/descriptor_io.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvex {

// Looked up by a string_view too, so that a programme's channel id needs no copy.
struct ChannelIdHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view id) const noexcept {
    return std::hash<std::string_view>{}(id);
  }
};
using ChannelTable = std::unordered_map<std::string, std::int32_t, ChannelIdHash, std::equal_to<>>;

// What a display name says of its channel's number: whether it starts with a whole number,
// followed by the end of the text or a blank ("4", "4 WXYZ"; not "4.1 WXYZ" nor "WXYZ"), and the
// channel that number is when it is one (1 to 2,147,483,647).
struct DisplayNameNumber {
  bool numbered = false;
  std::optional<std::int32_t> channel;
  bool operator==(const DisplayNameNumber &) const = default;
};
DisplayNameNumber displayNameNumber(std::string_view text);

// The channel element being read, and its display name being read, as a guide is parsed.
struct ChannelCapture {
  std::string id; // empty outside a channel element
  bool inDisplayName = false;
  std::string displayName; // its first characters
  bool numbered = false;   // a display name of this element started with a number
};

// The steps of reading channel elements: each element's start and end and the text inside it.
// The first display name that starts with a number gives the channel's number in table, unless
// the table has one for it already, from a --channels file; when that number is no channel (0,
// or past 2,147,483,647), the channel has none, and no later display name gives it another's.
void startChannelElement(ChannelCapture &capture, std::string_view element, std::string_view id);
// Whether an element, by its name as the parser gives it, is one that these steps read.
bool isChannelElement(const char *name);
void endChannelElement(ChannelCapture &capture, std::string_view element, ChannelTable &table);
void addChannelText(ChannelCapture &capture, std::string_view text);

// The table of a file of "ID NUMBER" lines, where # starts a comment; or what is wrong with it:
// why it does not open, its first line that is not ID NUMBER, or a failed read.
struct ChannelsFile {
  ChannelTable table;
  RegularFile opening;
  std::size_t badLine = 0; // from 1; 0 for none
  bool readFailed = false;
};
// The file is read into buffer (a SourceBuffer's size).
ChannelsFile readChannelsFile(const char *path, std::span<char> buffer);

} // namespace quorvex
