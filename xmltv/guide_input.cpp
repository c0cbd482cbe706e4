// Where a tool's run meets the XMLTV forms: the guide's channels file, its zone and its input,
// as the tool's options name them, and the tool's output as a guide's output.
#include "xmltv/guide_input.h"

#include "io/descriptor_io.h"
#include "io/numbers.h"
#include "io/text_fill.h"
#include "records/field_quoting.h"
#include "tool/messages.h"
#include "tool/tool_output.h"
#include "xmltv/guide_messages.h"
#include "xmltv/guide_time.h"

#include <cstring>
#include <string>

#include <unistd.h>

namespace quorvex {

namespace {

// A tool's output as the output of a guide: its messages framed as the tool's.
class ToolGuideOutput final : public GuideOutput {
public:
  explicit ToolGuideOutput(ToolOutput &output) : output_(output) {}
  void put(std::string_view bytes) override { putOutput(output_, bytes); }
  void flush() override { flushOutput(output_); }
  bool failed() const override { return outputFailed(output_); }
  void message(std::string_view text) override {
    writeMessage(output_, messageLine(output_.program, text));
  }
  void ended(ReadingEnd end, std::string_view name, int error) override {
    switch (end) {
    case ReadingEnd::ReadFailed:
      return message(
          messageWith(Message::FileProblem,
                      {name, messageWith(Message::ReadErrorBecause, {std::strerror(error)})}));
    case ReadingEnd::OutOfMemory:
      return message(messageText(Message::OutOfMemory));
    case ReadingEnd::InternalError:
      return message(messageText(Message::InternalError));
    }
  }

private:
  ToolOutput &output_;
};

// The channel table of a --channels file into channels (nothing is read for an empty path);
// false after writing "NAME: 'FILE': what is wrong".
bool loadChannelsOption(ToolRun &run, std::string_view path,
                        std::optional<ChannelTable> &channels) {
  if (path.empty())
    return true;
  const std::string file(path);
  ChannelsFile read = readChannelsFile(file.c_str(), run.buffer);
  std::string problem = describeOpening(read.opening);
  if (read.badLine > 0)
    problem = fillText(guideMessageText(GuideMessage::ChannelsLine), {integerText(read.badLine)});
  else if (read.readFailed)
    problem = messageText(Message::ReadError);
  if (!problem.empty()) {
    writeAll(STDERR_FILENO,
             messageLine(run.output.program,
                         messageWith(Message::FileProblem, {quoteName(file), problem})));
    return false;
  }
  channels = std::move(read.table);
  return true;
}

} // namespace

int readGuideOfOptions(
    ToolRun &run, const GuideOptions &guide, std::optional<ChannelTable> &channels,
    const std::function<int(int fd, std::string_view name, GuideOutput &output)> &read) {
  if (!loadChannelsOption(run, guide.channelsPath, channels))
    return 1;
  const ZoneInUse zone(guide.timezone);
  const std::vector<std::string_view> &operands = run.options.operands;
  const std::optional<std::string_view> path =
      operands.empty() ? std::nullopt : std::optional(operands.front());
  const int fd = openInput(run.output.program, path);
  if (fd < 0)
    return 1;
  ToolGuideOutput output(run.output);
  const int status = read(fd, path.value_or(messageText(Message::StandardInput)), output);
  if (path)
    ::close(fd);
  return status;
}

} // namespace quorvex
