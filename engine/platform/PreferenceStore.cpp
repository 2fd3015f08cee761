#include "engine/platform/PreferenceStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  ops.openForWrite = [](const char* path) { return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600); };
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

PreferenceStore::PreferenceStore(std::string dir) : PreferenceStore(std::move(dir), FileOps::Posix()) {}

PreferenceStore::PreferenceStore(std::string dir, FileOps ops) : dir_(std::move(dir)), ops_(std::move(ops)) { Load(); }

PreferenceStore& PreferenceStore::Main() {
  static PreferenceStore memoryOnly{std::string()};
  return main_ ? *main_ : memoryOnly;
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

std::string PreferenceStore::FilePath() const { return dir_.empty() ? std::string() : dir_ + "/prefs.json"; }

void PreferenceStore::Load() {
  if (dir_.empty()) return;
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
      values_[k] = v.get<std::string>();
    }
  } catch (const std::exception& e) {
    values_.clear();
    // Keep the unreadable file beside the store; nothing is thrown away.
    std::string keep = FilePath() + ".unreadable-" + std::to_string(std::time(nullptr));
    std::error_code ec;
    std::filesystem::copy_file(FilePath(), keep, std::filesystem::copy_options::overwrite_existing, ec);
    Log::Error(std::string("The preferences file couldn't be read (") + e.what() + "); it was kept as " + keep);
  }
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[key] = value;
  dirty_ = true;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

bool PreferenceStore::Save() {
  if (dir_.empty()) {
    dirty_ = false;
    return true;
  }
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) j[k] = v;
  // Invalid UTF-8 in a value is replaced rather than making the whole save fail.
  std::string text = j.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  text.push_back('\n');

  const std::string path = FilePath();
  const std::string tmp = path + ".tmp";
  auto fail = [&](const char* step, int fd) {
    int err = errno;
    if (fd >= 0) ops_.closeFile(fd);
    ::unlink(tmp.c_str());
    Log::Error(std::string("The preferences couldn't be saved (") + step + ": " + std::strerror(err) + ")");
    return false;
  };
  int fd = ops_.openForWrite(tmp.c_str());
  if (fd < 0) return fail("open", -1);
  if (!ops_.writeAll(fd, text.data(), text.size())) return fail("write", fd);
  if (!ops_.fsyncFile(fd)) return fail("fsync", fd);
  if (!ops_.closeFile(fd)) return fail("close", -1);
  if (!ops_.renameFile(tmp.c_str(), path.c_str())) return fail("rename", -1);
  dirty_ = false;
  // The new content is in place; only its durability across a power cut is in doubt now.
  if (!ops_.fsyncDir(dir_.c_str()))
    Log::Error(std::string("The preferences folder couldn't be synced: ") + std::strerror(errno));
  return true;
}

}  // namespace qf
