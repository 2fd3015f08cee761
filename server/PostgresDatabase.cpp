// PostgreSQL through libpq: writes through the batch writer on a connection of its own (a
// commit returns once PostgreSQL has made it durable), reads and migrations on a pool of
// connections. Work that loses a serialisation race or a deadlock to another server sharing the
// database is run again.
#include <libpq-fe.h>

#include <condition_variable>
#include <mutex>
#include <unordered_map>

#include "server/BatchWriter.h"
#include "server/Database.h"

namespace qfs {
namespace {

std::string OneLine(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

// Marks a failure that running the work again may cure. It derives from DatabaseError, so once the
// attempts run out callers can still catch it as one.
class Retry : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};

class PgConnection final : public Connection {
 public:
  explicit PgConnection(const std::string& url) {
    conn = PQconnectdb(url.c_str());
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
      // libpq's message names the host and the user, never the password.
      std::string why = conn ? OneLine(PQerrorMessage(conn)) : "out of memory";
      // libpq returns a connection object even when connecting failed, and it must be freed. The
      // message belongs to that object, so it is copied first.
      PQfinish(conn);
      conn = nullptr;
      throw DatabaseError("cannot connect to PostgreSQL: " + why);
    }
    Exec("SET client_min_messages TO warning");
    // A commit is acknowledged only once it is on disk, whatever the cluster's default.
    Exec("SET synchronous_commit TO on");
  }
  ~PgConnection() override { PQfinish(conn); }

  bool Healthy() const { return PQstatus(conn) == CONNECTION_OK; }

  Rows Query(const std::string& sql, const std::vector<Value>& params) override {
    // `values` points into these strings, so they are sized once up front and must live until the
    // statement has run. A null parameter keeps its null pointer, which libpq sends as SQL NULL.
    std::vector<std::string> text(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (size_t i = 0; i < params.size(); ++i) {
      if (std::holds_alternative<std::nullptr_t>(params[i])) continue;
      if (std::holds_alternative<std::int64_t>(params[i]))
        text[i] = std::to_string(std::get<std::int64_t>(params[i]));
      else if (std::holds_alternative<double>(params[i])) {
        char buf[40];
        // Seventeen significant digits let a double read back unchanged: 0.1 goes out as
        // 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(params[i]));
        text[i] = buf;
      } else
        text[i] = std::get<std::string>(params[i]);
      values[i] = text[i].c_str();
    }
    // Each statement is parsed and planned once per connection.
    auto named = prepared.find(sql);
    if (named == prepared.end()) {
      // The map only grows, so its size gives a fresh name: the third statement is q3. A failed
      // prepare adds no entry and leaves its name free. Prepared statements outlive a ROLLBACK, so
      // the map still holds when Abandon keeps the connection.
      const std::string name = "q" + std::to_string(prepared.size() + 1);
      PGresult* made =
          PQprepare(conn, name.c_str(), sql.c_str(), static_cast<int>(params.size()), nullptr);
      Check(made);
      PQclear(made);
      named = prepared.emplace(sql, name).first;
    }
    PGresult* res = PQexecPrepared(conn, named->second.c_str(), static_cast<int>(params.size()),
                                   values.data(), nullptr, nullptr, 0);
    Check(res);
    Rows rows;
    const int n = PQntuples(res), cols = PQnfields(res);
    rows.reserve(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
      Row row(static_cast<size_t>(cols));
      for (int c = 0; c < cols; ++c)
        if (!PQgetisnull(res, r, c))
          row[static_cast<size_t>(c)] =
              std::string(PQgetvalue(res, r, c), static_cast<size_t>(PQgetlength(res, r, c)));
      rows.push_back(std::move(row));
    }
    PQclear(res);
    return rows;
  }

  void Exec(const std::string& sql) override {
    PGresult* res = PQexec(conn, sql.c_str());
    Check(res);
    PQclear(res);
  }

 private:
  // Throws unless the statement succeeded. On failure it frees `res` itself, so callers clear only
  // a good result. `state` and `primary` point into `res`, which is why the text is copied and the
  // retry decided before PQclear.
  void Check(PGresult* res) {
    const ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return;
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    // The primary message only: the detail lines may quote the row's values.
    const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string why = OneLine(primary ? primary : PQerrorMessage(conn));
    // SQLSTATE 40001 is a serialisation failure and 40P01 a deadlock. Errors that libpq raises
    // itself, such as a lost connection, carry no state and so are not retried.
    const bool retry = state && (std::string(state) == "40001" || std::string(state) == "40P01");
    PQclear(res);
    if (retry) throw Retry("PostgreSQL: " + why);
    throw DatabaseError("PostgreSQL: " + why);
  }
  PGconn* conn = nullptr;
  std::unordered_map<std::string, std::string> prepared;
};

class PostgresDatabase final : public Database {
 public:
  // `url` is initialised before the writer, whose factory copies it; `connUrl` has been moved from
  // by then. The writer's connection is made outside the pool and does not count towards `limit`.
  // The last argument tells Retry from every other failure.
  PostgresDatabase(std::string connUrl, int connections)
      : url(std::move(connUrl)),
        limit(connections < 1 ? 1 : connections),
        writer([u = url] { return std::make_unique<PgConnection>(u); },
               "BEGIN ISOLATION LEVEL READ COMMITTED",
               [](std::exception_ptr e) {
                 try {
                   std::rethrow_exception(e);
                 } catch (const Retry&) {
                   return true;
                 } catch (...) {
                   return false;
                 }
               }) {}

  Dialect Kind() const override { return Dialect::Postgres; }

  void Read(const std::function<void(Connection&)>& work) override {
    Run("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", work);
  }
  Rows ReadOne(const std::string& sql, const std::vector<Value>& params) override {
    std::unique_ptr<PgConnection> c = Take();
    try {
      Rows rows = c->Query(sql, params);
      Give(std::move(c));
      return rows;
    } catch (...) {
      Abandon(std::move(c));
      throw;
    }
  }
  void Write(const std::function<void(Connection&)>& work) override { writer.Write(work); }
  void Exclusive(const std::function<void(Connection&)>& work) override {
    // The advisory lock lasts until the transaction ends, so commit and rollback both release it.
    // A second server waits for it before its own `work` starts.
    Run("BEGIN", [&](Connection& c) {
      // One migration at a time across every server sharing the database.
      c.Query("SELECT pg_advisory_xact_lock(7734001)");
      work(c);
    });
  }

 private:
  // Repeats `work` on Retry in a new transaction: attempts 0 to 20, so up to 21 runs before the
  // exception leaves. `work` must therefore bear repetition and start its results afresh each
  // time. It must not ask the pool for a second connection either: with a limit of 1 that would
  // wait for ever.
  void Run(const char* begin, const std::function<void(Connection&)>& work) {
    for (int attempt = 0;; ++attempt) {
      std::unique_ptr<PgConnection> c = Take();
      try {
        c->Exec(begin);
        work(*c);
        c->Exec("COMMIT");
        Give(std::move(c));
        return;
      } catch (const Retry&) {
        Abandon(std::move(c));
        if (attempt >= 20) throw;
      } catch (...) {
        Abandon(std::move(c));
        throw;
      }
    }
  }

  // Lends out an idle connection or opens a new one, and waits while `limit` are in use. The slot
  // is counted before the lock is dropped, so threads connecting at once cannot pass the limit,
  // and a slow connect holds up nobody else.
  std::unique_ptr<PgConnection> Take() {
    std::unique_lock lock(mutex);
    free.wait(lock, [&] { return !idle.empty() || open < limit; });
    if (!idle.empty()) {
      auto c = std::move(idle.back());
      idle.pop_back();
      return c;
    }
    ++open;
    lock.unlock();
    try {
      return std::make_unique<PgConnection>(url);
    } catch (...) {
      std::lock_guard again(mutex);
      // Without giving the slot back, each failed connect would shrink the pool for good.
      --open;
      free.notify_one();
      throw;
    }
  }
  void Give(std::unique_ptr<PgConnection> c) {
    {
      std::lock_guard lock(mutex);
      idle.push_back(std::move(c));
    }
    free.notify_one();
  }
  // After a failure the connection is rolled back and kept when it is still sound.
  void Abandon(std::unique_ptr<PgConnection> c) {
    // A failed ROLLBACK is ignored: Healthy then decides whether the connection goes back to the
    // pool, and the caller goes on to retry or rethrow the first error.
    try {
      c->Exec("ROLLBACK");
    } catch (...) {
    }
    if (c->Healthy()) {
      Give(std::move(c));
      return;
    }
    // Closed before the slot is freed, so a replacement cannot push the number of connections over
    // the limit.
    c.reset();
    {
      std::lock_guard lock(mutex);
      --open;
    }
    free.notify_one();
  }

  std::string url;
  int limit;
  std::mutex mutex;
  std::condition_variable free;
  std::vector<std::unique_ptr<PgConnection>> idle;
  int open = 0;
  BatchWriter writer;  // last: its thread stops before the pool goes
};

}  // namespace

std::unique_ptr<Database> OpenSqliteDatabase(const std::string& path, int connections);

std::unique_ptr<Database> OpenDatabase(const std::string& url, int connections) {
  if (url.rfind("sqlite:", 0) == 0) {
    const std::string path = url.substr(7);
    if (path.empty()) throw DatabaseError("--db sqlite: needs a file path");
    return OpenSqliteDatabase(path, connections);
  }
  if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
    return std::make_unique<PostgresDatabase>(url, connections);
  throw DatabaseError("--db must be sqlite:PATH or postgresql://…");
}

}  // namespace qfs
