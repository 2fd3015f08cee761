#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace qf {

// The key-value preference store: strings under string keys, held in memory and written to one
// file (prefs.json in the data folder).
//
// Writing: every change wakes a writer thread that lets further changes gather for `writeDelay`
// (kWriteDelay unless a test asks otherwise) and then writes all of them at once, so a change
// reaches the disk well within a second and a frame never waits on the disk. Save writes at once
// on the calling thread (pause, going to the background, quit); it waits for a background write
// that is under way. Each write takes a copy of the whole map under the lock, so the file only
// ever holds the store as it stood between two calls. The file is replaced atomically —
// temporary file, fsync, rename over the old one, fsync of the folder — so a crash at any moment
// leaves the old or the new content, never a torn or empty file. A failed write keeps everything
// in memory (and the old file on disk) and is retried: by the writer after a growing pause, and
// by the next Save.
//
// Reading: prefs.json larger than ReadLimit::Preferences, or not a JSON object, is kept aside
// whole (prefs.json.unreadable-<time>) and the store starts empty. Inside a readable object each
// key stands alone: a value that is not a text (a number, ill-formed UTF-8, a bad escape) is kept
// aside in a file of its own named after its key, with a warning, and every other key loads.
// Opening the store also removes the temporary files of processes killed while writing.
//
// Set, Get, Has, Delete and Save are called from one thread (the main thread); only the writer
// runs beside it. Destroying the store stops the writer and writes what is still unwritten.
class PreferenceStore {
 public:
  // The file-system steps a write goes through; tests replace them to fail at each step.
  struct FileOps {
    std::function<int(const char* path)> openForWrite;  // returns fd or -1
    std::function<bool(int fd, const char* data, size_t size)> writeAll;
    std::function<bool(int fd)> fsyncFile;
    std::function<bool(int fd)> closeFile;
    std::function<bool(const char* from, const char* to)> renameFile;
    std::function<bool(const char* dir)> fsyncDir;
    static FileOps Posix();
  };

  static constexpr std::chrono::milliseconds kWriteDelay{250};

  // `dir` empty: memory only (nothing is read or written, no writer runs).
  explicit PreferenceStore(std::string dir);
  // `writeDelay` of hours keeps the writer out of a test that drives Save itself.
  PreferenceStore(std::string dir, FileOps ops, std::chrono::milliseconds writeDelay = kWriteDelay);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  static PreferenceStore& Main();
  static PreferenceStore* MainOrNull() { return main; }
  static void SetMain(PreferenceStore* store) { main = store; }
  // `--data-dir DIR` when given, else SDL's per-user pref path; the folder is created.
  static std::string ResolveDataDir(const std::string& requested);

  void SetString(const std::string& key, const std::string& value);
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the store now, on this thread; false (logged) when the file couldn't be replaced.
  bool Save();
  // Some change is not on disk yet.
  bool Dirty() const;
  // Number of changes made since the store was opened; a write holds all changes up to the
  // number it reports to the observer.
  uint64_t ChangeCount() const;
  // Called after every successful write with the change count the file now holds, on the thread
  // that wrote (usually the writer). It must not call back into the store.
  void SetWrittenObserver(std::function<void(uint64_t)> observer);

  // Keeps `text` out of the store, in a file of its own beside prefs.json, for support to recover:
  // named `name` (letters, digits, '.', '-' and '_'; any other character becomes '_') or, when
  // that is taken, `name` + ".2", ".3", …; a kept file is never overwritten. Answers the name it
  // was kept under, "" when it could not be written (logged). A memory-only store keeps it in
  // memory, for KeptAside.
  std::string KeepAside(const std::string& name, std::string_view text);
  // The text kept under `name` (as KeepAside answered it); nullopt when none is.
  std::optional<std::string> KeptAside(const std::string& name) const;

  const std::string& Directory() const { return dir; }
  std::string FilePath() const;
  // The live map; for the thread that makes the changes only.
  const std::map<std::string, std::string>& Entries() const { return values; }

 private:
  void Load();
  void LoadMembers(const std::string& text);
  void MarkChangedLocked();
  // The background writer (PreferenceWriter.cpp; in a browser a timer on the page's event loop
  // that writes on the main thread, between frames). StopWriter ends it and writes what is
  // still unwritten.
  void StartWriter();
  void StopWriter();
  void WriterLoop();
  // Writes a copy of the map as it is now; `onlyIfDirty` skips the write when nothing changed.
  bool WriteNow(bool onlyIfDirty);
  bool WriteFile(const std::string& text);

  static inline PreferenceStore* main = nullptr;
  std::string dir;
  FileOps ops;
  std::chrono::milliseconds writeDelay;

  mutable std::mutex mutex;  // values, changes, written, stopping
  std::condition_variable wake;
  std::map<std::string, std::string> values;
  std::map<std::string, std::string> keptInMemory;  // KeepAside of a memory-only store
  uint64_t changes = 0;
  uint64_t written = 0;
  bool stopping = false;

  std::mutex writeMutex;  // one write at a time; held from the copy to the rename
  std::function<void(uint64_t)> writtenObserver;
  std::thread writer;
};

}  // namespace qf
