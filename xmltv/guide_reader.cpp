// An XMLTV document read through expat in blocks, in bounded memory, with the byte positions
// of what it reports: the input that the filter has not yet copied out is kept, and nothing
// else. No DTD is loaded and no external entity is resolved.
#include "xmltv/guide_reader.h"

#include "io/descriptor_io.h"
#include "io/line_source.h"
#include "io/numbers.h"
#include "io/text_fill.h"
#include "xmltv/guide_messages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace quorvex {

std::optional<std::string_view> attributeValue(const XML_Char **attributes, std::string_view name) {
  for (; attributes[0] != nullptr; attributes += 2)
    if (isNamed(attributes[0], name))
      return attributes[1];
  return std::nullopt;
}

ProgrammeAttributes programmeAttributes(const XML_Char **attributes) {
  ProgrammeAttributes found;
  for (; attributes[0] != nullptr; attributes += 2) {
    const XML_Char *name = attributes[0];
    if (isNamed(name, "start"))
      found.start = attributes[1];
    else if (isNamed(name, "stop"))
      found.stop = attributes[1];
    else if (isNamed(name, "channel"))
      found.channel = attributes[1];
    else if (isNamed(name, "videoplus"))
      found.code = attributes[1];
  }
  return found;
}

void startProgrammeTitle(ProgrammeTitle &title) {
  title.text.clear();
  title.inside = false;
  title.done = false;
}

void enterTitleElement(ProgrammeTitle &title) { title.inside = !title.done; }

void leaveTitleElement(ProgrammeTitle &title) {
  if (title.inside) {
    title.inside = false;
    title.done = true;
  }
}

void addTitleText(ProgrammeTitle &title, std::string_view text, std::size_t limit) {
  if (title.inside && title.text.size() <= limit)
    title.text.append(text.substr(0, limit + 1 - title.text.size()));
}

std::string_view currentEventBytes(const GuideReader &reader) {
  const std::int64_t at = XML_GetCurrentByteIndex(reader.parser.get()) - reader.pendingStart;
  const auto count = static_cast<std::size_t>(XML_GetCurrentByteCount(reader.parser.get()));
  return std::string_view(reader.pending).substr(static_cast<std::size_t>(at), count);
}

std::string_view takePendingUpTo(GuideReader &reader, std::int64_t end) {
  const auto from = static_cast<std::size_t>(reader.takenUpTo - reader.pendingStart);
  const auto count = static_cast<std::size_t>(end - reader.takenUpTo);
  reader.takenUpTo = end;
  return std::string_view(reader.pending).substr(from, count);
}

namespace {

// How reading a guide ended.
enum class GuideEnd {
  Read,
  ReadFailed,
  NotWellFormed,
  NoMemory,
  HandlerFailed,
  Utf16,
  Utf32,
  TooDeep
};

// Whether a document begins as one in UTF-32 or UTF-16 does: with its byte-order mark, or
// with "<" in either byte order. UTF-32's are looked for first: its little-endian mark begins
// as UTF-16's.
std::optional<GuideEnd> wideText(std::string_view head) {
  using namespace std::string_view_literals;
  constexpr std::array kUtf32 = {"\xff\xfe\0\0"sv, "\0\0\xfe\xff"sv, "<\0\0\0"sv, "\0\0\0<"sv};
  constexpr std::array kUtf16 = {"\xfe\xff"sv, "\xff\xfe"sv, "<\0"sv, "\0<"sv};
  const auto begins = [head](std::string_view start) { return head.starts_with(start); };
  if (std::any_of(kUtf32.begin(), kUtf32.end(), begins))
    return GuideEnd::Utf32;
  if (std::any_of(kUtf16.begin(), kUtf16.end(), begins))
    return GuideEnd::Utf16;
  return std::nullopt;
}

} // namespace

int nextPieceSize(int piece, bool progressed) {
  if (progressed)
    return kGuideBlock;
  return piece >= kLargestPiece / 2 ? kLargestPiece : 2 * piece;
}

namespace {

// The place of the parser's error, within the input that the reader holds.
std::int64_t errorPlace(const GuideReader &reader) {
  const std::int64_t held = reader.pendingStart + static_cast<std::int64_t>(reader.pending.size());
  return std::clamp<std::int64_t>(XML_GetCurrentByteIndex(reader.parser.get()), reader.takenUpTo,
                                  held);
}

// Feeds the document of fd to the reader's parser, whose handlers are set, piece by piece.
GuideEnd readGuide(GuideReader &reader, int fd, GuideOutput *copy) {
  for (int piece = kGuideBlock;;) {
    // Each piece is read straight into the parser's own buffer: a block as one read gives it,
    // so that the lines of a pipe go on at once, or a larger piece read whole.
    char *const block = static_cast<char *>(XML_GetBuffer(reader.parser.get(), piece));
    if (block == nullptr)
      return GuideEnd::NoMemory;
    ReadOutcome got{};
    for (std::size_t count = 0;;) {
      const ReadOutcome more = readSome(fd, block + count, static_cast<std::size_t>(piece) - count);
      count += more.count;
      got = {count, more.failed, more.error};
      if (more.failed || more.count == 0 || piece == kGuideBlock ||
          count == static_cast<std::size_t>(piece))
        break;
    }
    if (got.failed) {
      reader.readError = got.error;
      return GuideEnd::ReadFailed;
    }
    if (copy != nullptr) {
      // What was taken is dropped once a block, not once a tag: the rest moves only then.
      reader.pending.erase(0, static_cast<std::size_t>(reader.takenUpTo - reader.pendingStart));
      reader.pendingStart = reader.takenUpTo;
      reader.pending.append(static_cast<const char *>(block), got.count);
      // The attribute that the filter writes is 8-bit text, which would corrupt a document in
      // UTF-16 or UTF-32: such a guide is refused before anything of it is written.
      if (reader.pendingStart == 0)
        if (const std::optional<GuideEnd> wide = wideText(reader.pending))
          return *wide;
    }
    const bool last = got.count == 0;
    const std::int64_t reportedBefore = reader.reportedEnd;
    if (XML_ParseBuffer(reader.parser.get(), static_cast<int>(got.count), last ? 1 : 0) ==
        XML_STATUS_ERROR) {
      if (reader.handlerFailed)
        return GuideEnd::HandlerFailed;
      if (reader.outOfMemory || XML_GetErrorCode(reader.parser.get()) == XML_ERROR_NO_MEMORY)
        return GuideEnd::NoMemory;
      // What is written of a guide refused ends as the input does at the place of its error:
      // never inside a tag that the filter has begun to write.
      if (copy != nullptr)
        copy->put(takePendingUpTo(reader, errorPlace(reader)));
      return reader.tooDeep ? GuideEnd::TooDeep : GuideEnd::NotWellFormed;
    }
    // Outside a handler, the parser's position is just past its last event: every byte
    // before it has been reported, and only a token cut by the block's end lies beyond. An
    // expat that defers a large token to a later block gives -1 then: nothing more has been
    // reported, and the bytes stay pending.
    if (const XML_Index at = XML_GetCurrentByteIndex(reader.parser.get()); at >= 0)
      reader.reportedEnd = at;
    // A token that the piece did not finish is scanned again from its start with the next:
    // the pieces double while none makes progress, so that it is scanned a few times, not
    // once a block.
    piece = nextPieceSize(piece, reader.reportedEnd != reportedBefore);
    if (copy != nullptr)
      copy->put(takePendingUpTo(reader, reader.reportedEnd));
    if (last)
      break;
  }
  if (copy != nullptr)
    copy->put(takePendingUpTo(reader, reader.pendingStart +
                                          static_cast<std::int64_t>(reader.pending.size())));
  return GuideEnd::Read;
}

// Reports how the reading of the guide named name ended, unless it was read whole.
void reportGuideEnd(GuideEnd end, std::string_view name, const GuideReader &reader,
                    GuideOutput &output) {
  XML_Parser parser = reader.parser.get();
  const auto where = [&](GuideMessage message, std::string_view what) {
    output.message(fillText(guideMessageText(message),
                            {name, integerText(XML_GetCurrentLineNumber(parser)),
                             integerText(XML_GetCurrentColumnNumber(parser) + 1), what}));
  };
  switch (end) {
  case GuideEnd::Read:
    return;
  case GuideEnd::ReadFailed:
    return output.ended(ReadingEnd::ReadFailed, name, reader.readError);
  case GuideEnd::NoMemory:
    return output.ended(ReadingEnd::OutOfMemory, name, 0);
  case GuideEnd::HandlerFailed:
    return output.ended(ReadingEnd::InternalError, name, 0);
  case GuideEnd::Utf16:
    return output.message(fillText(guideMessageText(GuideMessage::Utf16Guide), {name}));
  case GuideEnd::Utf32:
    return output.message(fillText(guideMessageText(GuideMessage::Utf32Guide), {name}));
  case GuideEnd::NotWellFormed:
    return where(GuideMessage::NotWellFormed, XML_ErrorString(XML_GetErrorCode(parser)));
  case GuideEnd::TooDeep:
    return where(GuideMessage::NestedTooDeep, {});
  }
}

} // namespace

bool readGuideWith(GuideReader &reader, void *context, const GuideHandlers &handlers, int fd,
                   std::string_view name, GuideOutput &output, bool copy) {
  reader.parser.reset(XML_ParserCreate(nullptr));
  if (!reader.parser)
    throw std::bad_alloc();
  XML_Parser parser = reader.parser.get();
  // Parameter entities are never parsed, so no external DTD subset is read; with no external
  // entity handler, no external entity is ever opened.
  XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
  XML_SetUserData(parser, context);
  XML_SetElementHandler(parser, handlers.start, handlers.end);
  XML_SetCharacterDataHandler(parser, handlers.characters);
  const GuideEnd end = readGuide(reader, fd, copy ? &output : nullptr);
  reportGuideEnd(end, name, reader, output);
  reader.parser.reset();
  return end == GuideEnd::Read;
}

} // namespace quorvex
