// A small game for the run-data rules: three heroes, four stages with three difficulties each, missions,
// star rewards, free rewards, passive skills, a gold shop, an achievement chain and daily missions, on a
// fixed local clock. The game's hooks and the platform bridge are recording fakes, so a test can see
// which pop-ups, refreshes, state switches and analytics events a rule caused.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/common/Time.h"
#include "engine/core/Random.h"
#include "engine/core/TaskQueue.h"
#include "game/runData/AchievementManager.h"
#include "game/runData/DailyMissionManager.h"
#include "game/runData/GoalNotices.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RunDataGameHooks.h"
#include "game/runData/RunDataManager.h"
#include "tests/component/storage/StorageTestSupport.h"
#include "tests/game/runData/FakeRunDataSource.h"

namespace run_data_test {

class FakeSkill : public moq::RDHeroSkill {
 public:
  void doLogic() override { ++frames; }
  void initWhenStageStart() override { frames = 0; }
  int getHeroSkillLv() const override { return level; }
  void levelUpHeroSkillByNotCostGold(int to) override { level = to; }
  bool canShowLvUpHeroSkillHint() const override { return canLevelUp; }

  int level = 1;
  int frames = 0;
  bool canLevelUp = false;
};

class RecordingHooks : public moq::RunDataGameHooks {
 public:
  struct Tips {
    int index;
    TipsConfirm confirm;
    bool operator==(const Tips&) const = default;
  };

  bool isFightPaused() override { return paused; }
  float getSlowMotionScale() override { return slowMotion; }
  void initNewLevelInfo(int level, engine::Vec2, int) override { levels.push_back(level); }
  bool getHeroObjectProperty(int id, float& value) override {
    auto found = heroObject.find(id);
    if (found == heroObject.end()) return false;
    value = found->second;
    return true;
  }
  void setGameState(int state) override { states.push_back(state); }
  bool isCurrentFormHasElement(const std::string& element) override { return formElements.count(element) > 0; }
  void callUIRefreshFunctions() override { ++refreshes; }
  void callSpecialUIRefreshFunctions(const std::string& form, const std::string& element) override {
    specialRefreshes.push_back(form + "/" + element);
  }
  void registerSkipEnterActionElement(const std::string& form, const std::string& element) override {
    skippedEntrances.push_back(form + "/" + element);
  }
  void popUpTips(int index, const std::string&, TipsConfirm confirm) override { tips.push_back({index, confirm}); }
  void popUpForm(const std::string& name) override { forms.push_back(name); }
  void popUpFirstReward(int stageIndex, int difficulty) override {
    forms.push_back("firstReward:" + std::to_string(stageIndex) + ":" + std::to_string(difficulty));
  }
  void goalNoticesWaiting() override { ++goalNoticeCalls; }
  std::shared_ptr<moq::RDHeroSkill> createHeroSkill(int row) override {
    auto skill = std::make_shared<FakeSkill>();
    skills[row] = skill;
    return skill;
  }

  bool paused = false;
  float slowMotion = 1.0f;
  std::map<int, float> heroObject;
  std::map<std::string, int> formElements;
  std::vector<int> levels;
  std::vector<int> states;
  int refreshes = 0;
  std::vector<std::string> specialRefreshes;
  std::vector<std::string> skippedEntrances;
  std::vector<Tips> tips;
  std::vector<std::string> forms;
  int goalNoticeCalls = 0;
  std::map<int, std::shared_ptr<FakeSkill>> skills;
};

class RecordingBridge : public moq::SkippingPlatformBridge {
 public:
  void showBanner(int position) override { calls.push_back("showBanner:" + std::to_string(position)); }
  void closeBanner() override { calls.push_back("closeBanner"); }
  void showFullAd(const std::string& placement) override { calls.push_back("showFullAd:" + placement); }
  void showRewardAd(int id) override { calls.push_back("showRewardAd:" + std::to_string(id)); }
  void UM_finishLevel(const std::string& level) override { calls.push_back("finishLevel:" + level); }
  void UM_onEvent(const std::string& event) override { calls.push_back(event); }
  void UM_onEvent(const std::string& event, const std::string& value) override { calls.push_back(event + ":" + value); }

  std::vector<std::string> calls;
};

// Game-data values of the fixture that tests reason about.
namespace fixture {
constexpr int kFps = 60;
constexpr int kHeroes = 3;
constexpr int kStages = 4;
constexpr int kSignInDiamonds = 20;
constexpr int kComboWindowFrames = 120;  // system value 14 = 200 hundredths of a second
constexpr int kComboStep = 10;
constexpr int kAdEnergy = 5;
constexpr int kSocialGold = 500;
constexpr int kSocialDiamonds = 50;
// Difficulty rows of stage s live in game-data type 3, row 3s + d.
constexpr int kDifficultyType = 3;
constexpr int kTrialFormType = 23;
}  // namespace fixture

inline void fillRulesGameData(FakeRunDataSource& data) {
  using namespace fixture;
  data.fps = kFps;
  data.counts = {{1, kHeroes}, {11, kStages}, {12, 3}, {17, 4}, {18, 5}, {20, 3}, {22, 2}, {25, 1}};
  auto& v = data.values;
  // System values: passive-skill row, combo window and steps, advert timers and rewards, sign-in.
  for (auto [n, value] : std::map<int, int>{{11, 0},
                                            {14, 200},
                                            {15, kComboStep},
                                            {17, kComboStep},
                                            {19, 30},
                                            {20, 5},
                                            {21, 3},
                                            {23, kAdEnergy},
                                            {24, kSignInDiamonds},
                                            {30, 45}})
    v[{0, 0, n}] = value;
  // Free rewards: gold (row 0) pays 100 after 60 s and moves on to row 2 (200 after 600 s, its own next);
  // diamonds (row 1) pay 5 after 120 s and stay.
  v[{20, 0, 1}] = 100, v[{20, 0, 2}] = 60, data.vectors[{20, 0, 3}] = {0, 2};
  v[{20, 1, 1}] = 5, v[{20, 1, 2}] = 120, data.vectors[{20, 1, 3}] = {0, -1};
  v[{20, 2, 1}] = 200, v[{20, 2, 2}] = 600, data.vectors[{20, 2, 3}] = {0, 2};
  // Passive skills (table 15 row 0): skill k adds 10 + k per level, costs 50 + 25 per level.
  for (int k = 0; k < 6; ++k) {
    v[{15, 0, 5 * k + 2}] = 10 + k;
    v[{15, 0, 5 * k + 3}] = 50;
    v[{15, 0, 5 * k + 4}] = 25;
    data.strings[{15, 0, 5 * k}] = "skill" + std::to_string(k);
  }
  // Heroes: base values, experience a = 2, b = 10, c = 50, property row 0 of table 14, burst, unlock.
  for (int h = 0; h < kHeroes; ++h) {
    data.strings[{1, h, 0}] = "hero" + std::to_string(h);
    for (auto [column, value] : std::map<int, int>{{2, 1000},
                                                   {3, 100},
                                                   {4, 50},
                                                   {5, 20},
                                                   {6, 5},
                                                   {7, 150},
                                                   {8, 3},
                                                   {17, 2},
                                                   {18, 10},
                                                   {19, 50},
                                                   {21, 10},
                                                   {23, 500},
                                                   {26, 200},
                                                   {33, 10},
                                                   {34, 5}})
      v[{1, h, column}] = value;
    data.vectors[{1, h, 20}] = {0, 0};
  }
  // Hero 1 opens with stage 2 for 100 diamonds, gives 500 gold and starts at half the best level.
  v[{1, 1, 28}] = 0, v[{1, 1, 29}] = 2, v[{1, 1, 30}] = 50, v[{1, 1, 31}] = 500, v[{1, 1, 32}] = 100;
  // Hero 2 has a rule the game does not know.
  v[{1, 2, 28}] = 3, v[{1, 2, 32}] = 10;
  data.links[{1, 0}] = {{4, 7, 1, 0}, {4, 8, 2, 0}};
  // Property costs (table 14 row 0): property k adds (100, 10, 1, 5, 1, 10)[k] per level, costs 100 + 50
  // per level.
  const int perLevel[6] = {100, 10, 1, 5, 1, 10};
  for (int k = 0; k < 6; ++k) {
    v[{14, 0, 5 * k + 2}] = perLevel[k];
    v[{14, 0, 5 * k + 3}] = 100;
    v[{14, 0, 5 * k + 4}] = 50;
  }
  // Stages: three difficulty rows each; stage 3 offers hero 1 at level 5 after 3 attempts.
  for (int s = 0; s < kStages; ++s) {
    data.strings[{11, s, 0}] = "stage" + std::to_string(s);
    for (int d = 0; d < 3; ++d) {
      const int row = 3 * s + d;
      data.vectors[{11, s, 4 + d}] = {kDifficultyType, row};
      for (auto [column, value] : std::map<int, int>{{1, 2 + d},
                                                     {2, 100 * (d + 1)},
                                                     {3, 10 * s + d},
                                                     {4, 25 * d},
                                                     {6, 0},
                                                     {8, 90},
                                                     {10, 50},
                                                     {11, 40},
                                                     {12, 300},
                                                     {13, d}})
        v[{kDifficultyType, row, column}] = value;
      for (int m = 0; m < 3; ++m) data.vectors[{kDifficultyType, row, 5 + 2 * m}] = {12, m};
    }
  }
  v[{11, 2, 7}] = 1;
  v[{11, 3, 8}] = 3, data.vectors[{11, 3, 9}] = {kTrialFormType, 0};
  data.strings[{kTrialFormType, 0, 0}] = "herotry";
  data.links[{kTrialFormType, 0}] = {{1, 1, 5, 0}};
  // Missions: won, within the target in seconds, the target percent of hit points left.
  data.strings[{12, 0, 0}] = "Win", data.strings[{12, 1, 0}] = "Within %d s",
                       data.strings[{12, 2, 0}] = "Keep %d%% hp %s";
  v[{12, 0, 1}] = 0, v[{12, 1, 1}] = 1, v[{12, 2, 1}] = 2;
  data.strings[{19, 6, 0}] = "Open stage %d %n first";
  // Star rewards: 2 stars for 300 gold, 4 stars for 10 diamonds.
  v[{22, 0, 0}] = 2, v[{22, 0, 1}] = 0, v[{22, 0, 2}] = 300;
  v[{22, 1, 0}] = 4, v[{22, 1, 1}] = 1, v[{22, 1, 2}] = 10;
  // Gold shop: 1000 gold for 10 diamonds. Social login: 500 gold and 50 diamonds.
  v[{25, 0, 0}] = 1000, v[{25, 0, 1}] = 10;
  v[{30, 0, 0}] = kSocialGold, v[{30, 0, 1}] = kSocialDiamonds;
  // Achievements: stages won 1 -> 5 -> 10 (rows 0 to 2, the last ends the chain); 10 minutes of play.
  const int targets[3] = {1, 5, 10};
  for (int a = 0; a < 3; ++a) {
    v[{17, a, 2}] = 5, v[{17, a, 3}] = targets[a], v[{17, a, 4}] = 100 * (a + 1), v[{17, a, 5}] = 9;
    data.vectors[{17, a, 6}] = {0, a < 2 ? a + 1 : 0};
  }
  v[{17, 3, 2}] = 3, v[{17, 3, 3}] = 10, v[{17, 3, 4}] = 0, v[{17, 3, 5}] = 4;
  // Daily missions: stages won needing stage 0, 2 and 3 (targets 1, 2, 3); enemies killed; ads watched.
  const int needs[3] = {0, 2, 3};
  for (int m = 0; m < 3; ++m) v[{18, m, 2}] = 1, v[{18, m, 3}] = m + 1, v[{18, m, 4}] = 50, v[{18, m, 6}] = needs[m];
  v[{18, 3, 2}] = 4, v[{18, 3, 3}] = 10, v[{18, 3, 5}] = 3;
  v[{18, 4, 2}] = 9, v[{18, 4, 3}] = 1, v[{18, 4, 4}] = 20;
  data.variates = {0, 0};
}

// The run data of the small game on its own database, the clock, the hooks and the bridge, for any
// fixture: setUp and tearDown bracket one test.
class RunDataRig {
 public:
  void setUp() {
    fillRulesGameData(*source);
    setNow(2024, 3, 10, 12, 0, 0);
    moq::RunDataGameHooks::install(hooks);
    moq::PlatformBridge::install(bridge);
    engine::Random::game().setSeed(7);
  }
  void tearDown() {
    moq::RunDataManager::resetInstance();
    moq::AchievementManager::resetInstance();
    moq::DailyMissionManager::resetInstance();
    moq::GoalNotices::resetInstance();
    moq::PlatformCallbacks::resetInstance();
    engine::TaskQueue::main().clear();
    moq::RunDataGameHooks::install(nullptr);
    moq::PlatformBridge::install(nullptr);
  }

  void setNow(int year, int month, int day, int hour, int minute, int second) {
    source->now = kx::Time(year, month, day, hour, minute, second).toInt();
  }
  void advanceSeconds(int64_t seconds) {
    const kx::Time now(source->now);
    const int64_t total = kx::Date::toDayNumber(now.year, now.month, now.day) * 86400 + now.hour * 3600 +
                          now.minute * 60 + now.second + seconds;
    const kx::Date day = kx::Date::fromDayNumber(total / 86400);
    const int64_t rest = total % 86400;
    source->now = kx::Time(day.year, day.month, day.day, int(rest / 3600), int(rest / 60 % 60), int(rest % 60)).toInt();
  }

  // A start of the game on the database as it is now: the run data is built and loaded, and the saves the
  // start queued are written, as they are at the end of the first frame.
  moq::RunDataManager& start() {
    moq::RunDataManager::resetInstance();
    engine::TaskQueue::main().clear();
    database.use();
    moq::RunDataManager& manager = moq::RunDataManager::getInstance();
    manager.setDataSource(source);
    EXPECT_TRUE(manager.initDatas());
    frameEnd();
    return manager;
  }
  // A first start on this machine: no save file.
  moq::RunDataManager& startFresh() {
    moq::RunDataManager::resetInstance();
    kx::SQLInstance::resetInstance();
    std::filesystem::remove(database.path());
    return start();
  }
  // The process is killed: whatever has not reached the file is lost (the records are dropped without
  // writing), and the next start reads the file as it was.
  moq::RunDataManager& killAndRestart() {
    const auto bytes = testing_support::readBytes(database.path());
    moq::RunDataManager::resetInstance();
    kx::SQLInstance::resetInstance();
    database.dir().write(kx::SQLInstance::kFileName, bytes);
    return start();
  }
  void frameEnd() { engine::TaskQueue::main().drain(); }
  void frames(int n, bool inStage = false) {
    for (int i = 0; i < n; ++i) account().doLogic(inStage);
  }

  moq::RDGameData& account() { return *moq::RunDataManager::getInstance().getGameData(); }
  moq::RDHeroData& hero(int i) { return moq::RunDataManager::getInstance().getHeroDatas()[size_t(i)]; }
  moq::RDStageData& stage(int i) { return moq::RunDataManager::getInstance().getStageDatas()[size_t(i)]; }
  int gold() { return account().getMoneyValueByType(moq::MT_Gold); }
  int diamonds() { return account().getMoneyValueByType(moq::MT_Diamond); }
  int energy() { return account().getMoneyValueByType(moq::MT_Energy); }
  int achievement(int type) { return account().get<moq::RDGameTrait::achievementValues>()[size_t(type)]; }
  int daily(int type) { return account().get<moq::RDGameTrait::dailyMissionValues>()[size_t(type)]; }

  storage_test::GameDatabase database;
  std::shared_ptr<FakeRunDataSource> source = std::make_shared<FakeRunDataSource>();
  std::shared_ptr<RecordingHooks> hooks = std::make_shared<RecordingHooks>();
  std::shared_ptr<RecordingBridge> bridge = std::make_shared<RecordingBridge>();
};

class RunDataRulesTest : public testing::Test, public RunDataRig {
 protected:
  void SetUp() override { setUp(); }
  void TearDown() override { tearDown(); }
};

}  // namespace run_data_test
