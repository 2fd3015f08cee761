/*
 * Keeps text preferences in a map and writes them as one JSON object to prefs.json. Construction
 * loads the file, setting aside members that do not read, then starts a writer thread; with an
 * empty folder name everything stays in memory. Setters change the map under mutex, raise a change
 * counter and wake the writer, which waits a moment and calls WriteNow, as Save does on its
 * caller's thread. writeMutex is taken before mutex and held for the whole write, while mutex is
 * released before the disk work, so getters and setters do not wait for it.
 */
#include "engine/platform/PreferenceStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/LimitedRead.h"

namespace qf {

PreferenceStore::FileOps PreferenceStore::FileOps::Posix() {
  FileOps ops;
  ops.openForWrite = [](const char* path) {
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  };
  ops.writeAll = [](int fd, const char* data, size_t size) {
    // write may accept fewer bytes than asked, so the loop moves on by what was taken until
    // nothing is left. An interrupted call is simply repeated.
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
    // A directory can only be opened for reading, which is enough to fsync it and so make a rename
    // inside it durable.
    int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
  };
  return ops;
}

PreferenceStore::PreferenceStore(std::string dir)
    : PreferenceStore(std::move(dir), FileOps::Posix()) {}

PreferenceStore::PreferenceStore(std::string folder, FileOps fileOps,
                                 std::chrono::milliseconds delay)
    : dir(std::move(folder)), ops(std::move(fileOps)), writeDelay(delay) {
  // Load fills the map without taking mutex, which holds only because the writer thread does not
  // exist yet. If loading marks a change, the writer finds it on its first check.
  Load();
  if (dir.empty()) return;
  StartWriter();
}

PreferenceStore::~PreferenceStore() { StopWriter(); }

PreferenceStore& PreferenceStore::Main() {
  // Stands in while main is not set. What is stored in it stays in memory, and nothing here
  // carries it over to a store set later.
  static PreferenceStore memoryOnly{std::string()};
  return main ? *main : memoryOnly;
}

std::string PreferenceStore::ResolveDataDir(const std::string& requested) {
  std::string dir = requested;
  if (dir.empty()) {
    if (char* p = SDL_GetPrefPath("Korvane", "Quillfen")) {
      dir = p;
      // SDL allocates the path, so it has to go back through SDL_free once copied.
      SDL_free(p);
    }
  }
  if (dir.empty()) {
    Log::Error("No folder for the preferences could be found; progress is kept in memory only");
    return {};
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A failure here is only logged and the path is still returned, so the store goes on to use it
  // and reports its own file errors.
  if (ec) Log::Error("The data folder " + dir + " couldn't be created: " + ec.message());
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string PreferenceStore::FilePath() const {
  return dir.empty() ? std::string() : dir + "/prefs.json";
}

namespace {

// The raw JSON text of one member of prefs.json's top-level object.
struct RawMember {
  std::string_view key;    // with its quotes
  std::string_view value;  // as written
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Splits the top-level object into its members without judging them, so that one member that
// does not read (ill-formed UTF-8, a bad escape, a value of the wrong kind) costs only itself.
// False with `why` when the text is not one object of "key": value members.
class MemberSplitter {
 public:
  explicit MemberSplitter(std::string_view t) : text(t) {}

  bool Split(std::vector<RawMember>& members, std::string& why) {
    // A UTF-8 byte order mark at the front is stepped over, or the first Take would not find the
    // brace.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
    Skip();
    if (!Take('{')) return Fail("not a JSON object", why);
    Skip();
    if (Take('}')) return End(why);
    for (;;) {
      Skip();
      RawMember m;
      if (!String(m.key)) return Fail("a key is not a quoted text", why);
      Skip();
      if (!Take(':')) return Fail("a key is not followed by ':'", why);
      Skip();
      if (!Value(m.value)) return Fail("a value is missing or cut off", why);
      members.push_back(m);
      Skip();
      // After a comma the loop demands another key, so a trailing comma as in {"a":"b",} fails
      // with "a key is not a quoted text".
      if (Take(',')) continue;
      if (Take('}')) return End(why);
      return Fail("members are not separated by ','", why);
    }
  }

 private:
  void Skip() {
    while (at < text.size() && IsSpace(text[at])) ++at;
  }
  // Moves on only when the character matches, so a failed Take leaves the position for the next
  // attempt or for the error message.
  bool Take(char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
  }
  bool Fail(const char* what, std::string& why) {
    why = std::string(what) + " at byte " + std::to_string(at);
    return false;
  }
  bool End(std::string& why) {
    Skip();
    // Only whitespace may follow the closing brace; anything else makes the whole text fail.
    return at == text.size() || Fail("text follows the object", why);
  }
  // A quoted text, escapes skipped over but not judged.
  bool String(std::string_view& out) {
    const size_t start = at;
    if (!Take('"')) return false;
    while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
    // A backslash steps over two bytes, so an escaped quote does not end the text. When the
    // backslash is the last byte, that step lands past the end, hence >= here.
    if (at >= text.size()) return false;
    ++at;
    // The view keeps both quotes, so it can be handed to the JSON parser as it is. It points into
    // the text given to the splitter and must not outlive it.
    out = text.substr(start, at - start);
    return true;
  }
  // Any JSON value: a text, a nested object or list (brackets counted outside texts), or a word
  // or number running to the next separator.
  bool Value(std::string_view& out) {
    const size_t start = at;
    if (at >= text.size()) return false;
    if (text[at] == '"') return String(out);
    if (text[at] == '{' || text[at] == '[') {
      int depth = 0;
      while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
          std::string_view skipped;
          // Texts are skipped whole so that a bracket inside one, as in ["]"], is not counted.
          if (!String(skipped)) return false;
          continue;
        }
        ++at;
        if (c == '{' || c == '[') ++depth;
        // Depth counts both kinds of bracket together, so [1} closes here; the parser in
        // LoadMembers then rejects that one member.
        if ((c == '}' || c == ']') && --depth == 0) break;
      }
      if (depth != 0) return false;
    } else {
      while (at < text.size() && !IsSpace(text[at]) && text[at] != ',' && text[at] != '}') ++at;
    }
    out = text.substr(start, at - start);
    // An empty word, as in {"a":}, counts as a missing value.
    return at > start;
  }

  std::string_view text;
  size_t at = 0;
};

// Letters, digits, '.', '-' and '_' only, not starting with a dot: a name that stays in its folder.
std::string SafeFileName(const std::string& name) {
  // Cut before the characters are replaced. For example "a/b" becomes "a_b" and "../x" becomes
  // "_._x".
  std::string safe = name.substr(0, 120);
  for (char& c : safe)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
  if (safe.empty()) safe = "value";
  if (safe[0] == '.') safe[0] = '_';
  return safe;
}

// `base`, or `base` + ".2", ".3", … : the first that `taken` does not hold.
template <class Taken>
std::string FreeName(const std::string& base, Taken taken) {
  for (int n = 1; n < 100000; ++n) {
    std::string name = n == 1 ? base : base + "." + std::to_string(n);
    if (!taken(name)) return name;
  }
  // Empty when every name is taken, which the caller has to check for. With "x" and "x.2" taken,
  // the result would have been "x.3".
  return {};
}

}  // namespace

void PreferenceStore::Load() {
  if (dir.empty()) return;
  RemoveOrphanedTemporaryFiles(dir);
  std::string text, error;
  switch (ReadFileWithLimit(FilePath(), ReadLimit::Preferences, text, error)) {
    case ReadOutcome::Missing:
      // No file is not an error: the map stays empty and the first write creates it.
      return;  // first launch
    case ReadOutcome::Read:
      LoadMembers(text);
      return;
    case ReadOutcome::TooLarge:
    case ReadOutcome::Failed:
      break;
  }
  // Moved aside rather than read or replaced: nothing is thrown away, and the next write starts
  // a new file.
  std::error_code ec;
  const std::string keep =
      dir + "/" +
      FreeName("prefs.json.unreadable-" + std::to_string(std::time(nullptr)),
               [&](const std::string& n) { return std::filesystem::exists(dir + "/" + n, ec); });
  // The rename leaves prefs.json absent, so the next write replaces nothing. The time in the name,
  // with FreeName's suffix, keeps earlier files set aside from being overwritten.
  if (::rename(FilePath().c_str(), keep.c_str()) == 0)
    Log::Error(error + " but moved to " + keep);
  else
    Log::Error(error + "; it could not be moved aside either (" + std::strerror(errno) + ")");
}

void PreferenceStore::LoadMembers(const std::string& text) {
  std::vector<RawMember> members;
  std::string why;
  if (!MemberSplitter(text).Split(members, why)) {
    // Keep the unreadable file beside the store; nothing is thrown away.
    std::error_code ec;
    const std::string keep =
        dir + "/" +
        FreeName("prefs.json.unreadable-" + std::to_string(std::time(nullptr)),
                 [&](const std::string& n) { return std::filesystem::exists(dir + "/" + n, ec); });
    // Copied rather than moved, so prefs.json itself stays until the next write replaces it.
    std::filesystem::copy_file(FilePath(), keep, std::filesystem::copy_options::overwrite_existing,
                               ec);
    Log::Error("The preferences file couldn't be read (" + why + "); it was kept as " + keep);
    return;
  }
  for (const RawMember& m : members) {
    // With exceptions switched off, text that does not parse gives a discarded value, for which
    // is_string is false. Key and value are parsed separately, so the bad one can be named in the
    // log.
    const nlohmann::json key = nlohmann::json::parse(m.key, nullptr, false);
    const nlohmann::json value = nlohmann::json::parse(m.value, nullptr, false);
    if (key.is_string() && value.is_string()) {
      // Members arrive in file order, so the last of two equal keys wins.
      values[key.get<std::string>()] = value.get<std::string>();
      continue;
    }
    // A key that does not parse is used as written, minus its quotes; the splitter guarantees that
    // both are there.
    const std::string name =
        key.is_string() ? key.get<std::string>() : std::string(m.key.substr(1, m.key.size() - 2));
    const std::string problem = !key.is_string() ? "its key is not valid UTF-8 text"
                                : value.is_discarded()
                                    ? "it is not valid UTF-8 text"
                                    : std::string("it is a ") + value.type_name() + ", not a text";
    const std::string kept = KeepAside("prefs.json." + name + ".unreadable", m.value);
    // The cleaned name is logged because the raw key may hold line breaks or broken UTF-8.
    Log::Warning("The preference \"" + SafeFileName(name) + "\" couldn't be read (" + problem +
                 "); " + (kept.empty() ? "it was left out" : "it was kept as " + dir + "/" + kept));
    // The next write leaves it out of prefs.json, so later launches do not keep it again.
    if (!kept.empty()) MarkChangedLocked();
  }
}

// Stores a text under a name derived from the one asked for and returns the name really used,
// which KeptAside needs to find it again. An empty result means nothing was kept.
std::string PreferenceStore::KeepAside(const std::string& name, std::string_view text) {
  const std::string base = SafeFileName(name);
  if (dir.empty()) {
    // The lock spans both the search for a free name and the insertion, so two callers cannot pick
    // the same name.
    std::lock_guard lock(mutex);
    std::string free =
        FreeName(base, [&](const std::string& n) { return keptInMemory.count(n) > 0; });
    keptInMemory[free] = std::string(text);
    return free;
  }
  std::error_code ec;
  const std::string free = FreeName(
      base, [&](const std::string& n) { return std::filesystem::exists(dir + "/" + n, ec); });
  std::string error;
  if (free.empty() || !WriteFileAtomically(dir + "/" + free, text, error)) {
    Log::Error("A text couldn't be kept aside as " + dir + "/" + base + ": " +
               (free.empty() ? std::string("every name is taken") : error));
    return {};
  }
  return free;
}

std::optional<std::string> PreferenceStore::KeptAside(const std::string& name) const {
  if (dir.empty()) {
    std::lock_guard lock(mutex);
    auto it = keptInMemory.find(name);
    if (it == keptInMemory.end()) return std::nullopt;
    return it->second;
  }
  // A name that SafeFileName would alter is refused, so one with a slash or a leading dot never
  // becomes a path.
  if (SafeFileName(name) != name) return std::nullopt;
  std::string text, error;
  if (ReadFileWithLimit(dir + "/" + name, ReadLimit::Preferences, text, error) != ReadOutcome::Read)
    return std::nullopt;
  return text;
}

// Takes no lock itself: the caller holds mutex, or is still in the constructor's loading, before
// the writer starts.
void PreferenceStore::MarkChangedLocked() { ++changes; }

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    // Setting the value already stored changes nothing and so causes no write.
    if (it != values.end() && it->second == value) return;
    values[key] = value;
    MarkChangedLocked();
  }
  // Notified after the lock is released, so the woken writer does not run straight into a mutex
  // still held here.
  wake.notify_all();
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  std::lock_guard lock(mutex);
  auto it = values.find(key);
  return it == values.end() ? fallback : it->second;
}

bool PreferenceStore::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex);
  return values.count(key) > 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  {
    std::lock_guard lock(mutex);
    if (!values.erase(key)) return;
    MarkChangedLocked();
  }
  wake.notify_all();
}

void PreferenceStore::DeleteAll() {
  {
    std::lock_guard lock(mutex);
    if (values.empty()) return;
    values.clear();
    MarkChangedLocked();
  }
  wake.notify_all();
}

bool PreferenceStore::Dirty() const {
  std::lock_guard lock(mutex);
  // Counters rather than a flag: if change 6 arrives while the copy of change 5 is being written,
  // written becomes 5 and the store stays dirty.
  return written != changes;
}

uint64_t PreferenceStore::ChangeCount() const {
  std::lock_guard lock(mutex);
  return changes;
}

void PreferenceStore::SetWrittenObserver(std::function<void(uint64_t)> observer) {
  // WriteNow calls the observer under the same mutex, so it is never swapped in the middle of a
  // write; this call waits for a running write to end.
  std::lock_guard write(writeMutex);
  writtenObserver = std::move(observer);
}

bool PreferenceStore::Save() { return WriteNow(false); }

// Runs on the writer thread and holds mutex except while it waits or writes. On stopping it
// returns without writing, even with changes pending.
void PreferenceStore::WriterLoop() {
  using Clock = std::chrono::steady_clock;
  std::unique_lock lock(mutex);
  Clock::time_point retryAt = Clock::time_point::min();
  std::chrono::milliseconds backOff{1000};
  for (;;) {
    wake.wait(lock, [this] { return stopping || written != changes; });
    if (stopping) return;
    // Let the changes of the next moment join this write.
    const Clock::time_point due = std::max(Clock::now() + writeDelay, retryAt);
    // Only stopping ends this wait early. Further changes neither shorten nor extend it, so a
    // steady stream of them cannot put the write off forever.
    if (wake.wait_until(lock, due, [this] { return stopping; })) return;
    if (written == changes) continue;  // a Save on the main thread got there first
    // WriteNow takes writeMutex and then mutex, so mutex must be free here; holding it would block
    // the thread on itself.
    lock.unlock();
    const bool ok = WriteNow(true);
    lock.lock();
    if (ok) {
      retryAt = Clock::time_point::min();
      backOff = std::chrono::milliseconds(1000);
    } else {
      // Repeated failures wait 1, 2, 4, 8, 16 and then 30 s, the cap. The first success brings the
      // wait back to 1 s.
      retryAt = Clock::now() + backOff;
      backOff = std::min(backOff * 2, std::chrono::milliseconds(30000));
    }
  }
}

bool PreferenceStore::WriteNow(bool onlyIfDirty) {
  std::lock_guard write(writeMutex);
  nlohmann::json j = nlohmann::json::object();
  uint64_t change;
  {
    std::lock_guard lock(mutex);
    // Checked again under the locks because a Save may have finished since the writer last looked.
    if (onlyIfDirty && written == changes) return true;
    // Read under the same lock as the copy below, so the number names exactly the state that gets
    // written.
    change = changes;
    // Without a folder the change counts as written at once, so Dirty turns false; the observer is
    // not called.
    if (dir.empty()) {
      written = change;
      return true;
    }
    for (auto& [k, v] : values) j[k] = v;
  }
  // Invalid UTF-8 in a value is replaced rather than making the whole save fail.
  std::string text = j.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  text.push_back('\n');
  // On failure written stays as it was, so the store remains dirty and the writer tries again.
  if (!WriteFile(text)) return false;
  {
    std::lock_guard lock(mutex);
    written = change;  // writes run one at a time in the order of their copies
  }
  // Runs on whichever thread did the write, with writeMutex held but mutex free: the observer may
  // read preferences, but a Save from inside it would ask for writeMutex again.
  if (writtenObserver) writtenObserver(change);
  return true;
}

// Writes a temporary file and renames it over prefs.json, so a reader finds either the old content
// or the new, and a failure before the rename leaves the old file untouched.
bool PreferenceStore::WriteFile(const std::string& text) {
  const std::string path = FilePath();
  const std::string tmp = TemporaryPathFor(path).string();
  auto fail = [&](const char* step, int fd) {
    // Saved first, because closing and unlinking can overwrite errno.
    int err = errno;
    if (fd >= 0) ops.closeFile(fd);
    ::unlink(tmp.c_str());
    Log::Error(std::string("The preferences couldn't be saved (") + step + ": " +
               std::strerror(err) + ")");
    return false;
  };
  int fd = ops.openForWrite(tmp.c_str());
  if (fd < 0) return fail("open", -1);
  if (!ops.writeAll(fd, text.data(), text.size())) return fail("write", fd);
  // Synced before the rename; otherwise a power cut could leave the final name pointing at content
  // that never reached the disk.
  if (!ops.fsyncFile(fd)) return fail("fsync", fd);
  // From here on -1 is passed, since a descriptor handed to close must not be closed a second
  // time.
  if (!ops.closeFile(fd)) return fail("close", -1);
  if (!ops.renameFile(tmp.c_str(), path.c_str())) return fail("rename", -1);
  // The new content is in place; only its durability across a power cut is in doubt now.
  if (!ops.fsyncDir(dir.c_str()))
    Log::Error(std::string("The preferences folder couldn't be synced: ") + std::strerror(errno));
  return true;
}

}  // namespace qf
