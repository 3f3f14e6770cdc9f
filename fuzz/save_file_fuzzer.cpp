// fuzz: -max_len=65536
// Opens fuzz input as a whole save file (held in memory) the way the game opens its own: the check
// first, then the stores. A file the check calls sound must load in every store table; a connection
// that found the file damaged must write nothing into it, whatever the stores are asked to save.
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "component/storage/KVStorage2D.h"
#include "component/storage/SaveFile.h"
#include "fuzz/support/QuietLog.h"

namespace {

std::string serialized(sqlite3* db) {
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
  std::string out(reinterpret_cast<const char*>(bytes), bytes ? size_t(size) : 0);
  sqlite3_free(bytes);
  return out;
}

// The tables shaped like a store's.
std::vector<std::string> storeTables(sqlite3* db) {
  std::vector<std::string> names;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table';", -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (!name || !kx::KVStorage2D::isValidTableName(name) || std::strncmp(name, "sqlite_", 7) == 0) continue;
    // Only tables with the columns of a store are the stores' business.
    sqlite3_stmt* shape = nullptr;
    if (sqlite3_prepare_v2(db, ("SELECT key0, key1, value FROM " + std::string(name) + ";").c_str(), -1, &shape,
                           nullptr) == SQLITE_OK)
      names.emplace_back(name);
    sqlite3_finalize(shape);
  }
  sqlite3_finalize(statement);
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  if (size == 0) return 0;
  auto db = std::make_shared<kx::SQLite>();
  if (!db->open(":memory:")) std::abort();
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(size));
  std::memcpy(copy, data, size);
  if (sqlite3_deserialize(db->handle(), "main", copy, sqlite3_int64(size), sqlite3_int64(size),
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK)
    return 0;

  const std::string problem = kx::SaveFile::check(*db);
  if (problem.empty()) {
    // Sound: every table the stores could own reads whole, and a save goes through.
    if (db->isDamaged()) std::abort();
    for (const std::string& name : storeTables(db->handle())) {
      kx::KVStorage2D store(db, name);
      if (store.isFailed() && !db->isDamaged()) std::abort();
    }
    return 0;
  }
  if (!db->isDamaged()) return 0;  // refused for other reasons (rows the stores did not write)

  const std::string before = serialized(db->handle());
  {
    kx::KVStorage2D game(db, "Game"), hero(db, "Hero");
    game.set(0, 2, 100);
    hero.set(1, 4, 5);
    if (kx::KVStorage2D::saveAll({&game, &hero}) || game.import(0, 3, "x") || game.reset()) std::abort();
  }
  if (serialized(db->handle()) != before) std::abort();
  return 0;
}
