#include "engine/services/ServiceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qf {

ServiceStore::ServiceStore(std::string d) : dir(std::move(d)) {}

bool ServiceStore::Read(const std::string& name, std::string& text, bool& found,
                        std::string& error) const {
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
  const std::filesystem::path path = std::filesystem::path(dir) / name;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  if (!in.good() && !in.eof()) {
    error = path.string() + " cannot be read";
    return false;
  }
  if (in.fail() && !in.eof()) {
    error = path.string() + " cannot be read";
    return false;
  }
  text = s.str();
  found = true;
  return true;
}

bool ServiceStore::Write(const std::string& name, const std::string& text, std::string& error) {
  if (dir.empty()) {
    std::lock_guard lock(mutex);
    memory[name] = text;
    return true;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string path = (std::filesystem::path(dir) / name).string();
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = path + " cannot be written: " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  bool ok = true;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  const int savedErrno = errno;
  ::close(fd);
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    error = path + " cannot be written: " + std::strerror(ok ? errno : savedErrno);
    ::unlink(temp.c_str());
    return false;
  }
  if (int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
    ::fsync(d);
    ::close(d);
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
    if (fd >= 0) ::close(fd);
    throw;
  }
  if (fd >= 0) ::close(fd);  // closing drops the lock
}

}  // namespace qf
