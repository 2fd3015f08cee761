/*
 * Turns calls on players, saves and boards into parameterised SQL that runs through the Database
 * wrapper. A submit reads the board's counters, writes the score row, moves that row's entries in
 * `board_counts` and advances the counters, all in one write, so counts and rows change together.
 * A view takes the stored key and gets its rank from the same counts. Bulk filling skips the
 * row-by-row counting and rebuilds the counts at the end. Migrate has to run first, since it
 * creates the tables and the board rows that the other methods look up.
 */
#include "server/Store.h"

#include <map>

#include "server/Crypto.h"

namespace qfs {
namespace {

// A board's order (higher score first, then the earlier achiever) is one integer per row:
// key = score·2³² + (2³²−1−seq), where seq counts the board's improvements. A higher key ranks
// higher. `board_counts` holds, for each level L of eight, how many rows share the key's top
// bits (key >> 8L): the rows above a key are the siblings to its right on each level, so a rank
// is at most 8 index range sums, never a walk over the rows.
constexpr int kLevels = 8;
constexpr std::int64_t kSeqSpan = std::int64_t{1} << 32;

// With score in 0..kMaxScore and seq below 2³², the largest key is exactly 2⁶³−1, so the product
// cannot overflow. Score 10 at seq 0 gives 10·2³² + 4294967295 and at seq 1 one less, so the
// earlier row ranks higher, while the best key for score 9 is 10·2³² − 1, below both.
std::int64_t RankKey(std::int64_t score, std::int64_t seq) {
  return score * kSeqSpan + (kSeqSpan - 1 - seq);
}

// NULL is an error here, so a query that may aggregate over no rows needs COALESCE unless throwing
// is what the caller wants.
std::int64_t Int(const std::optional<std::string>& s) {
  if (!s) throw DatabaseError("a stored number is NULL");
  return std::stoll(*s);
}

// NULL reads as empty text. The result refers to the argument or to the static string, so it must
// not be kept longer than the row it came from.
const std::string& Text(const std::optional<std::string>& s) {
  static const std::string empty;
  return s ? *s : empty;
}

// Each step of the schema, applied once, in order; a step is never edited once released.
const char* const kMigrations[] = {
    R"(
CREATE TABLE players (
  id TEXT PRIMARY KEY,
  token_hash TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE TABLE saves (
  player_id TEXT NOT NULL REFERENCES players(id),
  slot TEXT NOT NULL,
  data TEXT NOT NULL,
  description TEXT NOT NULL,
  saved_time TEXT NOT NULL,
  played_seconds DOUBLE PRECISION NOT NULL,
  revision BIGINT NOT NULL,
  updated_at TEXT NOT NULL,
  PRIMARY KEY (player_id, slot)
);
CREATE TABLE boards (
  id TEXT PRIMARY KEY,
  next_seq BIGINT NOT NULL,
  total BIGINT NOT NULL
);
CREATE TABLE scores (
  board TEXT NOT NULL REFERENCES boards(id),
  player_id TEXT NOT NULL REFERENCES players(id),
  score BIGINT NOT NULL,
  seq BIGINT NOT NULL,
  achieved TEXT NOT NULL,
  rank_key BIGINT NOT NULL,
  PRIMARY KEY (board, player_id)
);
CREATE UNIQUE INDEX scores_by_rank ON scores (board, rank_key);
CREATE TABLE board_counts (
  board TEXT NOT NULL,
  level INTEGER NOT NULL,
  prefix BIGINT NOT NULL,
  n BIGINT NOT NULL,
  PRIMARY KEY (board, level, prefix)
);
)",
};

// Builds one sum per level, joined by UNION ALL. $1 is the board and each level takes the next two
// placeholders: $2 and $3 for level 0, up to $16 and $17 for level 7. The outer COALESCE is needed
// because SUM over no rows is NULL.
std::string CountAboveSql() {
  std::string sql = "SELECT COALESCE(SUM(s), 0) FROM (";
  for (int level = 0; level < kLevels; ++level) {
    const std::string lo = "$" + std::to_string(2 + 2 * level),
                      hi = "$" + std::to_string(3 + 2 * level);
    if (level) sql += " UNION ALL ";
    // The key's own prefix is left out by the strict `>`: rows sharing it are told apart on the
    // level below, so including it would count them wrongly.
    sql += "SELECT SUM(n) AS s FROM board_counts WHERE board = $1 AND level = " +
           std::to_string(level) + " AND prefix > " + lo + " AND prefix <= " + hi;
  }
  return sql + ") AS t";
}

// How many rows of `board` rank above `key`.
std::int64_t CountAbove(Connection& c, const std::string& board, std::int64_t key) {
  // The text does not depend on the board or the key, so it is built once. The parameters pushed
  // below must follow its placeholder order.
  static const std::string sql = CountAboveSql();
  std::vector<Value> params{board};
  for (int level = 0; level < kLevels; ++level) {
    // `prefix | 255` is the last sibling under the same parent. For key 0x1234, level 0 counts
    // 0x1235 to 0x12FF, level 1 counts prefixes 0x13 to 0xFF and the levels above count prefixes 1
    // to 255. A higher key falls in exactly one of these ranges, at the highest level where its
    // prefix differs.
    const std::int64_t prefix = key >> (8 * level);
    params.emplace_back(prefix);
    params.emplace_back(prefix | 255);
  }
  return Int(c.Query(sql, params).at(0).at(0));
}

// Moves one row from its old key to its new one in the counts, or adds it when there is no old
// key. It must share a transaction with the write to `scores`, or ranks would drift from the rows.
void AdjustCounts(Connection& c, const std::string& board, std::optional<std::int64_t> oldKey,
                  std::int64_t newKey) {
  // Summing per (level, prefix) first lets the shared upper levels cancel. Going from score 10 to
  // 11 changes levels 0 to 4, which is ten rows, while levels 5 to 7 come to zero. It also keeps a
  // prefix from appearing twice in the statement, which PostgreSQL rejects in an ON CONFLICT DO
  // UPDATE.
  std::map<std::pair<int, std::int64_t>, std::int64_t> delta;
  for (int level = 0; level < kLevels; ++level) {
    delta[{level, newKey >> (8 * level)}] += 1;
    if (oldKey) delta[{level, *oldKey >> (8 * level)}] -= 1;
  }
  std::string sql = "INSERT INTO board_counts (board, level, prefix, n) VALUES ";
  std::vector<Value> params{board};
  int rows = 0;
  for (const auto& [at, d] : delta) {
    if (!d) continue;
    // $1 is the board for every row, so the rows start at $2, $5, $8 and so on.
    const int base = static_cast<int>(params.size()) + 1;
    sql += std::string(rows++ ? ", " : "") + "($1, $" + std::to_string(base) + ", $" +
           std::to_string(base + 1) + ", $" + std::to_string(base + 2) + ")";
    params.emplace_back(std::int64_t{at.first});
    params.emplace_back(at.second);
    params.emplace_back(d);
  }
  // Equal old and new keys cancel everywhere, and an INSERT with an empty VALUES list would not
  // parse.
  if (!rows) return;
  // `excluded.n` carries the change, not a new total. A count that falls to zero stays as a row
  // and adds nothing to a sum.
  sql += " ON CONFLICT (board, level, prefix) DO UPDATE SET n = board_counts.n + excluded.n";
  c.Query(sql, params);
}

// Expects the column order of kRowColumns. The rank is not stored, so the caller passes it in; the
// fifth column, the key, is left for callers that need it.
BoardRow ReadRow(const Row& r, std::int64_t rank) {
  return BoardRow{rank, Text(r[0]), Text(r[1]), Int(r[2]), Text(r[3])};
}

// The name is joined at read time, so a rename shows on the boards without touching `scores`. The
// trailing space matters because callers append their WHERE directly.
constexpr const char* kRowColumns =
    "SELECT s.player_id, p.name, s.score, s.achieved, s.rank_key FROM scores s "
    "JOIN players p ON p.id = s.player_id ";

}  // namespace

void Store::Migrate(const std::vector<BoardConfig>& boards) {
  db.Exclusive([&](Connection& c) {
    c.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    // MAX over the empty table is NULL, so a new database reads as version 0 and starts at the
    // first step.
    const Rows at = c.Query("SELECT COALESCE(MAX(version), 0) FROM schema_version");
    const std::int64_t current = Int(at.at(0).at(0));
    constexpr int known = static_cast<int>(sizeof kMigrations / sizeof kMigrations[0]);
    // A database from a newer server is refused before any step runs or any board is added.
    if (current > known)
      throw DatabaseError("the database's schema version " + std::to_string(current) +
                          " is newer than this server's " + std::to_string(known));
    // Versions count from 1 and the array from 0, so step v is kMigrations[v - 1]. Recording each
    // step right after it runs is what keeps it from being applied again at the next start.
    for (int v = static_cast<int>(current) + 1; v <= known; ++v) {
      c.Exec(kMigrations[v - 1]);
      c.Query("INSERT INTO schema_version (version) VALUES ($1)", {std::int64_t{v}});
    }
    // An existing board keeps its next_seq and total, so a restart does not reset it. Boards
    // dropped from the configuration stay in the table.
    for (const BoardConfig& b : boards)
      c.Query(
          "INSERT INTO boards (id, next_seq, total) VALUES ($1, 0, 0) ON CONFLICT (id) DO NOTHING",
          {b.id});
  });
}

// Throws DatabaseError if no version has been recorded, because MAX is then NULL and Int rejects
// it.
int Store::SchemaVersion() {
  int v = 0;
  db.Read([&](Connection& c) {
    v = static_cast<int>(Int(c.Query("SELECT MAX(version) FROM schema_version").at(0).at(0)));
  });
  return v;
}

// A plain INSERT, so a repeated id or token hash fails on its constraint instead of replacing the
// player.
void Store::CreatePlayer(const PlayerRecord& player, const std::string& now) {
  db.Write([&](Connection& c) {
    c.Query("INSERT INTO players (id, token_hash, name, created_at) VALUES ($1, $2, $3, $4)",
            {player.id, player.tokenHash, player.name, now});
  });
}

// Takes the hash, not the token. The selected columns follow the field order of PlayerRecord,
// which the brace initialisation relies on.
std::optional<PlayerRecord> Store::FindPlayer(const std::string& tokenHash) {
  std::optional<PlayerRecord> found;
  const Rows rows =
      db.ReadOne("SELECT id, name, token_hash FROM players WHERE token_hash = $1", {tokenHash});
  if (!rows.empty()) found = PlayerRecord{Text(rows[0][0]), Text(rows[0][1]), Text(rows[0][2])};
  // The index found the row by its digest; the digests are compared again in constant time so
  // that nothing about a near miss can be timed.
  if (found && !ConstantTimeEqual(found->tokenHash, tokenHash)) return std::nullopt;
  return found;
}

// An unknown id matches no row and is not reported.
void Store::RenamePlayer(const std::string& playerId, const std::string& name) {
  db.Write([&](Connection& c) {
    c.Query("UPDATE players SET name = $1 WHERE id = $2", {name, playerId});
  });
}

std::int64_t Store::PutSave(const std::string& playerId, const std::string& slot,
                            const SaveRecord& save, const std::string& now) {
  std::int64_t revision = 0;
  db.Write([&](Connection& c) {
    // One upsert both stores and numbers the save, with no separate read that another writer could
    // slip behind. The first write returns 1 and the next 2; `save.revision` is not consulted, so
    // the last write wins.
    const Rows rows = c.Query(
        "INSERT INTO saves (player_id, slot, data, description, saved_time, played_seconds, "
        "revision, updated_at) VALUES ($1, $2, $3, $4, $5, $6, 1, $7) "
        "ON CONFLICT (player_id, slot) DO UPDATE SET data = excluded.data, "
        "description = excluded.description, saved_time = excluded.saved_time, "
        "played_seconds = excluded.played_seconds, revision = saves.revision + 1, "
        "updated_at = excluded.updated_at RETURNING revision",
        {playerId, slot, save.data, save.description, save.time, save.playedSeconds, now});
    revision = Int(rows.at(0).at(0));
  });
  return revision;
}

std::optional<SaveRecord> Store::GetSave(const std::string& playerId, const std::string& slot) {
  std::optional<SaveRecord> found;
  db.Read([&](Connection& c) {
    const Rows rows = c.Query(
        "SELECT data, description, saved_time, played_seconds, revision FROM saves "
        "WHERE player_id = $1 AND slot = $2",
        {playerId, slot});
    if (rows.empty()) return;
    const Row& r = rows[0];
    // played_seconds comes back as text. The column is NOT NULL, which matters because std::stod
    // throws on empty text.
    found = SaveRecord{Text(r[0]), Text(r[1]), Text(r[2]), std::stod(Text(r[3])), Int(r[4])};
  });
  return found;
}

// Keeps the player's best score and returns its rank, whether or not this score beat it.
SubmitResult Store::Submit(const std::string& board, const std::string& playerId,
                           std::int64_t score, const std::string& now) {
  SubmitResult result;
  db.Write([&](Connection& c) {
    // The board's row is the lock that orders its submits (PostgreSQL; SQLite has one writer).
    const std::string lockBoard =
        db.Kind() == Dialect::Postgres
            ? "SELECT next_seq, total FROM boards WHERE id = $1 FOR UPDATE"
            : "SELECT next_seq, total FROM boards WHERE id = $1";
    const Rows b = c.Query(lockBoard, {board});
    if (b.empty()) throw DatabaseError("the board is not in the database");
    // Both are written back below from these values, so the row must stay locked in between, or
    // two submits could share a seq and lose a count.
    const std::int64_t seq = Int(b[0][0]), total = Int(b[0][1]);
    const Rows mine =
        c.Query("SELECT score, rank_key FROM scores WHERE board = $1 AND player_id = $2",
                {board, playerId});
    std::optional<std::int64_t> oldKey;
    std::int64_t key = 0;
    if (!mine.empty()) {
      result.best = Int(mine[0][0]);
      key = Int(mine[0][1]);
      oldKey = key;
    }
    // A first score counts as an improvement even when it is 0. An equal score does not, so the
    // player keeps the earlier seq and the place it earned among ties.
    if (mine.empty() || score > result.best) {
      // At seq 2³² the low part of the key would go negative and the row would slip below the keys
      // of its own score.
      if (seq >= kSeqSpan) throw DatabaseError("the board has run out of sequence numbers");
      result.improved = true;
      result.best = score;
      key = RankKey(score, seq);
      c.Query(
          "INSERT INTO scores (board, player_id, score, seq, achieved, rank_key) "
          "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (board, player_id) DO UPDATE SET "
          "score = excluded.score, seq = excluded.seq, achieved = excluded.achieved, "
          "rank_key = excluded.rank_key",
          {board, playerId, score, seq, now, key});
      AdjustCounts(c, board, oldKey, key);
      // Each improvement uses up a seq, but only a player's first score adds to the total: after a
      // first submit and one improvement, next_seq is 2 and total is 1.
      c.Query("UPDATE boards SET next_seq = $1, total = $2 WHERE id = $3",
              {seq + 1, total + (oldKey ? 0 : 1), board});
    }
    result.rank = 1 + CountAbove(c, board, key);
  });
  return result;
}

BoardView Store::View(const std::string& board, int limit,
                      const std::optional<std::string>& playerId) {
  BoardView view;
  db.Read([&](Connection& c) {
    const Rows b = c.Query("SELECT total FROM boards WHERE id = $1", {board});
    if (b.empty()) throw DatabaseError("the board is not in the database");
    view.total = Int(b[0][0]);
    const Rows top =
        c.Query(std::string(kRowColumns) + "WHERE s.board = $1 ORDER BY s.rank_key DESC LIMIT $2",
                {board, std::int64_t{limit}});
    for (size_t i = 0; i < top.size(); ++i)
      view.top.push_back(ReadRow(top[i], static_cast<std::int64_t>(i) + 1));
    if (!playerId) return;
    const Rows mine = c.Query(std::string(kRowColumns) + "WHERE s.board = $1 AND s.player_id = $2",
                              {board, *playerId});
    // A player without a score here gets the top rows only; `me` and `around` stay empty.
    if (mine.empty()) return;
    const std::int64_t key = Int(mine[0][4]);
    const std::int64_t rank = 1 + CountAbove(c, board, key);
    view.me = ReadRow(mine[0], rank);
    // The five rows above (nearest first) and the five below, in one round trip.
    static const std::string neighbours =
        "SELECT * FROM (" + std::string(kRowColumns) +
        "WHERE s.board = $1 AND s.rank_key > $2 ORDER BY s.rank_key ASC LIMIT 5) AS above "
        "UNION ALL SELECT * FROM (" +
        std::string(kRowColumns) +
        "WHERE s.board = $1 AND s.rank_key < $2 ORDER BY s.rank_key DESC LIMIT 5) AS below";
    const Rows near = c.Query(neighbours, {board, key});
    std::vector<BoardRow> above, below;
    // The key decides the side, so nothing depends on which half of the UNION comes first. Each
    // half is nearest first, and the ranks are filled in below.
    for (const Row& r : near) (Int(r[4]) > key ? above : below).push_back(ReadRow(r, 0));
    // Walked backwards so `around` runs from best to worst. At rank 10, above[4] gets rank 5 and
    // above[0] rank 9, then come the player and ranks 11 to 15. Near either end of the board there
    // are simply fewer rows.
    for (size_t i = above.size(); i-- > 0;) {
      above[i].rank = rank - 1 - static_cast<std::int64_t>(i);
      view.around.push_back(above[i]);
    }
    view.around.push_back(*view.me);
    for (size_t i = 0; i < below.size(); ++i) {
      below[i].rank = rank + 1 + static_cast<std::int64_t>(i);
      view.around.push_back(below[i]);
    }
  });
  return view;
}

// Needs the board to itself: next_seq is read once here and written back only at the end, and
// ranks are not right until the counts are rebuilt.
void Store::BulkFill(const std::string& board, std::int64_t count,
                     std::int64_t (*scoreOf)(std::int64_t), std::string (*tokenOf)(std::int64_t),
                     const std::string& now) {
  // One commit covers 500 · 40 = 20,000 players. A batch binds 2,000 parameters for players and
  // 2,002 for scores, so a larger batch moves towards the database's limit per statement.
  constexpr std::int64_t kBatch = 500, kBatchesPerCommit = 40;
  std::int64_t seq = 0;
  db.Read([&](Connection& c) {
    seq = Int(c.Query("SELECT next_seq FROM boards WHERE id = $1", {board}).at(0).at(0));
  });
  std::vector<std::pair<std::string, std::vector<Value>>> pending;
  const auto flush = [&] {
    db.Write([&](Connection& c) {
      for (const auto& [sql, params] : pending) c.Query(sql, params);
    });
    pending.clear();
  };
  for (std::int64_t from = 0; from < count; from += kBatch) {
    const std::int64_t to = std::min(count, from + kBatch);
    std::string players = "INSERT INTO players (id, token_hash, name, created_at) VALUES ";
    std::string scores =
        "INSERT INTO scores (board, player_id, score, seq, achieved, rank_key) VALUES ";
    // The board and time are shared as $1 and $2, so each score row binds four values of its own;
    // the first is ($1, $3, $4, $5, $2, $6).
    std::vector<Value> pp, sp{board, now};
    for (std::int64_t i = from; i < to; ++i) {
      // The id depends only on i, so these players must not exist yet.
      const std::string id = Sha256Hex("player " + std::to_string(i)).substr(0, 32);
      const int pb = static_cast<int>(pp.size()) + 1;
      players += std::string(i > from ? ", " : "") + "($" + std::to_string(pb) + ", $" +
                 std::to_string(pb + 1) + ", $" + std::to_string(pb + 2) + ", $" +
                 std::to_string(pb + 3) + ")";
      pp.insert(pp.end(), {id, Sha256Hex(tokenOf(i)), "Player " + std::to_string(i), now});
      const std::int64_t score = scoreOf(i);
      const int sb = static_cast<int>(sp.size()) + 1;
      scores += std::string(i > from ? ", " : "") + "($1, $" + std::to_string(sb) + ", $" +
                std::to_string(sb + 1) + ", $" + std::to_string(sb + 2) + ", $2, $" +
                std::to_string(sb + 3) + ")";
      sp.insert(sp.end(), {id, score, seq, RankKey(score, seq)});
      ++seq;
    }
    // Players go before scores because a score row references its player, and flush runs the
    // statements in this order.
    pending.emplace_back(std::move(players), std::move(pp));
    pending.emplace_back(std::move(scores), std::move(sp));
    // Each batch queues two statements, hence the factor of two.
    if (pending.size() >= 2 * kBatchesPerCommit) flush();
  }
  if (!pending.empty()) flush();
  db.Exclusive([&](Connection& c) {
    c.Query("DELETE FROM board_counts WHERE board = $1", {board});
    // Grouping by the shifted key gives the same prefixes that CountAbove computes. The DELETE
    // before it clears the old counts, which would otherwise collide on the primary key.
    for (int level = 0; level < kLevels; ++level)
      c.Query("INSERT INTO board_counts (board, level, prefix, n) SELECT board, " +
                  std::to_string(level) + ", rank_key >> " + std::to_string(8 * level) +
                  ", COUNT(*) FROM scores WHERE board = $1 GROUP BY board, rank_key >> " +
                  std::to_string(8 * level),
              {board});
    c.Query(
        "UPDATE boards SET next_seq = $1, total = (SELECT COUNT(*) FROM scores WHERE board = $2) "
        "WHERE id = $2",
        {seq, board});
  });
}

}  // namespace qfs
