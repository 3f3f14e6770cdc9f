// The process-wide owner of the game's save database, "moqGame.db" in the writable directory. Made on
// first use and kept open for the whole process.
#pragma once

#include <memory>

#include "component/common/SingletonT.h"
#include "component/storage/SQLite.h"

namespace kx {

class SQLInstance : public SingletonT<SQLInstance> {
 public:
  static constexpr const char* kFileName = "moqGame.db";

  // The shared database. Never null; when the file could not be opened the database is not open and
  // every store on it refuses to write.
  const std::shared_ptr<SQLite>& getDB() const { return db_; }

 private:
  friend class SingletonT<SQLInstance>;
  SQLInstance();

  std::shared_ptr<SQLite> db_;
};

}  // namespace kx
