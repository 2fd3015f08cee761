/*
 * Replaces files whole by writing a temporary file, syncing it and renaming it over the target.
 * The process id in the temporary name ties each leftover to its writer, which lets the cleanup
 * tell abandoned files from those still being written. The naming and the parsing of that name
 * must therefore change together.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qf {

// It stays in the target's folder because rename cannot cross file systems. In process 412,
// "saves/prefs.json" gives "saves/.prefs.json.tmp412".
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  return path.parent_path() /
         ("." + path.filename().string() + ".tmp" + std::to_string(::getpid()));
}

namespace {
// The process id a temporary file's name ends with, or -1 when the name is not one of ours.
long OwnerOf(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return -1;
  // The last ".tmp" is the one that counts: ".a.tmp.tmp7" belongs to process 7.
  const size_t at = name.rfind(".tmp");
  if (at == std::string::npos || at == 0 || at + 4 >= name.size()) return -1;
  long pid = 0;
  for (size_t i = at + 4; i < name.size(); ++i) {
    // The limit is tested before a digit is added, so the value never exceeds 1000000009 and fits
    // a 32-bit id.
    if (name[i] < '0' || name[i] > '9' || pid > 100000000) return -1;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid > 0 ? pid : -1;
}
}  // namespace

int RemoveOrphanedTemporaryFiles(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    bool orphan = name == "prefs.json.tmp";
    // Signal 0 only probes. ESRCH means the process is gone; another error, such as EPERM for
    // another user's process, keeps the file.
    if (const long pid = OwnerOf(name); pid > 0 && pid != ::getpid())
      orphan = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    std::error_code type;
    if (orphan && it->is_regular_file(type) && ::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string& error, unsigned mode) {
  const std::filesystem::path temp = TemporaryPathFor(path);
  const int fd =
      ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) {
    error = path.string() + " cannot be written: " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  // A temporary file left by an earlier process with this id keeps its bits through O_CREAT: a
  // narrower mode than the default is set on it again.
  bool ok = mode == 0644 || ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
  while (ok && done < text.size()) {
    // A write may take only part of the text, so the loop continues from `done`; an interrupted
    // call is repeated unchanged.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a power loss could leave the new name on
  // incomplete content.
  if (ok && ::fsync(fd) != 0) ok = false;
  // The reason is saved here because close and unlink may overwrite errno.
  int reason = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    reason = errno;
  }
  if (!ok) {
    error = path.string() + " cannot be written: " + std::strerror(reason ? reason : EIO);
    ::unlink(temp.c_str());
    return false;
  }
  // A failed folder sync does not change the answer, since the file is already replaced by now.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (const int d = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
    ::fsync(d);
    ::close(d);
  }
  return true;
}

}  // namespace qf
