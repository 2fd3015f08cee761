// SQLite in WAL mode with synchronous=FULL: a commit returns only once the log is on disk.
// Writes go through the batch writer (one transaction per batch), reads through a pool of
// connections that each see one snapshot per transaction.
#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "server/BatchWriter.h"
#include "server/Database.h"

namespace qfs {
namespace {

class SqliteConnection final : public Connection {
 public:
  // `readOnly` leaves out CREATE and the journal settings; it does not set SQLite's own read-only
  // mode. NOMUTEX turns off SQLite's locking within the connection, so only one thread at a time
  // may use it; the pool keeps to this by lending each reader to one caller.
  explicit SqliteConnection(const std::string& path, bool readOnly) {
    // Readers open the file read-write too: a WAL reader needs the shared-memory index writable.
    const int flags = SQLITE_OPEN_READWRITE | (readOnly ? 0 : SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
      std::string why = db ? sqlite3_errmsg(db) : "out of memory";
      sqlite3_close(db);
      db = nullptr;
      throw DatabaseError("cannot open the SQLite database " + path + ": " + why);
    }
    // A statement that meets another connection's lock waits up to ten seconds before it fails.
    sqlite3_busy_timeout(db, 10000);
    Exec("PRAGMA foreign_keys=ON");
    if (!readOnly) {
      Exec("PRAGMA journal_mode=WAL");
      Exec("PRAGMA synchronous=FULL");
    }
  }
  ~SqliteConnection() override {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
    sqlite3_close(db);
  }

  Rows Query(const std::string& sql, const std::vector<Value>& params) override {
    sqlite3_stmt* stmt = Prepare(sql);
    // A cached statement must be reset before it can be bound again, and it keeps its old values
    // until they are cleared. A placeholder with no entry in `params` then reads as NULL.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (size_t i = 0; i < params.size(); ++i) {
      const int at = static_cast<int>(i + 1);
      int rc = SQLITE_OK;
      if (std::holds_alternative<std::int64_t>(params[i]))
        rc = sqlite3_bind_int64(stmt, at, std::get<std::int64_t>(params[i]));
      else if (std::holds_alternative<double>(params[i]))
        rc = sqlite3_bind_double(stmt, at, std::get<double>(params[i]));
      else if (std::holds_alternative<std::string>(params[i])) {
        const std::string& s = std::get<std::string>(params[i]);
        rc = sqlite3_bind_text(stmt, at, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      } else
        rc = sqlite3_bind_null(stmt, at);
      if (rc != SQLITE_OK) Fail("bind");
    }
    Rows rows;
    for (;;) {
      const int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        sqlite3_reset(stmt);
        Fail("step");
      }
      const int n = sqlite3_column_count(stmt);
      Row row(static_cast<size_t>(n));
      for (int c = 0; c < n; ++c) {
        // The type is asked first because reading a value as text may convert it. The text is
        // likewise fetched before its size: the integer 42 becomes "42" and then measures 2 bytes.
        if (sqlite3_column_type(stmt, c) == SQLITE_NULL) continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        row[static_cast<size_t>(c)] =
            std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
      }
      rows.push_back(std::move(row));
    }
    sqlite3_reset(stmt);
    return rows;
  }

  void Exec(const std::string& sql) override {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      std::string why = message ? message : sqlite3_errmsg(db);
      sqlite3_free(message);
      throw DatabaseError("SQLite: " + why);
    }
  }

 private:
  // Keeps one compiled statement per distinct text until the connection closes. The key is the
  // text as given, before its placeholders are rewritten. Only the first statement in the text is
  // compiled; several at once go through Exec.
  sqlite3_stmt* Prepare(const std::string& sql) {
    if (auto it = statements.find(sql); it != statements.end()) return it->second;
    // `$n` placeholders read as SQLite's numbered `?n`.
    std::string local = sql;
    // `$1` becomes `?1` and `$12` becomes `?12`. Quoted text is changed too, so a literal such as
    // '$5' has to be passed as a parameter.
    for (size_t i = 0; i + 1 < local.size(); ++i)
      if (local[i] == '$' && local[i + 1] >= '0' && local[i + 1] <= '9') local[i] = '?';
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, local.c_str(), static_cast<int>(local.size()),
                           SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
      Fail("prepare");
    statements.emplace(sql, stmt);
    return stmt;
  }
  [[noreturn]] void Fail(const char* step) {
    throw DatabaseError(std::string("SQLite ") + step + ": " + sqlite3_errmsg(db));
  }

  sqlite3* db = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements;
};

class SqliteDatabase final : public Database {
 public:
  // The writer's factory copies `path`, which is declared, and so initialised, before it. BEGIN
  // IMMEDIATE takes SQLite's write lock at the start, so any wait for another process comes there
  // and not halfway through the work.
  SqliteDatabase(std::string filePath, int connections)
      : path(std::move(filePath)),
        writer([p = path] { return std::make_unique<SqliteConnection>(p, false); },
               "BEGIN IMMEDIATE", [](std::exception_ptr) { return false; }),
        readLimit(connections < 1 ? 1 : connections) {}

  Dialect Kind() const override { return Dialect::Sqlite; }

  void Read(const std::function<void(Connection&)>& work) override {
    std::unique_ptr<SqliteConnection> c = TakeReader();
    try {
      // Plain BEGIN takes no snapshot yet: the first query in `work` fixes it, and later ones see
      // the same state.
      c->Exec("BEGIN");
      work(*c);
      c->Exec("COMMIT");
    } catch (...) {
      // ROLLBACK itself fails when BEGIN did, as there is no transaction to end. That is ignored,
      // and the `throw` below passes on the first exception.
      try {
        c->Exec("ROLLBACK");
      } catch (...) {
      }
      GiveReader(std::move(c));
      throw;
    }
    GiveReader(std::move(c));
  }

  Rows ReadOne(const std::string& sql, const std::vector<Value>& params) override {
    std::unique_ptr<SqliteConnection> c = TakeReader();
    try {
      Rows rows = c->Query(sql, params);
      GiveReader(std::move(c));
      return rows;
    } catch (...) {
      GiveReader(std::move(c));
      throw;
    }
  }

  void Write(const std::function<void(Connection&)>& work) override { writer.Write(work); }
  // SQLite allows one write transaction at a time, across processes too, so this takes no extra
  // lock as the PostgreSQL side does.
  void Exclusive(const std::function<void(Connection&)>& work) override { writer.Write(work); }

 private:
  std::unique_ptr<SqliteConnection> TakeReader() {
    std::unique_lock lock(readMutex);
    readFree.wait(lock, [&] { return !readers.empty() || readOpen < readLimit; });
    if (!readers.empty()) {
      auto c = std::move(readers.back());
      readers.pop_back();
      return c;
    }
    // Counting the slot before unlocking lets the file be opened outside the lock without passing
    // `readLimit`. A failed open gives the slot back and wakes a waiter.
    ++readOpen;
    lock.unlock();
    try {
      return std::make_unique<SqliteConnection>(path, true);
    } catch (...) {
      std::lock_guard again(readMutex);
      --readOpen;
      readFree.notify_one();
      throw;
    }
  }
  void GiveReader(std::unique_ptr<SqliteConnection> c) {
    {
      std::lock_guard lock(readMutex);
      readers.push_back(std::move(c));
    }
    readFree.notify_one();
  }

  std::string path;
  BatchWriter writer;
  std::mutex readMutex;
  std::condition_variable readFree;
  std::vector<std::unique_ptr<SqliteConnection>> readers;
  // Goes down only when an open fails: readers return to the pool even after an error and stay
  // open until the database object goes.
  int readOpen = 0;
  int readLimit;
};

}  // namespace

// Stands outside the unnamed namespace because OpenDatabase calls it from another source file,
// through a declaration written there by hand; the two signatures must match.
std::unique_ptr<Database> OpenSqliteDatabase(const std::string& path, int connections) {
  return std::make_unique<SqliteDatabase>(path, connections);
}

}  // namespace qfs
