// The four kinds of skill frame by frame, from the button's press, hold and release to the animations
// they play, the damage percent they give the hero's blows, their cooldown and charge bar, and the group
// the hero returns to.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "component/control/ControlManager.h"
#include "game/skill/SkillCircle.h"
#include "game/skill/SkillHoldPower.h"
#include "game/skill/SkillNormal.h"
#include "game/skill/SkillTwoPart.h"
#include "tests/game/skill/SkillFixture.h"

namespace {

using moq::FightObject;
using moq::SkillBase;
using skill_test::length;
using namespace skill_test;

constexpr int kButton = 1;
constexpr int kRed = 0xFF0000;
constexpr int kGreen = 0x00FF00;
constexpr int kBlue = 0x0000FF;

class SkillKindsTest : public SkillFixture {
 protected:
  // Frames until the skill is no longer the hero's (at most `limit`): the number of the frame that ended
  // it, counted from 1, or 0 when it still runs. `each` sees every frame's number after the frame.
  int framesUntilEnd(FightObject& hero, int limit, const std::function<void(int)>& each = {}) {
    for (int n = 1; n <= limit; ++n) {
      frame();
      if (each) each(n);
      if (!hero.currentSkill) return n;
    }
    return 0;
  }
};

TEST_F(SkillKindsTest, ANormalSkillPlaysItsMoveOnceWithItsDamageAndEndsWhereTheHeroStands) {
  table_.row(0, SkillBase::KindNormal, 90, 30);
  table_.link(0, moq::GDT_SkillPhaseNormal, 0);
  table_.normal(0, 250, Move);
  engine::RefPtr<FightObject> hero = makeHero(100);
  auto skill = giveSkill<moq::SkillNormal>(kButton, 0);
  ASSERT_TRUE(skill);
  struct Case {
    float airState;
    const char* endGroup;
  };
  // On the ground, in an own jump, and in any other air state the group is left as it is.
  const Case cases[] = {{0, "stand"}, {1, "activeAirDown"}, {2, "skill"}};
  float sp = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endGroup);
    skill->cooldownCounter = 0;
    hero->setObjectProperty(kx::AirState, c.airState);
    ASSERT_TRUE(hero->useSkill(kButton));
    sp -= 30;
    EXPECT_EQ(hero->getObjectProperty(kx::Sp), sp);
    EXPECT_EQ(hero->getAIGroupName(), "skill");
    EXPECT_EQ(hero->currentSkill, skill);
    // The move starts on the next frame.
    EXPECT_EQ(skill->cooldownCounter, 0);
    frame();
    EXPECT_EQ(action(*hero), Move);
    EXPECT_EQ(skill->cooldownCounter, 90);
    EXPECT_EQ(damagePercent(*hero), 250.0f);
    const int ended = framesUntilEnd(*hero, 20);
    EXPECT_EQ(ended, length(Move)) << "the frame after the move's last";
    EXPECT_EQ(hero->getAIGroupName(), c.endGroup);
    EXPECT_EQ(damagePercent(*hero), 100.0f);
    EXPECT_EQ(skill->state, 0);
  }
}

class HoldPowerTest : public SkillKindsTest {
 protected:
  // Two levels of 30 frames, the second listed first (levels go by the link's first value).
  std::shared_ptr<moq::SkillHoldPower> twoLevelSkill() {
    table_.row(1, SkillBase::KindHoldPower, 120);
    table_.link(1, moq::GDT_SkillPhaseHoldPower, 1, 2);
    table_.link(1, moq::GDT_SkillPhaseHoldPower, 0, 1);
    table_.hold(0, {110, 150, Start, Charge, EarlyRelease, FullRelease, 30, kRed});
    table_.hold(1, {170, 300, Start, Charge2, EarlyRelease2, FullRelease2, 30, kGreen});
    hero_ = makeHero();
    return giveSkill<moq::SkillHoldPower>(kButton, 1);
  }
  engine::RefPtr<FightObject> hero_;
};

TEST_F(HoldPowerTest, HeldThroughBothLevelsItWaitsAtFullChargeAndReleasesTheSecondLevelsFullMove) {
  auto skill = twoLevelSkill();
  ASSERT_TRUE(skill);
  ASSERT_EQ(skill->levels.size(), 2u);
  EXPECT_EQ(skill->levels[0].chargeAnimation.actionID, Charge);
  FightObject& hero = *hero_;
  // The hero's AI data starts the skill on the button's press, as its "stand" group would.
  ai(hero).behaviours["stand"] = [&](fighter_test::ScriptedAI&) {
    if (kx::ControlManager::getInstance().testButtonState(kButton, kx::ControlManager::Pressed)) hero.useSkill(kButton);
  };
  press(kButton);
  frame();
  EXPECT_EQ(hero.currentSkill, nullptr) << "the press reaches the logic a frame later";
  frame();
  EXPECT_EQ(hero.currentSkill, skill);
  EXPECT_TRUE(skill->running);
  EXPECT_EQ(action(hero), fighter_test::Stand) << "started by the AI after the skill's step of the frame";
  frame();  // 1: the start animation
  EXPECT_EQ(action(hero), Start);
  EXPECT_FALSE(skill->showBar);
  frames(length(Start) - 1);
  EXPECT_EQ(action(hero), Start) << "waits for the start to finish";
  frame();  // 5: charging begins
  EXPECT_EQ(action(hero), Charge);
  EXPECT_EQ(hero.clip()->getPlayState(), kx::AniPlayStateLoop);
  EXPECT_EQ(skill->chargeFrames, 1);
  EXPECT_TRUE(skill->showBar);
  EXPECT_EQ(skill->barColor, engine::Color3B(255, 0, 0));
  frames(29);  // 34: the first level is full at its 30th frame of charging
  EXPECT_EQ(skill->chargeFrames, 30);
  EXPECT_EQ(skill->state, moq::SkillHoldPower::LevelFull);
  EXPECT_EQ(skill->levelIndex, 0);
  EXPECT_EQ(skill->barProgress, 30);
  EXPECT_EQ(skill->barTotal, 30);
  frame();  // 35: still held, so the second level starts
  EXPECT_EQ(skill->levelIndex, 1);
  EXPECT_EQ(skill->chargeFrames, 0);
  frame();  // 36: the looping charge needs no start
  EXPECT_EQ(action(hero), Charge2);
  EXPECT_EQ(skill->barColor, engine::Color3B(0, 255, 0));
  EXPECT_EQ(skill->barProgress, 0);
  frames(29);  // 65: the second level is full
  EXPECT_EQ(skill->state, moq::SkillHoldPower::LevelFull);
  frames(15);  // 80: held at the last level it waits
  EXPECT_EQ(skill->state, moq::SkillHoldPower::LevelFull);
  EXPECT_EQ(skill->levelIndex, 1);
  EXPECT_TRUE(skill->running);
  EXPECT_EQ(skill->cooldownCounter, 0);

  release(kButton);
  frame();
  EXPECT_EQ(action(hero), FullRelease2);
  EXPECT_EQ(damagePercent(hero), 300.0f);
  EXPECT_EQ(skill->damagePercent, 300);
  EXPECT_EQ(skill->cooldownCounter, 120);
  EXPECT_FALSE(skill->running);
  EXPECT_EQ(framesUntilEnd(hero, 20), length(FullRelease2));
  EXPECT_EQ(hero.getAIGroupName(), "stand");
  EXPECT_EQ(damagePercent(hero), 100.0f);
  EXPECT_EQ(skill->state, moq::SkillHoldPower::Starting);
  EXPECT_EQ(skill->levelIndex, 0);
  EXPECT_EQ(skill->chargeFrames, 0);
}

TEST_F(HoldPowerTest, AnEarlyReleaseUsesTheCurrentLevelsEarlyMove) {
  struct Case {
    const char* when;
    int releasedAfter;  // frames
    int releaseFrame;   // the frame that plays the release
    int action;
    float percent;
  };
  const Case cases[] = {
      {"during the start", 2, 6, EarlyRelease, 110},
      {"after 10 frames of charging", 14, 16, EarlyRelease, 110},
      {"while the second level charges", 40, 42, EarlyRelease2, 170},
  };
  auto skill = twoLevelSkill();
  ASSERT_TRUE(skill);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    skill->cooldownCounter = 0;
    hold(kButton, true);
    ASSERT_TRUE(hero_->useSkill(kButton));
    int released = 0;
    const int ended = framesUntilEnd(*hero_, 80, [&](int n) {
      if (n == c.releasedAfter) hold(kButton, false);
      if (!released && skill->state == moq::SkillHoldPower::PlayingEarlyRelease) {
        released = n;
        EXPECT_EQ(action(*hero_), c.action);
        EXPECT_EQ(damagePercent(*hero_), c.percent);
        EXPECT_EQ(skill->cooldownCounter, 120);
        EXPECT_FALSE(skill->running);
        EXPECT_FALSE(skill->showBar);
      }
    });
    EXPECT_EQ(released, c.releaseFrame);
    EXPECT_EQ(ended, c.releaseFrame + length(EarlyRelease));
    EXPECT_EQ(damagePercent(*hero_), 100.0f);
  }
}

TEST_F(HoldPowerTest, WithoutLevelsTheMoveEndsAtOncePlayingNothing) {
  table_.row(2, SkillBase::KindHoldPower);
  engine::RefPtr<FightObject> hero = makeHero();
  auto skill = giveSkill<moq::SkillHoldPower>(kButton, 2);
  ASSERT_TRUE(skill);
  EXPECT_TRUE(skill->levels.empty());
  hold(kButton, true);
  ASSERT_TRUE(hero->useSkill(kButton));
  frame();
  EXPECT_EQ(hero->currentSkill, nullptr);
  EXPECT_EQ(hero->getAIGroupName(), "stand");
  EXPECT_EQ(action(*hero), fighter_test::Stand);
  EXPECT_FALSE(skill->running);
}

TEST_F(SkillKindsTest, ACircleSkillSpinsWhileHeldUntilTheSpinThatFinishesPastItsLimit) {
  struct Case {
    const char* when;
    int releasedAfter;  // frames; 0: held throughout
    int spinFrames;     // when the spin stops
  };
  // Spins finish every 10 frames; the limit of 55 falls inside the sixth.
  const Case cases[] = {{"held throughout", 0, 60}, {"released after frame 30", 30, 30}};
  table_.row(3, SkillBase::KindCircle, 60);
  table_.link(3, moq::GDT_SkillPhaseCircle, 0);
  table_.circle(0, 180, 55, kBlue);
  addPictureAt("CodeUse/enemyHpOutside.png", 40, 6);
  addPictureAt("CodeUse/enemyHp.png", 40, 6);
  engine::RefPtr<FightObject> hero = makeHero();
  auto skill = giveSkill<moq::SkillCircle>(kButton, 3);
  ASSERT_TRUE(skill);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    skill->cooldownCounter = 0;
    hold(kButton, true);
    ASSERT_TRUE(hero->useSkill(kButton));
    int stopped = 0;
    int stoppedAt = 0;
    std::set<float> percents;
    const int ended = framesUntilEnd(*hero, 120, [&](int n) {
      if (n == c.releasedAfter) hold(kButton, false);
      if (n == 1) {
        EXPECT_EQ(action(*hero), Start);
      }
      if (n == length(Start) + 1) {
        EXPECT_EQ(action(*hero), Spin);
      }
      if (n == length(Start) + 2) {
        EXPECT_TRUE(skill->showBar);
        EXPECT_EQ(skill->barProgress, 54);
        EXPECT_EQ(skill->barTotal, 55);
        EXPECT_EQ(skill->barColor, engine::Color3B(0, 0, 255));
      }
      if (hero->skillBar && hero->skillBar->isVisible()) percents.insert(hero->skillBar->percent());
      if (!stopped && skill->state == moq::SkillCircle::Stopping) {
        stopped = n;
        stoppedAt = skill->spinFrames;
      }
      EXPECT_EQ(damagePercent(*hero), 100.0f) << "a circle leaves the damage percent to its landing";
    });
    EXPECT_EQ(stoppedAt, c.spinFrames);
    // The end animation follows the stop, and the cooldown starts with it.
    EXPECT_EQ(ended, stopped + 1 + length(End));
    EXPECT_EQ(skill->cooldownCounter, 60);
    EXPECT_EQ(hero->getAIGroupName(), "stand");
    EXPECT_EQ(skill->spinFrames, 0);
    // The bar counts the spin time left down, from the frame after each count, and never below empty.
    EXPECT_EQ(*percents.rbegin(), float(54 * 100 / 55));
    EXPECT_EQ(*percents.begin(), c.spinFrames > 55 ? 0.0f : float((55 - c.spinFrames) * 100 / 55));
  }
}

TEST_F(SkillKindsTest, ATwoPartSkillTurnsIntoItsSecondMoveWhenItsAreaTouches) {
  struct Case {
    const char* when;
    int touchAfter;  // frames; 0: no touch
    bool second;
    int ended;
  };
  const int first = length(Move);
  const Case cases[] = {
      {"no touch", 0, false, first + 2},
      {"a touch during the first move", 3, true, 4 + 1 + length(Second)},
      {"a touch as the first move finishes", first, false, first + 2},
  };
  table_.row(4, 4, 45);
  table_.link(4, moq::GDT_SkillPhaseTwoPart, 0);
  table_.twoPart(0, 400);
  engine::RefPtr<FightObject> hero = makeHero();
  auto skill = giveSkill<moq::SkillTwoPart>(kButton, 4);
  ASSERT_TRUE(skill);
  EXPECT_EQ(skill->damagePercent, 400);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    skill->cooldownCounter = 0;
    ASSERT_TRUE(hero->useSkill(kButton));
    bool second = false;
    const int ended = framesUntilEnd(*hero, 40, [&](int n) {
      if (n == 1) {
        EXPECT_EQ(action(*hero), Move);
        EXPECT_EQ(skill->cooldownCounter, 45);
      }
      // The contact area is dealt with after the skill's frame, as the fighter does.
      if (n == c.touchAfter) skill->setTriggerSpecialLogic();
      second = second || action(*hero) == Second;
      EXPECT_EQ(damagePercent(*hero), 100.0f);
    });
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(ended, c.ended);
    EXPECT_FALSE(skill->triggered);
    EXPECT_EQ(hero->getAIGroupName(), "stand");
  }
}

}  // namespace
