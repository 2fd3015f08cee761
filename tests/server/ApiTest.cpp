// The services server's API, called in-process (no sockets), against both engines.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ServerSupport.h"
#include "server/Api.h"
#include "server/Crypto.h"

namespace {

using nlohmann::json;
using qftest::Engine;

// The variable exists only for its initializer, which registers the environment before main runs.
// GoogleTest takes ownership of the object and tears it down after the last test.
[[maybe_unused]] auto* const kTearDown =
    ::testing::AddGlobalTestEnvironment(new qftest::PostgresTearDown);

class ServerApi : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override { Open(kUnlimited); }
  // The order is address rate, address burst, token rate, token burst. A rate of 0 switches that
  // limit off.
  static constexpr qfs::ApiLimits kUnlimited{0, 1, 0, 1};

  // Builds the server stack from the database up, and can be called again within a test to restart
  // it with other limits. The url is made only on the first call, so a reopened stack finds the
  // data already stored.
  void Open(qfs::ApiLimits limits) {
    // The API refers to the store and the store to the database, so they are released in that
    // order, before any of them is replaced.
    api.reset();
    store.reset();
    db.reset();
    if (url.empty()) url = qftest::FreshDatabase(GetParam(), dir);
    db = qfs::OpenDatabase(url, 8);
    store = std::make_unique<qfs::Store>(*db);
    store->Migrate({{"jumper", 1000000}, {"dropper", 5000}});
    qfs::ApiConfig config;
    config.boards = {{"jumper", 1000000}, {"dropper", 5000}};
    config.corsOrigins = {"https://play.example"};
    config.limits = limits;
    // The API reads the fixture's clock on each call, so a test moves time forward by changing
    // now.
    config.now = [this] { return now; };
    api = std::make_unique<qfs::Api>(*store, config);
  }

  // Builds a request and hands it straight to the API. An empty token sends no Authorization
  // header at all, and calls that name no address share one, which matters once address limits are
  // on.
  qfs::Response Call(const std::string& method, const std::string& path,
                     const std::string& body = "", const std::string& token = "",
                     std::map<std::string, std::string> query = {},
                     const std::string& address = "10.0.0.1") {
    qfs::Request r;
    r.method = method;
    r.path = path;
    r.body = body;
    r.query = std::move(query);
    r.remoteAddress = address;
    if (!token.empty()) r.headers["Authorization"] = "Bearer " + token;
    return api->Handle(r);
  }

  struct Player {
    std::string id, token;
  };
  // Registers a player and returns the id and token later calls need. The status check does not
  // stop the test, but at() throws if either field is missing, so no test goes on with empty
  // credentials.
  Player NewPlayer(const std::string& name = "") {
    const qfs::Response r =
        Call("POST", "/v1/players", name.empty() ? "{}" : json{{"name", name}}.dump());
    EXPECT_EQ(r.status, 201) << r.body;
    const json j = json::parse(r.body);
    return {j.at("playerId"), j.at("token")};
  }
  // Expects the submit to be accepted. A test that wants a refusal has to use Call instead.
  json Submit(const Player& p, std::int64_t score, const std::string& board = "jumper") {
    const qfs::Response r =
        Call("POST", "/v1/boards/" + board + "/scores", json{{"score", score}}.dump(), p.token);
    EXPECT_EQ(r.status, 200) << r.body;
    return json::parse(r.body);
  }
  // Reads the jumper board. With a player it sends the token and asks for the rows around that
  // player; without one it is an anonymous read.
  json Board(const Player* me, std::map<std::string, std::string> query = {}) {
    if (me) query["around"] = "me";
    const qfs::Response r = Call("GET", "/v1/boards/jumper", "", me ? me->token : "", query);
    EXPECT_EQ(r.status, 200) << r.body;
    return json::parse(r.body);
  }

  // Members are destroyed in reverse order, so the API, the store and the database are gone before
  // the destructor of dir runs.
  qftest::TempDir dir;
  std::string url;
  std::unique_ptr<qfs::Database> db;
  std::unique_ptr<qfs::Store> store;
  std::unique_ptr<qfs::Api> api;
  std::int64_t now = 1799064000;  // 2027-01-04T12:00:00Z
};

// The refusals of the contract, one row each: what is sent, the status, and a word the one-line
// error must hold.
struct Refusal {
  const char* what;
  const char* method;
  const char* path;
  // Null marks a body too long to write in the table; the test builds it from the status and path
  // of the row.
  const char* body;
  // Which token goes with the request: none, the registered player's, one of the wrong form, or
  // one of the right form that belongs to nobody.
  enum Auth { None, Valid, Malformed, Unknown } auth;
  std::map<std::string, std::string> query;
  int status;
  const char* says;
};

const std::string kSave = R"({"data":"aGVsbG8=","description":"d","time":"2027-01-04T12:00:00Z"})";

// Many rows sit one step outside what is accepted: 5001 on a board whose maximum is 5000, or a
// limit of 101 where another test reads with 100. The score 18446744073709551615 is the largest
// unsigned 64-bit number, so it parses as an integer but does not fit a signed one, and must be
// refused as above the maximum instead of turning negative.
const Refusal kRefusals[] = {
    {"unknown path", "GET", "/v1/nothing", "", Refusal::None, {}, 404, "no such path"},
    {"unversioned path", "GET", "/time", "", Refusal::None, {}, 404, "no such path"},
    {"trailing slash", "GET", "/v1/saves/", "", Refusal::Valid, {}, 404, "no such path"},
    {"wrong method", "DELETE", "/v1/time", "", Refusal::None, {}, 405, "DELETE"},
    {"a method of no letters",
     "P\xC9T",
     "/v1/time",
     "",
     Refusal::None,
     {},
     405,
     "a method is not allowed"},
    {"GET on players", "GET", "/v1/players", "", Refusal::None, {}, 405, "GET"},
    {"no token", "GET", "/v1/saves/s", "", Refusal::None, {}, 401, "Authorization"},
    {"malformed token", "GET", "/v1/saves/s", "", Refusal::Malformed, {}, 401, "malformed"},
    {"unknown token", "GET", "/v1/saves/s", "", Refusal::Unknown, {}, 401, "unknown"},
    {"around=me without token",
     "GET",
     "/v1/boards/jumper",
     "",
     Refusal::None,
     {{"around", "me"}},
     401,
     "Authorization"},
    {"malformed JSON",
     "POST",
     "/v1/players",
     "{\"name\":",
     Refusal::None,
     {},
     400,
     "malformed JSON"},
    {"body not an object", "POST", "/v1/players", "[1]", Refusal::None, {}, 400, "object"},
    {"name not a string", "POST", "/v1/players", R"({"name":7})", Refusal::None, {}, 400, "name"},
    {"name empty", "POST", "/v1/players", R"({"name":""})", Refusal::None, {}, 400, "name"},
    {"name 25 characters",
     "POST",
     "/v1/players",
     R"({"name":"abcdefghijklmnopqrstuvwxy"})",
     Refusal::None,
     {},
     400,
     "name"},
    {"name with a control",
     "POST",
     "/v1/players",
     R"({"name":"a\nb"})",
     Refusal::None,
     {},
     400,
     "printable"},
    {"rename without name", "PUT", "/v1/players/me", "{}", Refusal::Valid, {}, 400, "name"},
    {"slot with bad characters", "GET", "/v1/saves/a%b", "", Refusal::Valid, {}, 400, "slot"},
    {"slot of 65 characters",
     "GET",
     "/v1/saves/"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
     "",
     Refusal::Valid,
     {},
     400,
     "slot"},
    {"no saved game", "GET", "/v1/saves/s", "", Refusal::Valid, {}, 404, "no saved game"},
    {"save without data",
     "PUT",
     "/v1/saves/s",
     R"({"time":"2027-01-04T12:00:00Z"})",
     Refusal::Valid,
     {},
     400,
     "data"},
    {"save data not base64",
     "PUT",
     "/v1/saves/s",
     R"({"data":"a!==","time":"2027-01-04T12:00:00Z"})",
     Refusal::Valid,
     {},
     400,
     "data"},
    {"save time malformed",
     "PUT",
     "/v1/saves/s",
     R"({"data":"","time":"yesterday"})",
     Refusal::Valid,
     {},
     400,
     "time"},
    {"save playedSeconds negative",
     "PUT",
     "/v1/saves/s",
     R"({"data":"","time":"2027-01-04T12:00:00Z","playedSeconds":-1})",
     Refusal::Valid,
     {},
     400,
     "playedSeconds"},
    {"save description too long",
     "PUT",
     "/v1/saves/s",
     nullptr,
     Refusal::Valid,
     {},
     400,
     "description"},
    {"save data over 64 KiB", "PUT", "/v1/saves/s", nullptr, Refusal::Valid, {}, 413, "65536"},
    {"body over the limit", "PUT", "/v1/players/me", nullptr, Refusal::Valid, {}, 413, "too large"},
    {"unknown board",
     "POST",
     "/v1/boards/other/scores",
     R"({"score":1})",
     Refusal::Valid,
     {},
     404,
     "board"},
    {"unknown board read", "GET", "/v1/boards/other", "", Refusal::None, {}, 404, "board"},
    {"score missing", "POST", "/v1/boards/jumper/scores", "{}", Refusal::Valid, {}, 400, "score"},
    {"score a fraction",
     "POST",
     "/v1/boards/jumper/scores",
     R"({"score":1.5})",
     Refusal::Valid,
     {},
     400,
     "integer"},
    {"score a string",
     "POST",
     "/v1/boards/jumper/scores",
     R"({"score":"9"})",
     Refusal::Valid,
     {},
     400,
     "integer"},
    {"score negative",
     "POST",
     "/v1/boards/jumper/scores",
     R"({"score":-1})",
     Refusal::Valid,
     {},
     400,
     "negative"},
    {"score above the plausible maximum",
     "POST",
     "/v1/boards/dropper/scores",
     R"({"score":5001})",
     Refusal::Valid,
     {},
     400,
     "maximum"},
    {"score beyond a double",
     "POST",
     "/v1/boards/jumper/scores",
     R"({"score":1e400})",
     Refusal::Valid,
     {},
     400,
     "malformed JSON"},
    {"score beyond 64 bits",
     "POST",
     "/v1/boards/jumper/scores",
     R"({"score":18446744073709551615})",
     Refusal::Valid,
     {},
     400,
     "maximum"},
    {"limit 0", "GET", "/v1/boards/jumper", "", Refusal::None, {{"limit", "0"}}, 400, "limit"},
    {"limit 101", "GET", "/v1/boards/jumper", "", Refusal::None, {{"limit", "101"}}, 400, "limit"},
    {"limit not a number",
     "GET",
     "/v1/boards/jumper",
     "",
     Refusal::None,
     {{"limit", "1e2"}},
     400,
     "limit"},
    {"around other than me",
     "GET",
     "/v1/boards/jumper",
     "",
     Refusal::Valid,
     {{"around", "you"}},
     400,
     "around"},
};

// Sends all rows to one server with one registered player. Since no row may change anything, their
// order does not matter, and the checks after the loop cover all of them together.
TEST_P(ServerApi, RefusesWhatTheContractRefusesWithOneLine) {
  const Player p = NewPlayer("Dog");
  for (const Refusal& c : kRefusals) {
    SCOPED_TRACE(c.what);
    std::string body = c.body ? c.body : "";
    // The null body expected to give 400 is the description row: 257 characters, with the other
    // fields valid so that only the description can be refused.
    if (!c.body && c.status == 400)
      body = json{{"data", ""},
                  {"time", "2027-01-04T12:00:00Z"},
                  {"description", std::string(257, 'x')}}
                 .dump();
    // 87384 base64 characters without padding decode to 87384 / 4 * 3 = 65538 bytes, two over the
    // limit of 65536.
    if (!c.body && c.status == 413 && std::string(c.path) == "/v1/saves/s")
      body = json{{"data", std::string(87384, 'A')}, {"time", "2027-01-04T12:00:00Z"}}.dump();
    // This name is also far too long for a name, but the size of the whole body must be refused
    // first, with 413 and not 400.
    if (!c.body && std::string(c.path) == "/v1/players/me")
      body = json{{"name", std::string(5000, 'x')}}.dump();
    std::string token;
    if (c.auth == Refusal::Valid) token = p.token;
    if (c.auth == Refusal::Malformed) token = "abc";
    // 64 hex digits have the form of a real token, so the answer must be "unknown"; "abc" fails on
    // its form and must be "malformed".
    if (c.auth == Refusal::Unknown) token = std::string(64, 'a');
    const qfs::Response r = Call(c.method, c.path, body, token, c.query);
    EXPECT_EQ(r.status, c.status) << r.body;
    // Parsing with exceptions off gives a discarded value for bad JSON. The assertion below then
    // fails and prints the body, where an exception would hide it.
    const json j = json::parse(r.body, nullptr, false);
    ASSERT_TRUE(j.is_object() && j.contains("error") && j["error"].is_string()) << r.body;
    const std::string line = j["error"];
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // HTTP requires a 401 to name the authentication scheme and a 405 to list the methods that are
    // allowed.
    if (c.status == 401) {
      EXPECT_EQ(r.Header("WWW-Authenticate"), "Bearer");
    }
    if (c.status == 405) {
      EXPECT_FALSE(r.Header("Allow").empty());
    }
  }
  // None of those refusals changed anything.
  EXPECT_EQ(Board(&p)["total"], 0);
  // The refused saves that name a valid slot all name this one, so if any had been kept, this read
  // would find it.
  EXPECT_EQ(Call("GET", "/v1/saves/s", "", p.token).status, 404);
}

TEST_P(ServerApi, PlayersGetRandomTokensStoredOnlyAsDigestsAndCanRename) {
  const Player a = NewPlayer(), b = NewPlayer("Rex");
  EXPECT_TRUE(qfs::IsHex(a.id, 32));
  EXPECT_TRUE(qfs::IsHex(a.token, 64));
  EXPECT_NE(a.token, b.token);
  EXPECT_NE(a.id, b.id);
  // The database holds the token's digest and never the token.
  db->Read([&](qfs::Connection& c) {
    // Reads the table directly, because no answer of the API shows the digest. The digest is taken
    // over the token's hex text, not over the bytes it spells.
    const qfs::Rows rows = c.Query("SELECT token_hash FROM players WHERE id = $1", {a.id});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(*rows[0][0], qfs::Sha256Hex(a.token));
    // The same parameter is compared with both columns, so a token stored in plain form in either
    // would return a row.
    EXPECT_TRUE(
        c.Query("SELECT id FROM players WHERE token_hash = $1 OR name = $1", {a.token}).empty());
  });
  // An uppercase spelling of the token is the same token.
  std::string upper = a.token;
  // An uppercase text has a different SHA-256, so the call below succeeds only if the server folds
  // the case before hashing. The cast matters because toupper is undefined for a negative char.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // The name has fewer than 25 characters but takes more than 25 bytes in UTF-8, so accepting it
  // shows that the length limit counts characters.
  const qfs::Response r =
      Call("PUT", "/v1/players/me", R"({"name":"Ünïcødé dog 24 letters!"})", upper);
  ASSERT_EQ(r.status, 200) << r.body;
  EXPECT_EQ(json::parse(r.body), (json{{"playerId", a.id}, {"name", "Ünïcødé dog 24 letters!"}}));
  Submit(a, 10);
  Submit(b, 5);
  const json board = Board(nullptr);
  EXPECT_EQ(board["top"][0]["name"], "Ünïcødé dog 24 letters!");
  EXPECT_EQ(board["top"][1]["name"], "Rex");
  EXPECT_EQ(Call("POST", "/v1/players", "").status, 201);  // an empty body is an empty object
}

TEST_P(ServerApi, TimeAnswersNoContent) {
  const qfs::Response r = Call("GET", "/v1/time");
  EXPECT_EQ(r.status, 204);
  EXPECT_TRUE(r.body.empty());
}

TEST_P(ServerApi, SavesKeepTheLastWriterAndCountRevisionsPerPlayerAndSlot) {
  const Player a = NewPlayer(), b = NewPlayer();
  const std::string slot = "/v1/saves/com.korvane.quillfen.save";
  // Saves the given data with the other fields fixed and returns the revision the server assigned.
  auto put = [&](const Player& p, const std::string& path, const std::string& data) {
    const qfs::Response r = Call("PUT", path,
                                 json{{"data", data},
                                      {"description", "Level 3"},
                                      {"time", "2027-01-04T12:00:00Z"},
                                      {"playedSeconds", 123.5}}
                                     .dump(),
                                 p.token);
    EXPECT_EQ(r.status, 200) << r.body;
    return json::parse(r.body)["revision"].get<int>();
  };
  EXPECT_EQ(put(a, slot, "aGVsbG8="), 1);
  EXPECT_EQ(put(a, slot, "d29ybGQ="), 2);
  // The same slot name under another player starts again at 1, and so does another slot of the
  // first player below; that one also shows that empty data is a valid save.
  EXPECT_EQ(put(b, slot, "Yg=="), 1);
  EXPECT_EQ(put(a, "/v1/saves/other", ""), 1);
  const std::string full(87380, 'A');                    // 65535 bytes decoded
  // This text is 87384 characters long, exactly as long as the one refused for its size. Its
  // padding makes it decode to two bytes fewer, so the limit must be measured on the decoded data.
  EXPECT_EQ(put(b, "/v1/saves/big", full + "AA=="), 1);  // exactly 65536 bytes
  qfs::Response r = Call("GET", slot, "", a.token);
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(json::parse(r.body), (json{{"data", "d29ybGQ="},
                                       {"description", "Level 3"},
                                       {"time", "2027-01-04T12:00:00Z"},
                                       {"playedSeconds", 123.5},
                                       {"revision", 2}}));
  r = Call("GET", slot, "", b.token);
  EXPECT_EQ(json::parse(r.body)["data"], "Yg==");
  // playedSeconds is optional.
  r = Call("PUT", slot, R"({"data":"","time":"2027-01-04T12:00:00.250Z"})", b.token);
  EXPECT_EQ(json::parse(r.body)["revision"], 2);
  EXPECT_EQ(json::parse(Call("GET", slot, "", b.token).body)["playedSeconds"], 0);
}

TEST_P(ServerApi, BoardsKeepEachBestAndRankTiesByTheEarlierAchiever) {
  std::vector<Player> p;
  // The fourteenth player, P13, never submits to this board and later stands for a player without
  // a score.
  for (int i = 0; i < 14; ++i) p.push_back(NewPlayer("P" + std::to_string(i)));
  // Scores 100, 90, … 10, then three more at 50: the ties rank after the earlier 50.
  for (int i = 0; i < 10; ++i) {
    const json s = Submit(p[i], 100 - 10 * i);
    EXPECT_EQ(s, (json{{"best", 100 - 10 * i}, {"rank", i + 1}, {"improved", true}}));
    // One second per submit gives each entry its own date: P0 at 12:00:00, P10 at 12:00:10, P11 at
    // 12:00:11.
    ++now;
  }
  for (int i = 10; i < 13; ++i) {
    // P5 already holds 50 at rank 6, so P10 enters at 7, P11 at 8 and P12 at 9, each behind the
    // ties that came earlier.
    EXPECT_EQ(Submit(p[i], 50)["rank"], i - 3);
    ++now;
  }
  // A lower score keeps the best and its rank; a higher one moves up.
  EXPECT_EQ(Submit(p[0], 5), (json{{"best", 100}, {"rank", 1}, {"improved", false}}));
  // Equalling the best is no improvement. The rank is 13 and no longer 10, because the three later
  // scores of 50 went in above.
  EXPECT_EQ(Submit(p[9], 10), (json{{"best", 10}, {"rank", 13}, {"improved", false}}));
  // Passes everyone but P0, moving from rank 13 to 2 and pushing the players in between down by
  // one.
  EXPECT_EQ(Submit(p[9], 95), (json{{"best", 95}, {"rank", 2}, {"improved", true}}));
  // Ranks 1…13: 100 P0, 95 P9, 90 P1, 80 P2, 70 P3, 60 P4, 50 P5, 50 P10, 50 P11, 50 P12, 40 P6,
  // 30 P7, 20 P8.
  const json b = Board(&p[11], {{"limit", "3"}});
  EXPECT_EQ(b["board"], "jumper");
  EXPECT_EQ(b["total"], 13);
  ASSERT_EQ(b["top"].size(), 3u);
  // P9's date is that of the improvement to 95, not of the first score, and the clock has not
  // moved since. The limit of 3 shortens the top list but leaves the total and the rows around the
  // player whole.
  EXPECT_EQ(b["top"][1], (json{{"rank", 2},
                               {"playerId", p[9].id},
                               {"name", "P9"},
                               {"score", 95},
                               {"date", qfs::IsoDate(now)}}));
  EXPECT_EQ(b["me"]["rank"], 9);
  // P11 submitted eleven seconds after the clock's start.
  EXPECT_EQ(b["me"]["date"], "2027-01-04T12:00:11Z");
  std::vector<std::string> names;
  std::vector<int> ranks;
  // Around rank 9 come the five rows above, ranks 4 to 8, then the player, then the four that
  // remain before the board ends at 13.
  for (const json& row : b["around"]) {
    names.push_back(row["name"]);
    ranks.push_back(row["rank"]);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"P2", "P3", "P4", "P5", "P10", "P11", "P12", "P6",
                                             "P7", "P8"}));
  EXPECT_EQ(ranks, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  // A player without a score has no row; no around without asking; the top defaults to 10.
  EXPECT_TRUE(Board(&p[13])["me"].is_null());
  EXPECT_TRUE(Board(&p[13])["around"].empty());
  EXPECT_TRUE(Board(nullptr)["around"].empty());
  EXPECT_EQ(Board(nullptr)["top"].size(), 10u);
  // The boards are apart.
  EXPECT_EQ(Submit(p[0], 5000, "dropper"), (json{{"best", 5000}, {"rank", 1}, {"improved", true}}));
  // The 5000 on the other board, exactly its maximum, would be on top here if the two shared
  // scores.
  EXPECT_EQ(Board(nullptr)["top"][0]["score"], 100);
}

// The ranks the counts give agree with a plain sort of every row, through many improvements
// of scores spread wide and bunched into ties.
TEST_P(ServerApi, RanksFromTheCountsMatchASortOfEveryRow) {
  // A fixed seed makes each run repeat the same submits, so a failing step can be reproduced.
  std::mt19937 rng(20270104);
  struct Entry {
    // Below every valid score, so a first score of 0 counts as an improvement, and players who
    // have not submitted never rank ahead of anyone.
    std::int64_t score = -1;
    int order = 0;
  };
  std::vector<Player> players;
  std::vector<Entry> best(60);
  for (int i = 0; i < 60; ++i) players.push_back(NewPlayer());
  int order = 0;
  for (int step = 0; step < 400; ++step) {
    const int i = static_cast<int>(rng() % 60);
    // Two steps in three draw from 0 to 1000000; the third draws one of 0, 256, 512 and 768, so
    // that players often tie.
    const std::int64_t score = step % 3 ? rng() % 1000001 : rng() % 4 * 256;
    const json s = Submit(players[static_cast<size_t>(i)], score);
    // Strictly greater, so repeating a best keeps its earlier place among ties. The clock stands
    // still in this test, which means tied entries share one date and the server has to keep their
    // order by something finer than the second.
    if (score > best[static_cast<size_t>(i)].score) best[static_cast<size_t>(i)] = {score, order++};
    // The expected rank is one plus the number of entries ahead: those with a higher score, or
    // with the same score reached earlier.
    int rank = 1;
    for (const Entry& e : best)
      if (e.score > best[static_cast<size_t>(i)].score ||
          (e.score == best[static_cast<size_t>(i)].score &&
           e.order < best[static_cast<size_t>(i)].order))
        ++rank;
    ASSERT_EQ(s["rank"], rank) << "step " << step;
    ASSERT_EQ(s["best"], best[static_cast<size_t>(i)].score);
  }
  // The limit of 100 exceeds the 60 players, so the top list holds the whole board.
  const json b = Board(&players[7], {{"limit", "100"}});
  for (size_t r = 0; r < b["top"].size(); ++r) {
    EXPECT_EQ(b["top"][r]["rank"], r + 1);
    if (r) {
      EXPECT_GE(b["top"][r - 1]["score"], b["top"][r]["score"]);
    }
  }
  const json me = b["me"];
  // Ranks start at 1 and the list at 0. The player's own row must equal the listed one in every
  // field, not just in rank.
  EXPECT_EQ(b["top"][me["rank"].get<size_t>() - 1], me);
}

TEST_P(ServerApi, LimitsByAddressAndByTokenAnswer429WithRetryAfter) {
  // Buckets that refill over a quarter of an hour: no test step outlasts that.
  Open({0.001, 3, 0.001, 2});
  // Three from one address pass, the fourth waits.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Call("GET", "/v1/time").status, 204);
  qfs::Response r = Call("GET", "/v1/time");
  EXPECT_EQ(r.status, 429);
  // At 0.001 per second one request takes 1000 seconds to come back; 999 leaves room for a second
  // that passes during the test.
  EXPECT_GE(std::stoi(r.Header("Retry-After")), 999);
  EXPECT_EQ(Call("GET", "/v1/time", "", "", {}, "10.0.0.2").status, 204);  // another address
  EXPECT_NE(json::parse(r.body)["error"].get<std::string>().find("address"), std::string::npos);
  // Creating the player, submitting and reading the board all come from the same default address,
  // so the address limit must be off for the token limit to be what answers.
  Open({0, 1, 0.001, 2});  // no address limit
  // Registration carries no token and so uses up none of the two requests the new token may make;
  // both submits below pass and the third is refused.
  const Player p = NewPlayer();
  EXPECT_EQ(Submit(p, 1)["best"], 1);
  EXPECT_EQ(Submit(p, 2)["best"], 2);
  // Sent from an address not used before, so the refusal can come only from the token. Submit
  // would report the 429 as a failure, hence the direct call.
  r = Call("POST", "/v1/boards/jumper/scores", R"({"score":3})", p.token, {}, "10.0.0.9");
  EXPECT_EQ(r.status, 429);
  EXPECT_GE(std::stoi(r.Header("Retry-After")), 1);
  // The refused submit was not kept.
  EXPECT_EQ(Board(nullptr)["top"][0]["score"], 2);
}

TEST_P(ServerApi, CorsHeadersOnlyForConfiguredOrigins) {
  // The request is built by hand because Call has no way to set an Origin header.
  qfs::Request r;
  r.method = "OPTIONS";
  r.path = "/v1/saves/s";
  r.headers["Origin"] = "https://play.example";
  qfs::Response a = api->Handle(r);
  // Browsers send a preflight without credentials, so it must be answered without a token even on
  // a path that otherwise demands one.
  EXPECT_EQ(a.status, 204);
  EXPECT_EQ(a.Header("Access-Control-Allow-Origin"), "https://play.example");
  EXPECT_NE(a.Header("Access-Control-Allow-Methods").find("PUT"), std::string::npos);
  EXPECT_NE(a.Header("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
  r.method = "GET";
  r.path = "/v1/time";
  a = api->Handle(r);
  EXPECT_EQ(a.Header("Access-Control-Allow-Origin"), "https://play.example");
  // A script on another origin can read the Date header only if the server exposes it by name.
  EXPECT_NE(a.Header("Access-Control-Expose-Headers").find("Date"), std::string::npos);
  // An origin that is not configured gets neither header, which makes a browser withhold the
  // answer from the page.
  r.headers["Origin"] = "https://evil.example";
  a = api->Handle(r);
  EXPECT_EQ(a.Header("Access-Control-Allow-Origin"), "");
  EXPECT_EQ(a.Header("Access-Control-Expose-Headers"), "");
}

// Opening the database again applies no step twice and keeps what is stored.
TEST_P(ServerApi, MigrationsRunOnceAndKeepTheData) {
  const Player p = NewPlayer();
  Submit(p, 42);
  // With the opening in SetUp, the migrations now run three times on the same database, the last
  // two with a player and a score in it.
  Open(kUnlimited);
  Open(kUnlimited);
  EXPECT_EQ(store->SchemaVersion(), qfs::Store::kSchemaVersion);
  db->Read([](qfs::Connection& c) {
    // One row means the repeated openings did not record the schema step again. Values come back
    // as text, hence the comparison with "1".
    EXPECT_EQ(*c.Query("SELECT COUNT(*) FROM schema_version").at(0).at(0), "1");
  });
  EXPECT_EQ(Board(&p)["me"]["score"], 42);
}

// A write is acknowledged only once it is on disk: SQLite keeps a write-ahead log synced on
// every commit, PostgreSQL commits synchronously whatever the cluster's default.
TEST_P(ServerApi, WritesCommitDurably) {
  // The settings are asked on a connection that Write hands out, since SQLite's synchronous
  // setting belongs to each connection and another one could answer differently.
  db->Write([&](qfs::Connection& c) {
    if (GetParam() == Engine::Sqlite) {
      EXPECT_EQ(*c.Query("PRAGMA journal_mode").at(0).at(0), "wal");
      EXPECT_EQ(*c.Query("PRAGMA synchronous").at(0).at(0), "2");  // FULL
    } else {
      EXPECT_EQ(*c.Query("SHOW synchronous_commit").at(0).at(0), "on");
    }
  });
}

// Runs every test of the fixture once per engine, with the engine's name in the test name, so both
// must give the same answers.
INSTANTIATE_TEST_SUITE_P(Engines, ServerApi, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         qftest::EngineName);

}  // namespace
