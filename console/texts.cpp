// The catalogue of every text the program shows, as data: records of fixed pieces and fields.
#include "console/texts.h"

#include "io/catalogue.h"

#include <array>
#include <cstddef>

namespace quorvex {

namespace {

// One output line as the catalogue writes it: its first character is the control column
// (always a blank here), then a fixed head, at most one field, and a fixed tail. An empty
// record stands for a single blank.
struct RecordLayout {
  // Holds the control column too, so the text shown is one character shorter than the head, and
  // the words of a new head must start at its second character.
  std::string_view head;
  FieldKind field = FieldKind::None;
  // Counts only beside a field other than None; the writer turns it into columns, from 0 to
  // kMaxFieldWidth.
  std::int32_t width = 0;
  // The writer sends a tail only after a field, so one given without a field would not be shown.
  // That is why line() takes none.
  std::string_view tail;
};

constexpr RecordLayout line(std::string_view text) { return {text, FieldKind::None, 0, {}}; }
constexpr RecordLayout integer(std::string_view head, std::int32_t width,
                               std::string_view tail = {}) {
  return {head, FieldKind::Integer, width, tail};
}
constexpr RecordLayout characters(std::string_view head, std::int32_t width,
                                  std::string_view tail = {}) {
  return {head, FieldKind::Characters, width, tail};
}
// It adds no characters of its own to a lead. As a later record it leaves just its line break, and
// as a first record it leaves nothing, since startRecord() begins that line.
constexpr RecordLayout kEmpty = line({});

// clang-format off
constexpr std::array kBanner = {
    kEmpty,
    line("                             Quorvex, Version 1.00"),
    line("               A Program to Generate 1 to 6 Digit VCR Plus+ Codes"),
    kEmpty,
    line("                       This program is brought to you by"),
    kEmpty,
    line("                                The Brimblewick"),
    kEmpty,
    line("         This  program  is based on an article in a journal: Quill, R.,"),
    line("         Marr,  T.,  Oster, P., \"Timer Codes\", Tapedeck, vol. 7, no. 3,"),
    line("                           August 1991, pp. 212-219."),
    kEmpty,
    line("         VCR Plus+    and PlusCode are trademarks of their owner, which"),
    line("         claims  protection of the PlusCode numbers and of the software"),
    line("         that  creates  them  under  both  the copyright and the patent"),
    line("         laws.    The  owner  has no involvement in this program, which"),
    line("         is  provided  at no charge, for home use only. The Brimblewick"),
    line("         had  no  access  at  all to any of the owner's employees or to"),
    line("                                 its software."),
    kEmpty,
};
// clang-format on
static_assert(kBanner.size() == 20);

// The lead becomes two line breaks and then the prompt. The blanks that end the prompt are part of
// it and keep the typed answer clear of the text.
constexpr std::array kDatePrompt = {kEmpty, kEmpty,
                                    line(" Enter starting month/day/year         (mm/dd/yy)   ")};
constexpr std::array kDateSeparatorsMissing = {
    line(" Month, day, and year must be separated by /'s.")};
constexpr std::array kDateFormInvalid = {
    characters(" Starting date must be of the form  mm/dd/yy:", 20)};
// Only heads lose a control column: all three blanks that begin this tail are shown, between the
// number and the advice.
constexpr std::array kMonthInvalid = {
    integer(" Month invalid:", 8, "   Must be in range 1 to 12.")};
constexpr std::array kDayInvalid = {integer(" Day invalid:", 8)};
constexpr std::array kYearInvalid = {integer(" Year invalid:", 8, "   Must be in range 0 to 99.")};
constexpr std::array kNoFebruary29 = {integer(" There is no February 29th in year", 3)};
constexpr std::array kIdentityPrompt = {kEmpty,
                                        line(" If you are the Brimblewick, enter his SSN:  ")};
// The closing empty record ends the lead with a line break. The next record then begins a new line
// of its own, which leaves one blank line between them.
constexpr std::array kIdentityConfirmed = {line(" Oh!  You really *are* the Brimblewick!"), kEmpty};
constexpr std::array kImpostor = {line(" Impostor!"), kEmpty};
// Padded so that it ends in the same column as the date and duration prompts; keep that width when
// rewording one of them, or the answers no longer line up.
constexpr std::array kTimePrompt = {line("       starting time               (hh:00|30 a|p)   ")};
constexpr std::array kTimeSuffixMissing = {line(" Starting time must end in A or P.")};
constexpr std::array kTimeFormInvalid = {
    characters(" Starting time must be of the form  hh:00|30 a|p:  ", 10)};
// The field is always two columns: "5" is shown as "5 " and "455" as "45", so the tail keeps its
// place.
constexpr std::array kMinutesInvalid = {characters(" Minutes invalid:", 2, "   Must be 00 or 30.")};
constexpr std::array kHourInvalid = {integer(" Hour invalid:", 8, "   Must be in range 1 to 12.")};
constexpr std::array kChannelPrompt = {
    line("       channel                                      ")};
constexpr std::array kChannelInvalid = {
    integer(" Channel invalid:", 8, "   Must be positive number.")};
constexpr std::array kDurationPrompt = {
    line("       duration (# of half hours)       (1 to 10)   ")};
constexpr std::array kDurationInvalid = {
    integer(" Duration invalid:", 8, "   Must be in range 1 to 10.")};
constexpr std::array kResultLine = {kEmpty, integer(" The VCR Plus+ PlusCode is ", 6)};
constexpr std::array kNoPlusCode = {kEmpty,
                                    line(" No 1 to 6 digit PlusCode exists for this recording.")};

// Tails are checked as well as fields because joinLead() copies heads only: a tail in an earlier
// record would vanish without notice. Writing i + 1 < N, not i < N - 1, keeps the bound from
// wrapping when N is 0.
template <std::size_t N>
constexpr bool fieldOnlyInLastRecord(const std::array<RecordLayout, N> &records) {
  for (std::size_t i = 0; i + 1 < N; ++i)
    if (records[i].field != FieldKind::None || !records[i].tail.empty())
      return false;
  return true;
}

// The head of a record without its control column.
constexpr std::string_view headAfterControlColumn(const RecordLayout &record) {
  // The test for an empty head is needed: substr(1) on an empty view throws, which would stop the
  // compile-time evaluation at every kEmpty.
  return record.head.empty() ? record.head : record.head.substr(1);
}

// Must count exactly what joinLead() writes: too small a size would not compile, and too large a
// one would leave null characters at the end of the lead. For kImpostor it is 9 for "Impostor!"
// plus 2 for the line break of the empty record, 11 in all.
template <std::size_t N>
constexpr std::size_t leadSize(const std::array<RecordLayout, N> &records) {
  std::size_t size = 0;
  for (std::size_t i = 0; i < N; ++i)
    size += (i > 0 ? kLineBreak.size() : 0) + headAfterControlColumn(records[i]).size();
  return size;
}

// The records come as a template argument, not a parameter, so that their total size is a constant
// that can size the array.
template <const auto &records> constexpr auto joinLead() {
  std::array<char, leadSize(records)> bytes{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // The break goes before each later record, never before the first, because only the writer
    // knows whether a line is open or held there.
    if (i > 0)
      for (const char c : kLineBreak)
        bytes[at++] = c;
    for (const char c : headAfterControlColumn(records[i]))
      bytes[at++] = c;
  }
  return bytes;
}

// Gives each joined lead static storage. The layouts hold views of these bytes, which a local
// array in text() would leave dangling.
template <const auto &records> constexpr auto kLead = joinLead<records>();

// Joins all the heads into the lead and takes field, width and tail from the last record alone,
// which the assertion makes sufficient.
template <const auto &records> constexpr TextLayout text(bool hold) {
  static_assert(fieldOnlyInLastRecord(records));
  const RecordLayout &last = records.back();
  return {{kLead<records>.data(), kLead<records>.size()}, last.field, last.width, last.tail, hold};
}

using Entry = CatalogueEntry<TextName, TextLayout>;

// One entry for each TextName, in the order of the enumeration. The flag is true for the five
// prompts: beforeRead() then adds no line break, and the answer is typed on the prompt's own line.
constexpr std::array kCatalogue = {
    Entry{TextName::Banner, text<kBanner>(false)},
    Entry{TextName::DatePrompt, text<kDatePrompt>(true)},
    Entry{TextName::DateSeparatorsMissing, text<kDateSeparatorsMissing>(false)},
    Entry{TextName::DateFormInvalid, text<kDateFormInvalid>(false)},
    Entry{TextName::MonthInvalid, text<kMonthInvalid>(false)},
    Entry{TextName::DayInvalid, text<kDayInvalid>(false)},
    Entry{TextName::YearInvalid, text<kYearInvalid>(false)},
    Entry{TextName::NoFebruary29, text<kNoFebruary29>(false)},
    Entry{TextName::IdentityPrompt, text<kIdentityPrompt>(true)},
    Entry{TextName::IdentityConfirmed, text<kIdentityConfirmed>(false)},
    Entry{TextName::Impostor, text<kImpostor>(false)},
    Entry{TextName::TimePrompt, text<kTimePrompt>(true)},
    Entry{TextName::TimeSuffixMissing, text<kTimeSuffixMissing>(false)},
    Entry{TextName::TimeFormInvalid, text<kTimeFormInvalid>(false)},
    Entry{TextName::MinutesInvalid, text<kMinutesInvalid>(false)},
    Entry{TextName::HourInvalid, text<kHourInvalid>(false)},
    Entry{TextName::ChannelPrompt, text<kChannelPrompt>(true)},
    Entry{TextName::ChannelInvalid, text<kChannelInvalid>(false)},
    Entry{TextName::DurationPrompt, text<kDurationPrompt>(true)},
    Entry{TextName::DurationInvalid, text<kDurationInvalid>(false)},
    Entry{TextName::ResultLine, text<kResultLine>(false)},
    Entry{TextName::NoPlusCode, text<kNoPlusCode>(false)},
};

// NoPlusCode is the last enumerator; a name added after it needs its entry above and takes its
// place here.
static_assert(isCatalogueOf(kCatalogue, TextName::NoPlusCode));

} // namespace

// The views inside a layout stay valid for the whole run, as leads lie in kLead and tails in
// string literals.
const TextLayout &textLayout(TextName name) { return catalogueValue(kCatalogue, name); }

} // namespace quorvex
