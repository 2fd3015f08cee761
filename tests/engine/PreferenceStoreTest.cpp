#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/LimitedRead.h"
#include "engine/platform/PreferenceStore.h"
#include "support/TempDir.h"

using namespace qf;
namespace fs = std::filesystem;

namespace {

using qftest::TempDir;

// The temporary files a write leaves behind when it is cut off, whoever made them.
std::vector<std::string> TemporaryFiles(const std::string& dir) {
  std::vector<std::string> found;
  for (auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.find(".tmp") != std::string::npos) found.push_back(name);
  }
  return found;
}

std::string ReadWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteWhole(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// A process id that no process has now: a child that has ended and been reaped.
pid_t GonePid() {
  const pid_t pid = ::fork();
  if (pid == 0) _exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

int WarningsNaming(const LogCapture& cap, const std::string& text) {
  int n = 0;
  for (const Log::Line& line : cap.Lines())
    if (line.level == LogLevel::Warning && line.text.find(text) != std::string::npos) ++n;
  return n;
}

std::string Payload(int version) {
  return std::string(2000 + version % 7, static_cast<char>('a' + version % 26)) +
         std::to_string(version);
}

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
  EXPECT_TRUE(TemporaryFiles(dir.Path()).empty());
}

TEST(PreferenceStore, UnreadableFileIsKeptAsideNotLost) {
  TempDir dir;
  { std::ofstream(dir / "prefs.json") << "{ not json"; }
  LogCapture cap;
  PreferenceStore s(dir.Path());
  EXPECT_TRUE(cap.HasErrors());
  EXPECT_FALSE(s.HasKey("save"));
  bool kept = false;
  for (auto& e : fs::directory_iterator(dir.Path()))
    kept |= e.path().filename().string().rfind("prefs.json.unreadable-", 0) == 0;
  EXPECT_TRUE(kept);
}

// One value that does not read (of the wrong kind, ill-formed UTF-8, a bad escape) costs that
// key alone: it is kept aside in a file named after it, with a warning, and the record and every
// other key load. The next write leaves it out of prefs.json.
struct BadValueCase {
  const char* name;
  std::string member;  // as written in prefs.json
  std::string keptName;
  std::string keptText;
};

class OneBadValue : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(OneBadValue, CostsOnlyItsOwnKey) {
  TempDir dir;
  const BadValueCase& c = GetParam();
  WriteWhole(dir.string() + "/prefs.json", "{\n\t\"a.before\": \"one\",\n\t" + c.member +
                                               ",\n\t\"save\": \"<SaveState><coins>12</coins>\",\n"
                                               "\t\"z.after\": \"zażółć\"\n}\n");
  LogCapture cap;
  {
    PreferenceStore s(dir.Path(), PreferenceStore::FileOps::Posix(), std::chrono::hours(24));
    EXPECT_FALSE(cap.HasErrors());
    EXPECT_EQ(s.GetString("save"), "<SaveState><coins>12</coins>");
    EXPECT_EQ(s.GetString("a.before"), "one");
    EXPECT_EQ(s.GetString("z.after"), "zażółć");
    EXPECT_EQ(s.Entries().size(), 3u);
    EXPECT_EQ(WarningsNaming(cap, c.keptName), 1);
    EXPECT_EQ(s.KeptAside(c.keptName), c.keptText);
    EXPECT_EQ(ReadWhole(dir.string() + "/" + c.keptName), c.keptText);
    // Written without it even when nothing else changes, so the next launch keeps nothing again.
    EXPECT_TRUE(s.Dirty());
  }
  EXPECT_FALSE(fs::exists(dir.string() + "/" + c.keptName + ".2"));
  LogCapture second;
  PreferenceStore again(dir.Path(), PreferenceStore::FileOps::Posix(), std::chrono::hours(24));
  EXPECT_EQ(again.Entries().size(), 3u);
  EXPECT_EQ(again.GetString("save"), "<SaveState><coins>12</coins>");
  EXPECT_TRUE(second.Lines().empty());
  EXPECT_FALSE(fs::exists(dir.string() + "/" + c.keptName + ".2"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OneBadValue,
    ::testing::Values(
        BadValueCase{"Number", "\"comfort.tiltSensitivity\": 150",
                     "prefs.json.comfort.tiltSensitivity.unreadable", "150"},
        BadValueCase{"Object", "\"m\": {\"x\": [1, \"}\"]}", "prefs.json.m.unreadable",
                     "{\"x\": [1, \"}\"]}"},
        BadValueCase{"Null", "\"n\": null", "prefs.json.n.unreadable", "null"},
        BadValueCase{"IllFormedUtf8", "\"u\": \"ab\xff\xfe\"", "prefs.json.u.unreadable",
                     "\"ab\xff\xfe\""},
        BadValueCase{"BadEscape", "\"e\": \"a\\qb\"", "prefs.json.e.unreadable", "\"a\\qb\""},
        BadValueCase{"IllFormedKey", "\"k\xc3\": \"v\"", "prefs.json.k_.unreadable", "\"v\""},
        BadValueCase{"PathInKey", "\"../../escape\": 1", "prefs.json..._.._escape.unreadable",
                     "1"}),
    [](const ::testing::TestParamInfo<BadValueCase>& info) { return info.param.name; });

// A file that is not one JSON object of members is kept aside whole, as before.
TEST(PreferenceStore, FileThatIsNotAnObjectIsKeptAsideWhole) {
  for (const char* text : {"[\"save\", \"x\"]", "{\"save\": \"x\"", "{\"save\" \"x\"}",
                           "{\"save\": \"x\"} trailing"}) {
    TempDir dir;
    WriteWhole(dir.string() + "/prefs.json", text);
    LogCapture cap;
    PreferenceStore s(dir.Path());
    EXPECT_TRUE(cap.HasErrors()) << text;
    EXPECT_TRUE(s.Entries().empty()) << text;
    int kept = 0;
    for (auto& e : fs::directory_iterator(dir.Path()))
      if (e.path().filename().string().rfind("prefs.json.unreadable-", 0) == 0) {
        ++kept;
        EXPECT_EQ(ReadWhole(e.path()), text);
      }
    EXPECT_EQ(kept, 1) << text;
  }
}

// prefs.json beyond its limit is not read: it is moved aside whole with one error line naming
// the limit, and the store starts empty.
TEST(PreferenceStore, FileBeyondItsLimitIsMovedAsideUnread) {
  TempDir dir;
  const std::string text =
      "{\"save\": \"<SaveState/>\", \"big\": \"" + std::string(ReadLimit::Preferences, 'x') + "\"}";
  WriteWhole(dir.string() + "/prefs.json", text);
  LogCapture cap;
  PreferenceStore s(dir.Path(), PreferenceStore::FileOps::Posix(), std::chrono::hours(24));
  EXPECT_TRUE(s.Entries().empty());
  int errors = 0;
  for (const Log::Line& line : cap.Lines())
    if (line.error) {
      ++errors;
      EXPECT_NE(line.text.find("4 MiB"), std::string::npos) << line.text;
    }
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(fs::exists(dir.string() + "/prefs.json"));
  int kept = 0;
  for (auto& e : fs::directory_iterator(dir.Path()))
    if (e.path().filename().string().rfind("prefs.json.unreadable-", 0) == 0) {
      ++kept;
      EXPECT_EQ(fs::file_size(e.path()), text.size());
    }
  EXPECT_EQ(kept, 1);
}

// A text kept aside is a file of its own beside prefs.json, not a value inside it, and a kept
// file is never overwritten; its name cannot reach outside the folder.
TEST(PreferenceStore, KeepAsideWritesAFileOfItsOwn) {
  TempDir dir;
  PreferenceStore s(dir.Path(), PreferenceStore::FileOps::Posix(), std::chrono::hours(24));
  s.SetString("save", "record");
  EXPECT_EQ(s.KeepAside("save.unreadable", "first"), "save.unreadable");
  EXPECT_EQ(s.KeepAside("save.unreadable", "second"), "save.unreadable.2");
  EXPECT_EQ(s.KeepAside("../up/and away", "third"), "_._up_and_away");
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(ReadWhole(dir.string() + "/save.unreadable"), "first");
  EXPECT_EQ(ReadWhole(dir.string() + "/save.unreadable.2"), "second");
  EXPECT_EQ(ReadWhole(dir.string() + "/_._up_and_away"), "third");
  EXPECT_EQ(s.Entries().size(), 1u);
  EXPECT_EQ(ReadWhole(dir.string() + "/prefs.json").find("first"), std::string::npos);
  EXPECT_EQ(s.KeptAside("../save.unreadable"), std::nullopt);

  PreferenceStore memory{std::string()};
  EXPECT_EQ(memory.KeepAside("save.unreadable", "in memory"), "save.unreadable");
  EXPECT_EQ(memory.KeptAside("save.unreadable"), "in memory");
  EXPECT_TRUE(memory.Entries().empty());
}

// Each process writes its own temporary file; opening the store removes those whose process is
// gone (and the one name every process shared before), never one of a running process.
TEST(PreferenceStore, OpeningRemovesTheTemporaryFilesOfGoneProcessesOnly) {
  TempDir dir;
  const std::string gone = ".prefs.json.tmp" + std::to_string(GonePid());
  const std::string goneService = ".leaderboards.json.tmp" + std::to_string(GonePid());
  const std::string running = ".prefs.json.tmp" + std::to_string(::getppid());
  for (const std::string& name : {gone, goneService, running, std::string("prefs.json.tmp")})
    WriteWhole(dir.string() + "/" + name, "half a write");
  PreferenceStore s(dir.Path(), PreferenceStore::FileOps::Posix(), std::chrono::hours(24));
  EXPECT_EQ(TemporaryFiles(dir.Path()), std::vector<std::string>{running});
  s.SetString("save", "x");
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(TemporaryFiles(dir.Path()), std::vector<std::string>{running});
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
  if (step == "open")
    ops.openForWrite = [](const char*) {
      errno = EACCES;
      return -1;
    };
  if (step == "write")
    ops.writeAll = [real](int fd, const char* d, size_t n) {
      real.writeAll(fd, d, n / 2);  // a torn write, then the disk is full
      errno = ENOSPC;
      return false;
    };
  if (step == "fsync")
    ops.fsyncFile = [](int) {
      errno = EIO;
      return false;
    };
  if (step == "close")
    ops.closeFile = [real](int fd) {
      real.closeFile(fd);
      errno = EIO;
      return false;
    };
  if (step == "rename")
    ops.renameFile = [](const char*, const char*) {
      errno = EXDEV;
      return false;
    };
  LogCapture cap;
  PreferenceStore s(dir.Path(), ops, std::chrono::hours(24));  // only the Save below writes
  ASSERT_EQ(s.GetString("save"), "old");
  s.SetString("save", "new");
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(cap.HasErrors());
  EXPECT_EQ(s.GetString("save"), "new");
  EXPECT_TRUE(s.Dirty());
  EXPECT_TRUE(TemporaryFiles(dir.Path()).empty());
  EXPECT_EQ(PreferenceStore(dir.Path()).GetString("save"), "old");
}

INSTANTIATE_TEST_SUITE_P(EachStep, SaveStepFailure,
                         ::testing::Values("open", "write", "fsync", "close", "rename"));

TEST(PreferenceStore, FolderSyncFailureAfterTheRenameStillSaves) {
  TempDir dir;
  auto ops = PreferenceStore::FileOps::Posix();
  ops.fsyncDir = [](const char*) {
    errno = EIO;
    return false;
  };
  LogCapture cap;
  PreferenceStore s(dir.Path(), ops);
  s.SetString("save", "new");
  EXPECT_TRUE(s.Save());  // the new file is in place; only its durability is in doubt, and logged
  EXPECT_TRUE(cap.HasErrors());
  EXPECT_EQ(PreferenceStore(dir.Path()).GetString("save"), "new");
}

// Reads one int from the pipe; false when the writer is gone or the safety limit passed.
bool ReadReport(int fd, int& value) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 60000) <= 0) return false;
  return ::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

void Report(int fd, int value) {
  if (::write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(4);
}

// Runs `child` in a forked process that reports through the pipe; the parent reads `reports`
// reports, waits a random moment and kills the child. Answers the last value reported.
template <class Child>
int RunAndKill(Child child, int reports, int extraMicros) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    ::close(fds[0]);
    child(fds[1]);
    _exit(5);
  }
  ::close(fds[1]);
  int last = -1;
  for (int i = 0; i < reports; ++i) {
    int v = 0;
    if (!ReadReport(fds[0], v)) break;
    last = v;
  }
  if (extraMicros > 0) std::this_thread::sleep_for(std::chrono::microseconds(extraMicros));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ::close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
  return last;
}

// One value holding the version and its payload, so every write is whole or not at all.
std::string Record(int version) { return std::to_string(version) + ":" + Payload(version); }
int VersionOf(const std::string& record) { return std::atoi(record.c_str()); }

// The file must hold one complete record, never older than one the child reported as written.
void ExpectKeptAtLeast(const std::string& dir, int reported, int& lastSeen, int round) {
  LogCapture cap;
  PreferenceStore check(dir);
  ASSERT_FALSE(cap.HasErrors()) << "round " << round << ": the file was torn";
  ASSERT_TRUE(check.HasKey("save")) << "round " << round;
  const std::string record = check.GetString("save");
  const int v = VersionOf(record);
  ASSERT_EQ(record, Record(v)) << "round " << round;
  ASSERT_GE(v, reported) << "round " << round << ": a reported write was lost";
  ASSERT_GE(v, lastSeen) << "round " << round;
  lastSeen = v;
}

// A child saves ever newer versions in a loop, reporting each finished Save, and is killed at a
// random moment after a random number of them.
TEST(PreferenceStore, SurvivesSigkillAtRandomMomentsWhileSaving) {
  TempDir dir;
  std::mt19937 rng(12345);
  int lastSeen = 0;
  for (int round = 0; round < 25; ++round) {
    auto child = [&](int report) {
      PreferenceStore s(dir.Path(), PreferenceStore::FileOps::Posix(), std::chrono::hours(24));
      int v = VersionOf(s.GetString("save", "0"));
      for (;;) {
        s.SetString("save", Record(++v));
        if (!s.Save()) _exit(3);
        Report(report, v);
      }
    };
    const int reports = std::uniform_int_distribution<int>(1, 8)(rng);
    const int reported =
        RunAndKill(child, reports, std::uniform_int_distribution<int>(0, 3000)(rng));
    ASSERT_GT(reported, lastSeen) << "round " << round << ": no save was reported";
    ExpectKeptAtLeast(dir.Path(), reported, lastSeen, round);
    // Opening the store after the kill removed what the killed write left.
    ASSERT_TRUE(TemporaryFiles(dir.Path()).empty()) << "round " << round;
  }
}

// No Save at all: the child only changes the store and the writer puts the changes on disk by
// itself. Each write it reports must survive a kill at any moment after it, also one that lands
// in the middle of the next write.
TEST(PreferenceStore, BackgroundWritesSurviveSigkill) {
  TempDir dir;
  std::mt19937 rng(777);
  int lastSeen = 0;
  for (int round = 0; round < 12; ++round) {
    auto child = [&](int report) {
      PreferenceStore s(dir.Path(), PreferenceStore::FileOps::Posix(),
                        std::chrono::milliseconds(5));
      const int base = VersionOf(s.GetString("save", "0"));
      s.SetWrittenObserver(
          [report, base](uint64_t changes) { Report(report, base + static_cast<int>(changes)); });
      for (int v = base + 1;; ++v) {
        s.SetString("save", Record(v));
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    };
    const int reports = std::uniform_int_distribution<int>(1, 4)(rng);
    const int reported =
        RunAndKill(child, reports, std::uniform_int_distribution<int>(0, 8000)(rng));
    ASSERT_GT(reported, lastSeen) << "round " << round << ": no write was reported";
    ExpectKeptAtLeast(dir.Path(), reported, lastSeen, round);
    ASSERT_TRUE(TemporaryFiles(dir.Path()).empty()) << "round " << round;
  }
}

// Waits (safety limit only) until the store reports a write holding `changes` changes.
class WriteWatch {
 public:
  explicit WriteWatch(PreferenceStore& s) {
    s.SetWrittenObserver([this](uint64_t n) {
      std::lock_guard lock(m);
      written = n;
      cv.notify_all();
    });
  }
  bool WaitFor(uint64_t changes) {
    std::unique_lock lock(m);
    return cv.wait_for(lock, std::chrono::seconds(60), [&] { return written >= changes; });
  }

 private:
  std::mutex m;
  std::condition_variable cv;
  uint64_t written = 0;
};

TEST(PreferenceStore, ChangesReachTheFileWithoutASave) {
  TempDir dir;
  PreferenceStore s(dir.Path());
  WriteWatch watch(s);
  s.SetString("save", "one");
  s.SetString("other", "two");
  s.DeleteKey("other");
  ASSERT_TRUE(watch.WaitFor(s.ChangeCount()));
  EXPECT_FALSE(s.Dirty());
  PreferenceStore again(dir.Path(), PreferenceStore::FileOps::Posix(), std::chrono::hours(24));
  EXPECT_EQ(again.GetString("save"), "one");
  EXPECT_FALSE(again.HasKey("other"));
  s.DeleteAll();
  ASSERT_TRUE(watch.WaitFor(s.ChangeCount()));
  EXPECT_TRUE(PreferenceStore(dir.Path()).Entries().empty());
}

// A Save made while the writer is in the middle of an older copy must end with the newer
// content on disk and nothing left dirty, whichever of the two finishes last.
TEST(PreferenceStore, SaveDuringABackgroundWriteLeavesTheNewestContent) {
  TempDir dir;
  std::mutex m;
  std::condition_variable cv;
  bool inWrite = false, release = false;
  int writes = 0;
  auto ops = PreferenceStore::FileOps::Posix();
  auto real = PreferenceStore::FileOps::Posix();
  ops.writeAll = [&](int fd, const char* d, size_t n) {
    {
      std::unique_lock lock(m);
      if (writes++ == 0) {
        inWrite = true;
        cv.notify_all();
        cv.wait_for(lock, std::chrono::seconds(60), [&] { return release; });
      }
    }
    return real.writeAll(fd, d, n);
  };
  PreferenceStore s(dir.Path(), ops, std::chrono::milliseconds(1));
  s.SetString("save", "first");
  {
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(60), [&] { return inWrite; }));
  }
  s.SetString("save", "second");
  EXPECT_TRUE(s.Dirty());
  bool saved = false;
  std::thread saver([&] { saved = s.Save(); });
  {
    std::lock_guard lock(m);
    release = true;
  }
  cv.notify_all();
  saver.join();
  EXPECT_TRUE(saved);
  EXPECT_FALSE(s.Dirty());
  EXPECT_EQ(PreferenceStore(dir.Path(), PreferenceStore::FileOps::Posix(), std::chrono::hours(24))
                .GetString("save"),
            "second");
}

// The store's destructor writes what the writer had not written yet.
TEST(PreferenceStore, ClosingWritesPendingChanges) {
  TempDir dir;
  {
    PreferenceStore(dir.Path(), PreferenceStore::FileOps::Posix(), std::chrono::hours(24))
        .SetString("save", "late");
  }
  EXPECT_EQ(PreferenceStore(dir.Path()).GetString("save"), "late");
}

}  // namespace
