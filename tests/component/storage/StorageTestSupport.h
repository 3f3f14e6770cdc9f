// Helpers for save-store tests: a second, raw connection to look at what is really in the file, a log
// of the statements a connection runs, and the sqlite3 command-line shell for files written by hand.
#pragma once

#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "component/storage/SQLInstance.h"
#include "engine/core/Assets.h"
#include "tests/support/TestFiles.h"

extern char** environ;

namespace storage_test {

// Rows as text, one string per column ("NULL" for NULL), straight from the C API.
class RawDB {
 public:
  explicit RawDB(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~RawDB() { sqlite3_close(db_); }
  RawDB(const RawDB&) = delete;
  RawDB& operator=(const RawDB&) = delete;

  int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

  std::vector<std::vector<std::string>> rows(const std::string& sql) {
    std::vector<std::vector<std::string>> out;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return {{"ERROR"}};
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        row.push_back(text ? std::string(text, size_t(sqlite3_column_bytes(statement, i))) : "NULL");
      }
      out.push_back(row);
    }
    sqlite3_finalize(statement);
    return out;
  }

  // The single value of a one-row, one-column query, or "" when there is none.
  std::string value(const std::string& sql) {
    auto all = rows(sql);
    return all.empty() || all[0].empty() ? "" : all[0][0];
  }

  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// Every statement a connection starts while the log exists, as its SQL text (parameters unexpanded).
class StatementLog {
 public:
  explicit StatementLog(sqlite3* db) : db_(db) {
    sqlite3_trace_v2(
        db_, SQLITE_TRACE_STMT,
        [](unsigned, void* self, void*, void* sql) {
          const char* text = static_cast<const char*>(sql);
          // Statements run by triggers are reported as comments; they are not ours.
          if (text && text[0] != '-') static_cast<StatementLog*>(self)->statements_.push_back(text);
          return 0;
        },
        this);
  }
  ~StatementLog() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
  StatementLog(const StatementLog&) = delete;
  StatementLog& operator=(const StatementLog&) = delete;

  const std::vector<std::string>& statements() const { return statements_; }
  int count(const std::string& prefix) const {
    int n = 0;
    for (const auto& s : statements_) n += s.rfind(prefix, 0) == 0;
    return n;
  }
  void clear() { statements_.clear(); }

 private:
  sqlite3* db_;
  std::vector<std::string> statements_;
};

// Runs the sqlite3 shell on a script, the way someone would write a save file by hand. The shell comes
// from the Debian package sqlite3 (scripts/setup installs it). Answers the shell's exit status.
inline int runSqliteShell(const testing_support::TempDir& dir, const std::string& dbPath, const std::string& script) {
  const std::string scriptPath = dir.write("fixture.sql", script);
  const std::string read = ".read " + scriptPath;
  std::vector<std::string> args = {"sqlite3", "-batch", "-bail", dbPath, read};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "sqlite3", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game database in a private writable directory, fresh for each test.
class GameDatabase {
 public:
  GameDatabase() { use(); }
  ~GameDatabase() {
    kx::SQLInstance::resetInstance();
    engine::Assets::shared().reset();
  }
  GameDatabase(const GameDatabase&) = delete;
  GameDatabase& operator=(const GameDatabase&) = delete;

  // Points the game at this directory again with a new connection, as a new start of the game would.
  void use() {
    kx::SQLInstance::resetInstance();
    engine::Assets::shared().setWritableDirectory(dir_.str());
  }
  std::string path() const { return dir_.str() + "/" + kx::SQLInstance::kFileName; }
  const testing_support::TempDir& dir() const { return dir_; }

 private:
  testing_support::TempDir dir_;
};

}  // namespace storage_test
