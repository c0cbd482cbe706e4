// A temporary file that holds given bytes, read from its start, for the readers' tests through
// a real descriptor; removed when it goes out of scope.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include <unistd.h>

namespace quorvex::testing_support {

class FileHolding {
public:
  explicit FileHolding(std::string_view bytes) : file_(std::tmpfile()) {
    EXPECT_NE(file_, nullptr);
    if (file_ == nullptr)
      return;
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file_), bytes.size());
    std::fflush(file_);
    ::lseek(::fileno(file_), 0, SEEK_SET);
  }
  ~FileHolding() {
    if (file_ != nullptr)
      std::fclose(file_);
  }
  FileHolding(const FileHolding &) = delete;
  FileHolding &operator=(const FileHolding &) = delete;
  int fd() const { return file_ != nullptr ? ::fileno(file_) : -1; }

private:
  std::FILE *file_;
};

} // namespace quorvex::testing_support
