#pragma once
// A folder of one test's own under the system's temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace qftest {

// <tmp>/qf_<pid>_<n>_<Suite>.<Test>: unique per test, per process and per folder within a test,
// made empty when constructed and removed with all it holds when destroyed, except when the test
// has failed: then it is kept, and its place printed, so what the code under test left there can
// be looked at. The folder is its path, so `dir / "data"` and `dir.string()` read as for a path;
// it cannot be copied (a copy would remove the folder twice).
class TempDir : public std::filesystem::path {
 public:
  TempDir() : path(std::filesystem::temp_directory_path() / UniqueName()) {
    std::filesystem::remove_all(*this);
    std::filesystem::create_directories(*this);
  }
  ~TempDir() {
    if (::testing::Test::HasFailure()) {
      std::fprintf(stderr, "kept the failed test's folder %s\n", c_str());
      return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(*this, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return *this; }

 private:
  static std::string UniqueName() {
    static std::atomic<int> made{0};
    std::string test = "none";
    if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info())
      test = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised names hold '/'; a name is one path component.
    for (char& c : test)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') c = '_';
    return "qf_" + std::to_string(::getpid()) + "_" + std::to_string(made++) + "_" + test;
  }
};

}  // namespace qftest
