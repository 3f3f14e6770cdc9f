// Shadow clones: the copy of the prototype (look, place, side, properties), the replay of what the
// prototype did a delay earlier, the blow struck once per attacking entry of the replay, a prototype that
// is gone, and the end of the clone's life.
#include "game/object/ShadowFightObject.h"

#include <gtest/gtest.h>

#include "tests/game/object/FighterFixture.h"

namespace {

using fighter_test::keyEntry;
using fighter_test::Placement;
using moq::FightObject;
using moq::ShadowFightObject;

class ShadowFightObjectTest : public fighter_test::FighterFixture {
 protected:
  // A prototype (actor 0, group 1, at x 500 facing right) and a victim (group 2) at x 540, both active;
  // the prototype's attack is action 3.
  std::vector<engine::RefPtr<FightObject>> duel(const std::vector<content::ActorFile::Entry>& attack) {
    addAnimation("striker", fighter_test::strikerAnimation(attack));
    enemyRow(0, 1000, 100);
    Placement prototype;
    prototype.at = {500, 250};
    Placement victim;
    victim.at = {540, 250};
    victim.ex[0] = 0;
    std::vector<engine::RefPtr<FightObject>> level = makeLevel({prototype, victim}, {"striker"});
    level[0]->groupID = 1;
    level[1]->groupID = 2;
    frames(2);
    return level;
  }
  // The clone joins the world on the next turn and updates from the frame after.
  engine::RefPtr<ShadowFightObject> cloneOf(moq::GameObject* prototype, int life, int delay) {
    engine::RefPtr<ShadowFightObject> clone = ShadowFightObject::createOf(prototype, life, delay);
    frame();
    return clone;
  }
};

TEST_F(ShadowFightObjectTest, ACloneIsABlackStoppedCopyOfItsPrototype) {
  std::vector<engine::RefPtr<FightObject>> level = duel({keyEntry(4, {1, 0, 0, 0})});
  FightObject& prototype = *level[0];
  prototype.setObjectDir(kx::BaseObject::Left);
  prototype.height = -30;
  prototype.setObjectProperty(kx::Atk, 77.0f);
  prototype.resetEnemyGroupIDs({2});
  engine::RefPtr<ShadowFightObject> clone = ShadowFightObject::createOf(&prototype, 100, 12);
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->getObjectTypeString(), "shadowFightObject");
  EXPECT_FALSE(clone->isVisible());
  EXPECT_EQ(clone->position, prototype.position);
  EXPECT_EQ(clone->height, -30.0f);
  EXPECT_EQ(clone->dir, kx::BaseObject::Left);
  EXPECT_EQ(clone->groupID, 1);
  EXPECT_EQ(clone->enemyGroupIDs, std::vector<int32_t>{2});
  EXPECT_EQ(clone->properties, prototype.properties);
  ASSERT_TRUE(clone->getAniPlayer());
  EXPECT_NE(clone->getAniPlayer(), prototype.getAniPlayer());
  EXPECT_EQ(clone->getAniPlayer()->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(clone->getAniPlayer()->opacity(), ShadowFightObject::kOpacity);
  EXPECT_EQ(clone->clip()->getPlayState(), kx::AniPlayStateStop);
  EXPECT_EQ(clone->clip()->getClassID(), prototype.clip()->getClassID());
  // On the world from the next turn, in none of the registry's lists: a clone is never struck.
  EXPECT_FALSE(clone->parent());
  frame();
  EXPECT_EQ(clone->parent(), &scene());
  EXPECT_EQ(kx::GameObjectManager::getInstance().activedObjects.count(clone.get()), 0u);
  EXPECT_EQ(kx::GameObjectManager::getInstance().allObjects.count(clone.get()), 0u);
  // Nothing to copy: no clone.
  EXPECT_FALSE(ShadowFightObject::createOf(nullptr, 10, 1));
}

TEST_F(ShadowFightObjectTest, TheCloneRepeatsWhatThePrototypeDidTheDelayEarlierAndLeavesAfterItsLife) {
  std::vector<engine::RefPtr<FightObject>> level = duel({keyEntry(4, {1, 0, 0, 0})});
  FightObject& prototype = *level[0];
  engine::WeakRef<ShadowFightObject> clone = cloneOf(&prototype, 40, 12).get();
  // The prototype walks a pixel a frame; the clone's n-th frame records where it stands then.
  std::vector<float> walked;
  for (int n = 1; n <= 12; ++n) {
    prototype.position.x = 500.0f + static_cast<float>(n);
    walked.push_back(prototype.position.x);
    frame();
    EXPECT_FALSE(clone.get()->isVisible()) << n;
  }
  EXPECT_EQ(clone.get()->records.size(), 12u);
  prototype.setObjectActionID(fighter_test::Die);
  for (int n = 13; n <= 30; ++n) {
    prototype.position.x = 500.0f + static_cast<float>(n);
    walked.push_back(prototype.position.x);
    frame();
    ShadowFightObject& shadow = *clone.get();
    EXPECT_TRUE(shadow.isVisible()) << n;
    EXPECT_EQ(shadow.position.x, walked[static_cast<size_t>(n - 13)]) << n;
    EXPECT_EQ(shadow.records.size(), 12u) << n;
    // Drawn just behind what stands at the recorded depth.
    EXPECT_EQ(shadow.localZOrder(), 249) << n;
    // The prototype changed its action in frame 13: the clone plays it from frame 25 on.
    EXPECT_EQ(shadow.clip()->getActionID(), n >= 25 ? fighter_test::Die : fighter_test::Stand) << n;
  }
  frames(9);
  ASSERT_FALSE(clone.expired());
  frame();
  EXPECT_TRUE(clone.expired());
}

TEST_F(ShadowFightObjectTest, TheReplayStrikesOncePerAttackingEntryOfThePrototype) {
  // Two attacking entries of four ticks: the prototype itself never strikes (its machine does nothing).
  std::vector<engine::RefPtr<FightObject>> level = duel({keyEntry(4, {1, 0, 0, 0}), keyEntry(4, {1, 0, 0, 0})});
  FightObject& prototype = *level[0];
  FightObject& victim = *level[1];
  prototype.resetEnemyGroupIDs({-1});
  engine::RefPtr<ShadowFightObject> clone = cloneOf(&prototype, 200, 6);
  prototype.setObjectActionID(fighter_test::Attack);
  prototype.clip()->setPlayState(kx::AniPlayStateOnce, true);
  frames(6);
  EXPECT_TRUE(ai(victim).entered.empty());
  EXPECT_EQ(victim.getObjectProperty(kx::Hp), 1000.0f);
  frames(12);
  // One blow per entry, not one per frame of it.
  EXPECT_EQ(ai(victim).entered.size(), 2u);
  EXPECT_LT(victim.getObjectProperty(kx::Hp), 1000.0f);
  EXPECT_EQ(prototype.hitVictims.size(), 0u);

  // Aimed at no group the victim is in, the replay strikes nothing.
  const size_t blows = ai(victim).entered.size();
  prototype.resetEnemyGroupIDs({3});
  prototype.setObjectActionID(fighter_test::Attack);
  prototype.clip()->setPlayState(kx::AniPlayStateOnce, true);
  frames(18);
  EXPECT_EQ(ai(victim).entered.size(), blows);
}

TEST_F(ShadowFightObjectTest, APrototypeThatIsGoneLeavesTheCloneToPlayOutWhatItHas) {
  engine::RefPtr<moq::GameObject> prototype = moq::GameObject::create();
  prototype->className = "fighter";
  prototype->actionID = 0;
  prototype->placementFlags = 0x10;
  prototype->position = {300, 200};
  prototype->initAfterCreate();
  scene().addChild(prototype);
  engine::RefPtr<ShadowFightObject> clone = cloneOf(prototype.get(), 30, 2);
  frames(4);
  EXPECT_EQ(clone->records.size(), 2u);
  prototype->removeFromParent();
  prototype.reset();
  EXPECT_TRUE(clone->prototype.expired());
  frames(2);
  EXPECT_TRUE(clone->records.empty());
  EXPECT_TRUE(clone->isVisible());
  EXPECT_EQ(clone->position, engine::Vec2(300, 200));
  frames(5);
  EXPECT_TRUE(clone->records.empty());
  frames(20);
  EXPECT_FALSE(clone->parent());
}

}  // namespace
