// The reference for the guide figures: the guide on standard input parsed by expat, in the
// blocks that the filter reads, with a start-element handler that does nothing.
#include <expat.h>

#include <unistd.h>

namespace {

void XMLCALL startElement(void * /*context*/, const XML_Char * /*name*/,
                          const XML_Char ** /*attributes*/) {}

} // namespace

int main() {
  XML_Parser parser = XML_ParserCreate(nullptr);
  if (parser == nullptr)
    return 1;
  XML_SetStartElementHandler(parser, startElement);
  constexpr int kBlock = 65536;
  int status = 0;
  for (;;) {
    void *const block = XML_GetBuffer(parser, kBlock);
    const ssize_t got = block != nullptr ? ::read(0, block, kBlock) : -1;
    if (got < 0 || XML_ParseBuffer(parser, static_cast<int>(got), got == 0) == XML_STATUS_ERROR) {
      status = 1;
      break;
    }
    if (got == 0)
      break;
  }
  XML_ParserFree(parser);
  return status;
}
