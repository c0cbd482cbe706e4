// quorvex-decode --xmltv: every programme of a guide that carries a videoplus code, checked
// against the programme's own start, length and channel.
#include "xmltv/guide_check.h"

#include "dialogue/channel_map.h"
#include "io/numbers.h"
#include "quorvex/pluscode.h"
#include "records/code_field.h"
#include "records/output_line.h"
#include "tool/messages.h"
#include "xmltv/guide_reader.h"
#include "xmltv/guide_time.h"
#include "xmltv/programme_code.h"

#include <algorithm>
#include <string>

namespace quorvex {

namespace {

// Shown of a title or an id: its first characters, with every control byte a blank, so that
// neither a TSV row nor a terminal can be broken by it.
constexpr std::size_t kShownLength = 80;

// The programme being read: what its start tag and its first title say.
struct ProgrammeSeen {
  std::string channel, start, stop, code, title;
  bool hasStop = false, hasCode = false, inTitle = false, titleDone = false;
};

struct GuideCheck {
  GuideReader reader;
  ToolOutput *output = nullptr;
  const GuideCheckOptions *options = nullptr;
  const ChannelInversion *answers = nullptr;
  ChannelTable table;
  ChannelCapture channel;
  std::optional<ProgrammeSeen> programme;
  bool anyDisagrees = false;
};

std::string shown(std::string_view text) {
  std::string safe(text.substr(0, kShownLength));
  std::replace_if(
      safe.begin(), safe.end(),
      [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }, ' ');
  return safe;
}

// What the code records, as the row shows it; and the verdict.
std::string recordedAndVerdict(const GuideCheck &check, const ProgrammeSeen &p, bool tsv,
                               bool &agrees) {
  agrees = false;
  // Without a recording, its three cells stay empty before the result.
  const std::string none = tsv ? "\t\t\t\t" : "  ";
  const std::optional<std::int32_t> code = readPlusCode(p.code);
  if (!code)
    return none + std::string(kNotAPlusCode);
  const std::optional<GuideTime> start = readGuideTime(p.start);
  if (!start)
    return none + std::string(messageText(Message::NotAValidTime));
  const DecodeResult decoded = decode(*code, start->date);
  if (!decoded.ok())
    return none + std::string(errorText(decoded.error));
  const DecodedRecording &r = decoded.recording;
  std::string line = tsv ? "\t" : "  ";
  OutputLine recorded;
  if (tsv) {
    appendClock(recorded, r.start);
    appendChar(recorded, '\t');
    appendNumber(recorded, r.length);
    appendChar(recorded, '\t');
  } else {
    const TwelveHourTime t = twelveHourTime(r.start);
    appendNumber(recorded, t.hour);
    appendChar(recorded, ':');
    appendTwoDigits(recorded, t.minutes);
    appendText(recorded, t.pm ? " p.m., " : " a.m., ");
    appendNumber(recorded, r.length);
    appendText(recorded, " min, channel ");
  }
  line += recorded.view();
  const auto list = (*check.answers)[static_cast<std::size_t>(r.channelIndex)].list();
  for (std::size_t i = 0; i < list.size(); ++i)
    line += (i == 0 ? "" : tsv ? "," : " or ") + integerText(list[i]);
  if (list.empty() && !tsv)
    line += "none";
  line += tsv ? "\t" : "  ";

  // The programme's own recording, as encoding it would give it.
  const std::optional<GuideTime> stop = p.hasStop ? readGuideTime(p.stop) : std::nullopt;
  if (!p.hasStop)
    return line + "disagrees: no stop";
  if (!stop)
    return line + "disagrees: " + std::string(messageText(Message::NotAValidTime));
  const auto span = spanOfProgramme(*start, *stop, check.options->round);
  if (const auto *reason = std::get_if<NoCodeReason>(&span))
    return line + "disagrees: " + std::string(describeNoCodeReason(*reason));
  const ProgrammeSpan &own = std::get<ProgrammeSpan>(span);
  std::string differs;
  if (own.start != r.start)
    differs += "start";
  if (own.length != r.length)
    differs += differs.empty() ? "length" : ", length";
  const auto number = check.table.find(p.channel);
  if (number == check.table.end())
    differs += differs.empty() ? "no channel number" : ", no channel number";
  else if (channelIndex(mappedChannel(check.options->map, number->second)) != r.channelIndex)
    differs += differs.empty() ? "channel" : ", channel";
  if (!differs.empty())
    return line + "disagrees: " + differs;
  agrees = true;
  return line + "agrees";
}

void writeRow(GuideCheck &check, const ProgrammeSeen &p) {
  const bool tsv = check.options->tsv;
  bool agrees = false;
  const std::string tail = recordedAndVerdict(check, p, tsv, agrees);
  check.anyDisagrees = check.anyDisagrees || !agrees;
  const char *gap = tsv ? "\t" : "  ";
  putOutput(*check.output, shown(p.channel) + gap + shown(p.start) + gap + shown(p.title) + gap +
                               shown(p.code) + tail + "\n");
}

void XMLCALL startElement(void *context, const XML_Char *name, const XML_Char **attributes) {
  GuideCheck &check = *static_cast<GuideCheck *>(context);
  guardHandler(check.reader, [&] {
    const std::string_view element = name;
    if (element == "programme") {
      ProgrammeSeen p;
      p.channel = attributeValue(attributes, "channel").value_or("");
      p.start = attributeValue(attributes, "start").value_or("");
      if (const auto stop = attributeValue(attributes, "stop")) {
        p.stop = *stop;
        p.hasStop = true;
      }
      if (const auto code = attributeValue(attributes, "videoplus")) {
        p.code = *code;
        p.hasCode = true;
      }
      check.programme = std::move(p);
    } else if (element == "title" && check.programme && !check.programme->titleDone) {
      check.programme->inTitle = true;
    } else {
      startChannelElement(check.channel, element, attributeValue(attributes, "id").value_or(""));
    }
  });
}

void XMLCALL endElement(void *context, const XML_Char *name) {
  GuideCheck &check = *static_cast<GuideCheck *>(context);
  guardHandler(check.reader, [&] {
    const std::string_view element = name;
    if (element == "programme" && check.programme) {
      if (check.programme->hasCode)
        writeRow(check, *check.programme);
      check.programme.reset();
    } else if (element == "title" && check.programme && check.programme->inTitle) {
      check.programme->inTitle = false;
      check.programme->titleDone = true;
    } else {
      endChannelElement(check.channel, element, check.table, check.options->channels.has_value());
    }
  });
}

void XMLCALL characters(void *context, const XML_Char *text, int length) {
  GuideCheck &check = *static_cast<GuideCheck *>(context);
  guardHandler(check.reader, [&] {
    const std::string_view piece(text, static_cast<std::size_t>(length));
    if (check.programme && check.programme->inTitle && check.programme->title.size() < kShownLength)
      check.programme->title.append(piece.substr(0, kShownLength));
    addChannelText(check.channel, piece);
  });
}

} // namespace

int checkGuideCodes(int fd, std::string_view name, const GuideCheckOptions &options,
                    const ChannelInversion &answers, ToolOutput &output) {
  GuideCheck check;
  check.output = &output;
  check.options = &options;
  check.answers = &answers;
  if (options.channels)
    check.table = *options.channels;
  if (options.tsv)
    putOutput(output, kGuideTsvHeader);
  const GuideHandlers handlers{startElement, endElement, characters, EntityReferences::Passed};
  const std::string problem = readGuideWith(check.reader, &check, handlers, fd, name, nullptr);
  if (!problem.empty()) {
    writeMessage(output, messageLine(output.program, {problem}));
    return 1;
  }
  flushOutput(output);
  return check.anyDisagrees || outputFailed(output) ? 1 : 0;
}

} // namespace quorvex
