// One prepared statement with its parameters bound by position; finalised with the query.
#pragma once

#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace kx {

class SQLite;

class SQLiteQuery {
 public:
  SQLiteQuery() = default;
  ~SQLiteQuery();
  SQLiteQuery(const SQLiteQuery&) = delete;
  SQLiteQuery& operator=(const SQLiteQuery&) = delete;

  // Prepares the statement on the database; false (and the code in both lastResults) when that fails.
  bool init(SQLite& db, const std::string& sql);
  // Binds a parameter by its 1-based position. The bytes are copied: the caller's buffer may go away.
  // An empty value is bound as an empty blob, never as NULL.
  bool bindBlob(int index, std::string_view bytes);
  bool bindText(int index, std::string_view text);

  sqlite3_stmt* statement() const { return statement_; }
  int lastResult() const { return lastResult_; }

 private:
  bool bound(int result);

  int lastResult_ = 0;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace kx
