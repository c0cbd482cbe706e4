// Runs the built program as a user would: in a folder of its own, with files or pipes on its
// standard streams, under a time limit and a limit on the size of the files it writes.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::e2e {

// A fresh temporary folder, removed with everything in it when this goes out of scope.
class TemporaryFolder {
public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder &) = delete;
  TemporaryFolder &operator=(const TemporaryFolder &) = delete;
  const std::string &path() const { return path_; }

private:
  std::string path_;
};

struct RunResult {
  bool timedOut = false;
  int exitStatus = -1; // -1 when the program did not exit normally
  int signal = 0;
  std::string standardOutput;
  std::string standardError;
  long peakMemoryKiB = -1; // of the program alone
};

struct RunOptions {
  std::string program = QUORVEX_BINARY;
  std::vector<std::string> arguments;
  std::string workDir;
  std::string standardInput;             // the bytes, given through a file
  std::optional<std::string> inputPath;  // or read this file or device instead
  std::optional<std::string> outputPath; // write the standard output there instead
  std::chrono::milliseconds timeLimit{10'000};
  // No file that the program writes grows past this: a faulty build that writes without end
  // fails its test with a write error instead of filling the disk.
  std::size_t fileSizeLimit = 64 << 20;
};

RunResult runQuorvex(const RunOptions &options);

// Runs program with arguments on the bytes of input in a fresh folder of its own, with map as
// its CHANNEL.MAP when there is one, and its standard output to outputPath when given, of at
// most fileSizeLimit bytes.
RunResult runProgram(const std::string &program, const std::vector<std::string> &arguments,
                     const std::string &input, const std::optional<std::string> &map = {},
                     const std::optional<std::string> &outputPath = {},
                     std::size_t fileSizeLimit = 64 << 20);

// Whether the programs run under AddressSanitizer, whose run time and shadow memory they then
// carry: their peak memory says nothing of their own, and limits on stack and address space
// are the sanitizer's to break.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// The peak memory within which a program streams an input of megabytes (in KiB); none is
// checked under the sanitizers.
inline bool withinStreamingMemory(long peakKiB, long limitKiB = 8 * 1024) {
  return kSanitized || peakKiB < limitKiB;
}

std::string readFile(const std::string &path);
void writeFile(const std::string &path, std::string_view bytes);

// Bytes shown with their control characters escaped, for failure messages.
std::string visible(std::string_view bytes);

} // namespace quorvex::e2e
