/*
 * Reads a whole file into memory under a byte limit and words the error when that fails. The limit
 * is checked twice: against the reported size before reading, and against the bytes gathered as
 * they arrive.
 */
#include "engine/platform/LimitedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qf {

std::string DescribeSize(size_t bytes) {
  // Only exact multiples are shortened, so no size is rounded: 65536 gives "64 KiB", 1536 stays
  // "1536 bytes".
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (size_t{1} << 10) && bytes % (size_t{1} << 10) == 0)
    return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

namespace {
// `size` empty: the file grew past the limit while it was read.
std::string TooLarge(const std::filesystem::path& path, const std::string& size, size_t limit) {
  return path.string() + " holds " + (size.empty() ? std::string() : size + ", ") +
         "more than the " + DescribeSize(limit) + " a file of its kind may hold; it was not read";
}
}  // namespace

ReadOutcome ReadFileWithLimit(const std::filesystem::path& path, size_t limit, std::string& text,
                              std::string& error) {
  text.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // errno is copied at once because building the message may change it.
    const int err = errno;
    error = path.string() + " cannot be read: " + std::strerror(err);
    return err == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
  }
  struct stat st {};
  // Only a regular file's size is compared here; a pipe or device is held to the limit by the loop
  // below.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uintmax_t>(st.st_size) > limit) {
    ::close(fd);
    error = TooLarge(path, std::to_string(st.st_size) + " bytes", limit);
    return ReadOutcome::TooLarge;
  }
  if (S_ISREG(st.st_mode) && st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A read interrupted by a signal has failed at nothing and is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      text.clear();
      error = path.string() + " cannot be read: " + std::strerror(err);
      return ReadOutcome::Failed;
    }
    if (n == 0) break;
    // Checked before appending, so text never grows past the limit; a file of exactly limit bytes
    // is accepted.
    if (text.size() + static_cast<size_t>(n) > limit) {
      ::close(fd);
      text.clear();
      error = TooLarge(path, "", limit);
      return ReadOutcome::TooLarge;
    }
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return ReadOutcome::Read;
}

}  // namespace qf
