// What a fighter's end leaves: drops by chance, the healing orb, health bars, the forced fall when the
// level is won, and the parts a breakable flies apart into.
#include <gtest/gtest.h>

#include "game/object/FightObject.h"
#include "tests/game/object/FighterFixture.h"

namespace {

using fighter_test::FighterFixture;
using fighter_test::Placement;
using moq::FightObject;
using moq::GameManager;

class FightObjectRemainsTest : public FighterFixture {
 protected:
  void link(int type, int record, int linkType, int index, int value1 = 0, int value2 = 0) {
    data_.link(type, record, {linkType, index, value1, value2});
  }
};

TEST_F(FightObjectRemainsTest, AKilledEnemyPaysItsRewardAndDropsGoodsByChanceOnce) {
  enemyRow(0, 100);
  data_.set(moq::GDT_FightObject, 0, 14, 9);  // death reward
  data_.set(moq::GDT_FightObject, 0, 15, 4);  // score
  // Drop group 0: 300 in 1000, one or two goods: gold (row 0, weight 3, 5 x 2) or a potion (row 1,
  // weight 1, 1 x max(0, 1)). Group 1 names only a good of weight 0; group 2 never drops.
  link(moq::GDT_FightObject, 0, moq::GDT_DropTable, 0);
  link(moq::GDT_FightObject, 0, moq::GDT_DropTable, 1);
  link(moq::GDT_FightObject, 0, moq::GDT_DropTable, 2);
  data_.set(moq::GDT_DropTable, 0, 0, 300);
  data_.set(moq::GDT_DropTable, 0, 1, 1);
  data_.set(moq::GDT_DropTable, 0, 2, 2);
  link(moq::GDT_DropTable, 0, moq::GDT_Good, 0, 5, 2);
  link(moq::GDT_DropTable, 0, moq::GDT_Good, 1, 1, 0);
  data_.set(moq::GDT_DropTable, 1, 0, 1000);
  data_.set(moq::GDT_DropTable, 1, 1, 1);
  data_.set(moq::GDT_DropTable, 1, 2, 1);
  link(moq::GDT_DropTable, 1, moq::GDT_Good, 2, 1, 1);
  data_.set(moq::GDT_DropTable, 2, 0, 0);
  data_.set(moq::GDT_Good, 0, 2, 0);
  data_.set(moq::GDT_Good, 0, 3, 3);
  data_.set(moq::GDT_Good, 1, 2, 1);
  data_.set(moq::GDT_Good, 1, 3, 1);
  data_.set(moq::GDT_Good, 2, 3, 0);
  std::vector<engine::RefPtr<FightObject>> level = makeLevel({Placement{}, Placement{}});
  frames(2);
  FightObject& enemy = *level[0];
  enemy.position = {600, 300};
  enemy.setObjectProperty(kx::Hp, 0.0f);
  enemy.killedByBlow = true;
  // Held while its clip is in a hit pause.
  enemy.clip()->setExtraTicks(3);
  frame();
  EXPECT_TRUE(hooks_->earnings.empty());
  enemy.clip()->setExtraTicks(0);

  // Group 0: roll 299 (drops), two goods; picks 2 (gold) and 3 (potion); their throws. Group 1: roll 0,
  // one good, but nothing to choose from. Group 2: roll 0 is not below 0.
  engine::Random::game().forceNext({299, 2, 2, 100, 50, 150, 3, 1, 9, 0, 0, 1, 0});
  frame();
  EXPECT_EQ(engine::Random::game().forcedLeft(), 0u);
  EXPECT_EQ(hooks_->earnings, std::vector<int>{9});
  EXPECT_EQ(hooks_->scores, std::vector<int>{4});
  ASSERT_EQ(hooks_->drops.size(), 2u);
  const moq::GoodDrop& gold = hooks_->drops[0];
  EXPECT_EQ(gold.goodRow, 0);
  EXPECT_EQ(gold.amount, 10);
  EXPECT_EQ(gold.position, engine::Vec2(600, 300));
  EXPECT_EQ(gold.height, -50.0f);
  EXPECT_FLOAT_EQ(gold.vertical, -3.0f);
  EXPECT_FLOAT_EQ(gold.horizontal, -0.5f);
  EXPECT_FLOAT_EQ(gold.depth, 0.5f);
  const moq::GoodDrop& potion = hooks_->drops[1];
  EXPECT_EQ(potion.goodRow, 1);
  EXPECT_EQ(potion.amount, 1);
  EXPECT_EQ(potion.vertical, -7.0f);
  EXPECT_EQ(potion.horizontal, 4.0f);
  EXPECT_EQ(potion.depth, -1.0f);
  frames(3);
  EXPECT_EQ(hooks_->drops.size(), 2u);
  EXPECT_EQ(hooks_->earnings.size(), 1u);

  // A roll of 300 is not below the chance: nothing from group 0.
  FightObject& unlucky = *level[1];
  unlucky.setObjectProperty(kx::Hp, 0.0f);
  unlucky.killedByBlow = true;
  engine::Random::game().forceNext({300, 0, 1, 0});
  frame();
  EXPECT_EQ(hooks_->drops.size(), 2u);
  EXPECT_EQ(hooks_->earnings, (std::vector<int>{9, 9}));
}

TEST_F(FightObjectRemainsTest, AnEnemyKilledWhileTheHeroBurstsHealsTheHeroWhenItsOrbArrives) {
  data_.set(moq::GDT_GlobalSettings, 0, moq::GDI_PropertyPercent, 20);
  enemyRow(0, 100);
  moq::HeroFightRecord& record = heroRecord(200);
  record.hp = 150;
  record.bursting = 1;
  record.burst = 1000;
  Placement hero;
  hero.dataType = FightObject::kHeroDataType;
  std::vector<engine::RefPtr<FightObject>> level = makeLevel({hero, Placement{}, Placement{}});
  frames(2);
  level[1]->killedByBlow = true;
  level[1]->setObjectProperty(kx::Hp, 0.0f);
  frame();
  // A fifth of 200 on arrival, a second later; no more than the maximum from a second orb.
  frames(58);
  EXPECT_EQ(level[0]->getObjectProperty(kx::Hp), 150.0f);
  frames(3);
  EXPECT_EQ(level[0]->getObjectProperty(kx::Hp), 190.0f);
  level[2]->killedByBlow = true;
  frames(64);
  EXPECT_EQ(level[0]->getObjectProperty(kx::Hp), 200.0f);
}

TEST_F(FightObjectRemainsTest, HealthBarsShowHitPointsAndGuardOrArmourForTwoSecondsAfterABlow) {
  addPictureAt("CodeUse/enemyHpOutside.png", 104, 8);
  addPictureAt("CodeUse/enemyHp.png", 100, 6);
  enemyRow(0, 100, 0, 0, 60, 0);
  Placement boss;
  boss.ex[7] = FightObject::kKindBoss;
  std::vector<engine::RefPtr<FightObject>> level = makeLevel({Placement{}, boss});
  frames(2);
  FightObject& enemy = *level[0];
  enemy.setObjectProperty(kx::Hp, 50.0f);
  enemy.setObjectProperty(kx::Block, 30.0f);
  enemy.setObjectShowState(0);
  level[1]->setObjectShowState(0);
  frame();
  ASSERT_TRUE(enemy.hpBarRed);
  // Guard shown: both bars at half height, hit points above, guard below, each at its share of 100.
  EXPECT_TRUE(enemy.hpBarFrame->isVisible());
  EXPECT_TRUE(enemy.hpBarYellow->isVisible());
  EXPECT_FLOAT_EQ(enemy.hpBarRed->scaleX(), 0.5f);
  EXPECT_FLOAT_EQ(enemy.hpBarRed->scaleY(), 0.5f);
  EXPECT_FLOAT_EQ(enemy.hpBarYellow->scaleX(), 0.5f);
  EXPECT_FLOAT_EQ(enemy.hpBarRed->position().y - enemy.hpBarYellow->position().y, 2.5f);
  // Bosses have the HUD's bar instead.
  EXPECT_FALSE(level[1]->hpBarRed);

  // No guard and no armour: the red bar alone, full height; without a maximum nothing red at all.
  enemy.setObjectProperty(kx::Block, 0.0f);
  frame();
  EXPECT_FALSE(enemy.hpBarYellow->isVisible());
  EXPECT_FLOAT_EQ(enemy.hpBarRed->scaleY(), 1.0f);
  enemy.setObjectProperty(kx::MaxHp, 0.0f);
  frame();
  EXPECT_FALSE(enemy.hpBarRed->isVisible());
  enemy.setObjectProperty(kx::MaxHp, 100.0f);
  // 120 frames from the blow, then hidden.
  frames(116);
  EXPECT_TRUE(enemy.hpBarFrame->isVisible());
  frame();
  EXPECT_FALSE(enemy.hpBarFrame->isVisible());
  EXPECT_FALSE(enemy.hpBarRed->isVisible());
}

TEST_F(FightObjectRemainsTest, TheWonLevelThrowsFightersAwayFromTheHeroOrToTheRightWithoutOne) {
  enemyRow(0, 100);
  Placement breakable;
  breakable.ex[7] = FightObject::kKindBreakable;
  Placement fixedOne;
  fixedOne.flags = 0x10 | 0x20;
  Placement left;
  left.at = {300, 250};
  std::vector<engine::RefPtr<FightObject>> level = makeLevel({Placement{}, breakable, fixedOne, left});
  frames(2);
  // No hero: to the right.
  engine::Random::game().forceNext({6, 4});
  level[0]->forceToDie();
  EXPECT_EQ(level[0]->getObjectProperty(kx::Hp), 0.0f);
  EXPECT_TRUE(level[0]->killedByBlow);
  EXPECT_FLOAT_EQ(level[0]->airSpeedZ, -4.0f * 1.9f);
  EXPECT_FLOAT_EQ(level[0]->airSpeedX, 4.0f * 1.5f);
  EXPECT_EQ(ai(*level[0]).entered, std::vector<std::string>{"landHurt3"});
  // Breakables are left standing; a Fixed fighter falls where it is.
  level[1]->forceToDie();
  EXPECT_EQ(level[1]->getObjectProperty(kx::Hp), 100.0f);
  level[2]->forceToDie();
  EXPECT_EQ(level[2]->getObjectProperty(kx::Hp), 0.0f);
  EXPECT_FALSE(level[2]->inAir);
  // With a hero to its right, away to the left.
  heroRecord(100);
  Placement hero;
  hero.dataType = FightObject::kHeroDataType;
  hero.at = {800, 250};
  makeLevel({hero});
  engine::Random::game().forceNext({6, 4});
  level[3]->forceToDie();
  EXPECT_FLOAT_EQ(level[3]->airSpeedX, -4.0f * 1.5f);
}

TEST_F(FightObjectRemainsTest, ABreakingFighterFliesApartIntoItsVisibleParts) {
  enemyRow(0, 100);
  engine::RefPtr<FightObject> fighter = makeFighter();
  frames(2);
  fighter->breakApart = true;
  fighter->breakVelocity = {6, -5};
  fighter->clip()->setExtraTicks(2);
  frame();
  EXPECT_FALSE(fighter->dead);
  fighter->clip()->setExtraTicks(0);
  // Up: draw 2 + (-5) - 2; sideways: draw 0 + 6 - 2; spin: draw 3.
  engine::Random::game().forceNext({2, 0, 3});
  frame();
  EXPECT_TRUE(fighter->dead);
  EXPECT_FALSE(fighter->isVisible());
  ASSERT_EQ(hooks_->debris.size(), 1u);
  EXPECT_EQ(hooks_->debris[0].up, -5);
  EXPECT_EQ(hooks_->debris[0].x, 4);
  EXPECT_EQ(hooks_->debris[0].spin, 3);
  EXPECT_EQ(hooks_->debris[0].picture, fighter->getAniPlayer()->getPlayerChildrenVec()[0]);
  frames(2);
  EXPECT_EQ(hooks_->debris.size(), 1u);

  // A part that would fly straight up gets a sideways speed of 3..5.
  engine::Random::game().forceNext({0, 0, 4, 1});
  fighter->createDeadEffect(0.0f, 2.0f);
  ASSERT_EQ(hooks_->debris.size(), 2u);
  EXPECT_EQ(hooks_->debris[1].x, 4);
}

}  // namespace
