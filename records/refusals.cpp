// The catalogue of a record's refusals.
#include "records/refusals.h"

#include "io/catalogue.h"

#include <array>
#include <cstddef>

namespace quorvex {

namespace {

using Entry = CatalogueEntry<Refusal, std::string_view>;

// Entries follow the order of the enumerators. Each text is a string literal, so a view of it
// lasts as long as the program, and a null stands after it as the header promises.
constexpr std::array kCatalogue = {
    Entry{Refusal::NotADate, "not a date (mm/dd/yy, mm/dd/yyyy or yyyy-mm-dd)"},
    Entry{Refusal::NotAStart, "not a start (H:MM or H:MM:SS, or H:MM, H:MM:SS or H with am or pm)"},
    Entry{Refusal::NotALength, "not a length (minutes, H:MM or H:MM:SS)"},
    Entry{Refusal::NotAChannel, "not a channel (a whole number of 1 or more)"},
    Entry{Refusal::NotAPlusCode, "not a PlusCode (1 to 6 digits)"},
};

// A refusal added after NotAPlusCode has to be named here in its place.
static_assert(isCatalogueOf(kCatalogue, Refusal::NotAPlusCode));

} // namespace

std::string_view refusalText(Refusal refusal) { return catalogueValue(kCatalogue, refusal); }

} // namespace quorvex
