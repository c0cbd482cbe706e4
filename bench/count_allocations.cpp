// Preloaded into a program, counts its heap allocations and writes the count, at the end, to
// the file that QUORVEX_ALLOCATIONS_FILE names.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *pointer, std::size_t size);

namespace {
long allocations = 0;
} // namespace

void *malloc(std::size_t size) {
  ++allocations;
  return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size) {
  ++allocations;
  return __libc_calloc(count, size);
}

void *realloc(void *pointer, std::size_t size) {
  ++allocations;
  return __libc_realloc(pointer, size);
}
}

namespace {
__attribute__((destructor)) void writeCount() {
  const long counted = allocations;
  if (const char *path = std::getenv("QUORVEX_ALLOCATIONS_FILE"))
    if (std::FILE *out = std::fopen(path, "w")) {
      std::fprintf(out, "%ld\n", counted);
      std::fclose(out);
    }
}
} // namespace
