/*
 * Keeps named texts either as files in one folder or, when the folder name is empty, in a map that
 * lives as long as the store. Each operation branches on that choice first, so callers see the
 * same answers both ways. The map has its own mutex, separate from the one Locked holds, so a
 * function run by Locked can call Read, Write and SetAside without blocking itself.
 */
#include "engine/services/ServiceStore.h"

#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace qf {

ServiceStore::ServiceStore(std::string d) : dir(std::move(d)) {}

bool ServiceStore::Read(const std::string& name, std::string& text, bool& found, std::string& error,
                        size_t limit) const {
  found = false;
  if (dir.empty()) {
    std::lock_guard lock(mutex);
    auto it = memory.find(name);
    if (it != memory.end()) {
      text = it->second;
      found = true;
    }
    return true;
  }
  std::string why;
  // A missing file is a normal answer (true, with found still false); too large and failed both
  // answer false with the reason.
  switch (ReadFileWithLimit(std::filesystem::path(dir) / name, limit, text, why)) {
    case ReadOutcome::Missing:
      return true;
    case ReadOutcome::Read:
      found = true;
      return true;
    case ReadOutcome::TooLarge:
    case ReadOutcome::Failed:
      error = why;
      return false;
  }
  return false;
}

bool ServiceStore::Write(const std::string& name, const std::string& text, std::string& error) {
  if (dir.empty()) {
    std::lock_guard lock(mutex);
    memory[name] = text;
    return true;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return WriteFileAtomically(std::filesystem::path(dir) / name, text, error);
}

bool ServiceStore::SetAside(const std::string& name, const std::string& suffix, std::string& keptAs,
                            std::string& error) {
  // With name "a.json" and suffix ".old", n = 1 gives "a.json.old" and n = 2 gives "a.json.old.2".
  const auto candidate = [&](int n) {
    return name + suffix + (n <= 1 ? std::string() : "." + std::to_string(n));
  };
  if (dir.empty()) {
    std::lock_guard lock(mutex);
    auto it = memory.find(name);
    if (it == memory.end()) {
      error = name + " is not there to be set aside";
      return false;
    }
    int n = 1;
    while (memory.contains(candidate(n))) ++n;
    keptAs = candidate(n);
    memory[keptAs] = std::move(it->second);
    memory.erase(name);
    return true;
  }
  const std::filesystem::path from = std::filesystem::path(dir) / name;
  std::error_code ec;
  int n = 1;
  // exists follows links and answers false for a dangling one, so links are tested too; the rename
  // would otherwise replace the entry silently.
  while (std::filesystem::exists(std::filesystem::path(dir) / candidate(n), ec) ||
         std::filesystem::is_symlink(std::filesystem::path(dir) / candidate(n), ec))
    ++n;
  keptAs = candidate(n);
  std::filesystem::rename(from, std::filesystem::path(dir) / keptAs, ec);
  if (ec) {
    error = from.string() + " cannot be set aside: " + ec.message();
    return false;
  }
  return true;
}

void ServiceStore::Locked(const std::function<void()>& fn) {
  std::lock_guard guard(lockMutex);
  int fd = -1;
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    fd = ::open((std::filesystem::path(dir) / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) ::flock(fd, LOCK_EX);
  }
  try {
    fn();
  } catch (...) {
    // Without this close an exception would leave the descriptor open and the folder locked.
    if (fd >= 0) ::close(fd);
    throw;
  }
  if (fd >= 0) ::close(fd);  // closing drops the lock
}

}  // namespace qf
