// The game services on a services server, against a loopback server that keeps the server's
// contract in memory (players, boards, saved games) and can be told to fail.
#include "engine/services/RemoteGameServices.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/services/LocalPresenters.h"
#include "engine/services/ServiceReports.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

namespace {

using namespace qf;
using Json = nlohmann::json;
namespace fs = std::filesystem;

// The server's contract, in memory. Handlers run on the server's threads: all under `mutex`.
class FakeServer {
 public:
  // Registers the routes before the server starts, so no request can arrive while the table is
  // still being filled. Handlers go through Answer, directly or by way of Authed, which takes the
  // lock, records the request and applies the failures asked for before the handler's own code
  // runs.
  FakeServer() {
    auto& s = http.Server();
    s.Post("/v1/players", [this](const httplib::Request& req, httplib::Response& res) {
      Answer(req, res, [&] {
        const std::string id = Hex(16), token = Hex(32);
        tokens[token] = id;
        names[id] = "Player";
        res.status = 201;
        return Json{{"playerId", id}, {"token", token}};
      });
    });
    // The new name replaces "Player" in `names`, where the board listing looks it up, so later
    // listings show it without touching the scores.
    s.Put("/v1/players/me", [this](const httplib::Request& req, httplib::Response& res) {
      Authed(req, res, [&](const std::string& id) {
        names[id] = Json::parse(req.body).at("name");
        return Json{{"playerId", id}, {"name", names[id]}};
      });
    });
    s.Post(R"(/v1/boards/([a-z_]+)/scores)",
           [this](const httplib::Request& req, httplib::Response& res) {
             Authed(req, res, [&](const std::string& id) {
               const int64_t score = Json::parse(req.body).at("score");
               // Taking the reference creates a zero entry for a player new to the board, so a
               // first score counts as improved when it is above zero. With 120 stored, a report
               // of 80 leaves `best` at 120 and answers improved=false.
               int64_t& best = boards[req.matches[1]][id];
               const bool improved = score > best;
               best = std::max(best, score);
               return Json{{"best", best}, {"rank", 1}, {"improved", improved}};
             });
           });
    s.Get(R"(/v1/boards/([a-z_]+))", [this](const httplib::Request& req, httplib::Response& res) {
      // Answer rather than Authed: a board can be read without a token. Caller then gives an empty
      // id, which matches no row, and `me` stays null.
      Answer(req, res, [&] {
        std::vector<std::pair<int64_t, std::string>> rows;
        for (const auto& [id, best] : boards[req.matches[1]]) rows.push_back({best, id});
        // Sorting through reverse iterators puts the highest score first; equal scores are ordered
        // by descending id. The position in this order plus one becomes the rank.
        std::sort(rows.rbegin(), rows.rend());
        Json top = Json::array(), me = nullptr;
        const std::string caller = Caller(req);
        for (size_t i = 0; i < rows.size(); ++i) {
          Json row = {{"rank", i + 1},
                      {"playerId", rows[i].second},
                      {"name", names[rows[i].second]},
                      {"score", rows[i].first},
                      {"date", "2027-01-04T12:00:00Z"}};
          if (rows[i].second == caller) me = row;
          top.push_back(row);
        }
        return Json{{"board", req.matches[1]},
                    {"total", rows.size()},
                    {"top", top},
                    {"around", Json::array()},
                    {"me", me}};
      });
    });
    s.Get(R"(/v1/saves/([a-z.]+))", [this](const httplib::Request& req, httplib::Response& res) {
      // The return type is spelled out because one branch returns a braced list, from which a
      // lambda cannot deduce a type. Saves are keyed by player alone: the name in the path has to
      // match the route but does not select a different save.
      Authed(req, res, [&](const std::string& id) -> Json {
        auto it = saves.find(id);
        if (it == saves.end()) {
          res.status = 404;
          return {{"error", "no saved game"}};
        }
        return it->second;
      });
    });
    s.Put(R"(/v1/saves/([a-z.]+))", [this](const httplib::Request& req, httplib::Response& res) {
      Authed(req, res, [&](const std::string& id) {
        Json save = Json::parse(req.body);
        // Revisions start at 1 and grow by one with each stored save, overwriting whatever the
        // body carried. Play times are not compared here, so deciding which copy wins is left to
        // the client.
        save["revision"] = saves.count(id) ? saves[id]["revision"].get<int>() + 1 : 1;
        saves[id] = save;
        // Counts stored saves, unlike Count, which also includes requests that were answered with
        // a failure or a 401.
        ++puts;
        return Json{{"revision", save["revision"]}};
      });
    });
    http.Start();
  }
  // `http` is declared before the mutex and the maps, so it is destroyed after them. Stopping it
  // here keeps handlers from running on members that are already gone.
  ~FakeServer() { http.Stop(); }

  std::string Url() const { return http.Url(""); }

  // The next answers to requests whose path starts with `prefix` get `status` instead.
  void Fail(const std::string& prefix, int status, int times = 1) {
    std::lock_guard lock(mutex);
    for (int i = 0; i < times; ++i) failures.push_back({prefix, status});
  }
  void ClearFailures() {
    std::lock_guard lock(mutex);
    failures.clear();
  }
  // Every token issued so far stops being known (the server lost its players).
  void ForgetPlayers() {
    std::lock_guard lock(mutex);
    tokens.clear();
  }
  // Requests are recorded before failures and tokens are looked at, so refused ones count too. The
  // prefix is matched at the start of the path: "/v1/players" also covers "/v1/players/me", and
  // the method tells the two apart.
  int Count(const std::string& method, const std::string& prefix) {
    std::lock_guard lock(mutex);
    int n = 0;
    for (const auto& [m, p] : seen) n += m == method && p.rfind(prefix, 0) == 0;
    return n;
  }
  int Puts() {
    std::lock_guard lock(mutex);
    return puts;
  }
  // The saved game of the only player that has one.
  Json OnlySave() {
    std::lock_guard lock(mutex);
    // Gives a null value when no player or more than one has a save, so callers have to check
    // before reading fields.
    return saves.size() == 1 ? saves.begin()->second : Json();
  }
  // Counts the accounts ever created: ForgetPlayers drops tokens but leaves the names.
  int Players() {
    std::lock_guard lock(mutex);
    return static_cast<int>(names.size());
  }

 private:
  // Holds the mutex while `fn` runs. The mutex is not recursive, so `fn` must not call the public
  // methods, which lock it again. A status set by `fn` is kept, since only the body is written
  // afterwards.
  template <class Fn>
  void Answer(const httplib::Request& req, httplib::Response& res, Fn fn) {
    std::lock_guard lock(mutex);
    seen.push_back({req.method, req.path});
    for (auto it = failures.begin(); it != failures.end(); ++it) {
      if (req.path.rfind(it->first, 0) != 0) continue;
      res.status = it->second;
      if (it->second == 429) res.set_header("Retry-After", "3");
      res.set_content(R"({"error":"told to fail"})", "application/json");
      // Erasing invalidates the iterator, so the function has to return here rather than go on
      // with the loop. It also means one request uses up at most one failure.
      failures.erase(it);
      return;
    }
    const Json body = fn();
    res.set_content(body.dump(), "application/json");
  }
  // The token is checked inside Answer, so a queued failure wins over a 401, and a request with an
  // unknown token is still recorded. `fn` gets a non-empty player id.
  template <class Fn>
  void Authed(const httplib::Request& req, httplib::Response& res, Fn fn) {
    Answer(req, res, [&]() -> Json {
      const std::string id = Caller(req);
      if (id.empty()) {
        res.status = 401;
        return {{"error", "unknown token"}};
      }
      return fn(id);
    });
  }
  // Reads `tokens`, so the mutex must already be held; both uses are inside Answer. A missing
  // header, another scheme and an unknown token all give an empty id. The 7 skips "Bearer " with
  // its space.
  std::string Caller(const httplib::Request& req) {
    const std::string auth = req.get_header_value("Authorization");
    if (auth.rfind("Bearer ", 0) != 0) return "";
    auto it = tokens.find(auth.substr(7));
    return it == tokens.end() ? "" : it->second;
  }
  // Gives two digits per byte, so 16 bytes make 32 characters and 32 make 64. The values are
  // predictable but vary with `next`: the first call starts at (1*7)%16, digit 7, the second at
  // 14, digit e. Sixteen calls in a row start with sixteen different digits, after which the
  // pattern repeats.
  std::string Hex(int bytes) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < bytes * 2; ++i) s += digits[(next * 7 + i * 13) % 16];
    ++next;
    return s;
  }

  qftest::LoopbackHttpServer http;
  std::mutex mutex;
  int next = 1, puts = 0;
  std::map<std::string, std::string> tokens, names;
  std::map<std::string, std::map<std::string, int64_t>> boards;
  std::map<std::string, Json> saves;
  std::deque<std::pair<std::string, int>> failures;
  std::vector<std::pair<std::string, std::string>> seen;
};

// Made of lowercase letters and dots because the save routes accept nothing else in a name.
constexpr const char* Slot = "com.test.save";

// Plays phones against one FakeServer. A phone is a services object over its own folder, and its
// callbacks arrive while engine frames run, so the helpers start a request and then call Until.
// They capture their locals by reference and therefore wait for the answer before returning.
class RemoteGamesTest : public ::testing::Test {
 protected:
  ~RemoteGamesTest() override {
    // Their state files are written on the services' worker: done before the folder goes.
    for (auto& weak : made)
      if (auto g = weak.lock()) g->FinishSavedGameRequests();
    // Both are shared by the whole process and outlive the fixture. What they still hold may refer
    // to locals of the finished test, so they are emptied before the next one starts.
    ServiceReports::Shared().Clear();
    LocalPresenters::Leaderboard() = nullptr;
  }
  // The name picks the data folder, so asking twice for "a" is the same phone launched again,
  // finding its earlier files, while "b" is another device. `made` keeps weak references: a phone
  // still ends when the test drops it. CheckAddress fills in c.remote, so it has to run before the
  // services are made.
  std::shared_ptr<GameServices> Phone(const std::string& name, std::string url = "") {
    ServicesConfig c;
    c.dataDir = (root / name).string();
    std::string error;
    EXPECT_TRUE(RemoteServer::CheckAddress(url.empty() ? server.Url() : url, c.remote, error))
        << error;
    auto g = MakeRemoteGameServices(c, client);
    made.push_back(g);
    return g;
  }
  // Runs frames (simulated time) until `done`; the limit is a wall-clock safety net only.
  bool Until(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      engine.RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool SignIn(GameServices& g, bool manual = false) {
    std::optional<SignInStatus> status;
    auto cb = [&](SignInStatus s) { status = s; };
    manual ? g.ManuallyAuthenticate(cb) : g.Authenticate(cb);
    EXPECT_TRUE(Until([&] { return status.has_value(); }));
    // The flag on the services must agree with the reported status, on failure as well as on
    // success.
    EXPECT_EQ(g.IsAuthenticated(), status == SignInStatus::Success);
    return status == SignInStatus::Success;
  }
  SavedGameMetadata Open(GameServices& g,
                         SavedGameRequestStatus expect = SavedGameRequestStatus::Success) {
    SavedGameMetadata out;
    bool answered = false;
    g.OpenWithAutomaticConflictResolution(
        Slot, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [&](SavedGameRequestStatus s, const SavedGameMetadata& m) {
          EXPECT_EQ(s, expect);
          out = m;
          answered = true;
        });
    EXPECT_TRUE(Until([&] { return answered; }));
    return out;
  }
  // Opens, then lets `beforeCommit` tell the server how to fail, then commits.
  SavedGameRequestStatus Commit(GameServices& g, const std::string& text, double played,
                                const std::function<void()>& beforeCommit = {}) {
    SavedGameMetadataUpdate change;
    change.description = "Update time: now";
    change.totalTimePlayedSeconds = played;
    std::optional<SavedGameRequestStatus> status;
    // Opening comes first because it asks the server for the save itself. Failures queued earlier
    // would be used up by that request instead of by the commit.
    const SavedGameMetadata opened = Open(g);
    if (beforeCommit) beforeCommit();
    g.CommitUpdate(opened, change, std::vector<uint8_t>(text.begin(), text.end()),
                   [&](SavedGameRequestStatus s, const SavedGameMetadata&) { status = s; });
    EXPECT_TRUE(Until([&] { return status.has_value(); }));
    // InternalError stands in when no answer came before the limit, so a missing answer cannot
    // pass for a success.
    return status.value_or(SavedGameRequestStatus::InternalError);
  }
  std::string Read(GameServices& g) {
    std::string text;
    bool answered = false;
    g.ReadBinaryData(Open(g), [&](SavedGameRequestStatus s, std::vector<uint8_t> bytes) {
      EXPECT_EQ(s, SavedGameRequestStatus::Success);
      text.assign(bytes.begin(), bytes.end());
      answered = true;
    });
    EXPECT_TRUE(Until([&] { return answered; }));
    return text;
  }
  std::string SavedText() {
    const Json save = server.OnlySave();
    if (!save.is_object()) return "<none>";
    // The server keeps base64; these texts are short multiples of three letters.
    return save["data"];
  }

  // Members are destroyed in reverse order: the folder goes first, then the server, the client and
  // at last the engine. The destructor body runs ahead of all of them, which is why the phones'
  // requests are finished there.
  Engine engine{EngineOptions{.headless = true, .persistPreferences = false}};
  HttpClient client;
  FakeServer server;
  qftest::TempDir root;
  std::vector<std::weak_ptr<GameServices>> made;
};

TEST(RemoteServerAddress, TakesHttpsAnywhereAndPlainHttpOnlyOnThisMachine) {
  struct Case {
    const char* url;
    const char* normal;  // nullptr: refused
  };
  for (const Case& c :
       {Case{"https://games.example.org", "https://games.example.org"},
        Case{"https://games.example.org:8443/api/", "https://games.example.org:8443/api"},
        Case{"http://127.0.0.1:9000", "http://127.0.0.1:9000"},
        Case{"http://localhost:9000/", "http://localhost:9000"},
        Case{"http://[::1]:9000", "http://[::1]:9000"}, Case{"http://games.example.org", nullptr},
        Case{"http://127.0.0.1.example.org", nullptr}, Case{"ftp://127.0.0.1", nullptr},
        Case{"https://", nullptr}, Case{"https://a.org:0", nullptr},
        Case{"https://a.org:99999", nullptr}, Case{"https://a.org/x?token=1", nullptr},
        Case{"https://user@a.org", nullptr}, Case{"https://a.org/%2e%2e", nullptr}}) {
    std::string out, error;
    EXPECT_EQ(RemoteServer::CheckAddress(c.url, out, error), c.normal != nullptr) << c.url;
    // A refusal has to quote the address as it was given, so that the message shows which setting
    // was wrong.
    if (c.normal)
      EXPECT_EQ(out, c.normal);
    else
      EXPECT_NE(error.find(c.url), std::string::npos) << error;
  }
}

TEST(RemoteServerAddress, RemoteOriginNamesThePagesOwnServerAndNothingWithoutAPage) {
  ServicesConfig c;
  std::string error;
  // The origin is static state, so the test clears it before relying on its absence and clears it
  // again at the end for the tests that follow.
  RemoteServer::SetOrigin("");
  EXPECT_FALSE(ServicesConfig::Parse("remote=origin", c, error));
  EXPECT_NE(error.find("origin"), std::string::npos) << error;
  RemoteServer::SetOrigin("https://quillfen.example.org");
  EXPECT_TRUE(ServicesConfig::Parse("remote=origin", c, error)) << error;
  EXPECT_EQ(c.remote, "https://quillfen.example.org");
  RemoteServer::SetOrigin("");
  // Parsing a configuration applies the same rule as CheckAddress: plain http to another machine
  // is refused.
  EXPECT_FALSE(ServicesConfig::Parse("remote=http://games.example.org", c, error));
}

TEST_F(RemoteGamesTest, TheFirstSignInCreatesAnAccountKeptForTheUserAloneAndNeverLogged) {
  LogCapture log;
  // The phone is a temporary and is gone after this statement. The later sign-in of "a" therefore
  // has nothing but the files in the folder to go by.
  ASSERT_TRUE(SignIn(*Phone("a")));
  const fs::path file = root / "a" / RemoteServer::AccountFile;
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Accounts are stored under the server's address, so the entry has to be looked up by the exact
  // URL the phone was given.
  const Json account = Json::parse(qftest::ReadFile(file))[server.Url()];
  const std::string token = account.at("token");
  EXPECT_EQ(token.size(), 64u);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(token), std::string::npos);

  // The next launch signs in with it; a second phone gets its own.
  ASSERT_TRUE(SignIn(*Phone("a")));
  // Still one creation and one naming request after two sign-ins: the second launch neither made
  // an account nor sent the name again.
  EXPECT_EQ(server.Count("POST", "/v1/players"), 1);
  EXPECT_EQ(server.Count("PUT", "/v1/players/me"), 1);
  ASSERT_TRUE(SignIn(*Phone("b")));
  EXPECT_EQ(server.Players(), 2);
}

TEST_F(RemoteGamesTest, WithoutAServerTheSignInFailsAndEveryRequestIsRefusedAsSignedOut) {
  auto g = Phone("a", qftest::RefusedUrl(""));
  EXPECT_FALSE(SignIn(*g));
  EXPECT_FALSE(SignIn(*g, true));
  // A failed sign-in must leave no account file behind, even after the manual attempt.
  EXPECT_FALSE(fs::exists(root / "a" / RemoteServer::AccountFile));
  Open(*g, SavedGameRequestStatus::AuthenticationError);
  std::optional<bool> reported;
  g->ReportScore(10, "jumper_board", [&](bool ok) { reported = ok; });
  // The score is answered with false rather than left waiting for a server, so a caller without a
  // sign-in still gets its callback.
  ASSERT_TRUE(Until([&] { return reported.has_value(); }));
  EXPECT_FALSE(*reported);
}

TEST_F(RemoteGamesTest, ARefusedTokenFailsTheSilentSignInAndTheManualOneMakesAFreshAccount) {
  ASSERT_TRUE(SignIn(*Phone("a")));
  server.ForgetPlayers();
  auto g = Phone("a");
  EXPECT_FALSE(SignIn(*g));
  // The count stays at 1: a silent sign-in does not replace an account by itself, since that would
  // cut the player off from the old scores and saves. That step is left to the manual sign-in.
  EXPECT_EQ(server.Count("POST", "/v1/players"), 1);
  // Read before the manual sign-in, which rewrites this entry. The old id must then turn up in
  // "replaced", so the earlier account can still be identified.
  const std::string old = Json::parse(
      qftest::ReadFile(root / "a" / RemoteServer::AccountFile))[server.Url()]["playerId"];
  EXPECT_TRUE(SignIn(*g, true));
  EXPECT_EQ(server.Count("POST", "/v1/players"), 2);
  const Json account =
      Json::parse(qftest::ReadFile(root / "a" / RemoteServer::AccountFile))[server.Url()];
  EXPECT_NE(account["playerId"], old);
  EXPECT_EQ(account["replaced"], Json::array({old}));
  // The old token would get a 401 here, so success shows that save requests use the new one. The
  // new account has no save yet, and opening one still succeeds although the server answers 404.
  EXPECT_EQ(Commit(*g, "abc", 1), SavedGameRequestStatus::Success);
}

TEST_F(RemoteGamesTest, TheBoardScreenGetsBothPlayersBestsAndTheOwnLine) {
  auto a = Phone("a"), b = Phone("b");
  ASSERT_TRUE(SignIn(*a));
  ASSERT_TRUE(SignIn(*b));
  int answered = 0;
  // Adding `ok` counts accepted reports only, so a refused one would keep the total below 3 and
  // fail the wait. The 80 is accepted too, although it does not beat 120.
  a->ReportScore(120, "jumper_board", [&](bool ok) { answered += ok; });
  a->ReportScore(80, "jumper_board", [&](bool ok) { answered += ok; });
  b->ReportScore(300, "jumper_board", [&](bool ok) { answered += ok; });
  ASSERT_TRUE(Until([&] { return answered == 3; }));

  std::vector<LeaderboardEntry> top;
  LeaderboardEntry own;
  bool shown = false;
  LocalPresenters::Leaderboard() =
      [&](const std::string& board, const std::vector<LeaderboardEntry>& t,
          const LeaderboardEntry& o, const std::vector<LeaderboardEntry>& around) {
        EXPECT_EQ(board, "jumper_board");
        // Both players are in the top: nothing lies around the player below it.
        EXPECT_TRUE(around.empty());
        top = t;
        own = o;
        shown = true;
      };
  a->ShowLeaderboardUI("jumper_board");
  ASSERT_TRUE(Until([&] { return shown; }));
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].score, 300);
  EXPECT_EQ(top[1].score, 120);
  // The server sends a full timestamp, and the entry keeps just the day.
  EXPECT_EQ(top[1].date, "2027-01-04");
  EXPECT_EQ(own.rank, 2);
  EXPECT_EQ(own.score, 120);
  // One request supplies both the top list and the player's own line.
  EXPECT_EQ(server.Count("GET", "/v1/boards/jumper_board"), 1);
}

TEST_F(RemoteGamesTest, ABusyOrFailingServerIsAskedAgainUntilTheCopyAndTheScoreLand) {
  auto g = Phone("a");
  ASSERT_TRUE(SignIn(*g));
  LogCapture log;
  // The first attempt answers the commit: the copy waits.
  EXPECT_EQ(Commit(*g, "abc", 5,
                   [&] {
                     // The save requests meet 503, 503 and 429 before one gets through, and the
                     // score meets a single 500. The 429 also carries a Retry-After of 3 seconds.
                     server.Fail("/v1/saves/", 503, 2);
                     server.Fail("/v1/saves/", 429);
                     server.Fail("/v1/boards/", 500);
                   }),
            SavedGameRequestStatus::TimeoutError);
  std::optional<bool> reported;
  g->ReportScore(42, "jumper_board", [&](bool ok) { reported = ok; });
  ASSERT_TRUE(Until([&] {
    return log.Contains("The waiting cloud copy reached the services server") &&
           reported.has_value();
  }));
  EXPECT_TRUE(*reported);
  // Puts counts stored saves, so this shows that the repeated attempts did not store the copy
  // twice.
  EXPECT_EQ(server.Puts(), 1);
  EXPECT_EQ(SavedText(), "YWJj");
  g->FinishSavedGameRequests();  // the state file is written on the services' worker
  // Once the copy has landed, the state file must list nothing as waiting, or the next launch
  // would send it again.
  EXPECT_EQ(
      Json::parse(qftest::ReadFile(root / "a" / RemoteServer::StateFile))[server.Url()]["saves"],
      Json::object());
}

TEST_F(RemoteGamesTest, ACopyWaitingWhenTheAppEndsIsSentByTheNextLaunch) {
  {
    auto g = Phone("a");
    ASSERT_TRUE(SignIn(*g));
    // A hundred failures outlast the commit and the extra attempt made on quitting, so the copy
    // cannot reach the server during this first launch.
    EXPECT_EQ(Commit(*g, "abcdef", 5, [&] { server.Fail("/v1/saves/", 503, 100); }),
              SavedGameRequestStatus::TimeoutError);
    // Quitting tries once more and finishes its requests before it returns.
    g->FinishSavedGameRequests();
    EXPECT_EQ(server.Puts(), 0);
  }
  // Drops whatever the first launch left queued. The copy can then arrive only because the second
  // launch found it in the state file, where the base64 of "abcdef" is looked for next.
  ServiceReports::Shared().Clear();
  EXPECT_NE(qftest::ReadFile(root / "a" / RemoteServer::StateFile).find("YWJjZGVm"),
            std::string::npos);
  server.ClearFailures();
  auto again = Phone("a");
  // Capturing starts before the sign-in, because the waiting copy may already be sent while that
  // runs.
  LogCapture log;
  ASSERT_TRUE(SignIn(*again));
  ASSERT_TRUE(Until([&] { return log.Contains("The waiting cloud copy reached"); }));
  EXPECT_EQ(SavedText(), "YWJjZGVm");
}

TEST_F(RemoteGamesTest, AnotherDevicesCopyStaysWhilePlayedLongerAndWhatWasReadIsReplaced) {
  auto a = Phone("a");
  ASSERT_TRUE(SignIn(*a));
  EXPECT_EQ(Commit(*a, "aaa", 100), SavedGameRequestStatus::Success);
  // The same account on a second device.
  fs::create_directories(root / "b");
  fs::copy_file(root / "a" / RemoteServer::AccountFile, root / "b" / RemoteServer::AccountFile);
  auto b = Phone("b");
  ASSERT_TRUE(SignIn(*b));
  // The commit reports success although the server keeps a's copy, 50 seconds being less than 100.
  // The status alone does not tell which copy won, so the stored text is checked each time.
  EXPECT_EQ(Commit(*b, "bbb", 50), SavedGameRequestStatus::Success);
  EXPECT_EQ(SavedText(), "YWFh");  // a's stays
  EXPECT_EQ(Commit(*b, "bbb", 100), SavedGameRequestStatus::Success);
  EXPECT_EQ(SavedText(), "YmJi");  // played as long: replaced
  // a never read b's version: its shorter play does not replace it; once read, it does.
  EXPECT_EQ(Commit(*a, "ccc", 60), SavedGameRequestStatus::Success);
  EXPECT_EQ(SavedText(), "YmJi");
  // Reading the data is what marks b's version as known to a. The commit before this had opened
  // the save as well, and that was not enough to let 60 seconds replace 100.
  EXPECT_EQ(Read(*a), "bbb");
  EXPECT_EQ(Commit(*a, "ccc", 60), SavedGameRequestStatus::Success);
  EXPECT_EQ(SavedText(), "Y2Nj");
  EXPECT_EQ(server.OnlySave()["playedSeconds"], 60);
  EXPECT_EQ(server.OnlySave()["description"], "Update time: now");
}

TEST_F(RemoteGamesTest, ADescriptionTheServerWouldRefuseIsSentCutToItsLimitAndValid) {
  auto g = Phone("a");
  ASSERT_TRUE(SignIn(*g));
  SavedGameMetadataUpdate change;
  // 300 characters, two bytes each, and a byte that is no UTF-8.
  std::string description = "\xff";
  for (int i = 0; i < 300; ++i) description += "\xc3\xa4";
  change.description = description;
  std::optional<SavedGameRequestStatus> status;
  g->CommitUpdate(Open(*g), change, {'x', 'y', 'z'},
                  [&](SavedGameRequestStatus s, const SavedGameMetadata&) { status = s; });
  ASSERT_TRUE(Until([&] { return status.has_value(); }));
  EXPECT_EQ(status, SavedGameRequestStatus::Success);
  const std::string sent = server.OnlySave()["description"];
  EXPECT_EQ(sent.rfind("\xef\xbf\xbd\xc3\xa4", 0), 0u);  // the bad byte replaced
  // The limit counts characters, not bytes: the replacement character takes three bytes, and 255
  // two-byte letters follow, 256 characters in 513 bytes. No letter is cut in half.
  EXPECT_EQ(sent.size(), 3u + 255 * 2);
}

TEST_F(RemoteGamesTest, FinishingTheRequestsRunsOpenAndCommitBeforeItReturns) {
  auto g = Phone("a");
  ASSERT_TRUE(SignIn(*g));
  bool committed = false;
  g->OpenWithAutomaticConflictResolution(
      Slot, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
      [&](SavedGameRequestStatus s, const SavedGameMetadata& m) {
        // A failed assertion here leaves just this callback. The commit is then not sent, and
        // `committed` stays false for the check below.
        ASSERT_EQ(s, SavedGameRequestStatus::Success);
        g->CommitUpdate(m, {}, {'x', 'y', 'z'},
                        [&](SavedGameRequestStatus c, const SavedGameMetadata&) {
                          committed = c == SavedGameRequestStatus::Success;
                        });
      });
  // No frame runs in this test after the sign-in, so this call has to deliver the callbacks
  // itself, including that of the commit which the open's answer starts.
  g->FinishSavedGameRequests();
  EXPECT_TRUE(committed);
  EXPECT_EQ(SavedText(), "eHl6");
}

}  // namespace
