#pragma once
// What the services server keeps: players, saved games and the boards, over a Database.
// Every method runs in its own transaction; nothing here is cached between calls, so any number
// of servers can share one database.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Database.h"

namespace qfs {

struct BoardConfig {
  std::string id;
  std::int64_t maxScore = 0;  // the highest plausible score; at most kMaxScore
};

struct PlayerRecord {
  std::string id;
  std::string name;
  std::string tokenHash;
};

struct SaveRecord {
  std::string data;  // base64, as received
  std::string description;
  std::string time;
  double playedSeconds = 0;
  std::int64_t revision = 0;
};

struct BoardRow {
  std::int64_t rank = 0;
  std::string playerId, name;
  std::int64_t score = 0;
  std::string date;
};

struct BoardView {
  std::int64_t total = 0;
  std::vector<BoardRow> top, around;
  std::optional<BoardRow> me;
};

struct SubmitResult {
  std::int64_t best = 0, rank = 0;
  bool improved = false;
};

class Store {
 public:
  // Scores and the order of achieving share one 63-bit rank key; see Store.cpp.
  static constexpr std::int64_t kMaxScore = 2147483647;
  static constexpr int kSchemaVersion = 1;

  explicit Store(Database& db) : db(db) {}

  // Brings the schema up to kSchemaVersion (each step once, recorded in `schema_version`) and
  // makes sure every configured board exists. Throws DatabaseError.
  void Migrate(const std::vector<BoardConfig>& boards);
  int SchemaVersion();

  void CreatePlayer(const PlayerRecord& player, const std::string& now);
  std::optional<PlayerRecord> FindPlayer(const std::string& tokenHash);
  void RenamePlayer(const std::string& playerId, const std::string& name);

  // Stores the save and returns its new revision (1 for the first of this player and slot).
  std::int64_t PutSave(const std::string& playerId, const std::string& slot, const SaveRecord& save,
                       const std::string& now);
  std::optional<SaveRecord> GetSave(const std::string& playerId, const std::string& slot);

  SubmitResult Submit(const std::string& board, const std::string& playerId, std::int64_t score,
                      const std::string& now);
  BoardView View(const std::string& board, int limit, const std::optional<std::string>& playerId);

  // Fills a board fast for benchmarks: `count` new players with scores from `scoreOf(i)`, in
  // transactions of `batch`. Returns nothing; the players' tokens are `tokenOf(i)`.
  void BulkFill(const std::string& board, std::int64_t count, std::int64_t (*scoreOf)(std::int64_t),
                std::string (*tokenOf)(std::int64_t), const std::string& now);

 private:
  Database& db;
};

}  // namespace qfs
