// quorvex-decode: the recording that a PlusCode stands for on a listing's date.
#include "decode/decode_run.h"

#include <cstddef>
#include <span>

int main(int argc, char **argv) {
  return quorvex::runDecode(
      std::span<const char *const>(argv + 1, static_cast<std::size_t>(argc - 1)));
}
