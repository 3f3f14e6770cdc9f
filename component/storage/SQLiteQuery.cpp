/*
 * Prepares one SQL statement, binds bytes to its parameters and finalises it on destruction. A
 * bind can succeed only after init has; the caller then steps the statement.
 */
#include "component/storage/SQLiteQuery.h"

#include <sqlite3.h>

#include "component/storage/SQLite.h"
#include "engine/core/Log.h"

namespace kx {

namespace {
// SQLite binds a null pointer as NULL whatever the length; an empty value must stay an empty blob.
const char* nonNull(std::string_view bytes) {
  return bytes.data() ? bytes.data() : "";
}
}  // namespace

SQLiteQuery::~SQLiteQuery() {
  sqlite3_finalize(statement_);
}

bool SQLiteQuery::init(SQLite& db, const std::string& sql) {
  // Allows init to be called again on the same query: the former statement is released first, and
  // finalising null does nothing.
  sqlite3_finalize(statement_);
  statement_ = nullptr;
  if (!db.handle()) {
    lastResult_ = SQLITE_MISUSE;
  } else {
    lastResult_ =
        sqlite3_prepare_v3(db.handle(), sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
    if (lastResult_ != SQLITE_OK) {
      engine::log("SQLite: cannot prepare %s: %s", sql.c_str(), sqlite3_errmsg(db.handle()));
      sqlite3_finalize(statement_);
      statement_ = nullptr;
    }
  }
  // Passing the code on lets damage found while preparing set the database's damaged flag.
  db.setLastResult(lastResult_);
  return lastResult_ == SQLITE_OK;
}

bool SQLiteQuery::bindBlob(int index, std::string_view bytes) {
  return bound(sqlite3_bind_blob(statement_, index, nonNull(bytes), int(bytes.size()), SQLITE_TRANSIENT));
}

bool SQLiteQuery::bindText(int index, std::string_view text) {
  return bound(sqlite3_bind_text(statement_, index, nonNull(text), int(text.size()), SQLITE_TRANSIENT));
}

bool SQLiteQuery::bound(int result) {
  // Bind results stay in this query; they do not reach the database's last result.
  lastResult_ = statement_ ? result : SQLITE_MISUSE;
  return lastResult_ == SQLITE_OK;
}

}  // namespace kx
