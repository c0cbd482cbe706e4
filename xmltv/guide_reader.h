// An XMLTV document read through expat in blocks, in bounded memory, with the byte positions
// of what it reports: the input that the filter has not yet copied out is kept, and nothing
// else. No DTD is loaded and no external entity is resolved.
#pragma once

#include <expat.h>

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

// What becomes of a reference to an internal entity (&name;) that the document defines.
enum class EntityReferences {
  // Expanded by expat, within its limit on amplification, so that a document that expands
  // without end stops with an error instead of growing: the filter, which copies the bytes
  // around them and needs only the start tags.
  Expanded,
  // Passed over unexpanded, through a default handler that takes them, so that none can grow
  // without end: the check, which reads the text of titles and display names.
  Passed,
};

// The handlers of one reading; any of them may be left out.
struct GuideHandlers {
  XML_StartElementHandler start = nullptr;
  XML_EndElementHandler end = nullptr;
  XML_CharacterDataHandler characters = nullptr;
  EntityReferences entities = EntityReferences::Expanded;
};

// Reads the document of fd through a new parser with handlers, whose user data is context, in
// blocks. No DTD is loaded and no external entity is opened. With copy, every byte that the
// handlers have not taken out of pending is copied there as soon as its event has been
// reported. Gives back what a message says of how the reading ended, after "NAME: " (name the
// guide's name in messages), empty for a guide read whole. The parser is freed on every path.
std::string readGuideWith(GuideReader &reader, void *context, const GuideHandlers &handlers, int fd,
                          std::string_view name, ToolOutput *copy);

} // namespace quorvex
