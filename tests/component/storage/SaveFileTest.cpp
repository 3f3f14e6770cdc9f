/*
 * Damages save files in several ways and checks what the next start makes of them: the good copy
 * loads, readable tables are salvaged, or a connection that met damage stops writing. Saves carry
 * a generation number, kept in Game and repeated inside every Hero value, so a load can tell which
 * save it sees and whether the two tables belong together. A fixed clock drives the age of the
 * good copy. Tests close the game's connection before they alter the file, then restart to open it
 * again.
 */
#include "component/storage/SaveFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "component/storage/KVStorage2D.h"
#include "component/storage/SQLInstance.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "tests/component/storage/StorageTestSupport.h"

namespace {

using kx::KVStorage2D;
using kx::SaveFile;
using kx::SQLInstance;
using storage_test::RawDB;

constexpr int kHeroes = 10;
constexpr int kHeroKeys = 40;

// Values long enough that the two tables spread over several pages of the file.
std::string valueOf(int generation, int key0, int key1) {
  return "g" + std::to_string(generation) + "-" + std::to_string(key0) + "-" + std::to_string(key1) +
         std::string(32, char('a' + key1 % 26));
}

class SaveFileTest : public testing::Test {
 protected:
  // Time moves only when a test advances it, so the one-minute rule can be met to the second.
  void SetUp() override { engine::Clock::shared().setFixed(1'800'000'000); }
  // The clock is shared by the whole process, so later tests must get the system time back.
  void TearDown() override { engine::Clock::shared().useSystem(); }

  // One grouped save of both tables, as the game makes them, through the game database.
  void saveGeneration(int generation) {
    KVStorage2D game("Game"), hero("Hero");
    game.set(0, 0, generation);
    for (int k0 = 0; k0 < kHeroes; ++k0)
      for (int k1 = 0; k1 < kHeroKeys; ++k1) hero.set(uint16_t(k0), uint16_t(k1), valueOf(generation, k0, k1));
    // Both stores go into one call, so the generation in Game and the values in Hero are saved
    // together.
    ASSERT_TRUE(KVStorage2D::saveAll({&game, &hero}));
  }
  // The generation both tables hold after a new start; -1 when they disagree or a value is wrong.
  int loadedGeneration() {
    KVStorage2D game("Game"), hero("Hero");
    int generation = 0;
    // 0 means that no generation is stored at all, which differs from the -1 for tables that
    // disagree.
    if (!game.get(0, 0, generation)) return 0;
    for (int k0 = 0; k0 < kHeroes; ++k0) {
      for (int k1 = 0; k1 < kHeroKeys; ++k1) {
        std::string value;
        if (!hero.get(uint16_t(k0), uint16_t(k1), value) || value != valueOf(generation, k0, k1)) return -1;
      }
    }
    return generation;
  }
  // Only drops the connection and sets the directory again; the file is opened by the next use of
  // the game database.
  void restart() { database.use(); }
  // The path of the first file whose name marks it as a damaged copy, or an empty path when there
  // is none.
  std::string damagedCopy() const {
    for (const auto& entry : std::filesystem::directory_iterator(database.dir().path()))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) return entry.path().string();
    return {};
  }
  // A good copy of generation 1, then generation 2 in the file itself.
  void saveWithGoodCopy() {
    saveGeneration(1);
    engine::Clock::shared().advance(5);
    saveGeneration(2);  // within the minute: the copy stays at generation 1
    RawDB backup(database.path() + SaveFile::kBackupSuffix);
    ASSERT_EQ(backup.value("SELECT value FROM Game;"), "1");
    // Closes the game's connection, so the damage that follows is done to a file it no longer has
    // open.
    SQLInstance::resetInstance();
  }

  storage_test::GameDatabase database;
};

void overwrite(const std::string& path, std::streamoff at, const std::string& bytes) {
  // Opening for both reading and writing keeps the rest of the file; writing alone would empty it
  // first.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(at);
  file.write(bytes.data(), std::streamsize(bytes.size()));
}

// The number of the table's root page. SQLite counts pages from 1, so with pages of 4096 bytes
// page n begins at (n - 1) * 4096: page 3 at 8192.
int64_t pageOf(const std::string& path, const std::string& table) {
  RawDB raw(path);
  return std::stoll(raw.value("SELECT rootpage FROM sqlite_master WHERE name = '" + table + "';"));
}

TEST_F(SaveFileTest, ADamagedFileIsSetAsideAndTheGoodCopyLoads) {
  // The first two cases break the file's structure. The third leaves a valid SQLite file whose new
  // row is not in the store's form, so recovery must also depend on the contents of the tables.
  const struct {
    const char* name;
    void (*damage)(const std::string& path);
  } cases[] = {
      {"truncated mid-page",
       [](const std::string& path) {
         // Takes off one whole page and 1000 bytes more, so the file ends 3096 bytes into a page.
         std::filesystem::resize_file(path, std::filesystem::file_size(path) - 4096 - 1000);
       }},
      {"scribbled over the hero table",
       [](const std::string& path) { overwrite(path, (pageOf(path, "Hero") - 1) * 4096 + 8, std::string(300, 'Z')); }},
      {"a row the store did not write",
       [](const std::string& path) { RawDB(path).exec("INSERT INTO Hero VALUES('1', '2', 'by hand');"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty directory: a damaged copy left by the previous case could be the
    // one damagedCopy finds, and an old good copy would upset the generations.
    std::filesystem::remove_all(database.dir().path());
    std::filesystem::create_directories(database.dir().path());
    restart();
    saveWithGoodCopy();
    c.damage(database.path());
    // Read before the restart, because recovery puts another file in this place.
    const auto damagedBytes = testing_support::readBytes(database.path());

    // Capturing starts after the damage is done, so the single line expected below is the
    // recovery's own.
    engine::LogCapture log;
    restart();
    EXPECT_EQ(loadedGeneration(), 1) << "the good copy, every value right";
    const SaveFile::Report& report = SQLInstance::getInstance().getOpenReport();
    EXPECT_TRUE(SQLInstance::getInstance().wasRecovered());
    EXPECT_EQ(report.recovery, SaveFile::Recovery::FromBackup);
    EXPECT_EQ(report.damagedCopy, damagedCopy());
    EXPECT_EQ(testing_support::readBytes(report.damagedCopy), damagedBytes) << "kept aside untouched";
    EXPECT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("kept as " + report.damagedCopy));

    // The game goes on saving into a sound file.
    saveGeneration(3);
    EXPECT_EQ(RawDB(database.path()).value("PRAGMA integrity_check;"), "ok");
    restart();
    EXPECT_EQ(loadedGeneration(), 3);
    // The report belongs to one opening: the file was sound this time, so nothing counts as
    // recovered.
    EXPECT_FALSE(SQLInstance::getInstance().wasRecovered());
  }
}

TEST_F(SaveFileTest, WithoutAGoodCopyTheTablesThatReadCleanlyAreSalvaged) {
  saveGeneration(1);
  SQLInstance::resetInstance();
  // With the good copy gone, salvage is the only way left to keep any data.
  std::filesystem::remove(database.path() + SaveFile::kBackupSuffix);
  // Fills the whole root page of Hero, header included, so that table cannot be read while the
  // pages of Game stay as they were.
  overwrite(database.path(), (pageOf(database.path(), "Hero") - 1) * 4096, std::string(4096, '\xff'));
  const auto damagedBytes = testing_support::readBytes(database.path());

  restart();
  EXPECT_EQ(SQLInstance::getInstance().getOpenReport().recovery, SaveFile::Recovery::Salvaged);
  KVStorage2D game("Game"), hero("Hero");
  int generation = 0;
  EXPECT_TRUE(game.get(0, 0, generation));
  EXPECT_EQ(generation, 1) << "the account table read cleanly";
  EXPECT_FALSE(hero.has(0, 0)) << "the damaged table starts empty";
  EXPECT_FALSE(hero.isFailed());
  EXPECT_EQ(testing_support::readBytes(damagedCopy()), damagedBytes);
  EXPECT_EQ(RawDB(database.path()).value("PRAGMA integrity_check;"), "ok");
}

TEST_F(SaveFileTest, TheGoodCopyIsRenewedAtMostOnceAMinute) {
  const std::string backup = database.path() + SaveFile::kBackupSuffix;
  auto copied = [&] { return RawDB(backup).value("SELECT value FROM Game;"); };
  saveGeneration(1);
  EXPECT_EQ(copied(), "1") << "the first save makes the copy";
  engine::Clock::shared().advance(59);
  saveGeneration(2);
  EXPECT_EQ(copied(), "1");
  // 60 seconds since the copy but only 1 since the last save: the minute runs from the copy, and
  // saves in between do not put it off.
  engine::Clock::shared().advance(1);
  saveGeneration(3);
  EXPECT_EQ(copied(), "3");
  EXPECT_FALSE(std::filesystem::exists(backup + ".tmp"));
  // An empty answer from checkFile means it found nothing wrong.
  EXPECT_EQ(SaveFile::checkFile(backup), "");
}

// Once SQLite reports the file damaged, no store writes into it, whatever table it holds.
TEST_F(SaveFileTest, AConnectionThatFoundDamageWritesNothingMore) {
  saveGeneration(1);
  SQLInstance::resetInstance();
  overwrite(database.path(), (pageOf(database.path(), "Hero") - 1) * 4096, std::string(4096, '\xff'));
  // Opened directly rather than through SQLInstance, so no recovery replaces the damaged file
  // first.
  auto db = std::make_shared<kx::SQLite>();
  ASSERT_TRUE(db->open(database.path()));
  // Must come before the Hero store: the damage is not yet noticed, and this store starts out
  // working.
  KVStorage2D game(db, "Game");
  ASSERT_FALSE(game.isFailed());
  // Setting up this store runs into the damaged page. The finding is kept on the connection, which
  // both stores share.
  KVStorage2D hero(db, "Hero");
  EXPECT_TRUE(hero.isFailed());
  EXPECT_TRUE(db->isDamaged());
  const auto before = testing_support::readBytes(database.path());
  game.set(0, 0, 99);
  // Game itself is intact and its store had not failed, yet the save is refused because of what
  // the connection knows.
  EXPECT_FALSE(game.save());
  KVStorage2D level(db, "Level");  // a new table would be a write too
  EXPECT_TRUE(level.isFailed());
  EXPECT_FALSE(db->tableExist("Level"));
  EXPECT_EQ(testing_support::readBytes(database.path()), before);
}

}  // namespace
