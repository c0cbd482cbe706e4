// The only reads and writes of file descriptors: each goes on through interruptions and waits
// out a descriptor left in non-blocking mode, so that only a real failure is a failure.
#include "io/descriptor_io.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex {

namespace {

// True when the call that set errno may simply be made again: it was interrupted, or the
// descriptor is non-blocking and not ready, and then this waits until it is.
bool mayRetry(int fd, short readiness) {
  if (errno == EINTR)
    return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK)
    return false;
  pollfd wait{fd, readiness, 0};
  while (::poll(&wait, 1, -1) < 0)
    if (errno != EINTR)
      return false;
  return true;
}

} // namespace

void treatFileSizeLimitAsWriteError() { static_cast<void>(std::signal(SIGXFSZ, SIG_IGN)); }

ReadOutcome readSome(int fd, char *buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, size);
    if (got >= 0)
      return {static_cast<std::size_t>(got), false};
    if (!mayRetry(fd, POLLIN))
      return {0, true, errno};
  }
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written == 0 || !mayRetry(fd, POLLOUT))
      return false;
  }
  return true;
}

RegularFile openRegularFile(const char *path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0)
    return {-1, OpenProblem::SystemError, errno};
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return {-1, OpenProblem::NotRegularFile, 0};
  }
  return {fd, OpenProblem::None, 0};
}

} // namespace quorvex
