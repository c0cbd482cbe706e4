// The dialogue loop: banner, then passes of four questions, one PlusCode per pass.
#include "dialogue/dialogue.h"

#include "console/console.h"
#include "console/output.h"
#include "dialogue/channel_entry.h"
#include "dialogue/channel_map.h"
#include "dialogue/date_entry.h"
#include "dialogue/hidden_greeting.h"
#include "dialogue/time_entry.h"
#include "encoder/composition.h"

namespace quorvex {

int runDialogue() {
  startConsole();
  loadChannelMap();
  return runPasses();
}

int runPasses() {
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
    const std::int32_t channel = askChannel();
    const std::int32_t duration = askDuration();
    const ProgramEntry entry{date->month,  date->day,     date->year, time.hour,
                             time.minutes, time.meridiem, channel,    duration};
    if (const std::optional<std::int32_t> code = encodePlusCode(entry))
      printText(TextName::ResultLine, *code);
    else
      printText(TextName::NoPlusCode);
  }
}

} // namespace quorvex
