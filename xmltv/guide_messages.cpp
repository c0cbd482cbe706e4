// The catalogue of the messages that only the XMLTV forms give: each text once, by its name.
#include "xmltv/guide_messages.h"

#include <array>
#include <cstddef>

namespace quorvex {

namespace {

struct CatalogueEntry {
  GuideMessage name;
  // cppcheck-suppress unusedStructMember ; read by guideMessageText, through the array
  std::string_view text;
};

constexpr std::array kCatalogue = {
    CatalogueEntry{GuideMessage::XmltvReadsOneFile, "--xmltv reads one FILE"},
    CatalogueEntry{GuideMessage::ZoneAndChannelsNeedXmltv,
                   "--timezone and --channels go with --xmltv"},
    CatalogueEntry{GuideMessage::RoundNeedsXmltv, "--round goes with --xmltv"},
    CatalogueEntry{GuideMessage::QuietNeedsXmltv,
                   "--quiet, --verbose and --remove-old-codes go with --xmltv"},
    CatalogueEntry{GuideMessage::XmltvOrTable,
                   "--xmltv and a table or --lines are two forms: choose one"},
    CatalogueEntry{GuideMessage::ChannelsLine, "line {}: not ID NUMBER (a channel of 1 or more)"},
    CatalogueEntry{GuideMessage::NoZoneDatabase,
                   "no zone database in {} (install tzdata, or set TZDIR to its folder)"},
    CatalogueEntry{GuideMessage::UnknownTimeZone, "unknown time zone {}"},
    CatalogueEntry{GuideMessage::DamagedZone,
                   "the file of time zone {} is cut short or damaged: {}"},
    CatalogueEntry{GuideMessage::NoChannelNumber, "no channel number"},
    CatalogueEntry{GuideMessage::NoStop, "no stop"},
    CatalogueEntry{GuideMessage::OffHalfHour, "off the half hour"},
    CatalogueEntry{GuideMessage::TooLong, "longer than 300 minutes"},
    CatalogueEntry{GuideMessage::NoCodeOfSixDigits, "no code of 1 to 6 digits"},
    CatalogueEntry{GuideMessage::NotAValidTime, "not a valid date or time"},
    CatalogueEntry{GuideMessage::StopNotAfterStart, "stop not after start"},
    CatalogueEntry{GuideMessage::InAnEntity, "written in an entity"},
    CatalogueEntry{GuideMessage::ZoneByName, "a zone by name, such as BST, for --timezone"},
    CatalogueEntry{GuideMessage::ClockRepeats, "at a clock time shown twice"},
    CatalogueEntry{GuideMessage::ProgrammeReport, "{}:{}: {}: {} {} {}"},
    CatalogueEntry{GuideMessage::ProgrammeGotACode, "{} programme got a code"},
    CatalogueEntry{GuideMessage::ProgrammesGotACode, "{} programmes got a code"},
    CatalogueEntry{GuideMessage::DidNot, ", {} did not:"},
    CatalogueEntry{GuideMessage::OldCodesKept, "; {} of them kept the code they had"},
    CatalogueEntry{GuideMessage::OldCodesRemoved, "; {} of them lost the code they had"},
    CatalogueEntry{GuideMessage::RepeatedHour,
                   "; {} at a clock time shown twice, which a recorder records only once"},
    CatalogueEntry{GuideMessage::NotWellFormed, "{}:{}:{}: {}"},
    CatalogueEntry{GuideMessage::Utf16Guide,
                   "{}: a guide in UTF-16 is not filled: convert it to UTF-8 first "
                   "(iconv -f UTF-16 -t UTF-8)"},
    CatalogueEntry{GuideMessage::Utf32Guide,
                   "{}: a guide in UTF-32 is not filled: convert it to UTF-8 first "
                   "(iconv -f UTF-32 -t UTF-8)"},
    CatalogueEntry{GuideMessage::NestedTooDeep,
                   "{}:{}:{}: elements nested more than 1000 deep, where a guide needs four"},
};

constexpr bool eachEntryAtItsName() {
  for (std::size_t i = 0; i < kCatalogue.size(); ++i)
    if (kCatalogue[i].name != static_cast<GuideMessage>(i))
      return false;
  return true;
}
static_assert(eachEntryAtItsName());
static_assert(kCatalogue.size() == static_cast<std::size_t>(GuideMessage::NestedTooDeep) + 1);

} // namespace

std::string_view guideMessageText(GuideMessage message) {
  return kCatalogue[static_cast<std::size_t>(message)].text;
}

} // namespace quorvex
