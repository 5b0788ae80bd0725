#include "provisioning/sqlite_database.h"

#include <sqlite3.h>

#include <cerrno>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "fileio/write_failure.h"

namespace orvanta::provisioning {
namespace {

// How long a statement waits for another station's transaction to end.
constexpr int kBusyTimeoutMs = 5000;

std::string Utf8Name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

// SQLite would create the file with the umask's permissions (other users
// could read the journal): it is made first, for its owner alone.
void CreatePrivately(const std::filesystem::path& path) {
#ifndef _WIN32
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
  } else if (errno != EEXIST) {
    throw JournalError(Utf8Name(path) + ": " + DescribeFileWriteError(std::error_code(errno, std::generic_category())));
  }
#else
  (void)path;
#endif
}

}  // namespace

// ------------------------------------------------------------ database

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path) {
  CreatePrivately(path);
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
#ifdef _WIN32
  // Nothing made the file beforehand: SQLite creates it (in the user's own
  // folder, which Windows keeps private to the user).
  flags |= SQLITE_OPEN_CREATE;
#endif
  const int r = sqlite3_open_v2(Utf8Name(path).c_str(), &db_, flags, nullptr);
  if (r != SQLITE_OK) {
    const std::string message = Utf8Name(path) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(r));
    sqlite3_close(db_);
    db_ = nullptr;
    throw JournalError(message);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db_, 1);
}

// sqlite3_close refuses while a statement is not finalized, so statements must be destroyed first.
SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

void SqliteDatabase::Execute(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("SQL");
}

int64_t SqliteDatabase::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

// Reports the connection's latest error, so call it before another SQLite call can replace that
// message.
void SqliteDatabase::Fail(const char* what) const {
  throw JournalError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

// ------------------------------------------------------------ statement

SqliteStatement::SqliteStatement(SqliteDatabase& database, std::string_view sql) : database_(database) {
  // On an error SQLite sets statement_ to null, so the throw leaks nothing. Only the first
  // statement in sql is compiled.
  if (sqlite3_prepare_v2(database.Handle(), sql.data(), int(sql.size()), &statement_, nullptr) != SQLITE_OK)
    database.Fail("prepare");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::Check(int result, const char* what) const {
  if (result != SQLITE_OK) database_.Fail(what);
}

// Bind positions count from 1, like ?1, while the column numbers below count from 0.
SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
  Check(sqlite3_bind_int64(statement_, index, value), "bind");
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
  // statement runs.
  Check(sqlite3_bind_text(statement_, index, text.data(), int(text.size()), SQLITE_TRANSIENT), "bind");
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::optional<int64_t>& value) {
  if (value) return Bind(index, *value);
  Check(sqlite3_bind_null(statement_, index), "bind");
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::optional<std::string>& text) {
  if (text) return Bind(index, std::string_view(*text));
  Check(sqlite3_bind_null(statement_, index), "bind");
  return *this;
}

bool SqliteStatement::Step() {
  const int r = sqlite3_step(statement_);
  if (r == SQLITE_ROW) return true;
  if (r == SQLITE_DONE) {
    // Resetting ends the read and lets the statement run again; its bindings stay.
    sqlite3_reset(statement_);
    return false;
  }
  // Resetting after a failed step keeps that step's error, so Fail still reports the right one.
  sqlite3_reset(statement_);
  database_.Fail("step");
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

int64_t SqliteStatement::Integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::Text(int column) const {
  // The text is fetched before its size because fetching may convert the value and change its
  // length. NULL becomes an empty string; OptionalText keeps the two apart.
  const unsigned char* text = sqlite3_column_text(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  return text ? std::string(reinterpret_cast<const char*>(text), size_t(size)) : std::string();
}

std::optional<int64_t> SqliteStatement::OptionalInteger(int column) const {
  if (IsNull(column)) return std::nullopt;
  return Integer(column);
}

std::optional<std::string> SqliteStatement::OptionalText(int column) const {
  if (IsNull(column)) return std::nullopt;
  return Text(column);
}

// ------------------------------------------------------------ transaction

SqliteTransaction::SqliteTransaction(SqliteDatabase& database) : database_(database) {
  // A plain BEGIN would take the write lock only at the first write, after the reads that a
  // decision rests on.
  database_.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
  // Calls SQLite directly because Execute throws, which a destructor must not do.
  if (open_) sqlite3_exec(database_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::Commit() {
  database_.Execute("COMMIT");
  // Cleared only once COMMIT has succeeded; if it throws, the destructor still rolls back.
  open_ = false;
}

}  // namespace orvanta::provisioning
