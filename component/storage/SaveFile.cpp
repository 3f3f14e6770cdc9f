#include "component/storage/SaveFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "component/storage/KVStorage2D.h"
#include "component/storage/SQLiteQuery.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace kx {

namespace {

// The files SQLite keeps beside a database while it writes; they belong to it and travel with it.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// Flushes a file (or a folder, so that a rename in it is on disk) to the storage device.
bool syncPath(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

std::string folderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// Puts `from` in place of `to` in one step, flushed first, so `to` is always either the old file or the
// whole new one.
bool replaceDurably(const std::string& from, const std::string& to) {
  if (!syncPath(from) || std::rename(from.c_str(), to.c_str()) != 0) return false;
  syncPath(folderOf(to));
  return true;
}

bool copyDurably(const std::string& from, const std::string& to) {
  const std::string temporary = to + ".tmp";
  std::error_code error;
  std::filesystem::copy_file(from, temporary, std::filesystem::copy_options::overwrite_existing, error);
  if (error || !replaceDurably(temporary, to)) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

std::string stampOf(int64_t now) {
  const engine::LocalDateTime t = engine::Clock::shared().localAt(now);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

// The first column of every row, run here rather than through SQLite::execute, which logs each failure:
// a damaged file is reported once, by whoever opened it. Answers SQLite's result.
int firstColumn(SQLite& db, const char* sql, std::vector<std::string>& out) {
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(db.handle(), sql, -1, &statement, nullptr);
  while (result == SQLITE_OK && (result = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    out.emplace_back(text ? text : "");
    result = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  if (result == SQLITE_DONE) result = SQLITE_OK;
  db.setLastResult(result);
  return result;
}

std::vector<std::string> tableNames(SQLite& db) {
  std::vector<std::string> names;
  firstColumn(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!';", names);
  return names;
}

}  // namespace

std::string SaveFile::check(SQLite& db) {
  if (!db.isOpen()) return "the file cannot be opened";
  std::vector<std::string> verdict;
  const int result = firstColumn(db, "PRAGMA quick_check;", verdict);
  if (result != SQLITE_OK) return std::string("the file cannot be read: ") + sqlite3_errstr(result);
  if (verdict != std::vector<std::string>{"ok"}) {
    // The check reports damage as rows, not as an error: the connection must still learn of it.
    db.setLastResult(SQLITE_CORRUPT);
    return "quick check: " + (verdict.empty() ? "no answer" : verdict[0]);
  }
  for (const std::string& name : tableNames(db)) {
    // Tables that are not stores (other names, other columns) are nobody's business here.
    SQLiteQuery query;
    if (!KVStorage2D::isValidTableName(name) || !query.init(db, "SELECT key0, key1, value FROM " + name + ";"))
      continue;
    int step, undecodable = 0;
    while ((step = sqlite3_step(query.statement())) == SQLITE_ROW) {
      uint16_t key = 0;
      undecodable +=
          !KVStorage2D::decodeKey(query.statement(), 0, key) || !KVStorage2D::decodeKey(query.statement(), 1, key);
    }
    if (step != SQLITE_DONE) return "table " + name + " cannot be read: " + sqlite3_errstr(step);
    if (undecodable) return "table " + name + " has " + std::to_string(undecodable) + " rows that do not decode";
  }
  return {};
}

std::string SaveFile::checkFile(const std::string& path) {
  if (!exists(path)) return "there is no file";
  SQLite db;
  return db.open(path, true) ? check(db) : "the file cannot be opened";
}

bool SaveFile::open(SQLite& db, Report& report) {
  report = {};
  if (!db.open(path_)) return false;
  const std::string problem = check(db);
  if (problem.empty()) return true;
  db.close();
  report.problem = problem;
  report.damagedCopy = setAside(engine::Clock::shared().now());
  if (report.damagedCopy.empty()) {
    engine::log("SaveFile: %s is damaged (%s) and cannot be set aside; progress will not be saved", path_.c_str(),
                problem.c_str());
    return false;
  }
  const bool fromBackup = checkFile(backupPath()).empty() && copyDurably(backupPath(), path_);
  report.recovery = fromBackup ? Recovery::FromBackup : Recovery::Salvaged;
  if (!fromBackup) salvage(report.damagedCopy);
  engine::log("SaveFile: %s was damaged (%s); it is kept as %s and the game starts from %s", path_.c_str(),
              problem.c_str(), report.damagedCopy.c_str(),
              fromBackup ? "the last good copy" : "what could be read from it");
  return db.open(path_);
}

std::string SaveFile::setAside(int64_t now) {
  const std::string stem = path_ + kDamagedSuffix + stampOf(now);
  std::string aside = stem;
  for (int n = 2; exists(aside); ++n) aside = stem + "-" + std::to_string(n);
  if (std::rename(path_.c_str(), aside.c_str()) != 0) return {};
  for (const char* companion : kCompanions)
    if (exists(path_ + companion)) std::rename((path_ + companion).c_str(), (aside + companion).c_str());
  syncPath(folderOf(path_));
  return aside;
}

// Every table of the damaged copy that loads whole goes into a new file, as the stores read it; tables
// that do not load start empty, so the game runs on its start values for them.
bool SaveFile::salvage(const std::string& damagedCopy) {
  auto damaged = std::make_shared<SQLite>();
  auto fresh = std::make_shared<SQLite>();
  if (!fresh->open(path_)) return false;
  if (!damaged->open(damagedCopy, true)) return true;
  std::vector<std::unique_ptr<KVStorage2D>> stores;
  for (const std::string& name : tableNames(*damaged)) {
    if (!KVStorage2D::isValidTableName(name)) continue;
    KVStorage2D source(damaged, name);
    if (source.isFailed()) {
      engine::log("SaveFile: table %s of the damaged file does not load and starts empty", name.c_str());
      continue;
    }
    auto& target = *stores.emplace_back(std::make_unique<KVStorage2D>(fresh, name));
    for (const auto& [key0, row] : source.rows())
      for (const auto& [key1, value] : row) target.set(key0, key1, value);
  }
  for (const auto& store : stores)
    if (!store->save()) return false;
  return true;
}

bool SaveFile::backupIfDue(SQLite& db) {
  const int64_t now = engine::Clock::shared().now();
  if (lastBackup_ != INT64_MIN && now - lastBackup_ < kBackupIntervalSeconds) return false;
  lastBackup_ = now;
  return backup(db);
}

bool SaveFile::backup(SQLite& db) {
  if (!db.isOpen() || db.isDamaged() || db.inTransaction()) return false;
  const std::string temporary = backupPath() + ".tmp";
  std::error_code error;
  std::filesystem::remove(temporary, error);
  SQLiteQuery query;
  const int before = db.lastResult();
  bool ok = query.init(db, "VACUUM INTO ?1;") && query.bindText(1, temporary) && db.sqliteStep(query.statement());
  const std::string problem = ok ? checkFile(temporary) : "it cannot be written";
  ok = problem.empty() && replaceDurably(temporary, backupPath());
  if (!ok) {
    engine::log("SaveFile: the good copy %s is not renewed: %s", backupPath().c_str(),
                problem.empty() ? "it cannot be put in place" : problem.c_str());
    std::filesystem::remove(temporary, error);
  }
  db.setLastResult(before);
  return ok;
}

}  // namespace kx
