// The hidden greeting, shown on one date: an identity question and its answer.
#pragma once

#include "dialogue/date_entry.h"

namespace quorvex {

bool isGreetingDate(const CalendarDate &date);

// Asks for the identity number and greets or rebuffs.
void runHiddenGreeting();

} // namespace quorvex
