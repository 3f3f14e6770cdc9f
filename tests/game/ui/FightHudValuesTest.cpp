// The HUD's numbers: bar percents (a maximum of 0 or less, values out of range), the boss's guard from
// block or armour, a skill button's look from the hero's air state, skill points and the cooldown, and
// the countdown's seconds and frames.
#include "game/ui/FightHudValues.h"

#include <gtest/gtest.h>

#include "component/object/ObjectProperty.h"
#include "game/object/FightObject.h"
#include "game/skill/SkillNormal.h"

namespace {

using moq::FightHudValues;

// The percent is held between 0 and 100: 50 of 200 gives 25, 300 of 200 stops at 100 and -20 at 0.
// A maximum of 0 or -5 gives 0, so an unset maximum never divides.
TEST(FightHudValuesTest, BarPercentsStayInRangeAndSurviveAnEmptyMaximum) {
  struct Case {
    float value, maximum, percent;
  } cases[] = {
      {50, 200, 25}, {200, 200, 100}, {0, 200, 0}, {300, 200, 100}, {-20, 200, 0}, {10, 0, 0}, {10, -5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(FightHudValues::barPercent(c.value, c.maximum), c.percent) << c.value << " of " << c.maximum;
  }
  // A missing fighter reads as an empty bar.
  EXPECT_FLOAT_EQ(FightHudValues::propertyPercent(nullptr, kx::Hp, kx::MaxHp), 0.0f);
}

// A guard counts only if its maximum is above 0. With a block of 30 but a block maximum of 0, the
// armour's 5 of 20 decides and gives 25.
TEST(FightHudValuesTest, TheGuardIsTheBlockThenTheArmourThenNothing) {
  struct Case {
    const char* name;
    float block, maxBlock, armor, maxArmor, percent;
  } cases[] = {
      {"block", 30, 60, 10, 20, 50},
      {"armour without a block maximum", 30, 0, 5, 20, 25},
      {"neither maximum", 30, 0, 5, 0, 0},
  };
  for (const Case& c : cases) {
    // A new boss for each case, so no property is left from the one before.
    engine::RefPtr<moq::FightObject> boss = moq::FightObject::create();
    boss->setObjectProperty(kx::Block, c.block);
    boss->setObjectProperty(kx::MaxBlock, c.maxBlock);
    boss->setObjectProperty(kx::Armor, c.armor);
    boss->setObjectProperty(kx::MaxArmor, c.maxArmor);
    EXPECT_FLOAT_EQ(FightHudValues::guardPercent(boss.get()), c.percent) << c.name;
  }
  EXPECT_FLOAT_EQ(FightHudValues::guardPercent(nullptr), 0.0f);
}

// The air values are 0 on the ground, 1 in an own jump and 2 when thrown. At a cost of 10, ten
// points are enough and nine are not.
TEST(FightHudValuesTest, ASkillIsReadyInItsAirStateWithTheSkillPointsAndNoCooldown) {
  struct Case {
    const char* name;
    int requiredAir;
    float air, sp;
    int cooldown;
    bool ready;
    int counterAfter;
  } cases[] = {
      {"ready", 0, 0, 10, 0, true, 0},
      {"short of skill points", 0, 0, 9, 0, false, 0},
      {"cooling down", 0, 0, 50, 30, false, 30},
      {"an air skill on the ground: the cooldown is cleared", 1, 0, 50, 30, false, 0},
      {"a ground skill in an own jump: cleared", 0, 1, 50, 30, false, 0},
      {"thrown: the cooldown goes on", 0, 2, 50, 30, false, 30},
  };
  for (const Case& c : cases) {
    moq::SkillNormal skill;
    skill.spCost = 10;
    skill.requiredAirState = c.requiredAir;
    // Asking for the look can clear the skill's own counter, so both the shown number and the
    // skill are checked afterwards.
    skill.cooldownCounter = c.cooldown;
    // An arbitrary mark that shows the icon is passed on whether or not the skill is ready.
    skill.iconAnimation.classID = 7;
    const moq::UISkillShowData shown = FightHudValues::skillShowData(&skill, c.air, c.sp);
    EXPECT_EQ(shown.ready, c.ready) << c.name;
    EXPECT_EQ(shown.number, c.counterAfter) << c.name;
    EXPECT_EQ(skill.cooldownCounter, c.counterAfter) << c.name;
    EXPECT_EQ(shown.icon.classID, 7) << c.name;
  }
  EXPECT_FALSE(FightHudValues::skillShowData(nullptr, 0, 100).ready);
}

// At 60 frames a second, 605 frames are 10 seconds and 5 frames, and 59 are not yet a second. A
// rate of 0 must not divide, so 7 stays 7.
TEST(FightHudValuesTest, TheCountdownSplitsIntoSecondsAndFrames) {
  EXPECT_EQ(FightHudValues::countdown(605, 60).seconds, 10);
  EXPECT_EQ(FightHudValues::countdown(605, 60).frames, 5);
  EXPECT_EQ(FightHudValues::countdown(59, 60).seconds, 0);
  EXPECT_EQ(FightHudValues::countdown(7, 0).seconds, 7) << "no frame rate counts frames as seconds";
}

}  // namespace
