// quorvex-encode: the PlusCodes of a listing's recordings.
#include "encode/encode_run.h"

#include <cstddef>
#include <span>

int main(int argc, char **argv) {
  return quorvex::runEncode(
      std::span<const char *const>(argv + 1, static_cast<std::size_t>(argc - 1)));
}
