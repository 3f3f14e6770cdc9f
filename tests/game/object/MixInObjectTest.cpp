// The challenger: where it enters (towards the right edge of the view, or behind a hero past it; without
// a hero in the middle of the view), the hero it looks like and its values at the stored levels (level
// 10 where none were), its name and AI, that it can be struck from its first frame and that its death
// wins the fight, and a death that runs its effects once.
#include "game/object/MixInObject.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "component/editorData/InputStream.h"
#include "tests/game/object/FighterFixture.h"
#include "tools/content/formats/QuestVarWriter.h"

namespace {

using fighter_test::keyEntry;
using fighter_test::Placement;
using moq::FightObject;
using moq::MixInObject;

class MixInObjectTest : public fighter_test::FighterFixture {
 protected:
  MixInObjectTest() {
    addAnimation("striker", fighter_test::strikerAnimation({keyEntry(4, {1, 0, 0, 0})}));
    // Two heroes; hero 1 has its own picture, hit points 1000 (+100 a level), attack 50 (+10), critical
    // chance 100 (+5) and damage 500 (+20) through row 2 of the level-up table, defence 7.
    for (int row : {0, 1}) {
      data_.set(moq::GDT_Hero, row, 1, 3);
      data_.set(moq::GDT_Hero, row, 2, 1000);
      data_.set(moq::GDT_Hero, row, 4, 50);
      data_.set(moq::GDT_Hero, row, 5, 7);
      data_.set(moq::GDT_Hero, row, 6, 100);
      data_.set(moq::GDT_Hero, row, 7, 500);
      data_.setPair(moq::GDT_Hero, row, 20, 0, 2);
      data_.setString(moq::GDT_Hero, row, 36, row == 1 ? "striker" : "fighter");
    }
    data_.set(moq::GDT_HeroBasePropertyLevelUp, 2, 2, 100);
    data_.set(moq::GDT_HeroBasePropertyLevelUp, 2, 17, 10);
    data_.set(moq::GDT_HeroBasePropertyLevelUp, 2, 22, 5);
    data_.set(moq::GDT_HeroBasePropertyLevelUp, 2, 27, 20);
    // Opponent row 0 looks like hero 1 and fights with AI type 7.
    data_.setPair(moq::GDT_ChallengeOpponent, 0, 0, 5, 1);
    data_.set(moq::GDT_ChallengeOpponent, 0, 1, 7);
    // The challenge's end animation: the fighter's "die".
    data_.setPair(moq::GDT_NumberList, 7, 0, 0, fighter_test::Die);
    heroRecord();
  }

  FightObject* heroAt(float x) {
    Placement hero;
    hero.dataType = FightObject::kHeroDataType;
    hero.at = {x, 260};
    return makeLevel({hero}, {"fighter", "striker"})[0].get();
  }
  void stored(std::array<int, 4> levels, std::string name = "rival") {
    hooks_->opponent.row = 0;
    hooks_->opponent.levels = levels;
    hooks_->opponent.name = std::move(name);
  }
};

TEST_F(MixInObjectTest, ItEntersTowardsTheRightEdgeOfTheViewOrBehindAHeroPastIt) {
  struct Case {
    float heroX, offsetX;
    int draw;
    engine::Vec2 at;
  };
  const Case cases[] = {
      // d = 0 + 854 - 300 = 554: between 277 and 554 to the right of the hero.
      {300, 0, 400, {700, 260}},
      {300, 0, 0, {300 + 277, 260}},
      {300, 0, 9999, {300 + 554, 260}},
      // The view moved on: d = 500 + 854 - 1000 = 354.
      {1000, 500, 200, {1200, 260}},
      // The hero stands past the edge: d = -146, between 73 and 146 behind it.
      {1000, 0, 100, {900, 260}},
  };
  for (const Case& c : cases) {
    freshLevel();
    heroAt(c.heroX);
    kx::CameraManager::getInstance().offsetX = c.offsetX;
    engine::Random::game().forceNext({c.draw});
    engine::RefPtr<MixInObject> challenger = MixInObject::enter();
    ASSERT_TRUE(challenger);
    EXPECT_EQ(challenger->position, c.at) << c.heroX << " " << c.draw;
  }

  // No hero: three quarters across the view, in the middle of the walkable band.
  freshLevel();
  engine::RefPtr<MixInObject> alone = MixInObject::enter();
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->position, engine::Vec2(854 * 0.75f, 250));
  // No world: nowhere to enter.
  kx::GameObjectManager::getInstance().setRootNode(nullptr);
  EXPECT_FALSE(MixInObject::enter());
}

TEST_F(MixInObjectTest, ItLooksLikeTheOpponentsHeroAndFightsWithItsValuesAtTheStoredLevels) {
  heroAt(300);
  stored({3, 4, 0, 2});
  engine::RefPtr<MixInObject> challenger = MixInObject::enter();
  EXPECT_EQ(challenger->actorID, FightObject::kChallengerActorID);
  EXPECT_EQ(challenger->heroIndex, 1);
  EXPECT_EQ(challenger->className, "striker");
  EXPECT_TRUE(challenger->isEnemy());
  EXPECT_TRUE(challenger->isObstacle());
  EXPECT_EQ(challenger->aiID, 7);
  ASSERT_NE(hooks_->machines.count(challenger.get()), 0u);
  EXPECT_EQ(challenger->nameLabel->getString(), "rival");
  struct Expected {
    int property;
    float value;
  };
  const Expected values[] = {
      {kx::BaseValue, 3},  {kx::Hp, 1200},           {kx::MaxHp, 1200},   {kx::Atk, 80},       {kx::Def, 7},
      {kx::CritRate, 145}, {kx::CritDamage, 520},    {kx::Sp, 0},         {kx::MaxSp, 100000}, {kx::SpRegen, 100000},
      {kx::Block, 0},      {kx::Armor, 0},           {kx::SuperArmor, 0}, {kx::ArmorRegen, 0}, {kx::DeathReward, 0},
      {kx::Score, 0},      {kx::DamagePercent, 100}, {kx::Bursting, 0},
  };
  for (const Expected& e : values) EXPECT_EQ(challenger->getObjectProperty(e.property), e.value) << e.property;

  // Without a challenge entry it looks like hero 0 at level 10 and has no name.
  freshLevel();
  hooks_->opponent = {};
  heroAt(300);
  engine::RefPtr<MixInObject> plain = MixInObject::enter();
  EXPECT_EQ(plain->heroIndex, 0);
  EXPECT_EQ(plain->className, "fighter");
  EXPECT_EQ(plain->getObjectProperty(kx::MaxHp), 1000 + 9 * 100);
  EXPECT_EQ(plain->getObjectProperty(kx::Atk), 50 + 9 * 10);
  EXPECT_EQ(plain->nameLabel->getString(), "");
}

TEST_F(MixInObjectTest, ItCanBeStruckFromItsFirstFrameAndItsDeathWinsTheFight) {
  // The hero keeps the striker's animation of its placement.
  heroRecord().animation.classID = -1;
  Placement hero;
  hero.dataType = FightObject::kHeroDataType;
  hero.at = {500, 250};
  hero.classIndex = 1;
  FightObject* striker = makeLevel({hero}, {"fighter", "striker"})[0].get();
  striker->groupID = 1;
  stored({1, 1, 1, 1});
  kx::CameraManager::getInstance().offsetX = 0;
  // d = 854 - 500 = 354: the challenger stands at 500 + 177 + 0 = 677, out of reach; then it is moved
  // in front of the hero.
  engine::Random::game().forceNext({0});
  engine::RefPtr<MixInObject> challenger = MixInObject::enter();
  challenger->groupID = 2;
  challenger->setObjectProperty(kx::Hp, 1.0f);
  challenger->position = {540, 250};
  // Active and shown at once, fading in over 2.5 s, in the way of others.
  kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
  EXPECT_TRUE(challenger->activated);
  EXPECT_TRUE(challenger->isVisible());
  EXPECT_EQ(objects.activedObjects.count(challenger.get()), 1u);
  EXPECT_EQ(objects.collidableObjects.count(challenger.get()), 1u);
  EXPECT_EQ(challenger->getAniPlayer()->opacity(), 0);
  frame();
  EXPECT_EQ(challenger->parent(), &scene());
  frames(30);
  EXPECT_GT(challenger->getAniPlayer()->opacity(), 0);
  EXPECT_LT(challenger->getAniPlayer()->opacity(), 255);

  striker->setObjectActionID(fighter_test::Attack);
  striker->clip()->setPlayState(kx::AniPlayStateOnce, true);
  EXPECT_EQ(striker->attackWithCurrentFrame({-1}), 1);
  EXPECT_LE(challenger->getObjectProperty(kx::Hp), 0.0f);
  EXPECT_TRUE(moq::GameManager::getInstance().fightOver);
}

TEST_F(MixInObjectTest, ItsDeathEndsTheChallengeOnceAndTheChallengerLeavesTheWorld) {
  heroAt(300);
  content::QuestVarSource variates;
  for (int i = 0; i < 50; ++i) variates.entries.push_back({i, 0});
  kx::InputStream questVar(content::writeQuestVar(variates));
  kx::EditorDataManager::getInstance().initSystemVariatesAndQuestVarWithStream(questVar, "Scene/questvar.bin");
  kx::EditorDataManager::getInstance().setSystemVariateValue(moq::SV_ChallengeOpponentDied, 5);
  stored({2, 2, 2, 2});
  engine::WeakRef<MixInObject> challenger = MixInObject::enter().get();
  frame();
  ASSERT_FALSE(challenger.expired());
  const auto endAnimations = [&] {
    return std::count_if(scene().children().begin(), scene().children().end(),
                         [](const auto& child) { return dynamic_cast<kx::AniPlayer*>(child.get()) != nullptr; });
  };

  challenger.get()->setDead(true);
  challenger.get()->setDead(true);
  EXPECT_EQ(kx::EditorDataManager::getInstance().getSystemVariateValue(moq::SV_ChallengeOpponentDied), 0);
  EXPECT_EQ(hooks_->challengeEntriesCleared, 1);
  EXPECT_EQ(endAnimations(), 1);
  EXPECT_EQ(kx::GameObjectManager::getInstance().activedObjects.count(challenger.get()), 0u);
  const auto endAt = std::find_if(scene().children().begin(), scene().children().end(), [](const auto& child) {
    return dynamic_cast<kx::AniPlayer*>(child.get()) != nullptr;
  });
  EXPECT_EQ((*endAt)->position(), engine::Vec2(427, 240));
  frame();
  EXPECT_TRUE(challenger.expired());
  // The end animation plays once and goes.
  frames(12);
  EXPECT_EQ(endAnimations(), 0);
}

}  // namespace
