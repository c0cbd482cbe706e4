// The catalogue of the messages that only the XMLTV forms give: each text once, by its name.
#include "xmltv/guide_messages.h"

#include "io/catalogue.h"

#include <array>
#include <cstddef>

namespace quorvex {

namespace {

using Entry = CatalogueEntry<GuideMessage, std::string_view>;

// Pairs each message's name with its wording, which other code looks up through guideMessageText
// and completes with fillText. The values go into the "{}" places in order, so a text and its
// callers change together: ProgrammeReport takes name, line, reason, channel, start and title. The
// summary texts are fragments that writeSummary joins end to end, which is why they carry their
// own leading punctuation and DidNot ends without a space: "5 programmes got a code, 3 did not: 2
// no stop, 1 off the half hour; 1 of them kept the code they had".
constexpr std::array kCatalogue = {
    Entry{GuideMessage::XmltvReadsOneFile, "--xmltv reads one FILE"},
    Entry{GuideMessage::ZoneAndChannelsNeedXmltv, "--timezone and --channels go with --xmltv"},
    Entry{GuideMessage::RoundNeedsXmltv, "--round goes with --xmltv"},
    Entry{GuideMessage::QuietNeedsXmltv,
          "--quiet, --verbose and --remove-old-codes go with --xmltv"},
    Entry{GuideMessage::XmltvOrTable, "--xmltv and a table or --lines are two forms: choose one"},
    Entry{GuideMessage::ChannelsLine, "line {}: not ID NUMBER (a channel of 1 or more)"},
    Entry{GuideMessage::NoZoneDatabase,
          "no zone database in {} (install tzdata, or set TZDIR to its folder)"},
    Entry{GuideMessage::UnknownTimeZone, "unknown time zone {}"},
    Entry{GuideMessage::DamagedZone, "the file of time zone {} is cut short or damaged: {}"},
    Entry{GuideMessage::NoChannelNumber, "no channel number"},
    Entry{GuideMessage::NoStop, "no stop"},
    Entry{GuideMessage::OffHalfHour, "off the half hour"},
    Entry{GuideMessage::TooLong, "longer than 300 minutes"},
    Entry{GuideMessage::NoCodeOfSixDigits, "no code of 1 to 6 digits"},
    Entry{GuideMessage::NotAValidTime, "not a valid date or time"},
    Entry{GuideMessage::StopNotAfterStart, "stop not after start"},
    Entry{GuideMessage::InAnEntity, "written in an entity"},
    Entry{GuideMessage::ZoneByName, "a zone by name, such as BST, for --timezone"},
    Entry{GuideMessage::ClockRepeats, "at a clock time shown twice"},
    Entry{GuideMessage::ProgrammeReport, "{}:{}: {}: {} {} {}"},
    Entry{GuideMessage::ProgrammeGotACode, "{} programme got a code"},
    Entry{GuideMessage::ProgrammesGotACode, "{} programmes got a code"},
    Entry{GuideMessage::DidNot, ", {} did not:"},
    Entry{GuideMessage::OldCodesKept, "; {} of them kept the code they had"},
    Entry{GuideMessage::OldCodesRemoved, "; {} of them lost the code they had"},
    Entry{GuideMessage::RepeatedHour,
          "; {} at a clock time shown twice, which a recorder records only once"},
    Entry{GuideMessage::NotWellFormed, "{}:{}:{}: {}"},
    Entry{GuideMessage::Utf16Guide,
          "{}: a guide in UTF-16 is not filled: convert it to UTF-8 first "
          "(iconv -f UTF-16 -t UTF-8)"},
    Entry{GuideMessage::Utf32Guide,
          "{}: a guide in UTF-32 is not filled: convert it to UTF-8 first "
          "(iconv -f UTF-32 -t UTF-8)"},
    Entry{GuideMessage::NestedTooDeep,
          "{}:{}:{}: elements nested more than 1000 deep, where a guide needs four"},
};

// Checked when compiling, against the enum's last name: a message added after NestedTooDeep has to
// be named here in its place.
static_assert(isCatalogueOf(kCatalogue, GuideMessage::NestedTooDeep));

} // namespace

// Gives the text with its "{}" still unfilled. The view is of a string literal, so it stays valid
// for the whole run and callers may keep it without a copy.
std::string_view guideMessageText(GuideMessage message) {
  return catalogueValue(kCatalogue, message);
}

} // namespace quorvex
