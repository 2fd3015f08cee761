#include "engine/platform/PreferenceStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace qf {

PreferenceStore::FileOps PreferenceStore::FileOps::Posix() {
  FileOps ops;
  ops.openForWrite = [](const char* path) {
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  };
  ops.writeAll = [](int fd, const char* data, size_t size) {
    while (size > 0) {
      ssize_t n = ::write(fd, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      data += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  };
  ops.fsyncFile = [](int fd) { return ::fsync(fd) == 0; };
  ops.closeFile = [](int fd) { return ::close(fd) == 0; };
  ops.renameFile = [](const char* from, const char* to) { return ::rename(from, to) == 0; };
  ops.fsyncDir = [](const char* dir) {
    int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
  };
  return ops;
}

PreferenceStore::PreferenceStore(std::string dir)
    : PreferenceStore(std::move(dir), FileOps::Posix()) {}

PreferenceStore::PreferenceStore(std::string folder, FileOps fileOps,
                                 std::chrono::milliseconds delay)
    : dir(std::move(folder)), ops(std::move(fileOps)), writeDelay(delay) {
  Load();
  if (dir.empty()) return;
  // The writer never takes the quit signals: they belong to the main loop.
  sigset_t quitSignals, previous;
  sigemptyset(&quitSignals);
  sigaddset(&quitSignals, SIGINT);
  sigaddset(&quitSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &quitSignals, &previous);
  writer = std::thread([this] { WriterLoop(); });
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

PreferenceStore::~PreferenceStore() {
  if (writer.joinable()) {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    writer.join();
    WriteNow(true);
  }
}

PreferenceStore& PreferenceStore::Main() {
  static PreferenceStore memoryOnly{std::string()};
  return main ? *main : memoryOnly;
}

std::string PreferenceStore::ResolveDataDir(const std::string& requested) {
  std::string dir = requested;
  if (dir.empty()) {
    if (char* p = SDL_GetPrefPath("Korvane", "Quillfen")) {
      dir = p;
      SDL_free(p);
    }
  }
  if (dir.empty()) {
    Log::Error("No folder for the preferences could be found; progress is kept in memory only");
    return {};
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("The data folder " + dir + " couldn't be created: " + ec.message());
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string PreferenceStore::FilePath() const {
  return dir.empty() ? std::string() : dir + "/prefs.json";
}

void PreferenceStore::Load() {
  if (dir.empty()) return;
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in) return;  // first launch
  std::stringstream buf;
  buf << in.rdbuf();
  std::string text = buf.str();
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("not an object");
    for (auto& [k, v] : j.items()) {
      if (!v.is_string()) throw std::runtime_error("value of " + k + " is not a string");
      values[k] = v.get<std::string>();
    }
  } catch (const std::exception& e) {
    values.clear();
    // Keep the unreadable file beside the store; nothing is thrown away.
    std::string keep = FilePath() + ".unreadable-" + std::to_string(std::time(nullptr));
    std::error_code ec;
    std::filesystem::copy_file(FilePath(), keep, std::filesystem::copy_options::overwrite_existing,
                               ec);
    Log::Error(std::string("The preferences file couldn't be read (") + e.what() +
               "); it was kept as " + keep);
  }
}

void PreferenceStore::MarkChangedLocked() { ++changes; }

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it != values.end() && it->second == value) return;
    values[key] = value;
    MarkChangedLocked();
  }
  wake.notify_all();
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  std::lock_guard lock(mutex);
  auto it = values.find(key);
  return it == values.end() ? fallback : it->second;
}

bool PreferenceStore::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex);
  return values.count(key) > 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  {
    std::lock_guard lock(mutex);
    if (!values.erase(key)) return;
    MarkChangedLocked();
  }
  wake.notify_all();
}

void PreferenceStore::DeleteAll() {
  {
    std::lock_guard lock(mutex);
    if (values.empty()) return;
    values.clear();
    MarkChangedLocked();
  }
  wake.notify_all();
}

bool PreferenceStore::Dirty() const {
  std::lock_guard lock(mutex);
  return written != changes;
}

uint64_t PreferenceStore::ChangeCount() const {
  std::lock_guard lock(mutex);
  return changes;
}

void PreferenceStore::SetWrittenObserver(std::function<void(uint64_t)> observer) {
  std::lock_guard write(writeMutex);
  writtenObserver = std::move(observer);
}

bool PreferenceStore::Save() { return WriteNow(false); }

void PreferenceStore::WriterLoop() {
  using Clock = std::chrono::steady_clock;
  std::unique_lock lock(mutex);
  Clock::time_point retryAt = Clock::time_point::min();
  std::chrono::milliseconds backOff{1000};
  for (;;) {
    wake.wait(lock, [this] { return stopping || written != changes; });
    if (stopping) return;
    // Let the changes of the next moment join this write.
    const Clock::time_point due = std::max(Clock::now() + writeDelay, retryAt);
    if (wake.wait_until(lock, due, [this] { return stopping; })) return;
    if (written == changes) continue;  // a Save on the main thread got there first
    lock.unlock();
    const bool ok = WriteNow(true);
    lock.lock();
    if (ok) {
      retryAt = Clock::time_point::min();
      backOff = std::chrono::milliseconds(1000);
    } else {
      retryAt = Clock::now() + backOff;
      backOff = std::min(backOff * 2, std::chrono::milliseconds(30000));
    }
  }
}

bool PreferenceStore::WriteNow(bool onlyIfDirty) {
  std::lock_guard write(writeMutex);
  nlohmann::json j = nlohmann::json::object();
  uint64_t change;
  {
    std::lock_guard lock(mutex);
    if (onlyIfDirty && written == changes) return true;
    change = changes;
    if (dir.empty()) {
      written = change;
      return true;
    }
    for (auto& [k, v] : values) j[k] = v;
  }
  // Invalid UTF-8 in a value is replaced rather than making the whole save fail.
  std::string text = j.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  text.push_back('\n');
  if (!WriteFile(text)) return false;
  {
    std::lock_guard lock(mutex);
    written = change;  // writes run one at a time in the order of their copies
  }
  if (writtenObserver) writtenObserver(change);
  return true;
}

bool PreferenceStore::WriteFile(const std::string& text) {
  const std::string path = FilePath();
  const std::string tmp = path + ".tmp";
  auto fail = [&](const char* step, int fd) {
    int err = errno;
    if (fd >= 0) ops.closeFile(fd);
    ::unlink(tmp.c_str());
    Log::Error(std::string("The preferences couldn't be saved (") + step + ": " +
               std::strerror(err) + ")");
    return false;
  };
  int fd = ops.openForWrite(tmp.c_str());
  if (fd < 0) return fail("open", -1);
  if (!ops.writeAll(fd, text.data(), text.size())) return fail("write", fd);
  if (!ops.fsyncFile(fd)) return fail("fsync", fd);
  if (!ops.closeFile(fd)) return fail("close", -1);
  if (!ops.renameFile(tmp.c_str(), path.c_str())) return fail("rename", -1);
  // The new content is in place; only its durability across a power cut is in doubt now.
  if (!ops.fsyncDir(dir.c_str()))
    Log::Error(std::string("The preferences folder couldn't be synced: ") + std::strerror(errno));
  return true;
}

}  // namespace qf
