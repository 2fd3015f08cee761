#pragma once
// The services server's storage: one interface over the embedded SQLite file and PostgreSQL.
// SQL is written once, with PostgreSQL's `$1 … $n` placeholders (SQLite reads them as `?n`); every
// value reaches the database as a bound parameter, never as text spliced into a statement.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace qfs {

using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using Row = std::vector<std::optional<std::string>>;  // columns as text; nullopt for NULL
using Rows = std::vector<Row>;

// A statement failed; `what()` is one line and holds no parameter values.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Connection {
 public:
  virtual ~Connection() = default;
  virtual Rows Query(const std::string& sql, const std::vector<Value>& params = {}) = 0;
  // Runs one or more statements without parameters (schema changes).
  virtual void Exec(const std::string& sql) = 0;
};

enum class Dialect { Sqlite, Postgres };

class Database {
 public:
  virtual ~Database() = default;
  virtual Dialect Kind() const = 0;
  // Runs `work` in a read-only transaction that sees one consistent snapshot.
  virtual void Read(const std::function<void(Connection&)>& work) = 0;
  // Runs one statement on its own (itself atomic): no transaction round trips around it.
  virtual Rows ReadOne(const std::string& sql, const std::vector<Value>& params) = 0;
  // Runs `work` in a write transaction; returns once it is durably committed. When `work`
  // throws, its changes are rolled back and the exception reaches the caller.
  virtual void Write(const std::function<void(Connection&)>& work) = 0;
  // Runs `work` alone in a write transaction (schema migrations at start).
  virtual void Exclusive(const std::function<void(Connection&)>& work) = 0;
};

// `url` is `sqlite:PATH` or `postgresql://…` (libpq's URI form). `connections` bounds the
// connections held open. Throws DatabaseError with one line when the database cannot be opened.
std::unique_ptr<Database> OpenDatabase(const std::string& url, int connections);

}  // namespace qfs
