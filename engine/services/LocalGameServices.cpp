/*
 * Plays the part of an online game service with files: sign-in, score boards and saved games. Each
 * request captures what it needs, does its file work on the services' worker after the configured
 * latency, and returns a report that calls the game back. Boards and the record of held versions
 * live in the data folder, saved games in the cloud folder. A saved game is opened first, and the
 * metadata from that open carries the name, the open mark and the conflict strategy into the read
 * or commit. Commits compare the stored version with the held one to tell whether another device
 * wrote it.
 */
#include <date/date.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/LocalPresenters.h"
#include "engine/services/LocalProviders.h"
#include "engine/services/ServiceReports.h"
#include "engine/services/ServiceStore.h"

namespace qf {
namespace {

double Now() { return Time::RealtimeSinceStartup(); }

// The day in UTC as YYYY-MM-DD, because the system clock counts from the UTC epoch: a score made
// shortly after local midnight may carry the previous or the next date.
std::string Today() {
  return date::format("%F", date::floor<date::days>(std::chrono::system_clock::now()));
}

// Wall-clock time, so it can step back when the clock is set. It serves as a stamp to show and to
// compare for equality, not to decide which copy is newer.
int64_t UnixMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A saved game's name becomes a file name: letters, digits, '.', '-' and '_' only, not starting
// with a dot, so no name reaches outside the cloud folder.
bool IsSafeName(const std::string& name) {
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  // The bytes are taken as unsigned because isalnum is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '.' || c == '-' || c == '_')) return false;
  return true;
}

// Two lower-case digits for each byte, the high half first: 167 gives 10 and 7, so "a7".
std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  s.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// The reverse of Hex: "a7" gives 10 * 16 + 7 = 167. Upper-case digits and odd lengths are refused.
// After a false return `out` may hold the bytes decoded before the bad pair, so it must not be
// used.
bool FromHex(const std::string& s, std::vector<uint8_t>& out) {
  if (s.size() % 2) return false;
  out.clear();
  out.reserve(s.size() / 2);
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (size_t i = 0; i < s.size(); i += 2) {
    const int hi = nibble(s[i]), lo = nibble(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return true;
}

// One saved game as kept in the cloud folder: <name>.savedgame, a JSON object with the metadata
// and the bytes in hex, replaced as a whole.
struct StoredGame {
  // False means that nothing is stored under the name; revision is then 0, so the first commit
  // writes revision 1.
  bool exists = false;
  uint64_t revision = 0;
  std::string description;
  double played = 0.0;
  int64_t modified = 0;
  std::vector<uint8_t> bytes;
};

// A missing file is a success with `exists` false; false is kept for a file that cannot be read or
// is malformed. Only the revision and the data are required, while the other fields fall back to
// their defaults when absent or of the wrong type.
bool ReadGame(ServiceStore& store, const std::string& name, StoredGame& game, std::string& error) {
  std::string text;
  bool found = false;
  game = StoredGame{};
  if (!store.Read(name + ".savedgame", text, found, error, ReadLimit::CloudCopy)) return false;
  if (!found) return true;
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // The parser marks whole numbers without a sign as unsigned, so a negative or fractional
  // revision counts as damage. FromHex runs last and fills the bytes while it checks them.
  if (!j.is_object() || !j.contains("revision") || !j["revision"].is_number_unsigned() ||
      !j.contains("data") || !j["data"].is_string() ||
      !FromHex(j["data"].get<std::string>(), game.bytes)) {
    error = "the saved game \"" + name + "\" is damaged";
    return false;
  }
  game.exists = true;
  game.revision = j["revision"].get<uint64_t>();
  if (j.contains("description") && j["description"].is_string())
    game.description = j["description"].get<std::string>();
  if (j.contains("played") && j["played"].is_number()) game.played = j["played"].get<double>();
  if (j.contains("modified") && j["modified"].is_number_integer())
    game.modified = j["modified"].get<int64_t>();
  return true;
}

bool WriteGame(ServiceStore& store, const std::string& name, const StoredGame& game,
               std::string& error) {
  // `exists` is not written: the presence of the file stands for it.
  const nlohmann::json j = {{"revision", game.revision},
                            {"description", game.description},
                            {"played", game.played},
                            {"modified", game.modified},
                            {"data", Hex(game.bytes)}};
  return store.Write(name + ".savedgame", j.dump(), error);
}

// Reads the stored game; one that cannot be read is moved aside (kept as <name>.savedgame.damaged,
// then .damaged.2, …, never deleted) and reads as no game, so the next commit writes a fresh copy
// instead of every later open and commit failing on it. False only when it cannot be moved.
bool ReadOrSetAside(ServiceStore& store, const std::string& name, StoredGame& game,
                    std::string& error) {
  if (ReadGame(store, name, game, error)) return true;
  std::string keptAs, moveError;
  if (!store.SetAside(name + ".savedgame", ".damaged", keptAs, moveError)) {
    error += "; " + moveError;
    return false;
  }
  Log::Error("The cloud copy could not be read (" + error + "); it is kept as " + keptAs +
             " and the next commit writes a fresh one");
  // ReadGame may have left partly decoded bytes behind, and the caller is to see the same value as
  // for a missing file.
  game = StoredGame{};
  error.clear();
  return true;
}

// What this device holds of each saved game: the version it last read or wrote, as a phone's
// cache of the copy, in <dataDir>/savedgames.json ({name: {"revision", "modified"}}). A version
// the device does not hold is another device's.
constexpr const char* HeldFile = "savedgames.json";

struct Held {
  bool any = false;
  uint64_t revision = 0;
  int64_t modified = 0;
  // The revision alone is not enough: after a damaged copy was set aside, the count starts again
  // at 1, so a different copy can reach a number this device once held. The time of the commit
  // tells the two apart.
  bool Is(const StoredGame& g) const {
    return any && g.exists && revision == g.revision && modified == g.modified;
  }
};

// Gives an object in every case: a missing, unreadable or damaged file reads as empty. The effect
// of an empty record is that each stored version counts as another device's, so the open's
// strategy is applied to it.
nlohmann::json ReadHeldFile(ServiceStore& data) {
  std::string text, error;
  bool found = false;
  if (!data.Read(HeldFile, text, found, error)) {
    Log::Error("What this device holds of the cloud copies is unknown: " + error);
    return nlohmann::json::object();
  }
  if (!found) return nlohmann::json::object();
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    Log::Error(std::string(HeldFile) +
               " is damaged; this device holds no cloud copy until it reads or writes one");
    return nlohmann::json::object();
  }
  return j;
}

// Looks the name up under the data store's lock. The returns inside the lambda leave only the
// lambda, so a missing or malformed entry comes back with `any` false.
Held HeldOf(ServiceStore& data, const std::string& name) {
  Held h;
  data.Locked([&] {
    const nlohmann::json all = ReadHeldFile(data);
    if (!all.contains(name)) return;
    const nlohmann::json& e = all[name];
    if (!e.is_object() || !e.contains("revision") || !e["revision"].is_number_unsigned() ||
        !e.contains("modified") || !e["modified"].is_number_integer())
      return;
    h.any = true;
    h.revision = e["revision"].get<uint64_t>();
    h.modified = e["modified"].get<int64_t>();
  });
  return h;
}

// Records `g` as the version this device knows. Reading, changing and writing the file happen
// within one Locked call, so the entries of other saved games are carried over. A failed write is
// only logged; the version then counts as another device's at the next commit.
void Hold(ServiceStore& data, const std::string& name, const StoredGame& g) {
  if (!g.exists) return;
  data.Locked([&] {
    nlohmann::json all = ReadHeldFile(data);
    all[name] = {{"revision", g.revision}, {"modified", g.modified}};
    std::string error;
    if (!data.Write(HeldFile, all.dump(), error))
      Log::Error("What this device holds of the cloud copies cannot be written: " + error);
  });
}

// Marks the game as open, which ReadBinaryData and CommitUpdate require, and carries the strategy
// so that a later commit can apply what was chosen at the open.
SavedGameMetadata Metadata(const std::string& name, const StoredGame& g,
                           ConflictResolutionStrategy strategy) {
  SavedGameMetadata m;
  m.filename = name;
  m.description = g.description;
  m.totalTimePlayedSeconds = g.played;
  m.lastModifiedUnixMs = g.modified;
  m.isOpen = true;
  m.revision = g.revision;
  m.strategy = strategy;
  return m;
}

bool ParseBoards(const std::string& text, nlohmann::json& boards, std::string& error) {
  boards = nlohmann::json::parse(text, nullptr, false);
  if (!boards.is_object()) {
    error = std::string(LocalLeaderboards::FileName) + " is not a JSON object";
    return false;
  }
  return true;
}

// A board missing from the file is an empty list and a success. One malformed entry fails the
// whole board, which keeps ReportScore from writing the list back without it.
bool EntriesOf(const nlohmann::json& boards, const std::string& board,
               std::vector<LeaderboardEntry>& entries, std::string& error) {
  entries.clear();
  if (!boards.contains(board)) return true;
  const nlohmann::json& list = boards[board];
  if (!list.is_array()) {
    error = std::string(LocalLeaderboards::FileName) + ": board \"" + board + "\" is not a list";
    return false;
  }
  for (const auto& e : list) {
    if (!e.is_object() || !e.contains("score") || !e["score"].is_number_integer() ||
        !e.contains("date") || !e["date"].is_string()) {
      error = std::string(LocalLeaderboards::FileName) + ": board \"" + board +
              "\" has an entry without a whole score and a date";
      return false;
    }
    entries.push_back({0, e["score"].get<int64_t>(), e["date"].get<std::string>()});
  }
  // The order in the file is not relied on. The sort is stable, so equal scores keep their order
  // from the file.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.score > b.score; });
  if (entries.size() > LocalLeaderboards::KeptEntries)
    entries.resize(LocalLeaderboards::KeptEntries);
  // Ranks follow the position after the cut and are not stored: scores 50, 90 and 70 become 90, 70
  // and 50 with ranks 1, 2 and 3. Equal scores get different ranks.
  for (size_t i = 0; i < entries.size(); ++i) entries[i].rank = static_cast<int>(i) + 1;
  return true;
}

class LocalGameServices : public GameServices {
 public:
  explicit LocalGameServices(const ServicesConfig& c)
      : config(c),
        data(std::make_shared<ServiceStore>(c.dataDir)),
        cloud(std::make_shared<ServiceStore>(c.CloudDir())),
        signedIn(std::make_shared<bool>(false)) {}

  void Activate() override {}

  void Authenticate(std::function<void(SignInStatus)> onSignedIn) override {
    SignIn(config.signIn, std::move(onSignedIn));
  }
  void ManuallyAuthenticate(std::function<void(SignInStatus)> onSignedIn) override {
    // The manual sign-in differs from the automatic one only in the configured result, so a setup
    // can let the first fail and the second succeed.
    SignIn(config.manualSignIn, std::move(onSignedIn));
  }
  bool IsAuthenticated() const override { return *signedIn; }

  void ReportScore(int64_t score, const std::string& board,
                   std::function<void(bool)> onReported) override {
    auto store = data;
    // Decided when the score is reported, not when the work runs: a sign-in that completes during
    // the latency does not let an earlier report through.
    const bool allowed = *signedIn && !board.empty();
    ServiceReports::Shared().Run(Now() + config.servicesLatency, [=]() -> ServiceReports::Report {
      bool ok = false;
      if (allowed) {
        // The lock spans the read and the write, so the file that is written back builds on the
        // boards just read. Each early return leaves `ok` false and the file untouched.
        store->Locked([&] {
          std::string text, error;
          bool found = false;
          nlohmann::json boards = nlohmann::json::object();
          if (!store->Read(LocalLeaderboards::FileName, text, found, error)) return;
          if (found && !ParseBoards(text, boards, error)) return;
          std::vector<LeaderboardEntry> entries;
          if (!EntriesOf(boards, board, entries, error)) return;
          // A score already among the kept entries is answered as taken, without a write and with
          // its first date unchanged.
          if (std::any_of(entries.begin(), entries.end(),
                          [score](const auto& e) { return e.score == score; })) {
            ok = true;
            return;
          }
          entries.push_back({0, score, Today()});
          std::stable_sort(entries.begin(), entries.end(),
                           [](const auto& a, const auto& b) { return a.score > b.score; });
          // With ten kept entries, a new score below all of them sorts to the eleventh place and
          // is cut off again; the report still says true once the write succeeds.
          if (entries.size() > LocalLeaderboards::KeptEntries)
            entries.resize(LocalLeaderboards::KeptEntries);
          nlohmann::json list = nlohmann::json::array();
          for (const auto& e : entries) list.push_back({{"score", e.score}, {"date", e.date}});
          boards[board] = list;
          ok = store->Write(LocalLeaderboards::FileName, boards.dump(1), error);
          if (!ok) Log::Error("The local leaderboard could not be written: " + error);
        });
      }
      // Without a callback there is nothing to tell, so the work returns an empty report.
      return onReported ? ServiceReports::Report([onReported, ok] { onReported(ok); }) : nullptr;
    });
  }

  void ShowLeaderboardUI(const std::string& board) override {
    const std::string dir = config.dataDir;
    auto store = data;
    ServiceReports::Shared().Run(Now() + config.servicesLatency, [=]() -> ServiceReports::Report {
      std::vector<LeaderboardEntry> top;
      std::string text, error;
      bool found = false;
      nlohmann::json boards;
      // A missing file, or one that cannot be read or parsed, leaves `top` empty, and the screen
      // still opens with an empty board.
      if (store->Read(LocalLeaderboards::FileName, text, found, error) && found &&
          ParseBoards(text, boards, error))
        EntriesOf(boards, board, top, error);
      return [board, top] {
        LeaderboardEntry own;
        // The board holds only this device's scores, so its first entry is also the player's own
        // best. On an empty board `own` keeps its default values.
        if (!top.empty()) own = top.front();
        if (auto& present = LocalPresenters::Leaderboard())
          present(board, top, own, {});
        else
          Log::Info("No leaderboard screen to show the board on");
      };
    });
  }

  // Reads the stored copy only to answer with its metadata. It does not record the version as
  // held: that takes a read or a commit, so opening and committing without reading still treats an
  // unknown copy as another device's. A name with no copy opens successfully with revision 0.
  void OpenWithAutomaticConflictResolution(const std::string& name, DataSource,
                                           ConflictResolutionStrategy strategy,
                                           OpenCallback onOpened) override {
    const bool allowed = *signedIn;
    auto store = cloud;
    // The address of the cloud store goes along as the tag by which FinishSavedGameRequests picks
    // out this work.
    ServiceReports::Shared().Run(
        Now() + config.servicesLatency,
        [=]() -> ServiceReports::Report {
          SavedGameMetadata meta;
          meta.filename = name;
          if (!allowed)
            return
                [onOpened, meta] { onOpened(SavedGameRequestStatus::AuthenticationError, meta); };
          if (!IsSafeName(name))
            return [onOpened, meta] { onOpened(SavedGameRequestStatus::BadInputError, meta); };
          StoredGame game;
          std::string error;
          bool ok = false;
          store->Locked([&] { ok = ReadOrSetAside(*store, name, game, error); });
          if (!ok) {
            Log::Error("The cloud copy cannot be opened: " + error);
            return [onOpened, meta] { onOpened(SavedGameRequestStatus::InternalError, meta); };
          }
          const SavedGameMetadata opened = Metadata(name, game, strategy);
          return [onOpened, opened] { onOpened(SavedGameRequestStatus::Success, opened); };
        },
        store.get());
  }

  void ReadBinaryData(
      const SavedGameMetadata& game,
      std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)> onRead) override {
    // A missing sign-in, metadata that did not come from an open and an unfit name all end in
    // BadInputError here; only the open reports a missing sign-in as an error of its own.
    const bool allowed = *signedIn && game.isOpen && IsSafeName(game.filename);
    auto store = cloud;
    auto device = data;
    const std::string name = game.filename;
    ServiceReports::Shared().Run(
        Now() + config.servicesLatency,
        [=]() -> ServiceReports::Report {
          if (!allowed) return [onRead] { onRead(SavedGameRequestStatus::BadInputError, {}); };
          StoredGame stored;
          std::string error;
          bool ok = false;
          // The version is recorded while the cloud store is still locked, so the held record
          // matches the bytes being returned. The data store's lock is taken inside the cloud
          // store's, as in CommitUpdate; both must keep this order or they could wait for each
          // other.
          store->Locked([&] {
            ok = ReadOrSetAside(*store, name, stored, error);
            if (ok) Hold(*device, name, stored);
          });
          if (!ok) {
            Log::Error("The cloud copy cannot be read: " + error);
            return [onRead] { onRead(SavedGameRequestStatus::InternalError, {}); };
          }
          return [onRead, bytes = std::move(stored.bytes)] {
            onRead(SavedGameRequestStatus::Success, bytes);
          };
        },
        store.get());
  }

  // Writes the bytes as the next revision unless the strategy keeps a stored copy of another
  // device. An unreadable stored copy is first moved aside and then counts as none.
  void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& change,
                    std::vector<uint8_t> bytes, OpenCallback onCommitted) override {
    const bool allowed = *signedIn && game.isOpen && IsSafeName(game.filename);
    auto store = cloud;
    auto device = data;
    ServiceReports::Shared().Run(
        Now() + config.servicesLatency,
        [=]() -> ServiceReports::Report {
          SavedGameMetadata meta = game;
          if (!allowed)
            return
                [onCommitted, meta] { onCommitted(SavedGameRequestStatus::BadInputError, meta); };
          std::string error;
          bool ok = false, kept = false;
          StoredGame result;
          double committed = 0.0;
          // Reading, weighing and writing share one lock, so the version compared is the one
          // replaced.
          store->Locked([&] {
            StoredGame current;
            if (!ReadOrSetAside(*store, game.filename, current, error)) return;
            StoredGame next;
            next.exists = true;
            // Counts on from whatever is stored now, not from the opened metadata: over revision 4
            // this writes 5, and with nothing stored it writes 1.
            next.revision = current.revision + 1;
            // Fields the change leaves unset keep the values seen at the open.
            next.description = change.description.value_or(game.description);
            next.played = change.totalTimePlayedSeconds.value_or(game.totalTimePlayedSeconds);
            next.modified = UnixMs();
            next.bytes = bytes;
            committed = next.played;
            // The stored version is another device's when this one neither read nor wrote it:
            // the open's strategy settles which stays. Longest playtime keeps the stored one
            // only when it was played longer; equal playtimes go to this commit. A device keeps
            // what it holds when it loses, so its later commits are weighed the same way.
            if (current.exists && !HeldOf(*device, game.filename).Is(current) &&
                game.strategy == ConflictResolutionStrategy::UseLongestPlaytime &&
                current.played > next.played) {
              // For example, an unheld copy with 7200 s stays against a commit with 3600 s. The
              // answer is still Success, but its metadata describes the stored copy; that is how
              // the caller can tell that its bytes were not taken.
              result = current;
              ok = kept = true;
              return;
            }
            ok = WriteGame(*store, game.filename, next, error);
            // Held only after the write succeeded; otherwise the record would name a version that
            // is not in the cloud folder.
            if (ok) Hold(*device, game.filename, next);
            result = next;
          });
          if (!ok) {
            Log::Error("The cloud copy cannot be written: " + error);
            return
                [onCommitted, meta] { onCommitted(SavedGameRequestStatus::InternalError, meta); };
          }
          if (kept)
            Log::Info("The cloud copy of another device was played longer (" +
                      std::to_string(static_cast<int64_t>(result.played)) + " s against " +
                      std::to_string(static_cast<int64_t>(committed)) + " s); it stays");
          const SavedGameMetadata written = Metadata(game.filename, result, game.strategy);
          return [onCommitted, written] { onCommitted(SavedGameRequestStatus::Success, written); };
        },
        store.get());
  }

  // Settles the open, read and commit work tagged with the cloud store; scores and sign-ins carry
  // no such tag.
  void FinishSavedGameRequests() override { ServiceReports::Shared().Settle(cloud.get()); }

 private:
  // The flag changes in the report, just before the callback, so IsAuthenticated already gives the
  // new answer inside it. A failed attempt does not take back an earlier sign-in.
  void SignIn(bool succeeds, std::function<void(SignInStatus)> onSignedIn) {
    auto flag = signedIn;
    ServiceReports::Shared().Run(Now() + config.servicesLatency, [flag, succeeds, onSignedIn] {
      return [flag, succeeds, onSignedIn] {
        if (succeeds) *flag = true;
        if (onSignedIn) onSignedIn(succeeds ? SignInStatus::Success : SignInStatus::InternalError);
      };
    });
  }

  ServicesConfig config;
  // `data` is this device's own folder with the boards and the held versions; `cloud` is the
  // folder that stands for the copy shared between devices.
  std::shared_ptr<ServiceStore> data, cloud;
  // Shared with queued sign-in reports, which may run after the service itself is gone.
  std::shared_ptr<bool> signedIn;
};

}  // namespace

std::shared_ptr<GameServices> MakeLocalGameServices(const ServicesConfig& config) {
  return std::make_shared<LocalGameServices>(config);
}

namespace LocalLeaderboards {
// Reads directly on the caller's thread, without latency or sign-in. `entries` is cleared first,
// so a missing file gives an empty list and true.
bool Read(const std::string& dataDir, const std::string& board,
          std::vector<LeaderboardEntry>& entries, std::string& error) {
  ServiceStore store(dataDir);
  std::string text;
  bool found = false;
  entries.clear();
  if (!store.Read(FileName, text, found, error)) return false;
  if (!found) return true;
  nlohmann::json boards;
  return ParseBoards(text, boards, error) && EntriesOf(boards, board, entries, error);
}
}  // namespace LocalLeaderboards

}  // namespace qf
