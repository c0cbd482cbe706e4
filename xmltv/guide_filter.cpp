// quorvex-encode --xmltv: a guide copied byte for byte, with videoplus="CODE" set on each
// programme that has a code.
#include "xmltv/guide_filter.h"

#include "io/numbers.h"
#include "io/text_fill.h"
#include "records/field_quoting.h"
#include "xmltv/guide_messages.h"
#include "xmltv/guide_reader.h"
#include "xmltv/programme_code.h"
#include "xmltv/start_tag.h"

#include <array>
#include <cstring>
#include <numeric>
#include <optional>
#include <span>
#include <string>

namespace quorvex {

namespace {

// What --verbose says of a programme: where it starts, what it is and what became of it.
struct ProgrammeReport {
  std::string where; // "LINE"
  std::string what;  // the reason it has no code, or that its clock time repeats
  std::string channel, start;
  ProgrammeTitle title;
};

// The state of one filtering: the reader, the channel numbers found so far, and the counts of
// the coverage summary.
struct GuideFill {
  GuideReader reader;
  std::string_view name; // of the guide, in messages
  GuideOutput *output = nullptr;
  const GuideFilterOptions *options = nullptr;
  ChannelTable table;
  ChannelCapture channel;
  std::int64_t withCode = 0;
  std::array<std::int64_t, kNoCodeReasons> without{};
  std::int64_t oldCodes = 0;     // values kept, or removed, on programmes without a code
  std::int64_t clockRepeats = 0; // programmes with a code whose start the clock shows twice
  bool textReported = false;     // the character data handler is set
  // --verbose: the programme being read, reported once its title has been read.
  std::optional<ProgrammeReport> report;
};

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
  text.size += writeDecimal(code, std::span(text.characters).subspan(text.size)).value_or(0);
  if (asAttribute)
    text.characters[text.size++] = '"';
  return text;
}

// Starts the --verbose report of the programme whose start tag is being read.
void startReport(GuideFill &fill, std::string_view what, const ProgrammeAttributes &programme) {
  ProgrammeReport report;
  report.where = integerText(XML_GetCurrentLineNumber(fill.reader.parser.get()));
  report.what = what;
  report.channel = programme.channel.value_or("");
  report.start = programme.start;
  fill.report = std::move(report);
}

// "NAME: GUIDE:LINE: WHAT: 'CHANNEL' 'START' 'TITLE'" on the standard error.
void writeReport(GuideFill &fill) {
  const ProgrammeReport &r = *fill.report;
  const auto quoted = [](const std::string &text) { return quoteField(text, text.size()); };
  fill.output->message(fillText(guideMessageText(GuideMessage::ProgrammeReport),
                                {fill.name, r.where, r.what, quoted(r.channel), quoted(r.start),
                                 quoteText(r.title.text, r.title.text.size())}));
  fill.report.reset();
}

// A programme without a code: its start tag stays as it was, or loses an old videoplus value
// with --remove-old-codes.
void leaveProgramme(GuideFill &fill, NoCodeReason reason, const ProgrammeAttributes &programme) {
  ++fill.without[static_cast<std::size_t>(reason)];
  if (fill.options->verbose)
    startReport(fill, describeNoCodeReason(reason), programme);
  if (!programme.code)
    return;
  GuideReader &reader = fill.reader;
  const VideoplusPlace place = findVideoplusPlace(currentEventBytes(reader), true);
  if (place.added)
    return; // a default of the document's DTD, with no bytes in the tag
  ++fill.oldCodes;
  if (!fill.options->removeOldCodes)
    return;
  const std::int64_t tagStart = XML_GetCurrentByteIndex(reader.parser.get());
  fill.output->put(
      takePendingUpTo(reader, tagStart + static_cast<std::int64_t>(place.attributeFrom)));
  takePendingUpTo(reader, tagStart + static_cast<std::int64_t>(place.attributeTo));
}

void fillProgramme(GuideFill &fill, const XML_Char **attributes) {
  const ProgrammeAttributes programme = programmeAttributes(attributes);
  // A start tag that an entity's text holds has no bytes of its own in the guide: expat gives
  // the reference's bytes as its event. The reference stays as it is, and the programme gets
  // no code.
  if (!currentEventBytes(fill.reader).starts_with('<')) {
    ++fill.without[static_cast<std::size_t>(NoCodeReason::InEntity)];
    if (fill.options->verbose)
      startReport(fill, describeNoCodeReason(NoCodeReason::InEntity), programme);
    return;
  }
  std::optional<std::int32_t> channel;
  if (programme.channel)
    if (const auto found = fill.table.find(*programme.channel); found != fill.table.end())
      channel = found->second;
  const auto code = codeOfProgramme(programme.start, programme.stop, channel, fill.options->round,
                                    fill.options->toZone, fill.options->map);
  if (const auto *reason = std::get_if<NoCodeReason>(&code))
    return leaveProgramme(fill, *reason, programme);
  ++fill.withCode;
  const ProgrammeCode &coded = std::get<ProgrammeCode>(code);
  if (coded.clockRepeats) {
    ++fill.clockRepeats;
    if (fill.options->verbose)
      startReport(fill, guideMessageText(GuideMessage::ClockRepeats), programme);
  }
  // Everything up to the code's place in the tag, then the code. The rest of the tag stays
  // pending, to be copied with what follows it; an old value is passed over.
  GuideReader &reader = fill.reader;
  const std::string_view tag = currentEventBytes(reader);
  const VideoplusPlace place = findVideoplusPlace(tag, programme.code.has_value());
  const std::int64_t tagStart = XML_GetCurrentByteIndex(reader.parser.get());
  const auto offset = [tagStart](std::size_t at) {
    return tagStart + static_cast<std::int64_t>(at);
  };
  fill.output->put(takePendingUpTo(reader, offset(place.before.size())));
  fill.output->put(codeText(coded.code, place.added).view());
  takePendingUpTo(reader, offset(tag.size() - place.after.size()));
}

void XMLCALL characters(void *context, const XML_Char *text, int length);

// Text matters only inside a display name, and for --verbose in the title of a programme
// that it reports; elsewhere expat is spared reporting it (make bench). Every element's end is
// reported, for the depth of nesting.
void reportOnlyWhatChannelsNeed(GuideFill &fill) {
  const bool needed = fill.channel.inDisplayName || (fill.report && fill.report->title.inside);
  if (needed != fill.textReported) {
    fill.textReported = needed;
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
    else if (fill.report && isNamed(name, "title"))
      enterTitleElement(fill.report->title);
    else if (isChannelElement(name))
      startChannelElement(fill.channel, name, attributeValue(attributes, "id").value_or(""));
    reportOnlyWhatChannelsNeed(fill);
  });
}

void XMLCALL endElement(void *context, const XML_Char *name) {
  GuideFill &fill = *static_cast<GuideFill *>(context);
  leaveElement(fill.reader);
  if (fill.channel.id.empty() && !fill.channel.inDisplayName && !fill.report)
    return; // outside a channel and a reported programme, an end means nothing more
  guardHandler(fill.reader, [&] {
    if (fill.report && isNamed(name, "title")) {
      leaveTitleElement(fill.report->title);
    } else if (fill.report && isNamed(name, "programme")) {
      writeReport(fill);
    } else {
      endChannelElement(fill.channel, name, fill.table);
    }
    reportOnlyWhatChannelsNeed(fill);
  });
}

void XMLCALL characters(void *context, const XML_Char *text, int length) {
  GuideFill &fill = *static_cast<GuideFill *>(context);
  guardHandler(fill.reader, [&] {
    const std::string_view piece(text, static_cast<std::size_t>(length));
    if (fill.report)
      addTitleText(fill.report->title, piece, kQuotedLength);
    addChannelText(fill.channel, piece);
  });
}

void writeSummary(const GuideFill &fill) {
  const std::int64_t without =
      std::accumulate(fill.without.begin(), fill.without.end(), std::int64_t{0});
  if ((without == 0 && fill.clockRepeats == 0) || fill.options->quiet)
    return;
  const auto counted = [](GuideMessage message, std::int64_t count) {
    return fillText(guideMessageText(message), {integerText(count)});
  };
  std::string line = counted(fill.withCode == 1 ? GuideMessage::ProgrammeGotACode
                                                : GuideMessage::ProgrammesGotACode,
                             fill.withCode);
  if (without > 0) {
    line += counted(GuideMessage::DidNot, without);
    // The reasons, as a list: " 2 no stop, 1 off the half hour".
    const char *separator = " ";
    for (std::size_t reason = 0; reason < kNoCodeReasons; ++reason)
      if (fill.without[reason] > 0) {
        line += separator + integerText(fill.without[reason]) + " " +
                std::string(describeNoCodeReason(static_cast<NoCodeReason>(reason)));
        separator = ", ";
      }
  }
  if (fill.oldCodes > 0)
    line += counted(fill.options->removeOldCodes ? GuideMessage::OldCodesRemoved
                                                 : GuideMessage::OldCodesKept,
                    fill.oldCodes);
  if (fill.clockRepeats > 0)
    line += counted(GuideMessage::RepeatedHour, fill.clockRepeats);
  fill.output->message(line);
}

} // namespace

int fillGuideCodes(int fd, std::string_view name, const GuideFilterOptions &options,
                   GuideOutput &output) {
  GuideFill fill;
  fill.name = name;
  fill.output = &output;
  fill.options = &options;
  if (options.channels)
    fill.table = *options.channels;
  // Text is reported only inside display names, where the start handler switches it on.
  const GuideHandlers handlers{startElement, endElement, nullptr};
  if (!readGuideWith(fill.reader, &fill, handlers, fd, name, output, true))
    return 1;
  output.flush();
  writeSummary(fill);
  return output.failed() ? 1 : 0;
}

} // namespace quorvex
