#pragma once
#include <functional>
#include <map>
#include <string>

namespace qf {

// The key-value preference store: strings under string keys, held in memory and written to one
// file (prefs.json in the data folder) by Save. Save replaces the file atomically — temporary
// file, fsync, rename over the old one, fsync of the folder — so a crash at any moment leaves the
// old or the new content, never a torn or empty file. A failed Save keeps everything in memory
// (and the old file on disk) and reports false; the next Save tries again.
class PreferenceStore {
 public:
  // The file-system steps Save goes through; tests replace them to fail at each step.
  struct FileOps {
    std::function<int(const char* path)> openForWrite;  // returns fd or -1
    std::function<bool(int fd, const char* data, size_t size)> writeAll;
    std::function<bool(int fd)> fsyncFile;
    std::function<bool(int fd)> closeFile;
    std::function<bool(const char* from, const char* to)> renameFile;
    std::function<bool(const char* dir)> fsyncDir;
    static FileOps Posix();
  };

  // `dir` empty: memory only (nothing is read or written).
  explicit PreferenceStore(std::string dir);
  PreferenceStore(std::string dir, FileOps ops);

  static PreferenceStore& Main();
  static PreferenceStore* MainOrNull() { return main_; }
  static void SetMain(PreferenceStore* store) { main_ = store; }
  // `--data-dir DIR` when given, else SDL's per-user pref path; the folder is created.
  static std::string ResolveDataDir(const std::string& requested);

  void SetString(const std::string& key, const std::string& value);
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  bool Save();
  bool Dirty() const { return dirty_; }

  const std::string& Directory() const { return dir_; }
  std::string FilePath() const;
  const std::map<std::string, std::string>& Entries() const { return values_; }

 private:
  void Load();
  static inline PreferenceStore* main_ = nullptr;
  std::string dir_;
  FileOps ops_;
  std::map<std::string, std::string> values_;
  bool dirty_ = false;
};

}  // namespace qf
