// The game's save file on disk and its last good copy. Opening checks the file (SQLite's quick check,
// then every row of every table must decode as the store wrote it); a damaged file is never written
// into: it is kept aside under a dated name, and the game starts from the good copy, or, when there is
// none, from a new file holding the tables that still read cleanly. Nothing is ever deleted. After
// saves, at most once a minute, the good copy is renewed through a checked temporary and a rename.
#pragma once

#include <cstdint>
#include <string>

#include "component/storage/SQLite.h"

namespace kx {

class SaveFile {
 public:
  static constexpr const char* kBackupSuffix = ".bak";
  static constexpr const char* kDamagedSuffix = ".damaged-";
  static constexpr int64_t kBackupIntervalSeconds = 60;

  enum class Recovery { None, FromBackup, Salvaged };
  // What opening found: for the log and for the player-facing layer, which can tell the player later.
  struct Report {
    Recovery recovery = Recovery::None;
    std::string problem;      // what was wrong with the file
    std::string damagedCopy;  // where the damaged file was kept
    bool recovered() const { return recovery != Recovery::None; }
  };

  explicit SaveFile(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  std::string backupPath() const { return path_ + kBackupSuffix; }

  // Opens db on the file, recovering as described above. False only when no file could be opened at all.
  bool open(SQLite& db, Report& report);
  // Renews the good copy when the last one is a minute old or more (by the engine clock) and db is sound.
  bool backupIfDue(SQLite& db);
  // Renews the good copy now. False (and the old copy kept) when it could not be written or checked.
  bool backup(SQLite& db);

  // Empty when the open database is sound, else what is wrong with it.
  static std::string check(SQLite& db);
  // The same for a file, opened read-only.
  static std::string checkFile(const std::string& path);

 private:
  std::string setAside(int64_t now);
  bool salvage(const std::string& damagedCopy);

  std::string path_;
  int64_t lastBackup_ = INT64_MIN;
};

}  // namespace kx
