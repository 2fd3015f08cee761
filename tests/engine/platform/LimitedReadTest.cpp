#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/platform/DataFolderLock.h"
#include "engine/platform/LimitedRead.h"

namespace {

using namespace qf;
namespace fs = std::filesystem;

class FolderTest : public ::testing::Test {
 protected:
  FolderTest() {
    char tmpl[] = "/tmp/qf-limits-XXXXXX";
    dir = mkdtemp(tmpl);
  }
  ~FolderTest() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path File(const std::string& name, size_t size) const {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << std::string(size, 'a');
    return p;
  }
  fs::path dir;
};

TEST_F(FolderTest, AFileIsReadUpToItsLimitAndRefusedBeyondIt) {
  std::string text = "old", error;
  EXPECT_EQ(ReadFileWithLimit(File("exact", 1000), 1000, text, error), ReadOutcome::Read);
  EXPECT_EQ(text, std::string(1000, 'a'));
  EXPECT_EQ(ReadFileWithLimit(File("empty", 0), 1000, text, error), ReadOutcome::Read);
  EXPECT_EQ(text, "");

  EXPECT_EQ(ReadFileWithLimit(File("over", 1025), 1024, text, error), ReadOutcome::TooLarge);
  EXPECT_EQ(text, "");
  EXPECT_EQ(error, (dir / "over").string() +
                       " holds 1025 bytes, more than the 1 KiB a file of its kind may hold; it "
                       "was not read");

  EXPECT_EQ(ReadFileWithLimit(dir / "none", 1024, text, error), ReadOutcome::Missing);
  EXPECT_NE(error.find((dir / "none").string()), std::string::npos);
  EXPECT_EQ(ReadFileWithLimit(dir, 1024, text, error), ReadOutcome::Failed);
}

// A file whose size is not known before reading (a pipe) stops at the limit.
TEST_F(FolderTest, AStreamBeyondTheLimitIsCutOffAndRefused) {
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The writer finds the reader gone: an error for it, not a signal for the whole test.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    const std::string chunk(65536, 'b');
    for (int i = 0; i < 64 && out; ++i) out << chunk;  // 4 MiB, or until the reader has gone
  });
  std::string text, error;
  EXPECT_EQ(ReadFileWithLimit(fifo, 100000, text, error), ReadOutcome::TooLarge);
  EXPECT_EQ(text, "");
  EXPECT_NE(error.find("more than the 100000 bytes"), std::string::npos) << error;
  writer.join();
  ::sigaction(SIGPIPE, &previous, nullptr);
}

TEST(DescribeSize, NamesWholeUnits) {
  EXPECT_EQ(DescribeSize(1 << 20), "1 MiB");
  EXPECT_EQ(DescribeSize(4 << 20), "4 MiB");
  EXPECT_EQ(DescribeSize(64 << 10), "64 KiB");
  EXPECT_EQ(DescribeSize(1500), "1500 bytes");
  EXPECT_EQ(DescribeSize(1), "1 byte");
}

// Two holders of one folder, as two apps would be: the second is told who holds it; once the
// first lets go, the folder can be taken again. (That a killed app lets go is shown end to end.)
TEST_F(FolderTest, OneHolderPerDataFolder) {
  std::string error;
  auto first = std::make_unique<DataFolderLock>();
  ASSERT_EQ(first->Acquire(dir.string(), error), DataFolderLock::Outcome::Held) << error;
  EXPECT_TRUE(first->Held());

  DataFolderLock second;
  EXPECT_EQ(second.Acquire(dir.string(), error), DataFolderLock::Outcome::InUse);
  EXPECT_FALSE(second.Held());
  EXPECT_NE(error.find("in use by another quillfen (process " + std::to_string(::getpid()) + ")"),
            std::string::npos)
      << error;
  EXPECT_NE(error.find(dir.string()), std::string::npos) << error;

  first.reset();
  DataFolderLock third;
  EXPECT_EQ(third.Acquire(dir.string(), error), DataFolderLock::Outcome::Held) << error;
}

}  // namespace
