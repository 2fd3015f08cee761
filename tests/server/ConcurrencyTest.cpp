// The services server under concurrent requests, in-process, against both engines.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "ServerSupport.h"
#include "server/Api.h"

namespace {

using nlohmann::json;
using qftest::Engine;

class ServerConcurrency : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    db = qfs::OpenDatabase(qftest::FreshDatabase(GetParam(), dir), 16);
    store = std::make_unique<qfs::Store>(*db);
    store->Migrate({{"jumper", 1000000}});
    qfs::ApiConfig config;
    config.boards = {{"jumper", 1000000}};
    config.limits = {0, 1, 0, 1};
    api = std::make_unique<qfs::Api>(*store, config);
  }
  qfs::Response Call(const std::string& method, const std::string& path, const std::string& body,
                     const std::string& token = "", std::map<std::string, std::string> query = {}) {
    qfs::Request r{method, path, std::move(query), {}, body, "10.0.0.1"};
    if (!token.empty()) r.headers["Authorization"] = "Bearer " + token;
    return api->Handle(r);
  }
  qftest::TempDir dir;
  std::unique_ptr<qfs::Database> db;
  std::unique_ptr<qfs::Store> store;
  std::unique_ptr<qfs::Api> api;
};

// Many players submitting at once: every answer's rank counts exactly the rows committed above
// it at that moment, so when each player submits once with a distinct score, the ranks answered
// by the players who end up last-but-k can never be better than the final order allows, and the
// final board is one total order of everyone.
TEST_P(ServerConcurrency, ConcurrentSubmitsLeaveOneConsistentOrder) {
  constexpr int kThreads = 8, kEach = 12;
  std::vector<std::string> tokens(kThreads * kEach);
  for (std::string& t : tokens) t = json::parse(Call("POST", "/v1/players", "{}").body)["token"];
  std::vector<int> answered(tokens.size());
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int k = 0; k < kEach; ++k) {
        const size_t i = static_cast<size_t>(t * kEach + k);
        // Two submits each: the second improves, moving the row under concurrent readers.
        Call("POST", "/v1/boards/jumper/scores", json{{"score", 1000 + i}}.dump(), tokens[i]);
        const qfs::Response r = Call("POST", "/v1/boards/jumper/scores",
                                     json{{"score", 100000 + 7 * i}}.dump(), tokens[i]);
        answered[i] = r.status == 200 ? json::parse(r.body)["rank"].get<int>() : -r.status;
        const qfs::Response b = Call("GET", "/v1/boards/jumper", "", tokens[i], {{"around", "me"}});
        const json view = json::parse(b.body);
        // A read's ranks are of one snapshot: contiguous around the player.
        for (size_t a = 1; a < view["around"].size(); ++a)
          if (view["around"][a]["rank"] != view["around"][a - 1]["rank"].get<int>() + 1)
            answered[i] = -1;
      }
    });
  for (std::thread& t : threads) t.join();
  const int n = static_cast<int>(tokens.size());
  for (int i = 0; i < n; ++i) {
    // Final rank of player i: those with a higher second score (all j > i) rank above.
    const int finalRank = n - i;
    EXPECT_GE(answered[static_cast<size_t>(i)], 1) << i;
    EXPECT_LE(answered[static_cast<size_t>(i)], finalRank) << i;
  }
  const json top = json::parse(Call("GET", "/v1/boards/jumper", "", "", {{"limit", "100"}}).body);
  EXPECT_EQ(top["total"], n);
  ASSERT_EQ(top["top"].size(), static_cast<size_t>(n));
  for (int r = 0; r < n; ++r) {
    EXPECT_EQ(top["top"][static_cast<size_t>(r)]["rank"], r + 1);
    EXPECT_EQ(top["top"][static_cast<size_t>(r)]["score"], 100000 + 7 * (n - 1 - r));
  }
}

// Writers of one player's slot at once: each gets its own revision, none is lost, and the
// stored save is the one that got the last.
TEST_P(ServerConcurrency, ConcurrentSavesEachGetTheirOwnRevision) {
  const std::string token = json::parse(Call("POST", "/v1/players", "{}").body)["token"];
  constexpr int kThreads = 8, kEach = 10;
  std::vector<std::pair<int, std::string>> revisions;
  std::mutex mutex;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int k = 0; k < kEach; ++k) {
        const std::string desc = std::to_string(t) + "/" + std::to_string(k);
        const qfs::Response r = Call(
            "PUT", "/v1/saves/slot",
            json{{"data", "AAAA"}, {"description", desc}, {"time", "2027-01-04T12:00:00Z"}}.dump(),
            token);
        std::lock_guard lock(mutex);
        revisions.emplace_back(
            r.status == 200 ? json::parse(r.body)["revision"].get<int>() : -r.status, desc);
      }
    });
  for (std::thread& t : threads) t.join();
  std::sort(revisions.begin(), revisions.end());
  ASSERT_EQ(revisions.size(), static_cast<size_t>(kThreads * kEach));
  for (size_t i = 0; i < revisions.size(); ++i)
    EXPECT_EQ(revisions[i].first, static_cast<int>(i) + 1);
  const json saved = json::parse(Call("GET", "/v1/saves/slot", "", token).body);
  EXPECT_EQ(saved["revision"], kThreads * kEach);
  EXPECT_EQ(saved["description"], revisions.back().second);
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerConcurrency,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres), qftest::EngineName);

}  // namespace
