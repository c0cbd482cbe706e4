// The dialogue loop: banner, then passes of four questions, one PlusCode per pass.
#include "dialogue/dialogue.h"

#include "console/console.h"
#include "console/output.h"
#include "dialogue/channel_entry.h"
#include "dialogue/date_entry.h"
#include "dialogue/hidden_greeting.h"
#include "dialogue/time_entry.h"
#include "quorvex/pluscode.h"

#include <cassert>

namespace quorvex {

namespace {

// The recording of one pass's accepted answers, which the encoder's checks all pass.
Recording recordingOf(const CalendarDate &date, const ClockTime &time, std::int32_t channel,
                      std::int32_t duration) {
  const std::optional<std::int32_t> start =
      minutesAfterMidnight({time.hour, time.minutes, time.meridiem == 2});
  assert(start);
  return {{expandTwoDigitYear(date.year).value_or(0), date.month, date.day},
          start.value_or(-1),
          30 * duration,
          channel};
}

} // namespace

int runDialogue() {
  startConsole();
  const ChannelMap map = loadChannelMap();
  return runPasses(map);
}

int runPasses(const ChannelMap &map) {
  // Every run starts from answers of 0, however many runs a process makes.
  resetChannelAnswers();
  resetIdentityAnswer();
  printText(TextName::Banner);
  for (;;) {
    const std::optional<CalendarDate> date = askDate();
    if (!date) {
      printStopLine();
      closeConsoleOutput();
      return 0;
    }
    if (isGreetingDate(*date))
      runHiddenGreeting();
    const ClockTime time = askTime();
    const std::int32_t channel = askChannel(map);
    const std::int32_t duration = askDuration();
    const EncodeResult result = encode(recordingOf(*date, time, channel, duration));
    assert(result.ok() || result.error == EncodeError::NoCode);
    if (result.ok())
      printText(TextName::ResultLine, result.code);
    else
      printText(TextName::NoPlusCode);
  }
}

} // namespace quorvex
