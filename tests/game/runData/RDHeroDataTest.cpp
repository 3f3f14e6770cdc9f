// Heroes: experience and levels, fighting values at given levels, base properties bought with gold,
// unlocking, skills and the per-stage values.
#include <gtest/gtest.h>

#include "tests/game/runData/RunDataRulesFixture.h"

namespace run_data_test {
namespace {

using moq::RDGameTrait;
using moq::RDHeroTrait;
using Confirm = moq::RunDataGameHooks::TipsConfirm;
using Tips = RecordingHooks::Tips;

class RDHeroDataTest : public RunDataRulesTest {
 protected:
  // Writes the level directly, without the events and counters of a level gained by experience.
  // The experience needed is derived from the level, so it must be worked out again here, or
  // addExp would compare with the old level's amount.
  void setLevel(moq::RDHeroData& h, int level) {
    h.set<RDHeroTrait::level>(level);
    h.refreshMaxExp();
  }
};

// The need grows faster than the level: 64, 116 and 154 at levels 1, 3 and 4. From level 3, 250
// experience pays 116 and carries 134 over, which is less than 154, so the hero stops at level 4.
TEST_F(RDHeroDataTest, ExperienceNeededGrowsWithTheLevelAndSpillsOverIntoTheNext) {
  start();
  moq::RDHeroData& h = hero(0);
  EXPECT_EQ(h.getMaxExp(), (2 * 2 * 1 + 10) * 1 + 50);
  setLevel(h, 3);
  EXPECT_EQ(h.getMaxExp(), 116);
  // The result tells whether a level was gained, not whether experience was added: the 10 points
  // added further down return false and still count.
  EXPECT_TRUE(h.addExp(250.0f));
  EXPECT_EQ(h.getLevel(), 4);
  EXPECT_FLOAT_EQ(h.getExp(), 134.0f);
  EXPECT_EQ(h.getMaxExp(), 154);
  EXPECT_FLOAT_EQ(h.getExpPercent(), 134.0f * 100.0f / 154.0f);
  EXPECT_FALSE(h.addExp(10.0f));
  EXPECT_FLOAT_EQ(h.getExp(), 144.0f);
  EXPECT_EQ(bridge->calls, std::vector<std::string>{"HeroLevelUp:0"});
  EXPECT_EQ(achievement(moq::AT_HeroLevelsGained), 1);
  EXPECT_EQ(daily(moq::DMT_HeroLevelsGained), 1);

  // One call may gain several levels. 144 + 524 is 668; leaving level 4 takes 154, and the other
  // 514 carry the hero through levels 5 and 6. The achievement counts each level, so it rises from
  // 1 to 4.
  EXPECT_TRUE(h.addExp(154.0f + 174.0f + 196.0f));
  EXPECT_EQ(h.getLevel(), 7) << "from 144 of 154 at level 4: levels 5, 6 and 7";
  EXPECT_EQ(achievement(moq::AT_HeroLevelsGained), 4);

  // The argument is the level to reach, not a number of levels to add, and the collected
  // experience is cleared.
  h.levelUp(2);
  EXPECT_EQ(h.getLevel(), 2);
  EXPECT_FLOAT_EQ(h.getExp(), 0.0f);
  EXPECT_EQ(achievement(moq::AT_HeroLevelsGained), 4) << "going down gains no level";

  EXPECT_FALSE(h.addExp(12.5f));
  frameEnd();
  killAndRestart();
  EXPECT_EQ(hero(0).getLevel(), 2);
  EXPECT_FLOAT_EQ(hero(0).getExp(), 12.5f) << "experience without a level is kept too";
  EXPECT_EQ(achievement(moq::AT_HeroLevelsGained), 4);
}

// At level 1 the three rows give a need of 0, -10 and -95. Taking such an amount off the
// experience would never bring it below the need, so addExp has to stop before its first step, and
// the percentage must not divide by it.
TEST_F(RDHeroDataTest, WithoutExperienceNeededNoLevelIsGainedAndNothingLoops) {
  struct Case {
    int a, b, c;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{0, 0, -10}, Case{0, -100, 5}}) {
    // The terms are replaced before the start, so that the new hero's need is worked out from
    // them.
    source->values[{1, 0, 17}] = c.a;
    source->values[{1, 0, 18}] = c.b;
    source->values[{1, 0, 19}] = c.c;
    startFresh();
    EXPECT_LE(hero(0).getMaxExp(), 0);
    EXPECT_FALSE(hero(0).addExp(100.0f));
    EXPECT_EQ(hero(0).getLevel(), 1);
    EXPECT_FLOAT_EQ(hero(0).getExpPercent(), 0.0f);
  }
}

// Level 1 is the plain base value and each level above it adds one step: hit points at level 3 are
// 1000 + 2 * 100, critical damage at level 5 is 150 + 4 * 10. Level 0 counts like level 1 and
// takes nothing off.
TEST_F(RDHeroDataTest, FightingValuesAreTheBaseValuesPlusTheLevelsBought) {
  start();
  struct Case {
    std::array<int, 6> levels;  // hp, sp, regeneration, attack, critical chance, critical damage
    int hp, sp, spRegen, atk, crit, critDamage;
  };
  const Case cases[] = {
      {{1, 1, 1, 1, 1, 1}, 1000, 100, 3, 50, 5, 150},
      {{3, 2, 4, 2, 1, 5}, 1200, 110, 6, 55, 5, 190},
      {{0, 1, 1, 1, 2, 1}, 1000, 100, 3, 50, 6, 150},
  };
  for (const Case& c : cases) {
    hero(0).set<RDHeroTrait::propertyLevels>(c.levels);
    // Setting the levels changes no fighting value until refresh works them out. It starts from
    // the base values each time, so nothing of the previous case remains.
    hero(0).refresh(false);
    const moq::RDHeroFightValues& v = hero(0).getFightValues();
    EXPECT_EQ(v.maxHp, c.hp);
    EXPECT_EQ(v.maxSp, c.sp);
    EXPECT_EQ(v.spRegen, c.spRegen);
    EXPECT_EQ(v.atk, c.atk);
    EXPECT_EQ(v.critRate, c.crit);
    EXPECT_EQ(v.critDamage, c.critDamage);
    EXPECT_EQ(v.def, 20) << "defence has no level";
    EXPECT_FLOAT_EQ(v.hp, float(c.hp)) << "outside a stage the hero starts full";
    EXPECT_FLOAT_EQ(v.sp, float(c.sp));
  }
}

// Level 1 adds nothing. At burst-time level 3 the bonus is 20, so 70 hundredths are 42 frames and
// the drain is 1000 / 42, or 23 in whole numbers. A burst time of 0 gives a drain of 0 in place of
// a division by zero.
TEST_F(RDHeroDataTest, BurstValuesTakeThePassiveSkillBonuses) {
  start();
  struct Case {
    int burstTime, burstTimeLevel, burstDamageLevel;
    int wantDamage, wantDrain;
  };
  // The gauge holds 10 * 100 and drains over (burst time + bonus) hundredths of a second at 60 frames;
  // the burst-time bonus is 10 per level, the burst-damage bonus 11 per level.
  const Case cases[] = {{50, 1, 1, 200, 1000 / 30}, {50, 3, 2, 211, 1000 / 42}, {0, 1, 1, 200, 0}};
  for (const Case& c : cases) {
    source->values[{1, 0, 23}] = c.burstTime;
    account().get<RDGameTrait::passiveSkillLevels>()[moq::PST_BurstTime] = c.burstTimeLevel;
    account().get<RDGameTrait::passiveSkillLevels>()[moq::PST_BurstDamage] = c.burstDamageLevel;
    // The bonuses are worked out from the skill levels first, because the hero's refresh then
    // builds them into its values.
    account().refreshPassiveSkillValue();
    hero(0).refresh(false);
    EXPECT_EQ(hero(0).getFightValues().burstDamagePercent, c.wantDamage);
    EXPECT_EQ(hero(0).getFightValues().burstDrain, c.wantDrain) << "burst time " << c.burstTime;
    EXPECT_FLOAT_EQ(hero(0).getFightValues().burst, 0.0f);
  }
}

// A purchase needs a valid type, a property level below the hero's level and enough gold. A
// refused one leaves gold and levels as they were.
TEST_F(RDHeroDataTest, BasePropertiesAreBoughtWithGoldBelowTheHerosLevel) {
  start();
  moq::RDHeroData& h = hero(0);
  account().set<RDGameTrait::gold>(1000);
  EXPECT_FALSE(h.levelUpHeroBasePropertyByCostGold(moq::HBPT_Hp));
  EXPECT_EQ(hooks->tips, (std::vector<Tips>{{0, Confirm::None}})) << "a property stays below the hero's level";
  EXPECT_EQ(gold(), 1000);

  setLevel(h, 3);
  // The order is that of the property types 0 to 5, so the index in the loop is also the type.
  const char* events[6] = {"HeroLevelUp_Hp:0",  "HeroLevelUp_Sp:0",  "HeroLevelUp_SpR:0",
                           "HeroLevelUp_Atk:0", "HeroLevelUp_Cri:0", "HeroLevelUp_CriD:0"};
  for (int type = 0; type < 6; ++type) {
    bridge->calls.clear();
    EXPECT_EQ(h.getHeroPropertyLvUpNeedGold(type), 100);
    EXPECT_TRUE(h.levelUpHeroBasePropertyByCostGold(type));
    EXPECT_EQ(bridge->calls, std::vector<std::string>{events[type]});
    EXPECT_EQ(h.getHeroPropertyLv(type), 2);
  }
  // Six steps from level 1 to level 2 at 100 each take 600 of the 1000 gold. The next step costs
  // 150.
  EXPECT_EQ(gold(), 400);
  EXPECT_EQ(h.getFightValues().maxHp, 1100) << "the values are worked out again";
  EXPECT_EQ(achievement(moq::AT_HeroPropertyUpgrades), 6);
  EXPECT_EQ(daily(moq::DMT_HeroPropertyUpgrades), 6);
  EXPECT_EQ(achievement(moq::AT_GoldSpent), 600);
  EXPECT_EQ(account().getUpgradeMarker(), moq::RDGameData::UM_HeroBaseProperty);

  const auto shown = h.getHeroBasePropertyLvUpShowData(moq::HBPT_Atk);
  EXPECT_EQ(shown.level, 2);
  EXPECT_EQ(shown.cost, 150);
  EXPECT_TRUE(h.canShowLvUpHeroBasePropertyHint(moq::HBPT_Atk));
  // One gold short of the price: the hint disappears, and the attempt leads to the gold shop.
  account().set<RDGameTrait::gold>(149);
  EXPECT_FALSE(h.canShowLvUpHeroBasePropertyHint(moq::HBPT_Atk));
  hooks->tips.clear();
  EXPECT_FALSE(h.levelUpHeroBasePropertyByCostGold(moq::HBPT_Atk));
  EXPECT_EQ(hooks->tips, (std::vector<Tips>{{1, Confirm::GoldShop}}));
  EXPECT_FALSE(h.levelUpHeroBasePropertyByCostGold(6));

  account().set<RDGameTrait::gold>(150);
  EXPECT_TRUE(h.levelUpHeroBasePropertyByCostGold(moq::HBPT_Atk));
  EXPECT_FALSE(h.levelUpHeroBasePropertyByCostGold(moq::HBPT_Atk)) << "level 3 of a level-3 hero";
  frameEnd();
  killAndRestart();
  EXPECT_EQ(hero(0).get<RDHeroTrait::propertyLevels>(), (std::array<int, 6>{2, 2, 2, 3, 2, 2}));
  EXPECT_EQ(gold(), 0);
}

// Two conditions are kept apart: isCanUnlock asks only whether the required stage is open, while
// canShowUnlockHint and unlock also need the 100 diamonds.
TEST_F(RDHeroDataTest, AHeroIsUnlockedOnceForItsPriceWhenItsStageIsOpen) {
  start();
  moq::RDHeroData& h = hero(1);
  EXPECT_FALSE(h.isCanUnlock());
  EXPECT_EQ(h.getCantUnlockInfo(), "Open stage 2 %n first") << "the content's text is no printf format";
  EXPECT_EQ(hero(2).getCantUnlockInfo(), "Unknown Info");
  account().set<RDGameTrait::diamond>(500);
  // The closed stage is checked before the price, and this refusal shows no tip: the list compared
  // below holds just the one about diamonds.
  EXPECT_FALSE(h.unlock());
  EXPECT_EQ(diamonds(), 500);

  stage(2).setUnlock(true, true);
  account().set<RDGameTrait::diamond>(99);
  EXPECT_TRUE(h.isCanUnlock());
  EXPECT_FALSE(h.canShowUnlockHint());
  EXPECT_FALSE(h.unlock());
  EXPECT_EQ(hooks->tips, (std::vector<Tips>{{2, Confirm::DiamondShop}}));

  account().set<RDGameTrait::diamond>(150);
  // The new hero starts at half of the best level, so 9 gives 4.
  setLevel(hero(0), 9);
  EXPECT_TRUE(h.canShowUnlockHint());
  EXPECT_TRUE(h.unlock());
  // The second call reports success without paying again, which leaves 150 - 100 = 50 diamonds and
  // one unlock counted.
  EXPECT_TRUE(h.unlock()) << "a double tap finds it unlocked";
  EXPECT_TRUE(h.isUnlock());
  EXPECT_EQ(diamonds(), 50);
  EXPECT_EQ(gold(), 500);
  EXPECT_EQ(h.getLevel(), 4) << "half the best level, rounded down";
  EXPECT_EQ(achievement(moq::AT_HeroesUnlocked), 1);
  EXPECT_EQ(bridge->calls, std::vector<std::string>{"HeroUnlock"});
  const int refreshes = hooks->refreshes;
  frameEnd();
  EXPECT_EQ(hooks->refreshes, refreshes + 1) << "the hero screens are refreshed on the next turn";
  killAndRestart();
  EXPECT_TRUE(hero(1).isUnlock());
  EXPECT_EQ(hero(1).getLevel(), 4);
  EXPECT_EQ(diamonds(), 50);

  EXPECT_FALSE(hero(2).isCanUnlock()) << "a rule the game does not know never opens";
  EXPECT_FALSE(hero(2).unlock());
}

// The index passed to getSkillByIndex starts at 1, and one past the last skill gives a null
// pointer. A hero without links has an empty list.
TEST_F(RDHeroDataTest, SkillsComeFromTheHerosLinksAndKeepTheirLevels) {
  start();
  ASSERT_EQ(hero(0).getSkills().size(), 2u);
  EXPECT_EQ(hero(0).getSkillByIndex(1), hooks->skills.at(7).get());
  EXPECT_EQ(hero(0).getSkillByIndex(2), hooks->skills.at(8).get());
  EXPECT_EQ(hero(0).getSkillByIndex(3), nullptr);
  EXPECT_TRUE(hero(1).getSkills().empty());
  hooks->skills.at(7)->level = 3;
  hooks->skills.at(8)->level = 4;

  // Starting a stage sets the skills' running state back, which the second start shows: the 3
  // frames counted before it are gone.
  account().initWhenStageStart();
  frames(3, true);
  EXPECT_EQ(hooks->skills.at(7)->frames, 3) << "skills run with the stage";
  account().initWhenStageStart();
  EXPECT_EQ(hooks->skills.at(7)->frames, 0);

  // No frame end lies between this save and the restart, so the call itself has to store the skill
  // levels.
  account().save(moq::SaveType::CurrentHero, true);
  killAndRestart();
  EXPECT_EQ(hooks->skills.at(7)->level, 3);
  EXPECT_EQ(hooks->skills.at(8)->level, 4);
}

// Type 1 loses one per stage frame and stops at 0, so 3 is used up within the five frames. Type 2
// keeps its value until the next stage begins.
TEST_F(RDHeroDataTest, TheTimedValueOfTypeOneCountsDownDuringPlay) {
  start();
  // The stage is started before the values are set, because starting one clears them.
  account().initWhenStageStart();
  hero(0).setTimedValue(1, 3);
  hero(0).setTimedValue(2, 3);
  frames(5, true);
  EXPECT_EQ(hero(0).getTimedValue(1), 0);
  EXPECT_EQ(hero(0).getTimedValue(2), 3);
  account().initWhenStageStart();
  EXPECT_EQ(hero(0).getTimedValue(2), 0) << "a new stage starts without them";
}

}  // namespace
}  // namespace run_data_test
