/*
 * Runs SQL on one SQLite connection and keeps the result code of the latest call. execute prepares
 * a temporary SQLiteQuery, which reports its outcome back through setLastResult, then passes the
 * statement to sqliteStep, which feeds the rows to the callback. The table lookup and the
 * transaction calls use the same stepping. A damage code met on the way sets a flag that stays set
 * until the next open.
 */
#include "component/storage/SQLite.h"

#include <sqlite3.h>

#include "component/storage/SQLiteQuery.h"
#include "engine/core/Log.h"

namespace kx {

SQLite::~SQLite() {
  close();
}

bool SQLite::open(const std::string& path, bool readOnly) {
  close();
  damaged_ = false;
  sqlite3* handle = nullptr;
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  setLastResult(sqlite3_open_v2(path.c_str(), &handle, flags, nullptr));
  if (lastResult_ != SQLITE_OK) {
    engine::log("SQLite: cannot open %s: %s", path.c_str(), sqlite3_errstr(lastResult_));
    // sqlite3_open_v2 usually allocates a handle even when it fails, so it has to be closed here
    // or it leaks.
    sqlite3_close_v2(handle);
    return false;
  }
  handle_ = handle;
  return true;
}

void SQLite::close() {
  if (!handle_) return;
  sqlite3_close_v2(handle_);
  handle_ = nullptr;
}

bool SQLite::execute(const std::string& sql, const RowCallback& rowCallback) {
  SQLiteQuery query;
  if (!query.init(*this, sql)) return false;
  return sqliteStep(query.statement(), rowCallback);
}

bool SQLite::sqliteStep(sqlite3_stmt* statement, const RowCallback& rowCallback) {
  if (!statement) {
    setLastResult(SQLITE_MISUSE);
    return false;
  }
  int result;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    if (!rowCallback) continue;
    const int columns = sqlite3_column_count(statement);
    for (int i = 0; i < columns; ++i) {
      // The blob accessor gives the bytes as stored, NULs included; it must come before the byte count.
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
      const int count = sqlite3_column_bytes(statement, i);
      rowCallback(columns, i, bytes, bytes ? count : 0);
    }
  }
  sqlite3_reset(statement);
  // A finished statement ends with SQLITE_DONE, not SQLITE_OK, so it is mapped to 0 here.
  setLastResult(result == SQLITE_DONE ? SQLITE_OK : result);
  if (lastResult_ != SQLITE_OK) engine::log("SQLite: %s failed: %s", sqlite3_sql(statement), sqlite3_errstr(result));
  return lastResult_ == SQLITE_OK;
}

void SQLite::setLastResult(int result) {
  lastResult_ = result;
  // Extended codes carry the primary code in their low byte: 267 & 0xff = 11, which is
  // SQLITE_CORRUPT.
  const int primary = result & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) damaged_ = true;
}

bool SQLite::tableExist(const std::string& name) {
  SQLiteQuery query;
  if (!query.init(*this, "SELECT name FROM sqlite_master WHERE type='table' AND name=?1;")) return false;
  if (!query.bindText(1, name)) return false;
  bool found = false;
  sqliteStep(query.statement(), [&](int, int, const char*, int) { found = true; });
  return found;
}

bool SQLite::transactionStart() {
  return execute("BEGIN;");
}
bool SQLite::transactionCommit() {
  return execute("COMMIT;");
}
bool SQLite::transactionRollback() {
  return execute("ROLLBACK;");
}

bool SQLite::inTransaction() const {
  // SQLite turns autocommit off at BEGIN and on again when the transaction ends, including a
  // rollback it makes itself after some errors.
  return handle_ && !sqlite3_get_autocommit(handle_);
}

int SQLite::totalChanges() const {
  return handle_ ? sqlite3_total_changes(handle_) : 0;
}

}  // namespace kx
