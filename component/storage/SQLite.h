// One open SQLite database: runs statements, reports rows column by column and keeps the result code of
// its last call. Main thread only, like every user of the save store.
#pragma once

#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace kx {

class SQLite {
 public:
  // Called once per column of every result row with (column count, column index, the column's bytes,
  // byte count). The bytes are the raw value and may contain NUL bytes; a NULL column gives (nullptr, 0).
  using RowCallback = std::function<void(int columnCount, int index, const char* bytes, int byteCount)>;

  SQLite() = default;
  ~SQLite();
  SQLite(const SQLite&) = delete;
  SQLite& operator=(const SQLite&) = delete;

  // Opens or creates the database file (read-only: opens an existing file and never changes it). False
  // (and no connection) when it cannot be opened.
  bool open(const std::string& path, bool readOnly = false);
  void close();
  bool isOpen() const { return handle_ != nullptr; }

  // Prepares the statement, steps it to the end and finalises it. True when it ran to completion.
  bool execute(const std::string& sql, const RowCallback& rowCallback = nullptr);
  // The stepping part of execute, for a statement prepared elsewhere. The statement is reset afterwards
  // (its bindings stay), so it releases its locks and can run again.
  bool sqliteStep(sqlite3_stmt* statement, const RowCallback& rowCallback = nullptr);

  // Whether a table of that name exists; the name travels as a bound parameter.
  bool tableExist(const std::string& name);

  bool transactionStart();
  bool transactionCommit();
  bool transactionRollback();
  // True while a transaction is open on this connection.
  bool inTransaction() const;

  // Result code of the last call made through this object: 0 after a statement ran to completion.
  int lastResult() const { return lastResult_; }
  // Also notes a file SQLite found damaged (corrupt, or no database at all).
  void setLastResult(int result);
  // True once SQLite reported the file damaged on this connection: nothing may write into it any more,
  // since every write would only spread the damage.
  bool isDamaged() const { return damaged_; }
  // Called after each save that committed (KVStorage2D::saveAll): where the game database takes its
  // good copy.
  void setSavedHook(std::function<void()> hook) { savedHook_ = std::move(hook); }
  void notifySaved() const {
    if (savedHook_) savedHook_();
  }
  // Rows changed through this connection since it was opened.
  int totalChanges() const;
  sqlite3* handle() const { return handle_; }

 private:
  int lastResult_ = 0;
  bool damaged_ = false;
  sqlite3* handle_ = nullptr;
  std::function<void()> savedHook_;
};

}  // namespace kx
