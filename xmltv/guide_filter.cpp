// quorvex-encode --xmltv: a guide copied byte for byte, with videoplus="CODE" set on each
// programme that has a code.
#include "xmltv/guide_filter.h"

#include "io/descriptor_io.h"
#include "io/numbers.h"
#include "tool/messages.h"
#include "xmltv/guide_reader.h"
#include "xmltv/programme_code.h"
#include "xmltv/start_tag.h"

#include <array>
#include <charconv>
#include <cstring>
#include <numeric>
#include <string>

#include <unistd.h>

namespace quorvex {

namespace {

// The state of one filtering: the reader, the channel numbers found so far, and the counts of
// the coverage summary.
struct GuideFill {
  GuideReader reader;
  ToolOutput *output = nullptr;
  const GuideFilterOptions *options = nullptr;
  ChannelTable table;
  ChannelCapture channel;
  std::int64_t withCode = 0;
  std::array<std::int64_t, kNoCodeReasons> without{};
  bool textReported = false; // the character data handler is set
};

// The attributes of a programme that its code depends on, found in one pass.
struct ProgrammeAttributes {
  std::string_view start;
  std::optional<std::string_view> stop, channel;
};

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
  }
  return found;
}

// ' videoplus="CODE"', or CODE alone where the tag has a value to replace.
struct CodeText {
  std::array<char, 24> characters{};
  std::size_t size = 0;
  std::string_view view() const { return {characters.data(), size}; }
};

CodeText codeText(std::int32_t code, bool asAttribute) {
  constexpr std::string_view kName = " videoplus=\"";
  CodeText text;
  if (asAttribute)
    text.size = kName.copy(text.characters.data(), kName.size());
  char *const digits = text.characters.data() + text.size;
  const auto written = std::to_chars(digits, text.characters.data() + text.characters.size(), code);
  text.size += static_cast<std::size_t>(written.ptr - digits);
  if (asAttribute)
    text.characters[text.size++] = '"';
  return text;
}

void fillProgramme(GuideFill &fill, const XML_Char **attributes) {
  // A start tag that an entity's text holds has no bytes of its own in the guide: expat gives
  // the reference's bytes as its event. The reference stays as it is, and the programme gets
  // no code.
  if (!currentEventBytes(fill.reader).starts_with('<')) {
    ++fill.without[static_cast<std::size_t>(NoCodeReason::InEntity)];
    return;
  }
  const ProgrammeAttributes programme = programmeAttributes(attributes);
  std::optional<std::int32_t> channel;
  if (programme.channel)
    if (const auto found = fill.table.find(*programme.channel); found != fill.table.end())
      channel = found->second;
  const auto code = codeOfProgramme(programme.start, programme.stop, channel, fill.options->round,
                                    fill.options->map);
  if (const auto *reason = std::get_if<NoCodeReason>(&code)) {
    ++fill.without[static_cast<std::size_t>(*reason)];
    return; // the start tag stays as it was
  }
  ++fill.withCode;
  // Everything up to the code's place in the tag, then the code. The rest of the tag stays
  // pending, to be copied with what follows it; an old value is passed over.
  GuideReader &reader = fill.reader;
  const std::string_view tag = currentEventBytes(reader);
  const VideoplusPlace place = findVideoplusPlace(tag);
  const std::int64_t tagStart = XML_GetCurrentByteIndex(reader.parser.get());
  const auto offset = [tagStart](std::size_t at) {
    return tagStart + static_cast<std::int64_t>(at);
  };
  putOutput(*fill.output, takePendingUpTo(reader, offset(place.before.size())));
  putOutput(*fill.output, codeText(std::get<ProgrammeCode>(code).code, place.added).view());
  takePendingUpTo(reader, offset(tag.size() - place.after.size()));
}

void XMLCALL characters(void *context, const XML_Char *text, int length);

// Text matters only inside a display name; elsewhere expat is spared reporting it (make
// bench). Every element's end is reported, for the depth of nesting.
void reportOnlyWhatChannelsNeed(GuideFill &fill) {
  if (fill.channel.inDisplayName != fill.textReported) {
    fill.textReported = fill.channel.inDisplayName;
    XML_SetCharacterDataHandler(fill.reader.parser.get(), fill.textReported ? characters : nullptr);
  }
}

void XMLCALL startElement(void *context, const XML_Char *name, const XML_Char **attributes) {
  GuideFill &fill = *static_cast<GuideFill *>(context);
  if (!enterElement(fill.reader))
    return;
  guardHandler(fill.reader, [&] {
    if (isNamed(name, "programme"))
      fillProgramme(fill, attributes);
    else if (isChannelElement(name))
      startChannelElement(fill.channel, name, attributeValue(attributes, "id").value_or(""));
    reportOnlyWhatChannelsNeed(fill);
  });
}

void XMLCALL endElement(void *context, const XML_Char *name) {
  GuideFill &fill = *static_cast<GuideFill *>(context);
  leaveElement(fill.reader);
  if (fill.channel.id.empty() && !fill.channel.inDisplayName)
    return; // outside a channel, an end means nothing more
  guardHandler(fill.reader, [&] {
    endChannelElement(fill.channel, name, fill.table, fill.options->channels.has_value());
    reportOnlyWhatChannelsNeed(fill);
  });
}

void XMLCALL characters(void *context, const XML_Char *text, int length) {
  GuideFill &fill = *static_cast<GuideFill *>(context);
  guardHandler(fill.reader, [&] {
    addChannelText(fill.channel, {text, static_cast<std::size_t>(length)});
  });
}

void writeSummary(const GuideFill &fill, std::string_view program) {
  const std::int64_t without =
      std::accumulate(fill.without.begin(), fill.without.end(), std::int64_t{0});
  if (without == 0 || fill.options->quiet)
    return;
  std::string line = std::string(program) + ": " + integerText(fill.withCode) +
                     std::string(messageText(fill.withCode == 1 ? Message::ProgrammeGotACode
                                                                : Message::ProgrammesGotACode)) +
                     integerText(without) + std::string(messageText(Message::DidNot));
  const char *separator = " ";
  for (std::size_t reason = 0; reason < kNoCodeReasons; ++reason)
    if (fill.without[reason] > 0) {
      line += separator + integerText(fill.without[reason]) + " " +
              std::string(describeNoCodeReason(static_cast<NoCodeReason>(reason)));
      separator = ", ";
    }
  writeAll(STDERR_FILENO, line + "\n");
}

} // namespace

int fillGuideCodes(int fd, std::string_view name, const GuideFilterOptions &options,
                   ToolOutput &output) {
  GuideFill fill;
  fill.output = &output;
  fill.options = &options;
  if (options.channels)
    fill.table = *options.channels;
  // Text is reported only inside display names, where the start handler switches it on.
  const GuideHandlers handlers{startElement, endElement, nullptr};
  const std::string problem = readGuideWith(fill.reader, &fill, handlers, fd, name, &output);
  if (!problem.empty()) {
    writeMessage(output, messageLine(output.program, {problem}));
    return 1;
  }
  flushOutput(output);
  writeSummary(fill, output.program);
  return outputFailed(output) ? 1 : 0;
}

} // namespace quorvex
