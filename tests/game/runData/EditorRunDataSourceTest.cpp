/*
 * Checks that the run-data source passes on what the editor tables, the frame-rate setting and the
 * clock hold. The fixture builds small tables in memory, encodes them with the content writers and
 * loads them into the shared editor data manager, so the real binary format is read on the way.
 * The source under test holds no data given by the tests; it must find everything through those
 * shared objects.
 */
#include "game/runData/EditorRunDataSource.h"

#include <gtest/gtest.h>

#include "component/common/GlobleConfig.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/InputStream.h"
#include "engine/core/Clock.h"
#include "tools/content/formats/GameDataWriter.h"
#include "tools/content/formats/QuestVarWriter.h"

namespace {

using content::GameDataSource;

class EditorRunDataSourceTest : public testing::Test {
 protected:
  void SetUp() override {
    // Both are shared by the process, so tables or a frame rate from an earlier test would
    // otherwise show through.
    kx::EditorDataManager::resetInstance();
    kx::GlobleConfig::resetInstance();
    GameDataSource data;
    GameDataSource::Type settings{"settings", {{"value", 1}}, {{{}, {GameDataSource::Value::integer(7)}}}};
    GameDataSource::Type heroes{"heroes", {{"name", 0}, {"attack", 1}, {"range", 2}}, {}};
    heroes.records.push_back({{{4, 2, 30, -1}, {4, 3, 31, 0}},
                              {GameDataSource::Value::string("Ava"), GameDataSource::Value::integer(123456),
                               GameDataSource::Value::pair(5, -6)}});
    // The order gives the type numbers used below: settings is type 0, heroes is type 1.
    data.types = {settings, heroes};
    kx::InputStream gameData(content::writeGameData(data));
    kx::EditorDataManager::getInstance().initGameDataWithStream(gameData, "gamedata.bin");
    content::QuestVarSource variates;
    variates.entries = {{0, 0}, {1, 1}, {2, 2}};
    kx::InputStream questVar(content::writeQuestVar(variates));
    kx::EditorDataManager::getInstance().initSystemVariatesAndQuestVarWithStream(questVar, "Scene/questvar.bin");
  }
  void TearDown() override { engine::Clock::shared().useSystem(); }

  moq::EditorRunDataSource source;
};

TEST_F(EditorRunDataSourceTest, AnswersFromTheEditorTables) {
  EXPECT_EQ(source.getDataCountByType(1), 1);
  EXPECT_EQ(source.getSystemValue(0), 7);
  EXPECT_EQ(source.getString(1, 0, 0), "Ava");
  // Too large for 16 bits: table values keep their full size, unlike the variates.
  EXPECT_EQ(source.getValue(1, 0, 1), 123456);
  EXPECT_EQ(source.getVector(1, 0, 2), std::make_pair(5, -6));
  const std::vector<moq::RunDataSource::Link> links = source.getLinks(1, 0);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[1].type, 4);
  EXPECT_EQ(links[1].index, 3);
  EXPECT_EQ(links[1].value1, 31);
  EXPECT_EQ(links[0].value2, -1);
  // Out of range: the tables' neutral answers.
  EXPECT_EQ(source.getDataCountByType(9), 0);
  EXPECT_EQ(source.getValue(1, 5, 1), 0);
  EXPECT_EQ(source.getString(1, 0, 9), "");
  // Field 0 exists but holds a text, so asking for a pair gets the same answer as a missing field.
  EXPECT_EQ(source.getVector(1, 0, 0), std::make_pair(-1, -1));
  EXPECT_TRUE(source.getLinks(1, 4).empty());
}

TEST_F(EditorRunDataSourceTest, VariatesFpsAndTimeComeFromTheGame) {
  EXPECT_EQ(source.getSystemVariateCount(), 3);
  source.setSystemVariate(2, 70000);  // cut to 16 bits
  // 70000 - 65536 = 4464 is what remains.
  EXPECT_EQ(source.getSystemVariate(2), int16_t(70000 & 0xFFFF));
  EXPECT_EQ(kx::EditorDataManager::getInstance().getSystemVariateValue(2), source.getSystemVariate(2));

  kx::GlobleConfig::getInstance().setFPS(30);
  EXPECT_EQ(source.getFps(), 30);

  // 2026-12-23 04:05:06 UTC, shown in a zone one hour ahead.
  engine::Clock::shared().setFixed(1798085106 - 86400, 3600);
  // One byte each for month, day, hour, minute and second, with the year above them from bit 40.
  // The hour is 5 and not 4, so the local time is packed.
  EXPECT_EQ(source.getCurrentTimeStamp(),
            (2026ull << 40) | (12ull << 32) | (23ull << 24) | (5ull << 16) | (5ull << 8) | 6ull);
}

}  // namespace
