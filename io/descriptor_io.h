// The only reads and writes of file descriptors: each goes on through interruptions and waits
// out a descriptor left in non-blocking mode, so that only a real failure is a failure.
#pragma once

#include <cstddef>
#include <string_view>

namespace quorvex {

struct ReadOutcome {
  std::size_t count = 0; // 0: the end of the input, or a failure
  bool failed = false;
  int error = 0; // the errno of a failure
};

// Makes a file-size limit on the output a failed write (EFBIG), reported like a full disk,
// instead of the end of the process by SIGXFSZ. Every program calls it at its start.
void treatFileSizeLimitAsWriteError();

// Reads at most size bytes into buffer, waiting until some are there.
ReadOutcome readSome(int fd, char *buffer, std::size_t size);

// Why a file could not be opened: a failure of the system's (with its errno), a name that is
// no regular file, or a symbolic link that leads nowhere.
enum class OpenProblem : std::uint8_t { None, SystemError, NotRegularFile, DanglingLink };

// A regular file opened for reading, or why it could not be.
struct RegularFile {
  int fd = -1;
  OpenProblem problem = OpenProblem::None;
  int error = 0; // the errno of a SystemError
};

// Opens path for reading when it names a regular file. A directory, a device or a pipe is
// refused: a file of settings is read whole at the start, and a device or a pipe could give
// bytes without end or keep the start waiting. Opening without blocking keeps a pipe from
// stalling it.
RegularFile openRegularFile(const char *path);

// Writes all bytes to fd, going on after partial writes; false if a write failed or took
// nothing.
bool writeAll(int fd, std::string_view bytes);

} // namespace quorvex
