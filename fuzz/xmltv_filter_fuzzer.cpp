// Fuzzes the XMLTV filter on arbitrary documents of any size: of a document that expat alone
// reads as well-formed, it must copy every byte but the videoplus attributes, with status 0;
// on any other, it must stop with one message and status 1.
#include "fuzz_support.h"
#include "tests/support/without_videoplus.h"
#include "xmltv/guide_filter.h"
#include "xmltv/guide_output.h"
#include "xmltv/guide_reader.h"

#include <expat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

using namespace quorvex;

namespace {

// The output of a guide into a string; its messages are dropped.
class StringOutput final : public GuideOutput {
public:
  std::string written;
  void put(std::string_view bytes) override { written += bytes; }
  void flush() override {}
  bool failed() const override { return false; }
  void message(std::string_view) override {}
  void ended(ReadingEnd, std::string_view, int) override {}
};

// How deep the elements of a document go, as expat alone reads it.
struct Depth {
  std::size_t now = 0, deepest = 0;
};

void XMLCALL startOfElement(void *context, const XML_Char *, const XML_Char **) {
  Depth &depth = *static_cast<Depth *>(context);
  depth.deepest = std::max(depth.deepest, ++depth.now);
}

void XMLCALL endOfElement(void *context, const XML_Char *) { --static_cast<Depth *>(context)->now; }

// Whether expat alone, reading no DTD, finds document well-formed, within the depth that the
// filter allows; a document in UTF-16, which the filter refuses on purpose, is not counted.
bool filterMustRead(const std::string &document) {
  if (document.starts_with("\xfe\xff") || document.starts_with("\xff\xfe") ||
      document.starts_with(std::string_view("<\0", 2)) ||
      document.starts_with(std::string_view("\0<", 2)))
    return false;
  const ParserHandle parser(XML_ParserCreate(nullptr));
  if (!parser)
    return false;
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  Depth depth;
  XML_SetUserData(parser.get(), &depth);
  XML_SetElementHandler(parser.get(), startOfElement, endOfElement);
  const bool wellFormed = XML_Parse(parser.get(), document.data(),
                                    static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_OK;
  return wellFormed && depth.deepest <= kDeepestElement;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // Messages go to the standard error, which -close_fd_mask=2 silences.
  fuzzing::discardStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0)
    return 0;
  std::string document(reinterpret_cast<const char *>(data) + 1, size - 1);
  // The third flag makes one byte of the document a run of 70,000, so that a comment, an
  // attribute or any other token can outgrow the reader's 64 KiB blocks; the top three bits
  // say where, in eighths of the document.
  if ((data[0] & 4) != 0 && !document.empty()) {
    const std::size_t at = document.size() * static_cast<std::size_t>(data[0] >> 5) / 8;
    document.insert(at, 70'000, document[at]);
  }
  // The document is read from a file, of any size, in the blocks that a real reader gets.
  std::FILE *file = std::tmpfile();
  if (file == nullptr)
    return 0;
  if (std::fwrite(document.data(), 1, document.size(), file) != document.size())
    std::abort();
  std::fflush(file);
  ::lseek(::fileno(file), 0, SEEK_SET);
  GuideFilterOptions options;
  options.round = (data[0] & 1) != 0;
  options.quiet = (data[0] & 2) != 0;
  options.removeOldCodes = (data[0] & 8) != 0;
  options.verbose = (data[0] & 16) != 0;
  StringOutput output;
  const int status = fillGuideCodes(::fileno(file), "standard input", options, output);
  std::fclose(file);
  if (status != 0 && status != 1)
    std::abort();
  const bool mustRead = filterMustRead(document);
  if (mustRead && status != 0)
    std::abort(); // a well-formed guide refused
  // Old codes may be removed; every other byte stays.
  if (status == 0 && !options.removeOldCodes &&
      testing_support::withoutVideoplus(output.written) != testing_support::withoutVideoplus(document))
    std::abort();
  return 0;
}
