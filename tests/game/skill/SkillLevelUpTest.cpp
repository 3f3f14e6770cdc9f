// Levelling a hero's skill with gold on the account: the price, the tips when it is missing, the
// achievement and the menus' upgrade effect, the level kept in the store across a restart, the hint that
// a level can be bought, and the fighters finding the current hero's skills.
#include <gtest/gtest.h>

#include "component/editorData/EditorDataManager.h"
#include "game/runData/RunDataTypes.h"
#include "game/scene/GameFighterHooks.h"
#include "game/scene/GameRunDataHooks.h"
#include "tests/game/runData/RunDataRulesFixture.h"
#include "tests/game/skill/SkillFixture.h"
#include "tools/content/formats/QuestVarWriter.h"

namespace {

using moq::SkillBase;
using run_data_test::RunDataRulesTest;

// The rules fixture's hooks, with the game's own skill factory.
class SkillAccountHooks : public run_data_test::RecordingHooks {
 public:
  std::shared_ptr<moq::RDHeroSkill> createHeroSkill(int row) override { return factory.createHeroSkill(row); }
  moq::GameRunDataHooks factory;
};

// Hero 0 of the rules fixture links skill rows 7 and 8 as skills 1 and 2. Skill 1 has a second level
// (row 9) for 200 gold and unlocks at system variate 4 = 2; skill 2 has one level.
class SkillLevelUpTest : public RunDataRulesTest {
 protected:
  SkillLevelUpTest() { hooks = std::make_shared<SkillAccountHooks>(); }
  void SetUp() override {
    RunDataRulesTest::SetUp();
    skill_test::SkillTable table(data_);
    table.row(7, SkillBase::KindNormal, 60);
    table.set(7, SkillBase::SF_LevelUpGold, 200);
    table.set(7, SkillBase::SF_UnlockValue, 2);
    table.next(7, 9);
    table.row(8, SkillBase::KindHoldPower);
    table.row(9, SkillBase::KindNormal, 45);
    table.set(9, SkillBase::SF_LevelUpGold, 350);
    data_.load();
    content::QuestVarSource variates;
    for (int i = 0; i < 5; ++i) variates.entries.push_back({i, 0});
    kx::InputStream in(content::writeQuestVar(variates));
    kx::EditorDataManager::getInstance().initSystemVariatesAndQuestVarWithStream(in, "Scene/questvar.bin");
    setUnlock(2);
  }
  void TearDown() override {
    RunDataRulesTest::TearDown();
    kx::EditorDataManager::resetInstance();
  }

  static void setUnlock(int value) {
    kx::EditorDataManager::getInstance().setSystemVariateValue(moq::SV_SkillUnlock, value);
  }
  SkillBase& skill(int number) {
    auto* found = dynamic_cast<SkillBase*>(hero(0).getSkillByIndex(number));
    EXPECT_NE(found, nullptr);
    return *found;
  }
  void setGold(int amount) { account().changeMoneyValueByType(moq::MT_Gold, amount - gold()); }

  fighter_test::FightData data_;
};

TEST_F(SkillLevelUpTest, ALevelIsBoughtWithGoldAndKeptInTheStore) {
  start();
  ASSERT_EQ(skill(1).getHeroSkillLv(), 1);
  const int upgrades = achievement(moq::AT_HeroSkillUpgrades);

  setGold(150);
  EXPECT_FALSE(skill(1).levelUpHeroSkillByCostGold());
  EXPECT_EQ(hooks->tips.size(), 1u) << "the tips say the gold is missing";
  EXPECT_EQ(hooks->tips.back().confirm, moq::RunDataGameHooks::TipsConfirm::GoldShop);
  EXPECT_EQ(skill(1).getHeroSkillLv(), 1);
  EXPECT_EQ(gold(), 150);
  EXPECT_EQ(achievement(moq::AT_HeroSkillUpgrades), upgrades);

  setGold(500);
  EXPECT_TRUE(skill(1).levelUpHeroSkillByCostGold());
  EXPECT_EQ(gold(), 300) << "the price of the level bought";
  EXPECT_EQ(skill(1).getHeroSkillLv(), 2);
  EXPECT_EQ(skill(1).cooldownFrames, 45) << "the values of the next row";
  EXPECT_EQ(skill(1).getHeroSkillLvUpNeedGold(), 350);
  EXPECT_EQ(achievement(moq::AT_HeroSkillUpgrades), upgrades + 1);
  EXPECT_EQ(account().getUpgradeMarker(), moq::RDGameData::UM_HeroSkill);
  // The highest level: nothing more to buy, nothing paid.
  EXPECT_FALSE(skill(1).levelUpHeroSkillByCostGold());
  EXPECT_EQ(gold(), 300);
  EXPECT_FALSE(skill(2).levelUpHeroSkillByCostGold());

  // The queued save of the current hero reaches the file at the end of the frame.
  frameEnd();
  killAndRestart();
  EXPECT_EQ(skill(1).getHeroSkillLv(), 2);
  EXPECT_EQ(skill(1).cooldownFrames, 45);
  EXPECT_EQ(skill(2).getHeroSkillLv(), 1);
  EXPECT_EQ(gold(), 300);
}

TEST_F(SkillLevelUpTest, TheHintNeedsANextLevelTheUnlockAndTheGold) {
  struct Case {
    const char* what;
    int gold;
    int unlock;
    bool hint;
  };
  const Case cases[] = {
      {"all there", 200, 2, true},
      {"too little gold", 199, 2, false},
      {"still locked", 1000, 1, false},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setGold(c.gold);
    setUnlock(c.unlock);
    EXPECT_EQ(skill(1).canShowLvUpHeroSkillHint(), c.hint);
    EXPECT_EQ(hero(0).isHaveSkillCanLvUp(), c.hint);
  }
  EXPECT_TRUE(hooks->tips.empty()) << "asking shows no tips";
  setGold(1000);
  setUnlock(2);
  EXPECT_FALSE(skill(2).canShowLvUpHeroSkillHint()) << "no next level";
}

TEST_F(SkillLevelUpTest, TheFightersFindTheCurrentHerosSkillsByNumber) {
  moq::GameFighterHooks fighters;
  EXPECT_EQ(fighters.heroSkill(1), nullptr) << "no run data";
  start();
  ASSERT_NE(fighters.heroSkill(1), nullptr);
  EXPECT_EQ(fighters.heroSkill(1).get(), &skill(1));
  EXPECT_EQ(fighters.heroSkill(2).get(), &skill(2));
  EXPECT_EQ(fighters.heroSkill(3), nullptr);
}

}  // namespace
