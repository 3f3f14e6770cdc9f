/*
 * Keeps profiles and scores in an SQLite database and works out ranks by query, so no rank is ever
 * stored. Each operation prepares a Statement of its own, binds its values, steps through it and
 * lets the destructor finalise it. open() has to succeed before the other calls can give results.
 * The class takes no lock itself, so callers that share it between threads must serialise their
 * calls.
 */
#include "tools/leaderboard/LeaderBoardStore.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace leaderboard {

// A prepared statement whose parameters bind from 1 in the order they are given.
class LeaderBoardStore::Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    // On an error statement_ stays null, which row() and run() turn into "no row" and "failed", so
    // callers need no check of their own.
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
      engine::log("leaderboard: cannot prepare %s: %s", sql, sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& text(const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the argument need not outlive the call.
    sqlite3_bind_text(statement_, ++next_, value.data(), int(value.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& integer(int value) {
    sqlite3_bind_int(statement_, ++next_, value);
    return *this;
  }
  // The next row, false at the end or on an error (logged).
  bool row() {
    if (!statement_) return false;
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) engine::log("leaderboard: %s failed: %s", sqlite3_sql(statement_), sqlite3_errmsg(db_));
    failed_ = result != SQLITE_DONE;
    return false;
  }
  // Runs a statement that returns no rows.
  bool run() {
    // The first step already carries out an INSERT or CREATE. row() gives false both at the end
    // and on an error, so failed_ has to tell them apart.
    while (row()) {
    }
    return statement_ && !failed_;
  }
  int columnInt(int i) const { return sqlite3_column_int(statement_, i); }
  std::string columnText(int i) const {
    // The text is fetched before its byte count, because fetching it may convert the value and
    // change its length. A NULL column becomes an empty string.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, i));
    return bytes ? std::string(bytes, size_t(sqlite3_column_bytes(statement_, i))) : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  int next_ = 0;
  bool failed_ = false;
};

LeaderBoardStore::~LeaderBoardStore() {
  sqlite3_close_v2(db_);
}

bool LeaderBoardStore::open(const std::string& path) {
  // Closing a null handle does nothing, so a first open and a reopen take the same path. Reopening
  // ":memory:" starts with an empty database, since the old one ends with its connection.
  sqlite3_close_v2(db_);
  db_ = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite usually returns a handle even when opening fails; it carries the message and still
    // has to be closed.
    engine::log("leaderboard: cannot open %s: %s", path.c_str(), db_ ? sqlite3_errmsg(db_) : "out of memory");
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  // Two calls, because preparing compiles only the first statement of a text. Tables already in
  // the file keep their rows.
  return execute(
             "CREATE TABLE IF NOT EXISTS profiles(appid TEXT NOT NULL, uid TEXT NOT NULL, info TEXT NOT NULL,"
             " PRIMARY KEY(appid, uid));") &&
         execute(
             "CREATE TABLE IF NOT EXISTS scores(appid TEXT NOT NULL, tag TEXT NOT NULL, uid TEXT NOT NULL,"
             " score INTEGER NOT NULL, serial INTEGER NOT NULL, PRIMARY KEY(appid, tag, uid));");
}

bool LeaderBoardStore::execute(const char* sql) {
  return Statement(db_, sql).run();
}

bool LeaderBoardStore::saveProfile(const std::string& appid, const std::string& uid, const std::string& info) {
  return Statement(db_,
                   "INSERT INTO profiles(appid, uid, info) VALUES(?, ?, ?)"
                   " ON CONFLICT(appid, uid) DO UPDATE SET info = excluded.info;")
      .text(appid)
      .text(uid)
      .text(info)
      .run();
}

// The latest score replaces the old one, even a higher one. If A and then B commit 50, they get
// serials 1 and 2 and A leads. A repeating 50 keeps serial 1; A going to 40 and back to 50 gets 3,
// then 4, and falls behind B. Both assignments in the UPDATE see the old row, so the comparison
// uses the previous score.
bool LeaderBoardStore::saveScore(const std::string& appid, const std::string& tag, const std::string& uid, int score) {
  // The serial orders equal scores; it moves only when the score does.
  return Statement(db_,
                   "INSERT INTO scores(appid, tag, uid, score, serial)"
                   " VALUES(?, ?, ?, ?, (SELECT IFNULL(MAX(serial), 0) + 1 FROM scores))"
                   " ON CONFLICT(appid, tag, uid) DO UPDATE SET"
                   " serial = CASE WHEN score = excluded.score THEN serial ELSE excluded.serial END,"
                   " score = excluded.score;")
      .text(appid)
      .text(tag)
      .text(uid)
      .integer(score)
      .run();
}

std::optional<std::string> LeaderBoardStore::profile(const std::string& appid, const std::string& uid) {
  Statement query(db_, "SELECT info FROM profiles WHERE appid = ? AND uid = ?;");
  query.text(appid).text(uid);
  if (!query.row()) return std::nullopt;
  return query.columnText(0);
}

std::optional<int> LeaderBoardStore::score(const std::string& appid, const std::string& tag, const std::string& uid) {
  Statement query(db_, "SELECT score FROM scores WHERE appid = ? AND tag = ? AND uid = ?;");
  query.text(appid).text(tag).text(uid);
  if (!query.row()) return std::nullopt;
  return query.columnInt(0);
}

LeaderBoardStore::Entry LeaderBoardStore::ownEntry(const std::string& appid, const std::string& tag,
                                                   const std::string& uid) {
  Entry entry;
  entry.uid = uid;
  entry.info = profile(appid, uid).value_or("");
  // The rank is 1 plus the number of rows ahead, in the same order range() sorts by. Scores of 90,
  // 70 and 70 rank 1, 2 and 3, the earlier serial leading the tie.
  Statement query(db_,
                  "SELECT mine.score, 1 + (SELECT COUNT(*) FROM scores other WHERE other.appid = mine.appid"
                  " AND other.tag = mine.tag AND (other.score > mine.score"
                  " OR (other.score = mine.score AND other.serial < mine.serial)))"
                  " FROM scores mine WHERE mine.appid = ? AND mine.tag = ? AND mine.uid = ?;");
  query.text(appid).text(tag).text(uid);
  if (query.row()) {
    entry.score = query.columnInt(0);
    entry.rank = query.columnInt(1);
  }
  return entry;
}

std::vector<LeaderBoardStore::Entry> LeaderBoardStore::range(const std::string& appid, const std::string& tag,
                                                             int first, int last) {
  std::vector<Entry> entries;
  // Positions count from 0 and include last: 0 to 2 gives ranks 1, 2 and 3, and -5 to 1 gives
  // ranks 1 and 2.
  first = std::max(first, 0);
  if (last < first) return entries;
  // Widened because 0 to the largest int would overflow when 1 is added; the cap brings the count
  // back into int range.
  const int count = int(std::min<long long>(static_cast<long long>(last) - first + 1, kMaxRange));
  // The left join keeps players who have a score but no profile, with an empty text.
  Statement query(db_,
                  "SELECT s.score, s.uid, IFNULL(p.info, '') FROM scores s"
                  " LEFT JOIN profiles p ON p.appid = s.appid AND p.uid = s.uid"
                  " WHERE s.appid = ? AND s.tag = ? ORDER BY s.score DESC, s.serial ASC LIMIT ? OFFSET ?;");
  query.text(appid).text(tag).integer(count).integer(first);
  int rank = first;
  while (query.row()) {
    // Raised before use, since the offset counts the rows skipped: after an offset of 10 the first
    // row has rank 11.
    entries.push_back({++rank, query.columnInt(0), query.columnText(1), query.columnText(2)});
  }
  return entries;
}

}  // namespace leaderboard
