// The hidden greeting, shown on one date: an identity question and its answer.
#pragma once

#include "dialogue/date_entry.h"

namespace quorvex {

bool isGreetingDate(const CalendarDate &date);

// Sets the last identity answer, which a null answer gives back, to 0.
void resetIdentityAnswer();

// Asks for the identity number and greets or rebuffs.
void runHiddenGreeting();

} // namespace quorvex
