// The hidden greeting, shown on one date: an identity question and its answer.
#include "dialogue/hidden_greeting.h"

#include "console/input.h"
#include "console/output.h"

#include <cstdint>

namespace quorvex {

namespace {

// The build setting QUORVEX_IDENTITY_NUMBER; it is only ever compared with.
constexpr long long kIdentitySetting = QUORVEX_IDENTITY_NUMBER;
static_assert(kIdentitySetting >= -2147483647 && kIdentitySetting <= 2147483647,
              "QUORVEX_IDENTITY_NUMBER must be a whole number of 32 bits");
constexpr auto identityNumber = static_cast<std::int32_t>(kIdentitySetting);

constexpr CalendarDate kGreetingDate{9, 17, 17};

std::int32_t identityAnswer = 0; // the last answer, which a null answer gives back

} // namespace

bool isGreetingDate(const CalendarDate &date) { return date == kGreetingDate; }

void resetIdentityAnswer() { identityAnswer = 0; }

void runHiddenGreeting() {
  printText(TextName::IdentityPrompt);
  identityAnswer = readWholeNumber(identityAnswer);
  printText(identityAnswer == identityNumber ? TextName::IdentityConfirmed : TextName::Impostor);
}

} // namespace quorvex
