// Runs the built program as a user would: in a folder of its own, with files or pipes on its
// standard streams, under a time limit and a limit on the size of the files it writes.
#include "run_quorvex.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvex::e2e {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvex-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so the name is known only after the call and path_ is
  // set from the changed buffer.
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // The overload taking an error code reports a failed removal there instead of throwing out of
  // the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened gives an empty string, the same as an empty file; runQuorvex relies
// on this for the peak figure.
std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeFile(const std::string &path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string visible(std::string_view bytes) {
  std::string shown;
  for (const char c : bytes) {
    // Where char is signed, a byte such as 0xE9 is negative and would print as ffffffe9; through
    // unsigned char it becomes \xe9.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n')
      shown += "\\n\n";
    else if (c == '\r')
      shown += "\\r";
    else if (u < 32 || u >= 127) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", u);
      shown += code;
    } else
      shown += c;
  }
  return shown;
}

RunResult runQuorvex(const RunOptions &options) {
  const std::string inPath = options.inputPath.value_or(options.workDir + "/.stdin");
  const std::string outPath = options.outputPath.value_or(options.workDir + "/.stdout");
  const std::string errPath = options.workDir + "/.stderr";
  if (!options.inputPath)
    writeFile(inPath, options.standardInput);

  const pid_t child = ::fork();
  if (child == 0) {
    // The streams are opened before chdir, so relative inputPath and outputPath count from the
    // caller's folder, not from workDir.
    const int in = ::open(inPath.c_str(), O_RDONLY);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::setpgid(0, 0); // a group of its own, so that a time-out ends the program too
    // The limit survives execv and fork, so it reaches the program through peak_memory.
    const rlimit fileSize{options.fileSizeLimit, options.fileSizeLimit};
    if (in < 0 || out < 0 || err < 0 || ::chdir(options.workDir.c_str()) != 0 ||
        ::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
      ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    const std::string memoryFile = options.workDir + "/.peak";
    // peak_memory takes the figure's file first and then the program, which it starts from
    // workDir.
    std::vector<const char *> argv = {"peak_memory", memoryFile.c_str(), options.program.c_str()};
    for (const std::string &argument : options.arguments)
      argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    ::execv(QUORVEX_PEAK_MEMORY, const_cast<char *const *>(argv.data()));
    ::_exit(127);
  }

  RunResult result;
  const auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
  int status = 0;
  // WNOHANG gives 0 while the child still runs, so the loop checks the deadline about every 2 ms.
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      // The negative pid signals the whole group, peak_memory and the program alike; the blocking
      // wait then reaps the child. The result has signal 9 and exitStatus still -1.
      result.timedOut = true;
      ::kill(-child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFEXITED(status))
    result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status))
    result.signal = WTERMSIG(status);
  // peak_memory writes its figure only after the program ends, so a time-out can leave none;
  // std::stol would throw on the empty text, hence -1.
  const std::string peak = readFile(options.workDir + "/.peak");
  result.peakMemoryKiB = peak.empty() ? -1 : std::stol(peak);
  if (!options.outputPath)
    result.standardOutput = readFile(outPath);
  result.standardError = readFile(errPath);
  return result;
}

RunResult runProgram(const std::string &program, const std::vector<std::string> &arguments,
                     const std::string &input, const std::optional<std::string> &map,
                     const std::optional<std::string> &outputPath, std::size_t fileSizeLimit) {
  // The folder is deleted on return, after runQuorvex has copied the streams into the result;
  // output to be read later needs an outputPath elsewhere.
  TemporaryFolder folder;
  if (map)
    writeFile(folder.path() + "/CHANNEL.MAP", *map);
  RunOptions options;
  options.program = program;
  options.arguments = arguments;
  options.workDir = folder.path();
  options.standardInput = input;
  options.outputPath = outputPath;
  options.timeLimit = std::chrono::seconds(60);
  options.fileSizeLimit = fileSizeLimit;
  return runQuorvex(options);
}

} // namespace quorvex::e2e
