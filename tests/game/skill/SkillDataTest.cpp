// A skill from its rows: the maker's choice of class, the row's values, the phase records of each kind,
// levels taken without gold (a hold-power skill's levels replaced, not added to), unlocking, and the
// cooldown's count-down and stage start.
#include <gtest/gtest.h>

#include <typeinfo>

#include "component/editorData/EditorDataManager.h"
#include "game/skill/SkillCircle.h"
#include "game/skill/SkillHoldPower.h"
#include "game/skill/SkillNormal.h"
#include "game/skill/SkillTwoPart.h"
#include "tests/game/skill/SkillFixture.h"
#include "tools/content/formats/QuestVarWriter.h"

namespace {

using moq::SkillBase;
using moq::SkillCreater;
using namespace skill_test;

// Gives the suite its own name over the shared fixture. GoogleTest builds a new fixture object for
// each test, and the tests keep one order: write rows, links and strings, call data_.load(), then
// ask the maker for skills by row index.
class SkillDataTest : public SkillFixture {};

// Rows 0 to 7 hold the kinds of the table below in order, so a row index picks the case; the kind
// itself is what the maker must judge, since rows 6 and 7 exist but hold kinds 6 and -1.
TEST_F(SkillDataTest, TheMakerPicksTheClassByKindAndRefusesWhatIsNoSkill) {
  struct Case {
    int kind;
    const std::type_info* type;  // null: no skill
  };
  // Kinds 3, 4 and 5 share one class, so the class alone does not tell them apart; the check of
  // skill->kind further down proves that the row's number is kept.
  const Case cases[] = {{0, &typeid(moq::SkillNormal)},
                        {1, &typeid(moq::SkillHoldPower)},
                        {2, &typeid(moq::SkillCircle)},
                        {3, &typeid(moq::SkillTwoPart)},
                        {4, &typeid(moq::SkillTwoPart)},
                        {5, &typeid(moq::SkillTwoPart)},
                        {6, nullptr},
                        {-1, nullptr}};
  for (int row = 0; row < 8; ++row) table_.row(row, cases[row].kind);
  data_.load();
  for (int row = 0; row < 8; ++row) {
    SCOPED_TRACE(cases[row].kind);
    const std::shared_ptr<SkillBase> skill = SkillCreater::CreateSkill(row);
    if (!cases[row].type) {
      EXPECT_EQ(skill, nullptr);
      continue;
    }
    // An ASSERT leaves the test at once, which keeps the lines below from dereferencing a null
    // skill.
    ASSERT_TRUE(skill);
    // typeid on the dereferenced pointer gives the dynamic type and matches the exact class, where
    // a dynamic cast would also accept a subclass.
    EXPECT_EQ(typeid(*skill), *cases[row].type);
    EXPECT_EQ(skill->level, 1) << "made at its first level";
    EXPECT_EQ(skill->kind, cases[row].kind);
  }
  EXPECT_EQ(SkillCreater::CreateSkill(-1), nullptr);
  // The rows written are 0 to 7, so 8 is the first index beyond them.
  EXPECT_EQ(SkillCreater::CreateSkill(8), nullptr) << "past the table";
}

TEST_F(SkillDataTest, ASkillTakesItsRowsValues) {
  // Row 0 carries a distinct value in each field under test, so a field read from the wrong column
  // shows up. Rows 1 to 5 cover the cancel and air state rules.
  table_.row(0, SkillBase::KindNormal, 77, 12);
  data_.setString(moq::GDT_Skill, 0, SkillBase::SF_Name, "Whirl");
  data_.setString(moq::GDT_Skill, 0, SkillBase::SF_Description, "Spins twice");
  table_.next(0, 5);
  table_.set(0, SkillBase::SF_AirState, 1);
  table_.setPair(0, SkillBase::SF_LandAnimation, 0, Land);
  table_.set(0, SkillBase::SF_LevelUpGold, 300);
  table_.setPair(0, SkillBase::SF_IconAnimation, 2, 9);
  table_.set(0, SkillBase::SF_UnlockValue, 4);
  // Field 5: 1 or any negative value lets another skill cut the move short. Field 9: a negative air
  // state is 0.
  struct Cancel {
    int value;
    bool cancelable;
  };
  const Cancel cancels[] = {{1, true}, {-1, true}, {-7, true}, {0, false}, {2, false}};
  // Row 0 is the skill with the full set of values, so cancel case i lives in row i + 1, here and
  // in the checking loop at the end.
  for (int i = 0; i < 5; ++i) {
    table_.row(i + 1, SkillBase::KindNormal);
    table_.set(i + 1, SkillBase::SF_Cancelable, cancels[i].value);
    table_.set(i + 1, SkillBase::SF_AirState, -3);
  }
  data_.load();
  const std::shared_ptr<SkillBase> skill = SkillCreater::CreateSkill(0);
  ASSERT_TRUE(skill);
  EXPECT_EQ(skill->name, "Whirl");
  EXPECT_EQ(skill->description, "Spins twice");
  EXPECT_EQ(skill->nextLevelRow, 5);
  EXPECT_EQ(skill->cooldownFrames, 77);
  // A new skill is ready at once: the counter starts at 0 although the row's cooldown is 77
  // frames.
  EXPECT_EQ(skill->cooldownCounter, 0);
  EXPECT_EQ(skill->spCost, 12);
  EXPECT_EQ(skill->requiredAirState, 1);
  // The row gives just a pair of numbers for an animation; the play state comes from the skill,
  // which plays the landing once and loops the icon.
  EXPECT_EQ(skill->landAnimation, kx::AnimationID(0, Land, 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward));
  EXPECT_EQ(skill->getHeroSkillLvUpNeedGold(), 300);
  EXPECT_EQ(skill->iconAnimation, kx::AnimationID(2, 9, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward));
  EXPECT_EQ(skill->unlockValue, 4);
  EXPECT_EQ(skill->buttonIndex, -1);
  EXPECT_FALSE(skill->running);
  EXPECT_FALSE(skill->showBar);
  const moq::SkillLvUpShowData shown = skill->getHeroSkillLvUpShowData();
  EXPECT_EQ(shown.level, 1);
  EXPECT_EQ(shown.levelUpGold, 300);
  EXPECT_EQ(shown.name, "Whirl");
  EXPECT_EQ(shown.description, "Spins twice");
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(cancels[i].value);
    const std::shared_ptr<SkillBase> other = SkillCreater::CreateSkill(i + 1);
    EXPECT_EQ(other->cancelable, cancels[i].cancelable);
    EXPECT_EQ(other->requiredAirState, 0);
    // These rows were never given a next row, and -1 marks the end of the level chain.
    EXPECT_EQ(other->nextLevelRow, -1);
  }
}

TEST_F(SkillDataTest, EachKindReadsTheFirstRecordItLinksToAndKeepsTheBaseValuesWithout) {
  // Links of other types come first and are passed over.
  for (int row : {0, 1, 2}) table_.row(row, row == 0 ? 0 : row == 1 ? 2 : 3);
  table_.link(0, moq::GDT_SkillPhaseCircle, 0);
  // Record 1 is linked before record 0, so link order decides and not the record number: the skill
  // must show 140 and Move, not 120 and Start.
  table_.link(0, moq::GDT_SkillPhaseNormal, 1);
  table_.link(0, moq::GDT_SkillPhaseNormal, 0);
  table_.normal(0, 120, Start);
  table_.normal(1, 140, Move);
  table_.link(1, moq::GDT_SkillPhaseCircle, 1);
  // The bar colour is packed as 0xRRGGBB, so 0x102030 must come out as red 0x10, green 0x20 and
  // blue 0x30.
  table_.circle(1, 160, 75, 0x102030);
  table_.link(2, moq::GDT_SkillPhaseTwoPart, 0);
  table_.twoPart(0, 180);
  // The same kinds without their records.
  for (int row : {3, 4, 5}) table_.row(row, row == 3 ? 0 : row == 4 ? 2 : 3);
  data_.load();

  auto normal = std::dynamic_pointer_cast<moq::SkillNormal>(SkillCreater::CreateSkill(0));
  ASSERT_TRUE(normal);
  EXPECT_EQ(normal->damagePercent, 140);
  EXPECT_EQ(normal->moveAnimation, kx::AnimationID(0, Move, 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward));
  auto circle = std::dynamic_pointer_cast<moq::SkillCircle>(SkillCreater::CreateSkill(1));
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->damagePercent, 160);
  EXPECT_EQ(circle->startAnimation.actionID, Start);
  EXPECT_EQ(circle->spinAnimation.actionID, Spin);
  EXPECT_EQ(circle->spinAnimation.playState, kx::AniPlayStateOnce);
  EXPECT_EQ(circle->endAnimation.actionID, End);
  EXPECT_EQ(circle->maxSpinFrames, 75);
  EXPECT_EQ(circle->barColor, engine::Color3B(0x10, 0x20, 0x30));
  auto twoPart = std::dynamic_pointer_cast<moq::SkillTwoPart>(SkillCreater::CreateSkill(2));
  ASSERT_TRUE(twoPart);
  EXPECT_EQ(twoPart->damagePercent, 180);
  EXPECT_EQ(twoPart->firstAnimation.actionID, Move);
  EXPECT_EQ(twoPart->secondAnimation.actionID, Second);

  // Without a record an animation keeps -1 for both numbers, and the damage stays at 100 percent.
  const kx::AnimationID none(-1, -1, 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward);
  auto bareNormal = std::dynamic_pointer_cast<moq::SkillNormal>(SkillCreater::CreateSkill(3));
  EXPECT_EQ(bareNormal->damagePercent, 100);
  EXPECT_EQ(bareNormal->moveAnimation, none);
  auto bareCircle = std::dynamic_pointer_cast<moq::SkillCircle>(SkillCreater::CreateSkill(4));
  EXPECT_EQ(bareCircle->damagePercent, 100);
  EXPECT_EQ(bareCircle->spinAnimation, none);
  EXPECT_EQ(bareCircle->maxSpinFrames, 0);
  auto bareTwoPart = std::dynamic_pointer_cast<moq::SkillTwoPart>(SkillCreater::CreateSkill(5));
  EXPECT_EQ(bareTwoPart->secondAnimation, none);
}

// The wanted number is the level to reach, not how many to add: wanting 1 changes nothing, and a
// chain that ends early stops the climb at its last row.
TEST_F(SkillDataTest, StoredLevelsAreTakenWithoutGoldAsFarAsTheRowsGo) {
  struct Case {
    int further;  // level rows after the first
    int wanted;
    int level;
  };
  const Case cases[] = {{2, 3, 3}, {1, 3, 2}, {2, 1, 1}, {0, 5, 1}, {2, 9, 3}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Each case owns a block of three rows, enough for the longest chain. Case 1 starts at row 3
    // and uses rows 3 and 4, so wanting level 3 ends at level 2 with cooldown 20 and gold 200.
    const int first = int(i) * 3;
    for (int step = 0; step <= cases[i].further; ++step) {
      table_.row(first + step, SkillBase::KindNormal, 10 * (step + 1));
      table_.set(first + step, SkillBase::SF_LevelUpGold, 100 * (step + 1));
      // The last row of a chain gets no next row, which is what stops the level-up.
      if (step < cases[i].further) table_.next(first + step, first + step + 1);
    }
  }
  data_.load();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << c.further << " further rows, level " << c.wanted << " wanted");
    const std::shared_ptr<SkillBase> skill = SkillCreater::CreateSkill(int(i) * 3);
    skill->levelUpHeroSkillByNotCostGold(c.wanted);
    EXPECT_EQ(skill->getHeroSkillLv(), c.level);
    // The values are the row of the level reached.
    EXPECT_EQ(skill->cooldownFrames, 10 * c.level);
    EXPECT_EQ(skill->levelUpGold, 100 * c.level);
  }
}

TEST_F(SkillDataTest, AHoldPowerLevelUpReplacesItsChargeLevels) {
  table_.row(0, SkillBase::KindHoldPower);
  table_.next(0, 1);
  table_.row(1, SkillBase::KindHoldPower);
  // Level rows link their charge levels in any order; the first value orders them.
  table_.link(0, moq::GDT_SkillPhaseHoldPower, 1, 2);
  // The third argument is the record and the fourth the ordering value, so row 0 yields records 0,
  // 1 and row 1 yields records 2, 3, 4.
  table_.link(0, moq::GDT_SkillPhaseHoldPower, 0, 1);
  table_.link(1, moq::GDT_SkillPhaseHoldPower, 4, 3);
  table_.link(1, moq::GDT_SkillPhaseHoldPower, 2, 1);
  table_.link(1, moq::GDT_SkillPhaseHoldPower, 3, 2);
  for (int record = 0; record < 5; ++record)
    table_.hold(record, {100 + record, 200 + record, Start, Charge, EarlyRelease, FullRelease, 10 * (record + 1), 0});
  data_.load();
  auto skill = std::dynamic_pointer_cast<moq::SkillHoldPower>(SkillCreater::CreateSkill(0));
  ASSERT_TRUE(skill);
  // Record r fills in 10 * (r + 1) frames, so this list shows both which records were taken and
  // their order.
  auto fills = [&] {
    std::vector<int> frames;
    for (const moq::SkillHoldBaseData& level : skill->levels) frames.push_back(level.framesToFill);
    return frames;
  };
  EXPECT_EQ(fills(), (std::vector<int>{10, 20}));
  // Index 1 is the second charge level after sorting, which is record 1, although its link was
  // written first.
  EXPECT_EQ(skill->levels[1].earlyDamagePercent, 101);
  EXPECT_EQ(skill->levels[1].fullDamagePercent, 201);
  EXPECT_EQ(skill->levels[1].chargeAnimation.playState, kx::AniPlayStateLoop);
  EXPECT_EQ(skill->levels[1].fullReleaseAnimation.playState, kx::AniPlayStateOnce);
  skill->levelUpHeroSkillByNotCostGold(2);
  // Appending would give five entries, starting with 10 and 20; only the three of row 1 may
  // remain.
  EXPECT_EQ(fills(), (std::vector<int>{30, 40, 50}));
}

TEST_F(SkillDataTest, ASkillIsUnlockedOnceSystemVariateFourReachesItsValue) {
  table_.row(0, SkillBase::KindNormal);
  table_.set(0, SkillBase::SF_UnlockValue, 4);
  table_.row(1, SkillBase::KindNormal);
  data_.load();
  const std::shared_ptr<SkillBase> skill = SkillCreater::CreateSkill(0);
  const std::shared_ptr<SkillBase> always = SkillCreater::CreateSkill(1);
  kx::EditorDataManager& data = kx::EditorDataManager::getInstance();
  // The unlock test must also cope with variates that have not been loaded: a value of 4 then
  // counts as not reached, while -1 needs no variate.
  EXPECT_FALSE(skill->isSkillUnLock()) << "no variates";
  EXPECT_TRUE(always->isSkillUnLock()) << "unlock value -1";
  content::QuestVarSource variates;
  // Five entries give the indices 0 to 4, the fewest that include variate 4.
  for (int i = 0; i < 5; ++i) variates.entries.push_back({i, 0});
  kx::InputStream in(content::writeQuestVar(variates));
  data.initSystemVariatesAndQuestVarWithStream(in, "Scene/questvar.bin");
  struct Case {
    int variate;
    bool unlocked;
  };
  // 3 is just below the unlock value, 4 meets it exactly and 9 passes it, so the test is "at
  // least", not "equal".
  for (const Case& c : {Case{3, false}, Case{4, true}, Case{9, true}}) {
    data.setSystemVariateValue(moq::SV_SkillUnlock, c.variate);
    EXPECT_EQ(skill->isSkillUnLock(), c.unlocked) << c.variate;
  }
}

TEST_F(SkillDataTest, TheCooldownCountsDownToReadyAndAStageStartsWithEverySkillReady) {
  table_.row(0, SkillBase::KindHoldPower, 2);
  data_.load();
  const std::shared_ptr<SkillBase> skill = SkillCreater::CreateSkill(0);
  skill->cooldownCounter = 2;
  skill->doLogic();
  EXPECT_EQ(skill->cooldownCounter, 1);
  skill->doLogic();
  // This third call finds the counter already at 0 and must leave it there, not take it to -1.
  skill->doLogic();
  EXPECT_EQ(skill->cooldownCounter, 0);
  skill->doReadyLogic();
  // 30 is far above the row's cooldown of 2, so the 0 seen after the stage start comes from a
  // reset and not from counting down.
  skill->cooldownCounter = 30;
  EXPECT_TRUE(skill->running);
  skill->initWhenStageStart();
  EXPECT_EQ(skill->cooldownCounter, 0);
  EXPECT_FALSE(skill->running);
}

}  // namespace
