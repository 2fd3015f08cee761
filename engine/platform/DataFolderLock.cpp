/*
 * Takes a non-blocking exclusive lock on a file in the data folder and keeps the descriptor open
 * for as long as the lock is needed. The process id is written only after locking, and a process
 * that finds the folder taken reads it back for its message.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qf {

DataFolderLock::~DataFolderLock() {
  if (fd >= 0) ::close(fd);  // closing drops the lock
}

DataFolderLock::Outcome DataFolderLock::Acquire(const std::string& dir, std::string& error) {
  // A second call answers Held without looking at `dir`.
  if (fd >= 0) return Outcome::Held;
  const std::string path = dir + "/" + FileName;
  // O_TRUNC is left out because it would wipe the running holder's id before the lock is tested.
  const int f = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (f < 0) {
    error =
        "the data folder " + dir + " cannot be locked (" + path + ": " + std::strerror(errno) + ")";
    return Outcome::Unavailable;
  }
  if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    if (err != EWOULDBLOCK) {
      ::close(f);
      error = "the data folder " + dir + " cannot be locked (" + std::strerror(err) + ")";
      return Outcome::Unavailable;
    }
    char buf[32] = {};
    const ssize_t n = ::pread(f, buf, sizeof buf - 1, 0);
    ::close(f);
    std::string holder;
    // Reading stops at the first non-digit, so "4821\n" gives "4821" and an empty file gives no
    // holder.
    for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9'; ++i) holder += buf[i];
    error = "the data folder " + dir + " is in use by another quillfen" +
            (holder.empty() ? std::string() : " (process " + holder + ")") +
            "; close it first or give another --data-dir";
    return Outcome::InUse;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(f, 0) != 0 || ::pwrite(f, pid.data(), pid.size(), 0) < 0) {
    // The lock is held all the same; only the message a second app gives lacks the holder.
  }
  fd = f;
  return Outcome::Held;
}

}  // namespace qf
