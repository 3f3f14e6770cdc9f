// Starting the hero's skills: the checks of useSkill (readiness, cutting a skill short, skill points)
// and what a start leaves behind, the forced start of the skill screens, the charge bar over the head,
// a move that ends itself while its frame runs, and the landing of a skill used in a jump.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/skill/SkillNormal.h"
#include "tests/game/skill/SkillFixture.h"

namespace {

using moq::FightObject;
using moq::SkillBase;
using namespace skill_test;

class UseSkillTest : public SkillFixture {
 protected:
  UseSkillTest() {
    // 1: ready, 30 points; 2: cannot be cut short; 3: 500 points.
    for (int row : {1, 2, 3}) {
      table_.row(row, SkillBase::KindNormal, 90, row == 3 ? 500 : 30);
      table_.link(row, moq::GDT_SkillPhaseNormal, 0);
    }
    table_.set(2, SkillBase::SF_Cancelable, 0);
    table_.normal(0, 200, Move);
  }
  void giveSkills() {
    for (int n : {1, 2, 3}) giveSkill(n, n);
  }
  std::shared_ptr<SkillBase> skill(int n) { return hooks_->skills.at(n); }
  // Skill n is in use, running, and the hero in the "skill" group.
  void using_(FightObject& hero, int n) {
    hero.changeAIGroup("skill");
    hero.currentSkill = skill(n);
    skill(n)->running = true;
  }
};

TEST_F(UseSkillTest, AStartNeedsAReadySkillLeaveToCutAnotherShortAndThePoints) {
  struct Case {
    const char* what;
    std::function<void(FightObject&)> before;
    int number;
    bool started;
    size_t afterImages;
    int current;  // the skill in use afterwards, 0 for none
    bool oldBroken;
  };
  const Case cases[] = {
      {"a skill the hero lacks", nullptr, 7, false, 0, 0, false},
      {"cooling down", [this](FightObject&) { skill(1)->cooldownCounter = 1; }, 1, false, 0, 0, false},
      {"running", [this](FightObject&) { skill(1)->running = true; }, 1, false, 0, 0, false},
      {"ready, standing", nullptr, 1, true, 0, 1, false},
      {"ready, walking", [](FightObject& h) { h.changeAIGroup("walk"); }, 1, true, 1, 1, false},
      {"cutting a cancelable skill short",
       [this](FightObject& h) {
         using_(h, 3);
         ai(h).values["canChangeAIGroup"] = 1;
       },
       1, true, 2, 1, true},
      {"a skill that cannot be cut short",
       [this](FightObject& h) {
         using_(h, 2);
         ai(h).values["canChangeAIGroup"] = 1;
       },
       1, false, 0, 2, false},
      {"without the AI's leave", [this](FightObject& h) { using_(h, 3); }, 1, false, 0, 3, false},
      // The skill in use is cut short and the after-images are left even so.
      {"too few points",
       [this](FightObject& h) {
         using_(h, 1);
         ai(h).values["canChangeAIGroup"] = 1;
       },
       3, false, 2, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshLevel();
    hooks_->afterImages.clear();
    engine::RefPtr<FightObject> hero = makeHero(100);
    giveSkills();
    if (c.before) c.before(*hero);
    const std::shared_ptr<SkillBase> old = hero->currentSkill;
    const std::string group = hero->getAIGroupName();
    EXPECT_EQ(hero->useSkill(c.number), c.started);
    EXPECT_EQ(hooks_->afterImages, std::vector<int>(c.afterImages, 0));
    EXPECT_EQ(hero->currentSkill, c.current ? skill(c.current) : nullptr);
    if (old) {
      EXPECT_EQ(old->running, !c.oldBroken);
    }
    EXPECT_EQ(hero->getObjectProperty(kx::Sp), c.started ? 70.0f : 100.0f);
    EXPECT_EQ(hero->getAIGroupName(), c.started ? "skill" : group);
  }
}

TEST_F(UseSkillTest, ANegativeNumberDropsTheSkillAndOnlyTheHeroUsesSkills) {
  engine::RefPtr<FightObject> hero = makeHero();
  giveSkills();
  ASSERT_TRUE(hero->useSkill(1));
  EXPECT_FALSE(hero->useSkill(-1));
  EXPECT_EQ(hero->currentSkill, nullptr);

  freshLevel();
  enemyRow(0, 100);
  engine::RefPtr<FightObject> enemy = makeFighter();
  enemy->setObjectProperty(kx::Sp, 100.0f);
  giveSkills();
  EXPECT_FALSE(enemy->useSkill(1));
  enemy->useSkillForce(1);
  EXPECT_EQ(enemy->currentSkill, nullptr);
  EXPECT_EQ(enemy->getObjectProperty(kx::Sp), 100.0f);
}

TEST_F(UseSkillTest, AForcedStartSkipsEveryCheckAndPutsTheHeroWhereTheSkillNeedsIt) {
  struct Case {
    int airState;
    float height;
    bool inAir;
  };
  const Case cases[] = {{1, -50.0f, true}, {0, 0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.airState);
    freshLevel();
    table_.set(2, SkillBase::SF_AirState, c.airState);
    engine::RefPtr<FightObject> hero = makeHero(0);
    giveSkills();
    using_(*hero, 2);
    skill(1)->running = true;
    skill(1)->cooldownCounter = 40;
    hero->position = {900, 320};
    hero->useSkillForce(1);
    EXPECT_EQ(hero->currentSkill, skill(1)) << "not cancelable, no leave, cooling down, running, no points";
    EXPECT_FALSE(skill(2)->running);
    EXPECT_EQ(hero->position, hero->initPosition);
    EXPECT_EQ(hero->getAIGroupName(), "skill");
    EXPECT_EQ(hero->getObjectProperty(kx::Sp), 0.0f);
    EXPECT_EQ(skill(1)->cooldownCounter, 40);
    // Skill 2 needs the air state of this case.
    hero->useSkillForce(2);
    EXPECT_EQ(hero->currentSkill, skill(2));
    EXPECT_EQ(hero->height, c.height);
    EXPECT_EQ(hero->inAir, c.inAir);
    EXPECT_EQ(hero->getObjectProperty(kx::AirState), float(c.airState));
    hero->useSkillForce(7);
    EXPECT_EQ(hero->currentSkill, skill(2)) << "a skill the hero lacks changes nothing";
    hero->useSkillForce(-1);
    EXPECT_EQ(hero->currentSkill, nullptr);
  }
}

// A skill that only shows the bar values it is given.
class BarSkill : public SkillBase {};

TEST_F(UseSkillTest, TheChargeBarShowsTheSkillsProgressInPercentOverTheHead) {
  struct Case {
    int progress;
    int total;
    float percent;
  };
  // No total shows full; counts past either end are held to it.
  const Case cases[] = {{15, 30, 50}, {1, 3, 33}, {0, 0, 100}, {3, -4, 100}, {-5, 55, 0}, {45, 30, 100}};
  addPictureAt("CodeUse/enemyHpOutside.png", 40, 6);
  addPictureAt("CodeUse/enemyHp.png", 40, 6);
  engine::RefPtr<FightObject> hero = makeHero();
  auto skill = std::make_shared<BarSkill>();
  hero->currentSkill = skill;
  frame();
  EXPECT_FALSE(hero->skillBar) << "made on first need";
  skill->showBar = true;
  skill->barColor = {10, 20, 30};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.progress << " of " << c.total);
    skill->barProgress = c.progress;
    skill->barTotal = c.total;
    frame();
    ASSERT_TRUE(hero->skillBar);
    EXPECT_EQ(hero->skillBar->percent(), c.percent);
  }
  EXPECT_EQ(hero->skillBar->parent(), hero->statusNode.get());
  EXPECT_EQ(hero->skillBarFrame->parent(), hero->statusNode.get());
  EXPECT_TRUE(hero->skillBar->isVisible());
  EXPECT_TRUE(hero->skillBarFrame->isVisible());
  EXPECT_EQ(hero->skillBar->color(), engine::Color3B(10, 20, 30));
  skill->showBar = false;
  frame();
  EXPECT_FALSE(hero->skillBar->isVisible());
  EXPECT_FALSE(hero->skillBarFrame->isVisible());
  skill->showBar = true;
  frame();
  EXPECT_TRUE(hero->skillBar->isVisible());
  hero->currentSkill = nullptr;
  frame();
  EXPECT_FALSE(hero->skillBar->isVisible());
  EXPECT_FALSE(hero->skillBarFrame->isVisible());
}

TEST_F(UseSkillTest, AMoveThatEndsItselfOutlivesItsFrameWhenTheHeroHeldItLast) {
  engine::RefPtr<FightObject> hero = makeHero();
  giveSkills();
  ASSERT_TRUE(hero->useSkill(1));
  // From here on only the hero holds the skill: the group change that ends the move lets go of it while
  // the move's own end is still running.
  std::weak_ptr<SkillBase> watched = hero->currentSkill;
  hooks_->skills.clear();
  frames(length(Move) + 1);
  EXPECT_EQ(hero->currentSkill, nullptr);
  EXPECT_EQ(hero->getAIGroupName(), "stand");
  EXPECT_TRUE(watched.expired());
}

TEST_F(UseSkillTest, ASkillUsedInAJumpLandsWithItsLandingAnimationAndDamage) {
  struct Case {
    bool landing;
    int action;
    float percent;
    size_t groups;  // groups entered on landing
  };
  const Case cases[] = {{true, Land, 200, 0}, {false, fighter_test::Stand, 100, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.landing);
    freshLevel();
    table_.setPair(1, SkillBase::SF_LandAnimation, c.landing ? 0 : -1, c.landing ? Land : -1);
    engine::RefPtr<FightObject> hero = makeHero();
    giveSkills();
    using_(*hero, 1);
    std::dynamic_pointer_cast<moq::SkillNormal>(skill(1))->state = 1;  // its move is playing
    const size_t entered = ai(*hero).entered.size();
    // Falling back to the ground from an own jump.
    hero->inAir = true;
    hero->height = 1.0f;
    hero->setObjectProperty(kx::AirState, 1.0f);
    frame();
    EXPECT_FALSE(hero->inAir);
    EXPECT_FALSE(skill(1)->running);
    EXPECT_EQ(action(*hero), c.action);
    EXPECT_EQ(damagePercent(*hero), c.percent);
    ASSERT_EQ(ai(*hero).entered.size(), entered + c.groups);
    if (c.groups) {
      EXPECT_EQ(ai(*hero).entered.back(), "activeLand");
    }
  }
}

}  // namespace
