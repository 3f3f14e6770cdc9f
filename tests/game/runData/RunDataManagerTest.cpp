/*
 * Runs the run data manager on a fake table of game data and a real database file, and checks what
 * it builds, saves and loads again. A start drops the old manager, opens the file, builds the
 * records from the source and lays the stored rows over them, so a test edits the source or the
 * file first and starts afterwards. A save waits for the next turn of the main task queue and is
 * written there in one transaction, unless its second argument is true, which writes it at once.
 * The tests read the file through a connection of their own, to see what was really committed. The
 * manager, the database instance and the main queue are shared by the whole process, so they are
 * reset between tests.
 */
#include "game/runData/RunDataManager.h"

#include <gtest/gtest.h>

#include "engine/core/TaskQueue.h"
#include "tests/component/storage/StorageTestSupport.h"
#include "tests/game/runData/FakeRunDataSource.h"

namespace {

using moq::RDGameTrait;
using moq::RDHeroTrait;
using moq::RDStageTrait;
using moq::RunDataManager;
using moq::SaveType;
using run_data_test::FakeRunDataSource;
using storage_test::RawDB;
using storage_test::StatementLog;
using Rows = std::vector<std::vector<std::string>>;

// Valid hero indices are 0 to 2 and valid stage indices 0 to 4; tests use 7 and 9 as indices
// beyond them.
constexpr int kHeroes = 3;
constexpr int kStages = 5;

// The source and the database outlive the manager within a test: what a test changes in either is
// seen by its next start.
class RunDataManagerTest : public testing::Test {
 protected:
  // Fills the source but starts nothing, so a test can still change the tables or the file before
  // its first start.
  void SetUp() override {
    FakeRunDataSource& data = *source;
    // Game data type to its number of rows: 1 heroes, 11 stages, 22 star rewards, 17 achievements,
    // 18 daily missions, 28 boss stages.
    data.counts = {{1, kHeroes}, {11, kStages}, {22, 2}, {17, 3}, {18, 4}, {28, 1}};
    // Keys are type, row and column. The first entry, 2, is the number of stages open from the
    // start, so stages 0 and 1 are unlocked and 2 to 4 are not.
    data.values = {{{0, 0, 22}, 2},
                   {{0, 0, 19}, 30},
                   {{0, 0, 30}, 45},
                   {{20, 0, 2}, 60},
                   {{20, 1, 2}, 120},
                   // achievements: kind, target; the first counts seconds played, authored in minutes
                   {{17, 0, 2}, 3},
                   {{17, 0, 3}, 10},
                   {{17, 1, 2}, 5},
                   {{17, 1, 3}, 50},
                   {{17, 1, 4}, 200},
                   {{17, 1, 5}, 7},
                   {{17, 2, 2}, 5},
                   {{17, 2, 3}, 100},
                   // daily missions: kind, required stage; the last row has no kind
                   {{18, 0, 2}, 0},
                   {{18, 1, 2}, 1},
                   {{18, 1, 6}, 3},
                   {{18, 2, 2}, 2},
                   {{18, 3, 2}, -1},
                   // star rewards: stars, money type, amount
                   {{22, 1, 0}, 6},
                   {{22, 1, 1}, 1},
                   {{22, 1, 2}, 25}};
    data.strings = {
        {{1, 0, 0}, "Ada"}, {{1, 1, 0}, "Bo"}, {{17, 1, 0}, "title"}, {{17, 1, 1}, "text"}, {{28, 0, 0}, "Keep"}};
    // For an achievement the second number of the pair is the next one's index: {0, 1} makes 1
    // follow 0. Row 2 has no entry and so ends its chain with -1.
    data.vectors = {{{17, 0, 6}, {0, 1}}, {{17, 1, 6}, {0, 2}}, {{28, 0, 2}, {4, 5}}, {{28, 0, 4}, {7, 8}}};
    // The links of hero 1. Skills 10 and 11 are among them, so stored levels for these are kept,
    // while a level stored for skill 99 is dropped on load.
    data.links = {{{1, 1}, {{4, 3, 10, 0}, {4, 6, 11, 0}, {1, 2, 12, 0}}}};
    // Four variates, so a stored index above 3 has no place to go.
    data.variates = {0, 0, 0, 0};
    // Wider than 32 bits, so a time stamp cut short on its way through the store would not compare
    // equal.
    data.now = 0x7EA0C170A0B0Cull;
  }
  // The manager goes first, since dropping it can still write a waiting save and the test's file
  // is there until the fixture is destroyed. Clearing the queue then keeps a leftover flush from
  // running in the next test.
  void TearDown() override {
    RunDataManager::resetInstance();
    engine::TaskQueue::main().clear();
  }

  // A new start of the game: the old run data is written out and dropped, the file opened again.
  RunDataManager& start() {
    // The order matters: the old manager must be gone before its queued work is cleared, the
    // test's file must be chosen before the new manager opens it, and the source must be set
    // before initDatas, which fails without one.
    RunDataManager::resetInstance();
    engine::TaskQueue::main().clear();
    database.use();
    RunDataManager& manager = RunDataManager::getInstance();
    manager.setDataSource(source);
    EXPECT_TRUE(manager.initDatas());
    return manager;
  }
  // Usable only after a successful start, as getGameData is null until then. The object belongs to
  // the current manager, so fetch it again after each start.
  moq::RDGameData& account() { return *RunDataManager::getInstance().getGameData(); }
  // The game's own connection. A start opens the file again, so a statement log has to be attached
  // after it.
  sqlite3* connection() { return kx::SQLInstance::getInstance().getDB()->handle(); }

  storage_test::GameDatabase database;
  // Shared with the manager: the test keeps its own handle, to change tables and time while the
  // game runs and to read the variates back.
  std::shared_ptr<FakeRunDataSource> source = std::make_shared<FakeRunDataSource>();
};

TEST_F(RunDataManagerTest, AFreshStartHasTheStartValues) {
  RunDataManager& manager = start();
  EXPECT_TRUE(manager.isInited());
  const moq::RDGameData& game = account();
  EXPECT_EQ(game.get<RDGameTrait::curHeroIndex>(), 0);
  EXPECT_EQ(game.get<RDGameTrait::curStageIndex>(), 1);
  EXPECT_EQ(game.get<RDGameTrait::energy>(), 10);
  EXPECT_EQ(game.get<RDGameTrait::energyTime>(), 300 * 60);
  // The free and ad waits are the table's figures times 60: 120 in the table gives 7200 for the
  // free diamonds.
  EXPECT_EQ(game.get<RDGameTrait::freeGoldTime>(), 60 * 60);
  EXPECT_EQ(game.get<RDGameTrait::freeDiamondTime>(), 60 * 120);
  EXPECT_EQ(game.get<RDGameTrait::adDiamondTime>(), 60 * 30);
  EXPECT_EQ(game.get<RDGameTrait::adGoldTime>(), 60 * 45);
  EXPECT_EQ(game.get<RDGameTrait::lastStarRewardIndex>(), -1);
  EXPECT_EQ(game.get<RDGameTrait::passiveSkillLevels>(), (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
  EXPECT_TRUE(game.get<RDGameTrait::firstStart>());
  EXPECT_TRUE(game.get<RDGameTrait::bannerEnabled>());
  EXPECT_FALSE(game.get<RDGameTrait::menuFlag1>());
  EXPECT_EQ(game.get<RDGameTrait::nickName>(), "tovik");
  EXPECT_EQ(game.get<RDGameTrait::languageTag>(), "");
  EXPECT_FALSE(game.get<RDGameTrait::rated>());
  // The highest unlocked stage, derived from the stage records: 1 here, as stages 0 and 1 are
  // open.
  EXPECT_EQ(game.get<RDGameTrait::curMaxStageIndex>(), 1);
  EXPECT_EQ(game.get<RDGameTrait::stageStarCount>(), 0);

  ASSERT_EQ(manager.getHeroDatas().size(), size_t(kHeroes));
  for (const auto& hero : manager.getHeroDatas()) {
    EXPECT_EQ(hero.isUnlock(), hero.getIndex() == 0);
    EXPECT_EQ(hero.get<RDHeroTrait::level>(), 1);
    EXPECT_EQ(hero.get<RDHeroTrait::propertyLevels>(), (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
  }
  EXPECT_EQ(manager.getHeroDatas()[1].get<RDHeroTrait::name>(), "Bo");
  ASSERT_EQ(manager.getStageDatas().size(), size_t(kStages));
  for (const auto& stage : manager.getStageDatas()) EXPECT_EQ(stage.isUnlock(), stage.getIndex() < 2);
  EXPECT_NE(manager.getNetWorkData(), nullptr);
  // The tables exist after a start, but start values stay in memory until something is saved.
  RawDB raw(database.path());
  for (const char* table : {"Game", "Hero", "Level", "Achievement", "DailyMission"})
    EXPECT_EQ(raw.value(std::string("SELECT count(*) FROM ") + table + ";"), "0") << "nothing saved yet: " << table;
}

TEST_F(RunDataManagerTest, RecordsTakeTheirMembersFromTheGameData) {
  RunDataManager& manager = start();
  using Goal = moq::RDGoalTrait;
  const auto& achievements = manager.getAchievementDatas();
  ASSERT_EQ(achievements.size(), 3u);
  // Row 0 has kind 3, whose target is turned into seconds: 10 * 60 = 600. The target of kind 5
  // below stays 50 as written.
  EXPECT_EQ(achievements[0].get<Goal::target>(), 600) << "10 minutes of play";
  EXPECT_EQ(achievements[0].get<moq::RDAchievementTrait::nextIndex>(), 1);
  EXPECT_EQ(achievements[1].get<Goal::title>(), "title");
  EXPECT_EQ(achievements[1].get<Goal::description>(), "text");
  EXPECT_EQ(achievements[1].get<Goal::type>(), 5);
  EXPECT_EQ(achievements[1].get<Goal::target>(), 50);
  EXPECT_EQ(achievements[1].get<Goal::goldReward>(), 200);
  EXPECT_EQ(achievements[1].get<Goal::diamondReward>(), 7);
  EXPECT_EQ(achievements[2].get<moq::RDAchievementTrait::nextIndex>(), -1);
  EXPECT_FALSE(achievements[1].isRewardTaken());
  const auto& missions = manager.getDailyMissionDatas();
  ASSERT_EQ(missions.size(), 4u);
  EXPECT_EQ(missions[1].get<moq::RDDailyMissionTrait::needStageIndex>(), 3);
  EXPECT_EQ(missions[3].getType(), -1);
  const auto& reward = manager.getStarRewardDatas()[1];
  EXPECT_EQ(reward.get<moq::RDStarRewardTrait::needStarCount>(), 6);
  EXPECT_EQ(reward.get<moq::RDStarRewardTrait::moneyType>(), 1);
  EXPECT_EQ(reward.get<moq::RDStarRewardTrait::moneyValue>(), 25);
  const auto& boss = manager.getBossStageDatas()[0];
  EXPECT_EQ(boss.get<moq::RDBossStageTrait::name>(), "Keep");
  EXPECT_EQ(boss.get<moq::RDBossStageTrait::links>()[1], std::make_pair(4, 5));
  // Link 0 has no vector in the source and becomes a pair of -1, while link 1 holds the {4, 5}
  // given. The extra value is the second number of {7, 8}.
  EXPECT_EQ(boss.get<moq::RDBossStageTrait::links>()[0], std::make_pair(-1, -1));
  EXPECT_EQ(boss.get<moq::RDBossStageTrait::extraValue>(), 8);
}

// Sets values that differ from the start values, saves, starts again and compares. Array members
// are set at high indices, so that an array stored too short is noticed.
TEST_F(RunDataManagerTest, EveryStoredMemberSurvivesARestart) {
  RunDataManager& manager = start();
  moq::RDGameData& game = account();
  game.set<RDGameTrait::curHeroIndex>(2);
  game.set<RDGameTrait::gold>(-5);
  game.get<RDGameTrait::passiveSkillLevels>()[5] = 9;
  game.get<RDGameTrait::achievementValues>()[17] = 170;
  game.get<RDGameTrait::dailyMissionValues>()[9] = 90;
  // Above the largest signed 32-bit number, 2147483647, so the date has to be stored and read as
  // unsigned.
  game.set<RDGameTrait::lastRefreshDate>(4000000000u);
  game.set<RDGameTrait::currentDailyMissions>(std::map<int, int>{{1, 1}, {2, 2}});
  game.get<RDGameTrait::challengeData>()[5] = 89;
  // The length is given because of the zero byte inside: 3 + 1 + 4 = 8 bytes. Handling it as a C
  // string anywhere on the way would leave just "net".
  game.set<RDGameTrait::networkText>(std::string("net\0work", 8));
  game.set<RDGameTrait::languageTag>("zh-Hans");
  game.set<RDGameTrait::rated>(true);
  // The variates live in the source but are saved with the account. A negative number and one
  // above 255 show that the sign and both bytes survive.
  source->variates = {1, -2, 300, 4};
  auto& hero = manager.getHeroDatas()[1];
  hero.set<RDHeroTrait::locked>(false);
  hero.set<RDHeroTrait::exp>(33.25f);
  hero.set<RDHeroTrait::skillLevels>(std::map<int, int>{{10, 2}, {11, 5}});
  auto& stage = manager.getStageDatas()[4];
  stage.set<RDStageTrait::unlocked>(true);
  stage.set<RDStageTrait::failedCount>(3);
  // Keys are 100 * difficulty + item, and items 2 to 4 are missions. So 2 is a mission done on
  // Easy and 204 one on Hard, which makes 2 stars, while 105 belongs to Normal and earns none.
  stage.set<RDStageTrait::difficultResults>(std::map<int, int>{{2, 1}, {105, 1234}, {204, 1}});
  manager.getAchievementDatas()[2].set<moq::RDGoalTrait::rewardTaken>(true);
  manager.getDailyMissionDatas()[0].set<moq::RDGoalTrait::rewardTaken>(true);
  game.save(SaveType::All, true);

  // Cleared before the restart, so the values found afterwards can only have come from the store.
  source->variates = {0, 0, 0, 0};
  RunDataManager& again = start();
  const moq::RDGameData& back = account();
  EXPECT_EQ(back.get<RDGameTrait::curHeroIndex>(), 2);
  EXPECT_EQ(back.get<RDGameTrait::gold>(), -5);
  EXPECT_EQ(back.get<RDGameTrait::passiveSkillLevels>()[5], 9);
  EXPECT_EQ(back.get<RDGameTrait::achievementValues>()[17], 170);
  EXPECT_EQ(back.get<RDGameTrait::dailyMissionValues>()[9], 90);
  EXPECT_EQ(back.get<RDGameTrait::lastRefreshDate>(), 4000000000u);
  EXPECT_EQ(back.get<RDGameTrait::currentDailyMissions>(), (std::map<int, int>{{1, 1}, {2, 2}}));
  EXPECT_EQ(back.get<RDGameTrait::challengeData>()[5], 89);
  EXPECT_EQ(back.get<RDGameTrait::networkText>(), std::string("net\0work", 8));
  EXPECT_EQ(back.get<RDGameTrait::languageTag>(), "zh-Hans");
  EXPECT_TRUE(back.get<RDGameTrait::rated>());
  // The save itself stamped the account with the source's time; the test never set this member.
  EXPECT_EQ(back.get<RDGameTrait::lastTimeStamp>(), source->now);
  EXPECT_EQ(source->variates, (std::vector<int16_t>{1, -2, 300, 4}));
  const auto& heroBack = again.getHeroDatas()[1];
  EXPECT_TRUE(heroBack.isUnlock());
  EXPECT_FLOAT_EQ(heroBack.get<RDHeroTrait::exp>(), 33.25f);
  EXPECT_EQ(heroBack.get<RDHeroTrait::skillLevels>(), (std::map<int, int>{{10, 2}, {11, 5}}));
  const auto& stageBack = again.getStageDatas()[4];
  EXPECT_TRUE(stageBack.isUnlock());
  EXPECT_EQ(stageBack.get<RDStageTrait::failedCount>(), 3);
  EXPECT_EQ(back.get<RDGameTrait::curMaxStageIndex>(), 4);
  EXPECT_EQ(back.get<RDGameTrait::stageStarCount>(), 2);
  EXPECT_TRUE(again.getAchievementDatas()[2].isRewardTaken());
  EXPECT_TRUE(again.getDailyMissionDatas()[0].isRewardTaken());
  // Its neighbour was marked and this one was not, so the mark is kept per record.
  EXPECT_FALSE(again.getDailyMissionDatas()[1].isRewardTaken());

  RawDB raw(database.path());
  // Looks at the stored bytes themselves: the language tag as plain text, 7A 68 2D and so on for
  // "zh-Hans", and true as the character 1, which is 31 in hex.
  EXPECT_EQ(raw.rows("SELECT CAST(key1 AS TEXT), hex(value) FROM Game WHERE CAST(key1 AS TEXT) IN ('96', '97') "
                     "ORDER BY 1;"),
            (Rows{{"96", "7A682D48616E73"}, {"97", "31"}}));
  // Keys are text too: X'32' is record "2" and X'38' is member "8", the mark for a reward taken.
  EXPECT_EQ(raw.value("SELECT hex(value) FROM Achievement WHERE key0 = X'32' AND key1 = X'38';"), "31");
}

TEST_F(RunDataManagerTest, LoadsAFileWrittenByHandWithTheShell) {
  // The layout as someone would type it into the shell: keys as blobs of their decimal text, numbers as
  // text blobs, packed values as big-endian hex.
  std::string script;
  // The five tables share one layout: key0 is the record's index, 0 for the single Game record,
  // and key1 is the member's number.
  for (const char* table : {"Game", "Hero", "Level", "Achievement", "DailyMission"})
    script += std::string("CREATE TABLE ") + table + "( key0 BLOB, key1 BLOB, value BLOB, PRIMARY KEY(key0, key1));\n";
  // Packed values are pairs of 4-byte integers, key then value, with no count in front:
  // X'0000000A00000003' is skill 10 at level 3. Member 32 holds the variates (0, 5), (2, -1) and
  // (9, 1), then two bytes too few for a pair, which the load must pass over.
  script += R"(
INSERT INTO Game VALUES(CAST('0' AS BLOB), CAST('0' AS BLOB), CAST('7' AS BLOB));
INSERT INTO Game VALUES(CAST('0' AS BLOB), CAST('1' AS BLOB), CAST('3' AS BLOB));
INSERT INTO Game VALUES(CAST('0' AS BLOB), CAST('2' AS BLOB), CAST('1500' AS BLOB));
INSERT INTO Game VALUES(CAST('0' AS BLOB), CAST('4' AS BLOB), CAST('8' AS BLOB));
INSERT INTO Game VALUES(CAST('0' AS BLOB), CAST('13' AS BLOB), CAST('4' AS BLOB));
INSERT INTO Game VALUES(CAST('0' AS BLOB), CAST('32' AS BLOB),
  X'0000000000000005' || X'00000002FFFFFFFF' || X'0000000900000001' || X'0000');
INSERT INTO Game VALUES(CAST('0' AS BLOB), CAST('35' AS BLOB), CAST('3' AS BLOB));
INSERT INTO Game VALUES(CAST('0' AS BLOB), CAST('51' AS BLOB), CAST('0' AS BLOB));
INSERT INTO Game VALUES(CAST('0' AS BLOB), CAST('60' AS BLOB), CAST('11' AS BLOB));
INSERT INTO Game VALUES(CAST('0' AS BLOB), CAST('63' AS BLOB),
  X'0000000000000002' || X'0000000100000063' || X'0000000200000000');
INSERT INTO Game VALUES(CAST('0' AS BLOB), CAST('65' AS BLOB), CAST('1099511627776' AS BLOB));
INSERT INTO Game VALUES(CAST('0' AS BLOB), CAST('91' AS BLOB), CAST('Käpt''n' AS BLOB));
INSERT INTO Game VALUES(CAST('0' AS BLOB), CAST('96' AS BLOB), CAST('de' AS BLOB));
INSERT INTO Game VALUES(CAST('0' AS BLOB), CAST('97' AS BLOB), CAST('1' AS BLOB));
INSERT INTO Hero VALUES(CAST('1' AS BLOB), CAST('2' AS BLOB), CAST('0' AS BLOB));
INSERT INTO Hero VALUES(CAST('1' AS BLOB), CAST('4' AS BLOB), CAST('7' AS BLOB));
INSERT INTO Hero VALUES(CAST('1' AS BLOB), CAST('18' AS BLOB), X'0000000A00000003' || X'0000006300000005');
INSERT INTO Hero VALUES(CAST('1' AS BLOB), CAST('21' AS BLOB), CAST('12.5' AS BLOB));
INSERT INTO Hero VALUES(CAST('1' AS BLOB), CAST('27' AS BLOB), CAST('4' AS BLOB));
INSERT INTO Level VALUES(CAST('3' AS BLOB), CAST('4' AS BLOB), CAST('1' AS BLOB));
INSERT INTO Level VALUES(CAST('3' AS BLOB), CAST('6' AS BLOB),
  X'0000000200000001' || X'0000000300000001' || X'0000000400000001' || X'0000006600000000' || X'0000000500000384');
INSERT INTO Level VALUES(CAST('3' AS BLOB), CAST('10' AS BLOB), CAST('2' AS BLOB));
INSERT INTO Level VALUES(CAST('4' AS BLOB), CAST('4' AS BLOB), CAST('0' AS BLOB));
INSERT INTO Achievement VALUES(CAST('1' AS BLOB), CAST('8' AS BLOB), CAST('1' AS BLOB));
INSERT INTO DailyMission VALUES(CAST('2' AS BLOB), CAST('8' AS BLOB), CAST('1' AS BLOB));
)";
  // Fatal, because without the file the checks below would just meet the start values.
  ASSERT_EQ(storage_test::runSqliteShell(database.dir(), database.path(), script), 0)
      << "the sqlite3 shell must be installed (scripts/setup)";

  RunDataManager& manager = start();
  const moq::RDGameData& game = account();
  EXPECT_EQ(game.get<RDGameTrait::curHeroIndex>(), 0) << "hero 7 does not exist";
  EXPECT_EQ(game.get<RDGameTrait::curStageIndex>(), 3);
  EXPECT_EQ(game.get<RDGameTrait::gold>(), 1500);
  EXPECT_EQ(game.get<RDGameTrait::energy>(), 8);
  // Array elements have keys of their own: member 13 fills element 1, and the elements with no row
  // keep their start value of 1.
  EXPECT_EQ(game.get<RDGameTrait::passiveSkillLevels>(), (std::array<int, 6>{1, 4, 1, 1, 1, 1}));
  EXPECT_EQ(source->variates, (std::vector<int16_t>{5, 0, -1, 0})) << "variate 9 is beyond the table";
  EXPECT_EQ(game.get<RDGameTrait::achievementValues>()[2], 3);
  EXPECT_FALSE(game.get<RDGameTrait::firstStart>());
  EXPECT_EQ(game.get<RDGameTrait::dailyMissionValues>()[8], 11);
  // (position 0, record 2) and (position 2, record 0), each filed under its record's kind; record 99 is
  // not there.
  EXPECT_EQ(game.get<RDGameTrait::currentDailyMissions>(), (std::map<int, int>{{0, 0}, {2, 2}}));
  EXPECT_EQ(game.get<RDGameTrait::lastTimeStamp>(), uint64_t(1) << 40);
  // The doubled quote in the SQL is one quote in the value, and the umlaut is two bytes in UTF-8.
  EXPECT_EQ(game.get<RDGameTrait::nickName>(), "K\xc3\xa4pt'n");
  EXPECT_EQ(game.get<RDGameTrait::languageTag>(), "de");
  EXPECT_TRUE(game.get<RDGameTrait::rated>());

  const auto& hero = manager.getHeroDatas()[1];
  EXPECT_TRUE(hero.isUnlock());
  EXPECT_EQ(hero.get<RDHeroTrait::level>(), 7);
  EXPECT_EQ(hero.get<RDHeroTrait::skillLevels>(), (std::map<int, int>{{10, 3}})) << "the hero has no skill 99";
  EXPECT_FLOAT_EQ(hero.get<RDHeroTrait::exp>(), 12.5f);
  EXPECT_EQ(hero.get<RDHeroTrait::propertyLevels>(), (std::array<int, 6>{1, 1, 1, 4, 1, 1}));
  EXPECT_FALSE(manager.getHeroDatas()[2].isUnlock());

  const auto& stage = manager.getStageDatas()[3];
  EXPECT_TRUE(stage.isUnlock());
  EXPECT_EQ(stage.get<RDStageTrait::failedCount>(), 2);
  EXPECT_EQ(stage.get<RDStageTrait::difficultResults>().at(5), 900);
  EXPECT_FALSE(manager.getStageDatas()[4].isUnlock());
  // The pair (102, 0) earns no star: a mission counts by its value, not by having an entry.
  EXPECT_EQ(game.get<RDGameTrait::stageStarCount>(), 3) << "missions 2, 3 and 4 of Easy are done";
  EXPECT_EQ(game.get<RDGameTrait::curMaxStageIndex>(), 3);
  EXPECT_TRUE(manager.getAchievementDatas()[1].isRewardTaken());
  EXPECT_FALSE(manager.getAchievementDatas()[0].isRewardTaken());
  EXPECT_TRUE(manager.getDailyMissionDatas()[2].isRewardTaken());
}

// An index that fits is kept, even the last one. Otherwise the hero falls back to 0 and the stage
// to 1, or to 0 when there are too few stages for a stage 1.
TEST_F(RunDataManagerTest, StoredIndicesOutsideTheGameDataFallBack) {
  struct Case {
    int hero, stage, stageCount;
    int wantHero, wantStage;
  };
  // The third case sits on the upper edge, 2 of 3 heroes and 4 of 5 stages, and must come back
  // unchanged. In the fourth just one stage exists, so the usual fallback to stage 1 would itself
  // be out of range.
  const Case cases[] = {{7, 9, 5, 0, 1}, {-1, -3, 5, 0, 1}, {2, 4, 5, 2, 4}, {1, 3, 1, 1, 0}, {0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hero " << c.hero << " stage " << c.stage << " of " << c.stageCount);
    source->counts[11] = c.stageCount;
    start();
    // The setters take any number and the save stores it; the range is checked when the next start
    // loads it.
    account().set<RDGameTrait::curHeroIndex>(c.hero);
    account().set<RDGameTrait::curStageIndex>(c.stage);
    account().save(SaveType::Account, true);
    start();
    EXPECT_EQ(account().get<RDGameTrait::curHeroIndex>(), c.wantHero);
    EXPECT_EQ(account().get<RDGameTrait::curStageIndex>(), c.wantStage);
  }
}

TEST_F(RunDataManagerTest, SavesOfOneFrameAreWrittenOnceOnTheNextTurn) {
  start();
  StatementLog log(connection());
  // The three requests overlap on purpose: the current stage and the next are also part of all
  // stages.
  account().save(SaveType::CurrentStage);
  account().save(SaveType::AllStages);
  account().save(SaveType::CurrentStage);
  EXPECT_TRUE(log.statements().empty()) << "nothing is written before the main thread's next turn";
  engine::TaskQueue::main().drain();
  EXPECT_EQ(log.count("BEGIN"), 1);
  EXPECT_EQ(log.count("COMMIT"), 1);
  // Unlock state, results and failed count for 5 stages make 15 rows, however often a stage was
  // asked for.
  EXPECT_EQ(log.count("INSERT OR REPLACE INTO Level("), kStages * 3) << "three stored members per stage, once";
  EXPECT_EQ(log.count("INSERT"), kStages * 3);

  log.clear();
  account().set<RDGameTrait::gold>(10);
  account().save(SaveType::All);
  account().save(SaveType::Account);
  account().save(SaveType::CurrentHero);
  engine::TaskQueue::main().drain();
  EXPECT_EQ(log.count("BEGIN"), 1) << "one flush, one transaction, every table in it";
  RawDB raw(database.path());
  int rows = 0;
  for (const char* table : {"Game", "Hero", "Level", "Achievement", "DailyMission"})
    rows += std::stoi(raw.value(std::string("SELECT count(*) FROM ") + table + ";"));
  // The stages' 15 rows are already in the file with the same values and are skipped, so the
  // inserts are the rows of the other four tables.
  EXPECT_EQ(log.count("INSERT"), rows - kStages * 3) << "each new pair written exactly once";
  EXPECT_EQ(raw.value("SELECT value FROM Game WHERE key1 = X'32';"), "10");
}

// Saving the current stage also saves the one after it: 2 writes 2 and 3, while 4 is the last of
// five and is written alone.
TEST_F(RunDataManagerTest, TheCurrentStageIsSavedWithTheNextUnlessItIsTheLast) {
  start();
  RawDB raw(database.path());
  for (auto [current, stored] : {std::pair<int, const char*>{2, "2,3"}, {4, "4"}, {0, "0,1"}}) {
    // Emptied for each case, so that the stage keys found below come from this case's save.
    raw.exec("DELETE FROM Level;");
    // Reloading makes every member differ from the store again.
    start();
    account().set<RDGameTrait::curStageIndex>(current);
    account().save(SaveType::CurrentStage, true);
    EXPECT_EQ(raw.value("SELECT group_concat(k, ',') FROM (SELECT DISTINCT CAST(key0 AS TEXT) AS k FROM Level "
                        "ORDER BY k);"),
              stored)
        << "current stage " << current;
  }
}

// The grouped save is one transaction: when one table fails, the others are rolled back and the
// whole of it stays due.
TEST_F(RunDataManagerTest, AFlushThatFailsWritesNoTableAndIsDoneAgainLater) {
  start();
  RawDB raw(database.path());
  // Makes any insert into Hero fail inside SQLite, while the other tables still accept rows.
  ASSERT_EQ(raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON Hero BEGIN SELECT RAISE(ABORT, 'disk full'); END;"),
            SQLITE_OK);
  account().set<RDGameTrait::gold>(999);
  RunDataManager::getInstance().getHeroDatas()[0].set<RDHeroTrait::level>(5);
  account().save(SaveType::Account);
  account().save(SaveType::CurrentHero);
  engine::TaskQueue::main().drain();
  EXPECT_EQ(raw.value("SELECT count(*) FROM Game;"), "0") << "no gold without the hero it paid for";
  EXPECT_EQ(raw.value("SELECT count(*) FROM Hero;"), "0");

  ASSERT_EQ(raw.exec("DROP TRIGGER refuse;"), SQLITE_OK);
  // Only achievements are asked for here. The gold and the hero level are written along with them,
  // because the failed flush still has them waiting.
  account().save(SaveType::Achievements, true);
  EXPECT_EQ(raw.value("SELECT value FROM Game WHERE key1 = X'32';"), "999");
  EXPECT_EQ(raw.value("SELECT value FROM Hero WHERE key0 = X'30' AND key1 = X'34';"), "5");
}

TEST_F(RunDataManagerTest, AFailedSaveLeavesEveryTableAsItWasWhenTheGameEnds) {
  start();
  account().set<RDGameTrait::gold>(300);
  account().save(SaveType::All, true);
  RawDB raw(database.path());
  // The table's name is put in front of each row, so the two tables can be compared as one list
  // without mixing up their rows.
  const Rows before = raw.rows("SELECT 'Game', * FROM Game UNION ALL SELECT 'Hero', * FROM Hero;");
  ASSERT_EQ(raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON Hero BEGIN SELECT RAISE(ABORT, 'disk full'); END;"),
            SQLITE_OK);
  // Gold spent on a hero level: both or neither.
  account().set<RDGameTrait::gold>(100);
  RunDataManager::getInstance().getHeroDatas()[0].set<RDHeroTrait::level>(5);
  account().save(SaveType::Account);
  account().save(SaveType::CurrentHero);
  engine::TaskQueue::main().drain();

  // Attached after the failed flush, so it sees only what dropping the manager does. The trigger
  // is still in place, so that last try fails as well.
  StatementLog log(connection());
  RunDataManager::resetInstance();
  // At the end the grouped save is tried once more, whole; no table is ever committed alone.
  EXPECT_EQ(log.count("COMMIT"), 0) << testing::PrintToString(log.statements());
  // The file still has 300 gold and the old hero level, though memory held 100 and 5.
  EXPECT_EQ(raw.rows("SELECT 'Game', * FROM Game UNION ALL SELECT 'Hero', * FROM Hero;"), before);
}

TEST_F(RunDataManagerTest, OpenStagesAreUnlockedAtEveryStartAndOnlyLockedOnesShowAsNew) {
  source->values[{0, 0, 22}] = 3;
  RunDataManager& manager = start();
  // Goes through getInstance at each call, because the manager fetched before a restart is gone
  // after it.
  auto newFlags = [&] {
    std::vector<bool> flags;
    for (const auto& stage : RunDataManager::getInstance().getStageDatas()) flags.push_back(stage.isNewUnlock());
    return flags;
  };
  // Stages 0 and 1 were unlocked already, so of the three open stages just stage 2 had to be
  // opened and shows as new.
  EXPECT_EQ(newFlags(), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_TRUE(manager.getStageDatas()[2].isUnlock());
  EXPECT_EQ(account().get<RDGameTrait::curMaxStageIndex>(), 2);
  // The store says stage 1 is locked; it opens again, as new this time.
  manager.getStageDatas()[1].set<RDStageTrait::unlocked>(false);
  account().save(SaveType::AllStages, true);
  start();
  // Stage 2 was saved as unlocked by the first run and is no longer new; stage 1 was stored as
  // locked and takes its turn.
  EXPECT_EQ(newFlags(), (std::vector<bool>{false, true, false, false, false}));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(RunDataManager::getInstance().getStageDatas()[size_t(i)].isUnlock());
}

TEST_F(RunDataManagerTest, GoingToTheBackgroundWritesEverythingWithItsTimeStamp) {
  RunDataManager& manager = start();
  RawDB raw(database.path());
  // X'3635' is the text "65", the member that holds the time stamp.
  auto storedStamp = [&] { return raw.value("SELECT value FROM Game WHERE key1 = X'3635';"); };
  source->now = 1000;
  account().set<RDGameTrait::gold>(5);
  account().save(SaveType::Account);
  // The queue is not drained after the save above: going to the background must itself write what
  // is waiting, since another turn may not come.
  manager.gameDidEnterBackground();
  EXPECT_TRUE(manager.isWentToBackground());
  EXPECT_EQ(raw.value("SELECT value FROM Game WHERE key1 = X'32';"), "5") << "written before the turn ends";
  EXPECT_EQ(storedStamp(), "1000");
  // Ten rows a hero: lock, level, skills, experience and six property levels, so 30 for three
  // heroes.
  EXPECT_EQ(raw.value("SELECT count(*) FROM Hero;"), std::to_string(kHeroes * 10)) << "everything was written";

  // In the background the stamp stays the one taken on the way there.
  source->now = 2000;
  account().set<RDGameTrait::gold>(6);
  account().save(SaveType::Account, true);
  // The gold was saved at 2000, yet the stamp is not renewed.
  EXPECT_EQ(storedStamp(), "1000");

  // In the foreground every account save carries the time it was made.
  manager.gameWillEnterForeground();
  EXPECT_FALSE(manager.isWentToBackground());
  source->now = 3000;
  account().save(SaveType::Account, true);
  EXPECT_EQ(storedStamp(), "3000");
}

TEST_F(RunDataManagerTest, AFileThatIsNoDatabaseIsKeptAsideAndNeverWrittenInto) {
  // Has no SQLite header, so it cannot be opened as a database.
  const std::string garbage(2048, '\x5a');
  database.dir().write(kx::SQLInstance::kFileName, garbage);
  RunDataManager& manager = start();
  EXPECT_TRUE(manager.isInited());
  EXPECT_EQ(account().get<RDGameTrait::energy>(), 10) << "the game runs on its start values";
  EXPECT_TRUE(kx::SQLInstance::getInstance().wasRecovered()) << "the player can be told";
  const std::string aside = kx::SQLInstance::getInstance().getOpenReport().damagedCopy;
  ASSERT_FALSE(aside.empty());
  // Saves, goes to the background and drops the manager before the copy is read, so that a write
  // from any of these into the old bytes would be noticed.
  account().set<RDGameTrait::gold>(50);
  account().save(SaveType::All, true);
  manager.gameDidEnterBackground();
  RunDataManager::resetInstance();
  const auto bytes = testing_support::readBytes(aside);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), garbage);
  RawDB raw(database.path());
  EXPECT_EQ(raw.value("SELECT value FROM Game WHERE key1 = X'32';"), "50") << "saved into a new, sound file";
}

// Uses getInstance instead of start, as no source may be set. The manager is a new one, because
// the last TearDown dropped the one before.
TEST_F(RunDataManagerTest, NothingIsBuiltWithoutGameData) {
  RunDataManager& manager = RunDataManager::getInstance();
  EXPECT_FALSE(manager.initDatas());
  EXPECT_FALSE(manager.isInited());
  EXPECT_EQ(manager.getGameData(), nullptr);
  // With no account there is nothing to save, but the call must get by without it and still note
  // the change of state.
  manager.gameDidEnterBackground();
  EXPECT_TRUE(manager.isWentToBackground());
}

}  // namespace
