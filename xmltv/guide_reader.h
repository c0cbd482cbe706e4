// An XMLTV document read through expat in blocks, in bounded memory, with the byte positions
// of what it reports: the input that the filter has not yet copied out is kept, and nothing
// else. No DTD is loaded and no external entity is resolved.
#pragma once

#include <expat.h>

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex {

struct GuideReader {
  XML_Parser parser = nullptr;
  bool outOfMemory = false;   // a handler ran out of memory and stopped the parser
  bool handlerFailed = false; // a handler failed otherwise (a fault of the program)
  std::string pending;        // the input from pendingStart on, kept until it is copied out
  std::int64_t pendingStart = 0;
  std::int64_t takenUpTo = 0;   // every byte before this has been taken out
  std::int64_t reportedEnd = 0; // every byte before this belongs to an event already reported
};

// Whether an element or attribute name, as expat gives it, is expected; read only up to the
// first difference, so no length is taken.
inline bool isNamed(const XML_Char *name, std::string_view expected) {
  for (const char c : expected) {
    if (*name != c)
      return false;
    ++name;
  }
  return *name == '\0';
}

// The value of the attribute name among a start tag's attributes, as expat gives them.
std::optional<std::string_view> attributeValue(const XML_Char **attributes, std::string_view name);

// A parser for a guide, whose handlers get context as their user data; nullptr when the
// parser cannot be had (no memory).
XML_Parser createGuideParser(void *context);

// Runs a handler's work; when it runs out of memory, stops the parser instead of letting the
// exception cross expat's C code.
template <typename Work> void guardHandler(GuideReader &reader, Work work) noexcept {
  try {
    work();
  } catch (const std::bad_alloc &) {
    reader.outOfMemory = true;
    XML_StopParser(reader.parser, XML_FALSE);
  } catch (...) {
    reader.handlerFailed = true;
    XML_StopParser(reader.parser, XML_FALSE);
  }
}

// The bytes of the current event (a start tag, for one), which are all pending.
std::string_view currentEventBytes(const GuideReader &reader);

// The pending bytes not yet taken, up to the absolute offset end, which are then taken. The
// view holds until the reader reads its next block.
std::string_view takePendingUpTo(GuideReader &reader, std::int64_t end);

// "LINE:COLUMN: what" of the parser's error.
std::string describeGuideError(const GuideReader &reader);

} // namespace quorvex

namespace quorvex {

struct ToolOutput;

// How reading a guide ended.
enum class GuideEnd { Read, ReadFailed, NotWellFormed, NoMemory, HandlerFailed };

// Feeds the document of fd to the reader's parser, whose handlers are set, block by block. With
// copy, every byte that the handlers have not taken out of pending is copied there as soon as
// its event has been reported.
GuideEnd readGuide(GuideReader &reader, int fd, ToolOutput *copy);

// What the message of a reading that ended so says after "NAME: " (name the guide's name in
// messages); empty for a guide read whole.
std::string describeGuideEnd(GuideEnd end, std::string_view name, const GuideReader &reader);

} // namespace quorvex
