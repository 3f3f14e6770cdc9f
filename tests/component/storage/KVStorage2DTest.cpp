/*
 * Checks a key-value table held in memory and written to SQLite on save, looking at it from both
 * ends: the store's own calls, and a separate raw connection that reads what is in the file.
 * Stores built by the fixture's store() share one connection, so several tables can be saved in
 * one transaction. Constructing a store creates its table if needed and loads it; set and remove
 * queue changes; save, or the destruction of an ungrouped store, writes them. Failure tests make
 * SQLite refuse a step and check that the file keeps its old content.
 */
#include "component/storage/KVStorage2D.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <type_traits>

#include "engine/core/Log.h"
#include "tests/component/storage/StorageTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

using kx::KVStorage2D;
using kx::SQLite;
using storage_test::RawDB;
using storage_test::StatementLog;
using Rows = std::vector<std::vector<std::string>>;

// The log is compared with the prepared text, so the numbered parameters appear here instead of
// the bound keys and values.
const char* const kInsertSql = "INSERT OR REPLACE INTO Game(key0, key1, value) VALUES(:1, :2, :3);";
const char* const kDeleteSql = "Delete From Game where key0 = :1 and key1 = :2;";

class KVStorage2DTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(db->open(path())); }
  std::string path() const { return dir.str() + "/save.db"; }
  std::unique_ptr<KVStorage2D> store(const std::string& table = "Game") {
    return std::make_unique<KVStorage2D>(db, table);
  }
  // What a fresh start would read back from the file.
  std::unique_ptr<KVStorage2D> reopened(const std::string& table = "Game") {
    // A second connection and a new store share no memory with the store under test, so a value
    // found here must have been committed.
    auto other = std::make_shared<SQLite>();
    other->open(path());
    return std::make_unique<KVStorage2D>(other, table);
  }

  testing_support::TempDir dir;
  std::shared_ptr<SQLite> db = std::make_shared<SQLite>();
};

TEST_F(KVStorage2DTest, OnlyChangedPairsReachTheFileOncePerSave) {
  auto kv = store();
  StatementLog log(db->handle());

  kv->set(3, 7, 5);
  // The repeated value finds the pair already waiting, so one insert goes out. After the save the
  // same value counts as unchanged and queues nothing.
  kv->set(3, 7, 5);
  EXPECT_EQ(kv->pendingCount(), 1u);
  ASSERT_TRUE(kv->save());
  EXPECT_EQ(log.statements(), (std::vector<std::string>{"BEGIN;", kInsertSql, "COMMIT;"}));

  log.clear();
  kv->set(3, 7, 5);
  EXPECT_EQ(kv->pendingCount(), 0u);
  EXPECT_TRUE(kv->save());
  EXPECT_TRUE(log.statements().empty()) << "nothing pending starts no transaction";

  // A change followed by a removal before the save collapses to the last state: one pending entry
  // and one delete, with no insert of 6.
  kv->set(3, 7, 6);
  EXPECT_TRUE(kv->remove(3, 7));
  EXPECT_EQ(kv->pendingCount(), 1u);
  ASSERT_TRUE(kv->save());
  EXPECT_EQ(log.statements(), (std::vector<std::string>{"BEGIN;", kDeleteSql, "COMMIT;"}));
  RawDB raw(path());
  EXPECT_EQ(raw.value("SELECT count(*) FROM Game;"), "0");
}

TEST_F(KVStorage2DTest, KeysAndValuesAreStoredAsBlobsOfTheirText) {
  auto kv = store();
  kv->set(12, 0, "v");
  kv->set(0, 65535, -3);
  ASSERT_TRUE(kv->save());
  RawDB raw(path());
  EXPECT_EQ(raw.value("SELECT sql FROM sqlite_master WHERE name='Game';"),
            "CREATE TABLE Game( key0 BLOB, key1 BLOB, value BLOB, PRIMARY KEY(key0, key1))");
  // Keys are written as decimal digits, one byte each: 12 becomes 3132 and 65535 becomes
  // 3635353335. Blobs compare bytewise, so the row with key 0 (30) sorts first.
  EXPECT_EQ(raw.rows("SELECT hex(key0), hex(key1), hex(value), typeof(key0), typeof(key1), typeof(value) "
                     "FROM Game ORDER BY key0;"),
            (Rows{{"30", "3635353335", "2D33", "blob", "blob", "blob"}, {"3132", "30", "76", "blob", "blob", "blob"}}));
}

struct TypedCase {
  const char* name;
  std::function<void(KVStorage2D&)> set;
  const char* storedHex;
  std::function<void(const KVStorage2D&)> check;
};

// The value expected back is given apart from the stored one because the text form can lose
// digits: 1234567.0f is written as 1.23457e+06 and returns as 1234570.
template <class T>
TypedCase typed(const char* name, T value, const char* storedHex, T readBack) {
  return {name, [=](KVStorage2D& kv) { kv.set(1, 2, value); }, storedHex,
          [=](const KVStorage2D& kv) {
            T out{};
            // The return value matters as much as the content: for false and the empty string, the
            // default of out already equals the expected result.
            ASSERT_TRUE(kv.get(1, 2, out));
            EXPECT_EQ(out, readBack);
          }};
}

TEST_F(KVStorage2DTest, TypedValuesUseTheirTextFormAndSurviveAReload) {
  const std::vector<TypedCase> cases = {
      typed("negative int", -42, "2D3432", -42),
      typed("smallest int", INT_MIN, "2D32313437343833363438", INT_MIN),
      typed("largest unsigned", UINT_MAX, "34323934393637323935", UINT_MAX),
      typed("largest uint64", UINT64_MAX, "3138343436373434303733373039353531363135", UINT64_MAX),
      typed("float", 1.5f, "312E35", 1.5f),
      typed("float, six digits", 1234567.0f, "312E3233343537652B3036", 1234570.0f),
      typed("small float", 0.00001f, "31652D3035", 0.00001f),
      typed("true", true, "31", true),
      typed("false", false, "30", false),
      typed("string with NULs", std::string("a\0\xff\0", 4), "6100FF00", std::string("a\0\xff\0", 4)),
      typed("empty string", std::string(), "", std::string()),
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto kv = store();
    c.set(*kv);
    ASSERT_TRUE(kv->save());
    RawDB raw(path());
    EXPECT_EQ(raw.rows("SELECT hex(value), typeof(value) FROM Game;"), (Rows{{c.storedHex, "blob"}}));
    c.check(*reopened());
    // All cases use pair (1, 2) and the row query has no filter, so the table is emptied before
    // the next one.
    ASSERT_TRUE(kv->reset());
  }
}

TEST_F(KVStorage2DTest, ReadsOfMissingPairsLeaveTheDefault) {
  auto kv = store();
  kv->set(1, 1, 9);
  int number = 77;
  std::string text = "keep";
  bool flag = true;
  EXPECT_FALSE(kv->get(1, 2, number));
  EXPECT_FALSE(kv->get(2, 1, text));
  EXPECT_FALSE(kv->get(0, 0, flag));
  EXPECT_EQ(number, 77);
  EXPECT_EQ(text, "keep");
  EXPECT_TRUE(flag);
  // A stored text other than 1 is false.
  ASSERT_TRUE(kv->import(1, 3, "2"));
  EXPECT_TRUE(kv->get(1, 3, flag));
  EXPECT_FALSE(flag);
}

TEST_F(KVStorage2DTest, RemovalsLeaveMemoryAtOnceAndTheFileAtSave) {
  auto kv = store();
  for (uint16_t k1 : {5, 1, 3}) kv->set(1, k1, int(k1));
  kv->set(2, 0, "x");
  kv->set(4, 0, "y");
  ASSERT_TRUE(kv->save());

  std::vector<uint16_t> keys;
  for (auto it = kv->begin(1); it != kv->end(1); ++it) keys.push_back(it->first);
  EXPECT_EQ(keys, (std::vector<uint16_t>{1, 3, 5}));
  EXPECT_EQ(kv->begin(9), kv->end(9));

  // Removal answers whether something was there, hence false the second time. With (1, 3) and all
  // of key0 2 gone, the save leaves (1, 1), (1, 5) and (4, 0).
  EXPECT_TRUE(kv->remove(1, 3));
  EXPECT_FALSE(kv->remove(1, 3));
  EXPECT_FALSE(kv->has(1, 3));
  EXPECT_TRUE(kv->remove(2));
  EXPECT_FALSE(kv->remove(2));
  EXPECT_FALSE(kv->has(2, 0));
  ASSERT_TRUE(kv->save());
  RawDB raw(path());
  EXPECT_EQ(raw.rows("SELECT CAST(key0 AS TEXT), CAST(key1 AS TEXT) FROM Game ORDER BY 1, 2;"),
            (Rows{{"1", "1"}, {"1", "5"}, {"4", "0"}}));

  EXPECT_TRUE(kv->removeAll());
  EXPECT_EQ(kv->begin(1), kv->end(1));
  EXPECT_EQ(raw.value("SELECT count(*) FROM Game;"), "3") << "removeAll waits for save";
  ASSERT_TRUE(kv->save());
  EXPECT_EQ(raw.value("SELECT count(*) FROM Game;"), "0");
}

TEST_F(KVStorage2DTest, ImmediateOperationsWriteWithoutSave) {
  auto kv = store();
  RawDB raw(path());
  kv->set(1, 1, "pending");
  ASSERT_TRUE(kv->import(1, 1, "imported"));
  EXPECT_EQ(kv->pendingCount(), 0u) << "the import replaces the pending write of its pair";
  EXPECT_EQ(raw.value("SELECT value FROM Game;"), "imported");
  // If the older queued value had survived the import, this save would put it back over the
  // imported one.
  ASSERT_TRUE(kv->save());
  EXPECT_EQ(raw.value("SELECT value FROM Game;"), "imported");

  ASSERT_TRUE(kv->tableClear());
  EXPECT_EQ(raw.value("SELECT count(*) FROM Game;"), "0");
  EXPECT_TRUE(kv->has(1, 1)) << "tableClear leaves memory alone";

  // Leaves one pending pair and one row in the file, so that reset has to clear memory, queue and
  // table alike.
  kv->set(2, 2, 1);
  ASSERT_TRUE(kv->import(3, 3, "z"));
  ASSERT_TRUE(kv->reset());
  EXPECT_FALSE(kv->has(1, 1));
  EXPECT_EQ(kv->pendingCount(), 0u);
  EXPECT_EQ(raw.value("SELECT count(*) FROM Game;"), "0");
}

// A row whose keys are not the blobs we write means the table is not what we wrote (someone else's rows,
// a damaged file): the whole load fails and the store never writes over it.
TEST_F(KVStorage2DTest, ARowWhoseKeysDoNotDecodeFailsTheLoad) {
  RawDB raw(path());
  const char* const badKeys[] = {"'12'",                                     // the text 12, not its blob
                                 "X'3730303030'",                            // 70000
                                 "X'616263'",                                // abc
                                 "X'2D31'",                                  // -1
                                 "X''",                                      // empty
                                 "X'303037'",                                // 007
                                 "X'313B2044524F50205441424C452047616D65'",  // 1; DROP TABLE Game
                                 "X'313220'",                                // "12 "
                                 "NULL"};
  // Nine keys in two positions make 18 tables, T0 to T17, so no case sees another's rows.
  int table = 0;
  for (const char* key : badKeys) {
    for (const bool inKey0 : {true, false}) {
      const std::string name = "T" + std::to_string(table++);
      SCOPED_TRACE(name + (inKey0 ? " key0 " : " key1 ") + key);
      store(name);
      // A good row next to the bad one: it must not load alone either.
      ASSERT_EQ(raw.exec("INSERT INTO " + name + " VALUES(X'3635353335', X'30', X'676F6F64');"), SQLITE_OK);
      const std::string keys = inKey0 ? std::string(key) + ", X'31'" : std::string("X'31', ") + key;
      ASSERT_EQ(raw.exec("INSERT INTO " + name + " VALUES(" + keys + ", X'626164');"), SQLITE_OK);
      engine::LogCapture logged;
      auto kv = store(name);
      EXPECT_TRUE(kv->isFailed());
      EXPECT_FALSE(kv->has(65535, 0));
      EXPECT_TRUE(logged.contains("1 rows have keys that are not numbers")) << testing::PrintToString(logged.lines());
      // Key (65535, 0) is the good row's own, so a save that went through would show as "over" in
      // place of "good".
      kv->set(65535, 0, "over");
      EXPECT_FALSE(kv->save());
      EXPECT_EQ(raw.value("SELECT group_concat(value) FROM " + name + ";"), "good,bad");
    }
  }
  // The same good row loads when it stands alone, so the failures above come from the bad
  // neighbour.
  store("Game");
  ASSERT_EQ(raw.exec("INSERT INTO Game VALUES(X'3635353335', X'30', X'676F6F64');"), SQLITE_OK);
  auto kv = store("Game");
  EXPECT_FALSE(kv->isFailed());
  EXPECT_TRUE(kv->has(65535, 0));
}

TEST_F(KVStorage2DTest, SqlInValuesIsStoredLiterally) {
  const std::vector<std::string> values = {"'); DROP TABLE Game; --", "\"; DELETE FROM Game; --", "x' OR '1'='1",
                                           std::string("a\0'; DROP TABLE Game;", 21)};
  auto kv = store();
  for (size_t i = 0; i < values.size(); ++i) kv->set(uint16_t(i), uint16_t(i), values[i]);
  ASSERT_TRUE(kv->save());
  auto back = reopened();
  for (size_t i = 0; i < values.size(); ++i) {
    std::string value;
    ASSERT_TRUE(back->get(uint16_t(i), uint16_t(i), value));
    EXPECT_EQ(value, values[i]);
  }
  RawDB raw(path());
  EXPECT_EQ(raw.value("SELECT count(*) FROM Game;"), "4");
}

TEST_F(KVStorage2DTest, OnlyPlainIdentifiersAreTableNames) {
  for (const char* name : {"Game", "_x9", "DailyMission"}) EXPECT_TRUE(KVStorage2D::isValidTableName(name)) << name;
  for (const char* name : {"", "1abc", "Game; DROP TABLE Hero", "a b", "Game--", "a'b", "Ga\xc3\xa4me", "t(x)"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(KVStorage2D::isValidTableName(name));
    // A refused name still gives an object, but a failed one: set can be called, save returns
    // false, and no table appears in the schema.
    auto kv = store(name);
    EXPECT_TRUE(kv->isFailed());
    kv->set(1, 1, 1);
    EXPECT_FALSE(kv->save());
  }
  RawDB raw(path());
  EXPECT_EQ(raw.value("SELECT count(*) FROM sqlite_master;"), "0");
}

// Hero rows with this value fail to insert, like a full disk would fail a statement halfway.
void failHeroWrites(RawDB& raw) {
  // X'626164' is the text bad. ABORT undoes just the statement and leaves the transaction open, so
  // the caller has to send the rollback. The Hero table must exist before this runs.
  ASSERT_EQ(raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON Hero WHEN NEW.value = X'626164' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
            SQLITE_OK);
}

TEST_F(KVStorage2DTest, AFailedStatementRollsBackTheWholeSave) {
  auto game = store("Game");
  auto hero = store("Hero");
  RawDB raw(path());
  failHeroWrites(raw);
  game->set(0, 2, 100);
  hero->set(1, 4, "bad");
  hero->set(1, 5, "fine");

  StatementLog log(db->handle());
  EXPECT_FALSE(KVStorage2D::saveAll({game.get(), hero.get()}));
  // The mask reduces an extended code to its primary one: a trigger refusal, 1811, gives 1811 &
  // 255 = 19. The rollback that follows must not overwrite this result.
  EXPECT_EQ(db->lastResult() & 0xff, SQLITE_CONSTRAINT);
  EXPECT_EQ(log.count("COMMIT"), 0);
  EXPECT_EQ(log.count("ROLLBACK"), 1);
  EXPECT_EQ(raw.value("SELECT count(*) FROM Game;"), "0") << "the account must not be saved without the hero";
  EXPECT_EQ(raw.value("SELECT count(*) FROM Hero;"), "0");
  EXPECT_EQ(game->pendingCount(), 1u);
  EXPECT_EQ(hero->pendingCount(), 2u);

  ASSERT_EQ(raw.exec("DROP TRIGGER refuse;"), SQLITE_OK);
  // Both stores kept their queues, so the same call succeeds once the trigger is gone, without any
  // value being set again.
  ASSERT_TRUE(KVStorage2D::saveAll({game.get(), hero.get()}));
  EXPECT_EQ(raw.value("SELECT count(*) FROM Game;"), "1");
  EXPECT_EQ(raw.value("SELECT count(*) FROM Hero;"), "2");
  EXPECT_EQ(game->pendingCount() + hero->pendingCount(), 0u);
}

// After a grouped save failed, destroying the stores must not commit each table alone: the account
// would keep gold spent on a hero level that never arrived.
TEST_F(KVStorage2DTest, AFailedGroupedSaveIsNotFinishedTableByTableWhenTheStoresGo) {
  auto game = store("Game");
  auto hero = store("Hero");
  game->set(0, 2, 100);
  hero->set(1, 4, 1);
  ASSERT_TRUE(KVStorage2D::saveAll({game.get(), hero.get()}));
  RawDB raw(path());
  failHeroWrites(raw);
  game->set(0, 2, 40);     // gold spent...
  hero->set(1, 4, "bad");  // ...on a level the file refuses
  EXPECT_FALSE(KVStorage2D::saveAll({game.get(), hero.get()}));
  EXPECT_TRUE(game->isGrouped() && hero->isGrouped());

  // Attached after the failed save, so whatever it records comes from the two destructors.
  StatementLog log(db->handle());
  engine::LogCapture logged;
  game.reset();
  hero.reset();
  EXPECT_TRUE(log.statements().empty()) << testing::PrintToString(log.statements());
  EXPECT_TRUE(logged.contains("Game: 1 changes no grouped save committed are dropped"));
  EXPECT_EQ(raw.rows("SELECT value FROM Game UNION ALL SELECT value FROM Hero;"), (Rows{{"100"}, {"1"}}));
}

TEST_F(KVStorage2DTest, AFailedCommitRollsBackAndKeepsThePendingChanges) {
  auto kv = store();
  kv->set(0, 1, 1);
  ASSERT_TRUE(kv->save());
  kv->set(0, 1, 2);
  RawDB reader(path());
  // An open read transaction elsewhere keeps the commit from getting its exclusive lock.
  ASSERT_EQ(reader.exec("BEGIN;"), SQLITE_OK);
  // BEGIN alone takes no lock in SQLite; this first read takes the shared one, which lets the
  // insert through but blocks the commit.
  ASSERT_EQ(reader.value("SELECT value FROM Game;"), "1");

  StatementLog log(db->handle());
  // A commit refused as busy leaves the transaction open, so save has to end it with ROLLBACK;
  // otherwise the connection would stay inside it and the retry below would be refused.
  EXPECT_FALSE(kv->save());
  EXPECT_EQ(db->lastResult(), SQLITE_BUSY);
  EXPECT_EQ(log.statements(), (std::vector<std::string>{"BEGIN;", kInsertSql, "COMMIT;", "ROLLBACK;"}));
  EXPECT_FALSE(db->inTransaction());
  EXPECT_EQ(kv->pendingCount(), 1u);

  ASSERT_EQ(reader.exec("COMMIT;"), SQLITE_OK);
  EXPECT_EQ(reader.value("SELECT value FROM Game;"), "1");
  ASSERT_TRUE(kv->save());
  EXPECT_EQ(reader.value("SELECT value FROM Game;"), "2");
}

TEST_F(KVStorage2DTest, NoSaveInsideATransactionThatIsAlreadyOpen) {
  auto kv = store();
  kv->set(0, 0, 1);
  // SQLite does not nest BEGIN, and a save that joined the open transaction could be undone by its
  // owner after reporting success. The log is attached after the start, so it must stay empty.
  ASSERT_TRUE(db->transactionStart());
  StatementLog log(db->handle());
  EXPECT_FALSE(kv->save());
  EXPECT_TRUE(log.statements().empty());
  EXPECT_EQ(kv->pendingCount(), 1u);
  ASSERT_TRUE(db->transactionRollback());
  EXPECT_TRUE(kv->save());
}

TEST_F(KVStorage2DTest, AStoreThatCouldNotLoadNeverWrites) {
  db->close();
  const std::string garbage(4096, 'x');
  dir.write("save.db", garbage);
  // Opening succeeds on garbage because SQLite reads the header only when first used; the damage
  // shows when the store loads.
  ASSERT_TRUE(db->open(path()));

  engine::LogCapture logged;
  auto kv = store();
  EXPECT_TRUE(kv->isFailed());
  EXPECT_TRUE(logged.contains("will not write") || logged.contains("LOAD FAILED"));
  kv->set(0, 2, 5);
  int gold = 0;
  EXPECT_TRUE(kv->get(0, 2, gold)) << "the game still runs on what it has in memory";
  EXPECT_EQ(gold, 5);
  EXPECT_FALSE(kv->save());
  EXPECT_FALSE(kv->import(0, 3, "x"));
  EXPECT_FALSE(kv->tableClear());
  EXPECT_FALSE(kv->reset());
  // This destroys the store, unlike kv->reset() above. The value 5 never reached the file, and the
  // destructor must not write it there either.
  kv.reset();
  const auto onDisk = testing_support::readBytes(path());
  EXPECT_EQ(std::string(onDisk.begin(), onDisk.end()), garbage);
}

TEST_F(KVStorage2DTest, StoresMoveButDoNotCopyAndWriteWhatIsLeftWhenDestroyed) {
  static_assert(!std::is_copy_constructible_v<KVStorage2D>);
  static_assert(!std::is_copy_assignable_v<KVStorage2D>);
  auto first = store();
  first->set(0, 0, "moved");
  KVStorage2D second(std::move(*first));
  // Destroying the source would write the pair if it still owned it. The change travels to second
  // and then to third, whose destructor writes it at the closing brace.
  first.reset();
  RawDB raw(path());
  EXPECT_EQ(raw.value("SELECT count(*) FROM Game;"), "0") << "the moved-from store wrote nothing";
  { KVStorage2D third(std::move(second)); }
  EXPECT_EQ(raw.value("SELECT value FROM Game;"), "moved");
}

TEST_F(KVStorage2DTest, LoadsAFileWrittenByHandWithTheShell) {
  db->close();
  // The layout as documented, typed in the shell: keys as the blobs of their text, values as blobs.
  const std::string script =
      "CREATE TABLE Game( key0 BLOB, key1 BLOB, value BLOB, PRIMARY KEY(key0, key1));\n"
      "INSERT INTO Game(key0, key1, value) VALUES(X'30', X'32', X'313233');\n"
      "INSERT INTO Game(key0, key1, value) VALUES(X'30', X'3332', X'000000010000FFFF');\n"
      "INSERT INTO Game(key0, key1, value) VALUES(X'3132', X'3635353335', X'2D372E3235');\n"
      "INSERT INTO Game(key0, key1, value) VALUES(X'30', X'3531', X'31');\n"
      "INSERT INTO Game(key0, key1, value) VALUES(X'30', X'3931', NULL);\n";
  ASSERT_EQ(storage_test::runSqliteShell(dir, path(), script), 0) << "the sqlite3 shell must be installed";
  ASSERT_TRUE(db->open(path()));
  auto kv = store();
  ASSERT_FALSE(kv->isFailed());
  int gold = 0;
  // Starting from "unset" shows that the NULL value is found and turns the variable into an empty
  // string, rather than being taken for a missing pair.
  std::string packed = "unset", empty = "unset";
  float value = 0;
  bool flag = false;
  // The blobs decode as digits: X'30', X'32' is pair (0, 2) and X'313233' the text 123, while
  // X'2D372E3235' under (12, 65535) is -7.25.
  EXPECT_TRUE(kv->get(0, 2, gold));
  EXPECT_TRUE(kv->get(0, 32, packed));
  EXPECT_TRUE(kv->get(12, 65535, value));
  EXPECT_TRUE(kv->get(0, 51, flag));
  EXPECT_TRUE(kv->get(0, 91, empty));
  EXPECT_EQ(gold, 123);
  EXPECT_EQ(packed, std::string("\0\0\0\1\0\0\xff\xff", 8));
  EXPECT_FLOAT_EQ(value, -7.25f);
  EXPECT_TRUE(flag);
  EXPECT_EQ(empty, "");
  // Writing back over the file keeps the shell's table as it is.
  kv->set(0, 2, 124);
  ASSERT_TRUE(kv->save());
  RawDB raw(path());
  // A single row with a blob key means the save replaced the shell's row; a key of another type
  // would have added a second row beside it.
  EXPECT_EQ(raw.rows("SELECT typeof(key0), value FROM Game WHERE CAST(key1 AS TEXT) = '2';"), (Rows{{"blob", "124"}}));
}

}  // namespace
