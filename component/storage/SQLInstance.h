// The process-wide owner of the game's save database, "moqGame.db" in the writable directory. Made on
// first use and kept open for the whole process. Opening goes through SaveFile: a damaged file is kept
// aside and the game starts from the last good copy (or what could be saved from the damaged one), and
// every save that commits may renew that copy.
#pragma once

#include <memory>

#include "component/common/SingletonT.h"
#include "component/storage/SQLite.h"
#include "component/storage/SaveFile.h"

namespace kx {

class SQLInstance : public SingletonT<SQLInstance> {
 public:
  static constexpr const char* kFileName = "moqGame.db";

  // The shared database. Never null; when the file could not be opened the database is not open and
  // every store on it refuses to write.
  const std::shared_ptr<SQLite>& getDB() const { return db_; }

  // What opening found. recovered() is the flag the player-facing layer shows ("your save was
  // repaired"); the details were logged once at open.
  const SaveFile::Report& getOpenReport() const { return report_; }
  bool wasRecovered() const { return report_.recovered(); }

 private:
  friend class SingletonT<SQLInstance>;
  SQLInstance();

  std::shared_ptr<SQLite> db_;
  std::unique_ptr<SaveFile> file_;
  SaveFile::Report report_;
};

}  // namespace kx
