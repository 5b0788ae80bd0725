#pragma once
// A thin owner of an SQLite connection and its prepared statements. Values
// only ever reach SQL as bound parameters: the statement texts are fixed in
// the code, nothing read from the user or a controller is pasted into one.
// Every failure throws JournalError with SQLite's message.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace orvanta::provisioning {

class JournalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SqliteDatabase;

// One prepared statement; Bind, then Step until it returns false.
class SqliteStatement {
 public:
  SqliteStatement(SqliteDatabase& database, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters are numbered from 1; an empty optional binds NULL.
  SqliteStatement& Bind(int index, int64_t value);
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
  SqliteStatement& Bind(int index, const std::optional<int64_t>& value);
  SqliteStatement& Bind(int index, const std::optional<std::string>& text);

  // True while a row is there to read; false when the statement is done.
  bool Step();
  // Runs a statement that yields no rows.
  void Run() {
    while (Step()) {
    }
  }

  // Columns of the current row, numbered from 0.
  bool IsNull(int column) const;
  int64_t Integer(int column) const;
  std::string Text(int column) const;
  std::optional<int64_t> OptionalInteger(int column) const;
  std::optional<std::string> OptionalText(int column) const;

 private:
  void Check(int result, const char* what) const;

  SqliteDatabase& database_;
  sqlite3_stmt* statement_ = nullptr;
};

class SqliteDatabase {
 public:
  // Opens or creates the database file. A new file is created readable and
  // writable by its owner alone before SQLite opens it.
  explicit SqliteDatabase(const std::filesystem::path& path);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs fixed statements without parameters (the schema, PRAGMAs).
  void Execute(const char* sql);
  int64_t LastInsertRowId() const;
  sqlite3* Handle() const { return db_; }
  // SQLite's message for the last failure, prefixed with what was being done.
  [[noreturn]] void Fail(const char* what) const;

 private:
  sqlite3* db_ = nullptr;
};

// Holds a write transaction: BEGIN IMMEDIATE, so that two stations sharing a
// journal never hand out the same ID; committed by Commit, else rolled back.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& database);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void Commit();

 private:
  SqliteDatabase& database_;
  bool open_ = true;
};

}  // namespace orvanta::provisioning
