// quorvex-decode --xmltv: every programme of a guide that carries a videoplus code, checked
// against the programme's own start, length and channel.
#include "xmltv/guide_check.h"

#include "dialogue/channel_map.h"
#include "io/numbers.h"
#include "quorvex/pluscode.h"
#include "records/code_field.h"
#include "records/output_line.h"
#include "records/recording_code.h"
#include "records/refusals.h"
#include "xmltv/guide_messages.h"
#include "xmltv/guide_reader.h"
#include "xmltv/guide_time.h"
#include "xmltv/programme_code.h"

#include <algorithm>
#include <string>

namespace quorvex {

namespace {

// How many characters of a title or an id a row shows.
constexpr std::size_t kShownLength = 80;

// The programme being read: what its start tag and its first title say. One serves the whole
// guide, its texts keeping their room from one programme to the next.
struct ProgrammeSeen {
  std::string channel, start, stop, code;
  ProgrammeTitle title;
  bool open = false; // inside a programme element
  bool hasStop = false, hasCode = false;
};

struct GuideCheck {
  GuideReader reader;
  GuideOutput *output = nullptr;
  const GuideCheckOptions *options = nullptr;
  const ChannelLists *answers = nullptr;
  ChannelTable table;
  ChannelCapture channel;
  ProgrammeSeen programme;
  bool anyDisagrees = false;
};

// Adds text as the row shows a title or an id: its first characters, with every control byte
// a blank, so that neither a TSV row nor a terminal can be broken by it.
void appendShown(OutputLine &line, std::string_view text) {
  text = text.substr(0, kShownLength);
  const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; };
  const std::size_t at = line.size;
  appendText(line, text);
  std::replace_if(line.characters.begin() + static_cast<std::ptrdiff_t>(at),
                  line.characters.begin() + static_cast<std::ptrdiff_t>(line.size), isControl, ' ');
}

// Adds what the code records, as the row shows it, and the verdict; whether the code agrees.
bool appendRecordedAndVerdict(OutputLine &line, const GuideCheck &check, const ProgrammeSeen &p,
                              bool tsv) {
  const std::string_view gap = tsv ? "\t" : "  ";
  // Without a recording, its three cells stay empty before the result.
  const auto withoutRecording = [&](std::string_view why) {
    appendText(line, tsv ? "\t\t\t\t" : "  ");
    appendText(line, why);
    return false;
  };
  const std::optional<std::int32_t> code = readPlusCode(p.code);
  if (!code)
    return withoutRecording(refusalText(Refusal::NotAPlusCode));
  const std::optional<GuideTime> start = readGuideTime(p.start, check.options->toZone);
  if (!start)
    return withoutRecording(guideMessageText(GuideMessage::NotAValidTime));
  DecodedCode decoded;
  if (const DecodeError error = decodeCode(*code, start->date, *check.answers, decoded);
      error != DecodeError::None)
    return withoutRecording(errorText(error));
  const DecodedRecording &r = decoded.recording;
  appendText(line, gap);
  if (tsv) {
    appendClock(line, r.start);
    appendChar(line, '\t');
    appendNumber(line, r.length);
    appendChar(line, '\t');
  } else {
    const TwelveHourTime t = twelveHourTime(r.start);
    appendNumber(line, t.hour);
    appendChar(line, ':');
    appendTwoDigits(line, t.minutes);
    appendText(line, t.pm ? " p.m., " : " a.m., ");
    appendNumber(line, r.length);
    appendText(line, " min, channel ");
  }
  const auto list = decoded.channels;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0)
      appendText(line, tsv ? "," : " or ");
    appendNumber(line, list[i]);
  }
  if (list.empty() && !tsv)
    appendText(line, "none");
  appendText(line, gap);

  // The programme's own recording, as encoding it would give it.
  const auto disagrees = [&](std::string_view why) {
    appendText(line, "disagrees: ");
    appendText(line, why);
    return false;
  };
  if (!p.hasStop)
    return disagrees(guideMessageText(GuideMessage::NoStop));
  const std::optional<GuideTime> stop = readGuideTime(p.stop, check.options->toZone);
  if (!stop)
    return disagrees(guideMessageText(GuideMessage::NotAValidTime));
  const auto span = spanOfProgramme(*start, *stop, check.options->round);
  if (const auto *reason = std::get_if<NoCodeReason>(&span))
    return disagrees(describeNoCodeReason(*reason));
  const ProgrammeSpan &own = std::get<ProgrammeSpan>(span);
  const bool startDiffers = own.start != r.start;
  const bool lengthDiffers = own.length != r.length;
  const auto number = check.table.find(p.channel);
  const bool noNumber = number == check.table.end();
  const bool channelDiffers =
      !noNumber &&
      channelIndex(mappedChannel(check.options->map, number->second)) != r.channelIndex;
  if (!startDiffers && !lengthDiffers && !noNumber && !channelDiffers) {
    appendText(line, "agrees");
    return true;
  }
  appendText(line, "disagrees: ");
  const char *separator = "";
  const auto differs = [&](bool does, std::string_view what) {
    if (!does)
      return;
    appendText(line, separator);
    appendText(line, what);
    separator = ", ";
  };
  differs(startDiffers, "start");
  differs(lengthDiffers, "length");
  differs(noNumber, guideMessageText(GuideMessage::NoChannelNumber));
  differs(channelDiffers, "channel");
  return false;
}

void writeRow(GuideCheck &check, const ProgrammeSeen &p) {
  const bool tsv = check.options->tsv;
  const std::string_view gap = tsv ? "\t" : "  ";
  OutputLine line;
  appendShown(line, p.channel);
  appendText(line, gap);
  appendShown(line, p.start);
  appendText(line, gap);
  appendShown(line, p.title.text);
  appendText(line, gap);
  appendShown(line, p.code);
  const bool agrees = appendRecordedAndVerdict(line, check, p, tsv);
  appendChar(line, '\n');
  check.anyDisagrees = check.anyDisagrees || !agrees;
  check.output->put(line.view());
}

// Keeps an attribute's value, or an empty text for none; whether there was one.
bool keepAttribute(std::string &kept, std::optional<std::string_view> value) {
  kept.assign(value.value_or(""));
  return value.has_value();
}

void startProgramme(ProgrammeSeen &p, const XML_Char **attributes) {
  const ProgrammeAttributes found = programmeAttributes(attributes);
  keepAttribute(p.channel, found.channel);
  p.start.assign(found.start);
  p.hasStop = keepAttribute(p.stop, found.stop);
  p.hasCode = keepAttribute(p.code, found.code);
  startProgrammeTitle(p.title);
  p.open = true;
}

void XMLCALL startElement(void *context, const XML_Char *name, const XML_Char **attributes) {
  GuideCheck &check = *static_cast<GuideCheck *>(context);
  if (!enterElement(check.reader))
    return;
  guardHandler(check.reader, [&] {
    ProgrammeSeen &p = check.programme;
    if (isNamed(name, "programme"))
      startProgramme(p, attributes);
    else if (isNamed(name, "title") && p.open)
      enterTitleElement(p.title);
    else
      startChannelElement(check.channel, name, attributeValue(attributes, "id").value_or(""));
  });
}

void XMLCALL endElement(void *context, const XML_Char *name) {
  GuideCheck &check = *static_cast<GuideCheck *>(context);
  leaveElement(check.reader);
  guardHandler(check.reader, [&] {
    ProgrammeSeen &p = check.programme;
    if (isNamed(name, "programme") && p.open) {
      if (p.hasCode)
        writeRow(check, p);
      p.open = false;
    } else if (isNamed(name, "title") && p.open) {
      leaveTitleElement(p.title);
    } else {
      endChannelElement(check.channel, name, check.table);
    }
  });
}

void XMLCALL characters(void *context, const XML_Char *text, int length) {
  GuideCheck &check = *static_cast<GuideCheck *>(context);
  if (!check.programme.title.inside && !check.channel.inDisplayName)
    return; // only titles and display names are read
  guardHandler(check.reader, [&] {
    const std::string_view piece(text, static_cast<std::size_t>(length));
    addTitleText(check.programme.title, piece, kShownLength);
    addChannelText(check.channel, piece);
  });
}

} // namespace

int checkGuideCodes(int fd, std::string_view name, const GuideCheckOptions &options,
                    const ChannelLists &answers, GuideOutput &output) {
  GuideCheck check;
  check.output = &output;
  check.options = &options;
  check.answers = &answers;
  if (options.channels)
    check.table = *options.channels;
  if (options.tsv)
    output.put(kGuideTsvHeader);
  const GuideHandlers handlers{startElement, endElement, characters};
  if (!readGuideWith(check.reader, &check, handlers, fd, name, output, false))
    return 1;
  output.flush();
  return check.anyDisagrees || output.failed() ? 1 : 0;
}

} // namespace quorvex
