// The real server killed with SIGKILL in the middle of a storm of writes, then started again on
// the same database: every write a client saw acknowledged is still there.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <random>
#include <thread>

#include "ServerSupport.h"

namespace {

using nlohmann::json;
using qftest::Engine;

class ServerKill : public ::testing::TestWithParam<Engine> {};

struct Acked {
  std::int64_t best = -1;            // highest score acknowledged
  std::set<std::int64_t> submitted;  // every score sent, acknowledged or not
  int revision = 0;                  // last acknowledged revision …
  std::string data;                  // … and its data
};

std::string RandomBase64(std::mt19937& rng) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string s(4 * (1 + rng() % 300), 'A');
  for (char& c : s) c = alphabet[rng() % 64];
  return s;
}

TEST_P(ServerKill, EveryAcknowledgedWriteSurvivesAKill) {
  qftest::TempDir dir;
  const std::vector<std::string> args{"--db",           qftest::FreshDatabase(GetParam(), dir),
                                      "--boards",       qftest::BoardsFile(dir),
                                      "--address-rate", "0",
                                      "--token-rate",   "0"};
  qftest::ServerProcess server;
  ASSERT_TRUE(server.Start(dir, args));

  constexpr int kClients = 6;
  std::vector<std::string> tokens;
  {
    httplib::Client c("127.0.0.1", server.port);
    for (int i = 0; i < kClients; ++i) {
      auto r = c.Post("/v1/players", "{}", "application/json");
      ASSERT_TRUE(r && r->status == 201);
      tokens.push_back(qftest::Json(r->body)["token"]);
    }
  }
  std::vector<Acked> acked(kClients);
  // The moments of the kills are counts of acknowledged writes, drawn from a fixed seed.
  std::mt19937 plan(20270104);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int killAfter = 10 + static_cast<int>(plan() % 90);
    std::atomic<int> acks{0};
    std::atomic<bool> killed{false};
    std::mutex killing;
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
      clients.emplace_back([&, i] {
        std::mt19937 rng(static_cast<unsigned>(1000 * round + i));
        httplib::Client c("127.0.0.1", server.port);
        c.set_read_timeout(60, 0);
        Acked& mine = acked[static_cast<size_t>(i)];
        for (int k = 0; !killed; ++k) {
          std::int64_t score = 0;
          std::string data;
          const auto send = [&]() -> httplib::Result {
            if (k % 2 == 0) {
              score = std::max<std::int64_t>(mine.best, 0) + 1 + rng() % 1000;
              mine.submitted.insert(score);
              return c.Post("/v1/boards/jumper/scores",
                            qftest::Bearer(tokens[static_cast<size_t>(i)]),
                            json{{"score", score}}.dump(), "application/json");
            }
            data = RandomBase64(rng);
            return c.Put("/v1/saves/com.korvane.quillfen.save",
                         qftest::Bearer(tokens[static_cast<size_t>(i)]),
                         json{{"data", data}, {"time", "2027-01-04T12:00:00Z"}}.dump(),
                         "application/json");
          };
          const httplib::Result r = send();
          // No answer: the server is gone, or (on a loaded machine) the request failed on its
          // way; either way the write counts as unacknowledged, and the storm goes on until the
          // kill.
          if (!r) {
            if (killed) break;
            std::this_thread::yield();
            continue;
          }
          if (r->status != 200) {
            ADD_FAILURE() << r->status << " " << r->body;
            break;
          }
          const json j = qftest::Json(r->body);
          if (k % 2 == 0) {
            // A submit whose answer a kill cut off may have been kept, and be higher.
            EXPECT_GE(j["best"].get<std::int64_t>(), score);
            EXPECT_TRUE(mine.submitted.count(j["best"].get<std::int64_t>()));
            mine.best = j["best"];
          } else {
            EXPECT_GT(j["revision"].get<int>(), mine.revision);
            mine.revision = j["revision"];
            mine.data = data;
          }
          if (++acks == killAfter) {
            std::lock_guard lock(killing);
            server.Kill();
            killed = true;
          }
        }
      });
    for (std::thread& t : clients) t.join();
    ASSERT_TRUE(killed);
    ASSERT_TRUE(server.Start(dir, args));
    httplib::Client c("127.0.0.1", server.port);
    for (int i = 0; i < kClients; ++i) {
      const Acked& mine = acked[static_cast<size_t>(i)];
      auto b = c.Get("/v1/boards/jumper?around=me", qftest::Bearer(tokens[static_cast<size_t>(i)]));
      ASSERT_TRUE(b && b->status == 200);
      const json board = qftest::Json(b->body);
      if (mine.best >= 0) {
        ASSERT_TRUE(board["me"].is_object()) << "player " << i << " lost the score " << mine.best;
        EXPECT_GE(board["me"]["score"].get<std::int64_t>(), mine.best) << "player " << i;
        EXPECT_TRUE(mine.submitted.count(board["me"]["score"].get<std::int64_t>()));
      }
      auto s = c.Get("/v1/saves/com.korvane.quillfen.save",
                     qftest::Bearer(tokens[static_cast<size_t>(i)]));
      ASSERT_TRUE(s);
      if (mine.revision == 0) continue;
      ASSERT_EQ(s->status, 200) << "player " << i << " lost the save";
      const json save = qftest::Json(s->body);
      EXPECT_GE(save["revision"].get<int>(), mine.revision) << "player " << i;
      if (save["revision"] == mine.revision) {
        EXPECT_EQ(save["data"], mine.data) << "player " << i;
      }
    }
    const json board = qftest::Json(c.Get("/v1/boards/jumper")->body);
    EXPECT_EQ(board["total"], kClients);
  }
  server.Kill();
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerKill, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         qftest::EngineName);

}  // namespace
