#pragma once
#include <string>

namespace qf {

// One app per data folder: an exclusive lock (flock) on <dir>/quillfen.lock, held from Acquire
// until this object is destroyed or the process ends, however it ends, so a killed app never
// leaves its folder locked. The lock file holds the holder's process id, for the message a
// second app gives. Tools that only read the folder take no lock.
class DataFolderLock {
 public:
  static constexpr const char* FileName = "quillfen.lock";

  enum class Outcome {
    Held,        // this process holds the folder
    InUse,       // another process holds it: do not write to the folder
    Unavailable  // no lock can be taken here (a read-only folder, no lock support): `error` says
                 // why
  };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Tries once, never waits. For InUse and Unavailable `error` is one line naming the folder
  // (and the holder's process id when it is known).
  Outcome Acquire(const std::string& dir, std::string& error);
  bool Held() const { return fd >= 0; }

 private:
  int fd = -1;
};

}  // namespace qf
