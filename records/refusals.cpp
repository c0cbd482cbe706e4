// The catalogue of a record's refusals.
#include "records/refusals.h"

#include <array>
#include <cstddef>

namespace quorvex {

namespace {

struct CatalogueEntry {
  Refusal name;
  // cppcheck-suppress unusedStructMember ; read by refusalText, through the array
  std::string_view text;
};

constexpr std::array kCatalogue = {
    CatalogueEntry{Refusal::NotADate, "not a date (mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd)"},
    CatalogueEntry{Refusal::NotAStart,
                   "not a start (H:MM or H:MM:SS, or H:MM, H:MM:SS or H with am or pm)"},
    CatalogueEntry{Refusal::NotALength, "not a length (minutes, H:MM or H:MM:SS)"},
    CatalogueEntry{Refusal::NotAChannel, "not a channel (a whole number of 1 or more)"},
    CatalogueEntry{Refusal::NotAPlusCode, "not a PlusCode (1 to 6 digits)"},
};

constexpr bool eachEntryAtItsName() {
  for (std::size_t i = 0; i < kCatalogue.size(); ++i)
    if (kCatalogue[i].name != static_cast<Refusal>(i))
      return false;
  return true;
}
static_assert(eachEntryAtItsName());
static_assert(kCatalogue.size() == static_cast<std::size_t>(Refusal::NotAPlusCode) + 1);

} // namespace

std::string_view refusalText(Refusal refusal) {
  return kCatalogue[static_cast<std::size_t>(refusal)].text;
}

} // namespace quorvex
