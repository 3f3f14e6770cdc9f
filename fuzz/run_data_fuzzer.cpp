// fuzz: -max_len=8192
// Fills the five run-data tables of a save with fuzz values and starts the run data on them, as a new
// start of the game does with a save that was damaged or edited. Whatever the values, the indices the
// game works with point at real records (the current hero and stage, and every current daily mission at
// a mission of the kind it is filed under), and the run data reaches a fixed point: what it saves, loaded
// again and saved again, is the same file.
//
// Input: rows, each a table byte, a key0 byte, a key1 byte, a length byte and the value's bytes. Values
// are mostly the four-byte integers and texts the records pack.
#include <sqlite3.h>

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "component/storage/KVStorage2D.h"
#include "component/storage/SQLInstance.h"
#include "engine/core/Assets.h"
#include "engine/core/TaskQueue.h"
#include "fuzz/support/QuietLog.h"
#include "fuzz/support/Scratch.h"
#include "game/runData/RunDataManager.h"

namespace {

constexpr int kHeroes = 3;
constexpr int kStages = 5;
constexpr int kMissions = 4;
constexpr int kAchievements = 3;

// A small game: three heroes, five stages, four daily missions of kinds 0, 1, 2 and none.
class Source : public moq::RunDataSource {
 public:
  int getDataCountByType(int type) const override {
    switch (type) {
      case 1:
        return kHeroes;
      case 11:
        return kStages;
      case 17:
        return kAchievements;
      case 18:
        return kMissions;
      case 22:
        return 2;
      case 28:
        return 1;
      default:
        return 0;
    }
  }
  int getValue(int type, int record, int field) const override {
    if (type == 0 && field == 22) return 2;
    if (type == 18 && field == 2) return record < 3 ? record : -1;
    if (type == 17 && field == 3) return 10 * (record + 1);
    if (type == 22 && field == 0) return 3 * record;
    return 0;
  }
  std::string getString(int, int, int) const override { return "x"; }
  std::pair<int, int> getVector(int, int, int) const override { return {-1, -1}; }
  std::vector<Link> getLinks(int, int) const override { return {}; }
  int getSystemVariateCount() const override { return 4; }
  int getSystemVariate(int index) const override { return index >= 0 && index < 4 ? variates_[index] : -1; }
  void setSystemVariate(int index, int value) override {
    if (index >= 0 && index < 4) variates_[index] = int16_t(value);
  }
  int getLanguageIndex() const override { return 0; }
  std::string translate(const std::string& text, int) const override { return text; }
  int getFps() const override { return 30; }
  uint64_t getCurrentTimeStamp() const override { return 0x7EA0C170A0B0Cull; }

 private:
  int16_t variates_[4] = {};
};

const std::string& folder() {
  static const std::string path = fuzz::scratchFolder("run-data");
  return path;
}

// A new start of the game on the save in the folder; the file is not flushed to the disk, since
// nothing here outlives the process.
moq::RunDataManager& start(const std::shared_ptr<Source>& source) {
  moq::RunDataManager::resetInstance();
  engine::TaskQueue::main().clear();
  kx::SQLInstance::resetInstance();
  engine::Assets::shared().setWritableDirectory(folder());
  kx::SQLInstance::getInstance().getDB()->execute("PRAGMA synchronous = OFF;");
  moq::RunDataManager& manager = moq::RunDataManager::getInstance();
  manager.setDataSource(source);
  if (!manager.initDatas()) std::abort();
  return manager;
}

std::string fileRows() {
  std::string all;
  sqlite3* db = kx::SQLInstance::getInstance().getDB()->handle();
  for (const char* table : moq::kStorageTableNames) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT key0, key1, value FROM ") + table + " ORDER BY 1, 2;").c_str(), -1,
                       &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int column = 0; column < 3; ++column) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        all.append(bytes ? bytes : "", size_t(sqlite3_column_bytes(statement, column))).push_back('\x1f');
      }
      all.push_back('\n');
    }
    sqlite3_finalize(statement);
  }
  return all;
}

void checkIndices(moq::RunDataManager& manager) {
  moq::RDGameData& account = *manager.getGameData();
  const int hero = account.get<moq::RDGameTrait::curHeroIndex>();
  const int stage = account.get<moq::RDGameTrait::curStageIndex>();
  if (hero < 0 || hero >= kHeroes || stage < 0 || stage >= kStages) std::abort();
  const auto& missions = manager.getDailyMissionDatas();
  for (const auto& [kind, record] : account.get<moq::RDGameTrait::currentDailyMissions>()) {
    if (record < 0 || record >= int(missions.size()) || missions[size_t(record)].getType() != kind) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  static const auto source = std::make_shared<Source>();
  moq::RunDataManager::resetInstance();
  kx::SQLInstance::resetInstance();
  std::filesystem::remove(folder() + "/" + kx::SQLInstance::kFileName);
  engine::Assets::shared().setWritableDirectory(folder());
  {
    std::map<int, std::unique_ptr<kx::KVStorage2D>> tables;
    size_t pos = 0;
    while (pos + 4 <= size) {
      const int table = data[pos] % moq::kStorageTypeCount;
      const uint16_t key0 = data[pos + 1], key1 = data[pos + 2];
      const size_t length = std::min<size_t>(data[pos + 3], size - pos - 4);
      auto& store = tables[table];
      if (!store) store = std::make_unique<kx::KVStorage2D>(moq::kStorageTableNames[table]);
      store->set(key0, key1, std::string(reinterpret_cast<const char*>(data + pos + 4), length));
      pos += 4 + length;
    }
    for (auto& [table, store] : tables)
      if (!store->save()) std::abort();
  }

  checkIndices(start(source));
  moq::RunDataManager::getInstance().getGameData()->save(moq::SaveType::All, true);
  const std::string once = fileRows();
  checkIndices(start(source));
  moq::RunDataManager::getInstance().getGameData()->save(moq::SaveType::All, true);
  if (fileRows() != once) std::abort();
  moq::RunDataManager::resetInstance();
  kx::SQLInstance::resetInstance();
  return 0;
}
