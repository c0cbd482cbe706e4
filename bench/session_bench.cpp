// A long piped session: 100,000 passes through the real program, its standard input a pipe fed
// as fast as it reads and its output a pipe drained as fast as it writes. Prints the wall time
// and the peak resident memory.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string sessionInput(int passes) {
  const char *answers[] = {"12/25/93\n8:00 p\n4\n2\n", "7/4/96\n9:30 p\n7\n6\n",
                           "1/2/89\n5:30 a\n25\n1\n", "6/15/94\n8:00 p\n7\n2\n"};
  std::string input;
  for (int pass = 0; pass < passes; ++pass)
    input += answers[pass % 4];
  return input + "\n";
}

// A write to a pipe may take only part of what it is given, so the rest is offered again from done
// onwards. It gives up on an error, which is how a closed reader shows while SIGPIPE is ignored.
bool writeAll(int fd, const std::string &bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0)
      return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

} // namespace

int main() {
  constexpr int kPasses = 100'000;
  const std::string input = sessionInput(kPasses);
  int toProgram[2], fromProgram[2];
  if (::pipe(toProgram) != 0 || ::pipe(fromProgram) != 0)
    return 1;
  ::signal(SIGPIPE, SIG_IGN);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(toProgram[0], 0);
    ::dup2(fromProgram[1], 1);
    // The duplicates on 0 and 1 remain. If the child kept the write end of its own input pipe, it
    // would never see the end of that input.
    for (int fd : {toProgram[0], toProgram[1], fromProgram[0], fromProgram[1]})
      ::close(fd);
    ::execl(QUORVEX_BINARY, "quorvex", static_cast<char *>(nullptr));
    ::_exit(127);
  }
  ::close(toProgram[0]);
  ::close(fromProgram[1]);
  // The input is about 1.9 MB, far more than a pipe normally holds. Writing it all before reading
  // could leave both processes blocked on full pipes, so a second thread feeds while this one
  // drains. Its close ends the program's input.
  std::thread feeder([&] {
    writeAll(toProgram[1], input);
    ::close(toProgram[1]);
  });
  long long outputBytes = 0;
  char buffer[1 << 16];
  // Runs until the program closes its output, which shows as the end only because the parent's
  // copy of the write end is closed.
  for (ssize_t n; (n = ::read(fromProgram[0], buffer, sizeof buffer)) > 0;)
    outputBytes += n;
  feeder.join();
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // On Linux ru_maxrss is in KiB. A status of -1 means that a signal ended the program.
  std::printf("piped session of %d passes: %.3f s, peak memory %ld KiB, %lld output bytes, "
              "exit status %d\n",
              kPasses, seconds, usage.ru_maxrss, outputBytes,
              WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
