// An XMLTV document read through expat in blocks, in bounded memory, with the byte positions
// of what it reports: the input that the filter has not yet copied out is kept, and nothing
// else. No DTD is loaded and no external entity is resolved.
#pragma once

#include "xmltv/guide_output.h"

#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace quorvex {

// Frees a parser, whichever way its reading ended.
struct ParserFree {
  void operator()(XML_Parser parser) const noexcept { XML_ParserFree(parser); }
};
using ParserHandle = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree>;

struct GuideReader {
  ParserHandle parser;
  bool outOfMemory = false;   // a handler ran out of memory and stopped the parser
  bool handlerFailed = false; // a handler failed otherwise (a fault of the program)
  int readError = 0;          // the errno of a failed read
  std::string pending;        // the input from pendingStart on, kept until it is copied out
  std::int64_t pendingStart = 0;
  std::int64_t takenUpTo = 0;   // every byte before this has been taken out
  std::int64_t reportedEnd = 0; // every byte before this belongs to an event already reported
  std::size_t depth = 0;        // of the element whose content is being read
  bool tooDeep = false;         // an element was nested beyond kDeepestElement
};

// The input is read in blocks of this size, and a token that a piece leaves unfinished in pieces
// twice as large each time, up to the largest: an expat without the fix for CVE-2023-52425 (and
// one with it, whose deferral does the same inside) scans such a token again from its start
// with each piece, so that equal pieces would take time quadratic in its size.
inline constexpr int kGuideBlock = 65536;
inline constexpr int kLargestPiece = 1 << 30;

// The size of the next piece after one of piece bytes, which made progress (a new event was
// reported) or not.
int nextPieceSize(int piece, bool progressed);

// The deepest nesting of elements that a guide may have. XMLTV needs four levels; each open
// element holds about 150 bytes of expat's, so a guide nested without end would fill memory.
inline constexpr std::size_t kDeepestElement = 1000;

// Counts an element's start; one nested beyond kDeepestElement stops the parser. False then.
inline bool enterElement(GuideReader &reader) {
  if (++reader.depth <= kDeepestElement)
    return true;
  reader.tooDeep = true;
  XML_StopParser(reader.parser.get(), XML_FALSE);
  return false;
}

// Counts an element's end.
inline void leaveElement(GuideReader &reader) { --reader.depth; }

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

// The attributes of a programme that its code depends on, and its code, found in one pass:
// a start missing is an empty one.
struct ProgrammeAttributes {
  std::string_view start;
  std::optional<std::string_view> stop, channel, code;
};
ProgrammeAttributes programmeAttributes(const XML_Char **attributes);

// The first title of the programme being read, kept up to limit + 1 characters, so that a
// size past limit tells of more; the titles after it are passed over.
struct ProgrammeTitle {
  std::string text;
  bool inside = false; // in the first title element
  bool done = false;   // the first title has ended
};

// The steps of reading it: the programme's start, each title element's start and end, and
// the text inside it.
void startProgrammeTitle(ProgrammeTitle &title);
void enterTitleElement(ProgrammeTitle &title);
void leaveTitleElement(ProgrammeTitle &title);
void addTitleText(ProgrammeTitle &title, std::string_view text, std::size_t limit);

// Runs a handler's work; when it runs out of memory, stops the parser instead of letting the
// exception cross expat's C code.
template <typename Work> void guardHandler(GuideReader &reader, Work work) noexcept {
  try {
    work();
  } catch (const std::bad_alloc &) {
    reader.outOfMemory = true;
    XML_StopParser(reader.parser.get(), XML_FALSE);
  } catch (...) {
    reader.handlerFailed = true;
    XML_StopParser(reader.parser.get(), XML_FALSE);
  }
}

// The bytes of the current event (a start tag, for one), which are all pending; for an event
// of an entity's text, those of the reference to the entity.
std::string_view currentEventBytes(const GuideReader &reader);

// The pending bytes not yet taken, up to the absolute offset end, which are then taken. The
// view holds until the reader reads its next block.
std::string_view takePendingUpTo(GuideReader &reader, std::int64_t end);

} // namespace quorvex

namespace quorvex {

// The handlers of one reading; any of them may be left out.
struct GuideHandlers {
  XML_StartElementHandler start = nullptr;
  XML_EndElementHandler end = nullptr;
  XML_CharacterDataHandler characters = nullptr;
};

// Reads the document of fd through a new parser with handlers, whose user data is context, in
// blocks. No DTD is loaded and no external entity is opened. References to the internal
// entities that the document defines are expanded by expat, within its limit on amplification,
// so that a document that would expand without end stops with an error instead of growing; a
// handler sees an element of an entity's text as any other, with no bytes of its own. With copy,
// every byte that the handlers have not taken out of pending is put to output as soon as its
// event has been reported. Gives back whether the guide was read whole; if not, how its reading
// ended has been reported through output (name is the guide's name in messages). The parser is
// freed on every path.
bool readGuideWith(GuideReader &reader, void *context, const GuideHandlers &handlers, int fd,
                   std::string_view name, GuideOutput &output, bool copy);

} // namespace quorvex
