#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/LimitedRead.h"

namespace qf {

// The files of a local provider: whole-file reads and atomic replacements in one folder, or in
// memory when the folder is empty. Safe from any thread; Locked also serialises against other
// processes sharing the folder (two data folders on one cloud folder).
class ServiceStore {
 public:
  explicit ServiceStore(std::string dir);

  // false with `error` when the file exists but cannot be read or holds more than `limit` bytes
  // (then it is not read at all); a missing file reads as found = false and answers true.
  bool Read(const std::string& name, std::string& text, bool& found, std::string& error,
            size_t limit = ReadLimit::ServiceFile) const;
  // Replaces the file as a whole (temporary file, flush, rename) or leaves it as it was.
  bool Write(const std::string& name, const std::string& text, std::string& error);
  // Moves the file aside to the first free name of `name` + `suffix`, then `name` + `suffix` +
  // ".2", ".3", … (never over a file already moved aside, never deleting one) and answers that
  // name in `keptAs`; false with `error` when it cannot be moved. Call it inside Locked.
  bool SetAside(const std::string& name, const std::string& suffix, std::string& keptAs,
                std::string& error);
  // Runs `fn` holding this folder's lock (a lock file when on disk).
  void Locked(const std::function<void()>& fn);
  const std::string& Dir() const { return dir; }

 private:
  std::string dir;
  mutable std::mutex mutex;
  std::recursive_mutex lockMutex;
  std::map<std::string, std::string> memory;
};

}  // namespace qf
