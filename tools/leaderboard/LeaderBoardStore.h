// What the local leaderboard server keeps, in one SQLite database: each player's registered profile
// text and each player's latest score per board, both per application id. Every value travels as a
// bound parameter. Not thread-safe: the server serialises its calls.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace leaderboard {

class LeaderBoardStore {
 public:
  // One row of a board. rank is 1-based; -1 for a player without a score on that board.
  struct Entry {
    int rank = -1;
    int score = 0;
    std::string uid;
    std::string info;  // the profile text as registered, empty when the player never registered
  };

  LeaderBoardStore() = default;
  ~LeaderBoardStore();
  LeaderBoardStore(const LeaderBoardStore&) = delete;
  LeaderBoardStore& operator=(const LeaderBoardStore&) = delete;

  // Opens or creates the database (":memory:" keeps it in memory) and its two tables.
  bool open(const std::string& path);

  bool saveProfile(const std::string& appid, const std::string& uid, const std::string& info);
  // The latest score counts. A player whose score stays the same keeps the place taken first.
  bool saveScore(const std::string& appid, const std::string& tag, const std::string& uid, int score);

  std::optional<std::string> profile(const std::string& appid, const std::string& uid);
  std::optional<int> score(const std::string& appid, const std::string& tag, const std::string& uid);

  // The player's own row (rank -1 and score 0 without a score).
  Entry ownEntry(const std::string& appid, const std::string& tag, const std::string& uid);
  // Ranks first .. last (zero-based, inclusive) by score, higher first; equal scores by who got there
  // first. At most kMaxRange rows.
  static constexpr int kMaxRange = 100;
  std::vector<Entry> range(const std::string& appid, const std::string& tag, int first, int last);

 private:
  class Statement;
  bool execute(const char* sql);

  sqlite3* db_ = nullptr;
};

}  // namespace leaderboard
