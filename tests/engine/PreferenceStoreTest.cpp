#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

using namespace qf;
namespace fs = std::filesystem;

namespace {

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/qf-prefs-XXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

std::string Payload(int version) { return std::string(2000 + version % 7, static_cast<char>('a' + version % 26)) + std::to_string(version); }

TEST(PreferenceStore, SetGetHasDeleteAndPersist) {
  TempDir dir;
  {
    PreferenceStore s(dir.Path());
    EXPECT_FALSE(s.HasKey("save"));
    EXPECT_EQ(s.GetString("save", "none"), "none");
    s.SetString("save", "<xml a=\"1\">zażółć\n</xml>");
    s.SetString("other", "x");
    s.DeleteKey("other");
    EXPECT_TRUE(s.Save());
  }
  PreferenceStore again(dir.Path());
  EXPECT_EQ(again.GetString("save"), "<xml a=\"1\">zażółć\n</xml>");
  EXPECT_FALSE(again.HasKey("other"));
  EXPECT_FALSE(fs::exists(dir.Path() + "/prefs.json.tmp"));
}

TEST(PreferenceStore, UnreadableFileIsKeptAsideNotLost) {
  TempDir dir;
  { std::ofstream(dir.Path() + "/prefs.json") << "{ not json"; }
  LogCapture cap;
  PreferenceStore s(dir.Path());
  EXPECT_TRUE(cap.HasErrors());
  EXPECT_FALSE(s.HasKey("save"));
  bool kept = false;
  for (auto& e : fs::directory_iterator(dir.Path()))
    kept |= e.path().filename().string().rfind("prefs.json.unreadable-", 0) == 0;
  EXPECT_TRUE(kept);
}

// Each step of the atomic replace fails in turn: the old file must stay whole and the new
// content must stay in memory for the next try.
class SaveStepFailure : public ::testing::TestWithParam<const char*> {};

TEST_P(SaveStepFailure, LeavesOldContentAndKeepsNewInMemory) {
  const std::string step = GetParam();
  TempDir dir;
  {
    PreferenceStore s(dir.Path());
    s.SetString("save", "old");
    ASSERT_TRUE(s.Save());
  }
  auto ops = PreferenceStore::FileOps::Posix();
  auto real = PreferenceStore::FileOps::Posix();
  if (step == "open") ops.openForWrite = [](const char*) { errno = EACCES; return -1; };
  if (step == "write") ops.writeAll = [real](int fd, const char* d, size_t n) {
    real.writeAll(fd, d, n / 2);  // a torn write, then the disk is full
    errno = ENOSPC;
    return false;
  };
  if (step == "fsync") ops.fsyncFile = [](int) { errno = EIO; return false; };
  if (step == "close") ops.closeFile = [real](int fd) { real.closeFile(fd); errno = EIO; return false; };
  if (step == "rename") ops.renameFile = [](const char*, const char*) { errno = EXDEV; return false; };
  LogCapture cap;
  PreferenceStore s(dir.Path(), ops);
  ASSERT_EQ(s.GetString("save"), "old");
  s.SetString("save", "new");
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(cap.HasErrors());
  EXPECT_EQ(s.GetString("save"), "new");
  EXPECT_TRUE(s.Dirty());
  EXPECT_FALSE(fs::exists(dir.Path() + "/prefs.json.tmp"));
  EXPECT_EQ(PreferenceStore(dir.Path()).GetString("save"), "old");
}

INSTANTIATE_TEST_SUITE_P(EachStep, SaveStepFailure, ::testing::Values("open", "write", "fsync", "close", "rename"));

TEST(PreferenceStore, FolderSyncFailureAfterTheRenameStillSaves) {
  TempDir dir;
  auto ops = PreferenceStore::FileOps::Posix();
  ops.fsyncDir = [](const char*) { errno = EIO; return false; };
  LogCapture cap;
  PreferenceStore s(dir.Path(), ops);
  s.SetString("save", "new");
  EXPECT_TRUE(s.Save());  // the new file is in place; only its durability is in doubt, and logged
  EXPECT_TRUE(cap.HasErrors());
  EXPECT_EQ(PreferenceStore(dir.Path()).GetString("save"), "new");
}

// A child saves ever newer versions in a loop and is killed at random moments. The file must
// always hold one complete version, never older than one seen before.
TEST(PreferenceStore, SurvivesSigkillAtRandomMomentsWhileSaving) {
  TempDir dir;
  std::mt19937 rng(12345);
  int lastSeen = 0;
  int killsWithContent = 0;
  for (int round = 0; round < 25; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      PreferenceStore s(dir.Path());
      int v = std::atoi(s.GetString("version", "0").c_str());
      for (;;) {
        ++v;
        s.SetString("version", std::to_string(v));
        s.SetString("payload", Payload(v));
        if (!s.Save()) _exit(3);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, 15000)(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
    LogCapture cap;
    PreferenceStore check(dir.Path());
    ASSERT_FALSE(cap.HasErrors()) << "round " << round << ": the file was torn";
    if (!check.HasKey("version")) continue;  // killed before the first save completed
    int v = std::atoi(check.GetString("version").c_str());
    ASSERT_EQ(check.GetString("payload"), Payload(v)) << "round " << round;
    ASSERT_GE(v, lastSeen);
    lastSeen = v;
    ++killsWithContent;
  }
  EXPECT_GT(killsWithContent, 10);
  EXPECT_GT(lastSeen, 25);
}

}  // namespace
