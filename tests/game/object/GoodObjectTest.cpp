// Pick-ups: a good read from the goods table, the gold coin's float, opening and single credit (also when
// the fight is decided first), the other goods' spin and collection by the hero with the flight of their
// picture to the corner, and the drop of a killed enemy landing in the world.
#include <gtest/gtest.h>

#include "engine/text/TextLabel.h"
#include "game/object/GoodObject.h"
#include "tests/game/object/ObjectMakersFixture.h"

namespace {

using fighter_test::Placement;
using moq::BaseGood;
using moq::FightObject;
using moq::GoodObject;

// Classes of the scene table: 0 the fighter, 1 the coin, 2 the gem.
enum CoinAction : int { CoinFly = 0, CoinFloat = 1, CoinOpen = 2, CoinFlyOther = 3 };
constexpr int kCoinClass = 1;
constexpr int kGemClass = 2;

content::ActorFile pickUpAnimation() {
  content::ActorFile file;
  file.addImage("coin.png");
  file.addClip(0, 0, 0, 6, 6);
  const int box = file.addCollisionBox(-3, -3, 3, 3);
  const int none = file.addAttackBox(0, 0, -1, 0);
  content::ActorFile::Part part;
  file.addFrame({part}, box, none);
  file.addAction({ani_test::entry(4)});
  file.addAction({ani_test::entry(4)});
  file.addAction({ani_test::entry(3), ani_test::entry(3)});
  file.addAction({ani_test::entry(4)});
  return file;
}

class GoodObjectTest : public makers_test::ObjectMakersFixture {
 protected:
  GoodObjectTest() {
    addAnimation("coin", pickUpAnimation());
    addAnimation("gem", pickUpAnimation());
    addPicture("coin.png", 6, 6);
    setScenes({"fighter", "coin", "gem"});
    // The coin's animations: fly from field 5 or 10, float from 6 or 7, open from 8 or 9.
    data_.setPair(moq::GDT_GlobalSettings, 0, 5, kCoinClass, CoinFly);
    data_.setPair(moq::GDT_GlobalSettings, 0, 10, kCoinClass, CoinFlyOther);
    for (int field : {6, 7}) data_.setPair(moq::GDT_GlobalSettings, 0, field, kCoinClass, CoinFloat);
    for (int field : {8, 9}) data_.setPair(moq::GDT_GlobalSettings, 0, field, kCoinClass, CoinOpen);
    // Goods: row 0 gold, row 1 a gem of kind 3 with its own animation.
    data_.setString(moq::GDT_Good, 0, 0, "Gold");
    data_.setString(moq::GDT_Good, 0, 1, "Shiny");
    data_.set(moq::GDT_Good, 0, 2, 0);
    data_.set(moq::GDT_Good, 0, 3, 4);
    data_.setPair(moq::GDT_Good, 0, 4, kCoinClass, CoinFly);
    data_.setPair(moq::GDT_Good, 0, 5, kCoinClass, CoinFloat);
    data_.setString(moq::GDT_Good, 1, 0, "Gem");
    data_.set(moq::GDT_Good, 1, 2, 3);
    data_.set(moq::GDT_Good, 1, 3, 1);
    data_.setPair(moq::GDT_Good, 1, 5, kGemClass, 0);
  }

  // A fighter to drop from (and, as hero, to collect): at `at`.
  engine::RefPtr<FightObject> fighter(engine::Vec2 at, bool hero = false) {
    Placement p;
    p.at = at;
    if (hero) {
      heroRecord();
      p.dataType = FightObject::kHeroDataType;
    }
    engine::RefPtr<FightObject> made = makeFighter(p);
    frames(2);
    return made;
  }
  // Drops `amount` of good `row` at (500, 250), 50 above the ground, thrown up by `vertical`.
  GoodObject& drop(FightObject& dropper, int row, int amount, float vertical) {
    moq::GoodDrop d;
    d.goodRow = row;
    d.amount = amount;
    d.position = {500, 250};
    d.height = -50;
    d.vertical = vertical;
    moq::FighterHooks::get().dropGood(dropper, d);
    frame();
    std::vector<GoodObject*> goods = standing<GoodObject>();
    EXPECT_EQ(goods.size(), 1u);
    return *goods.back();
  }
  int shownAction(GoodObject& good) { return good.clip() ? good.clip()->getActionID() : -1; }
};

TEST_F(GoodObjectTest, AGoodIsReadFromItsRowOfTheGoodsTable) {
  data_.load();
  const std::shared_ptr<moq::Good> gold = moq::Good::create(moq::GDT_Good, 0);
  EXPECT_EQ(gold->getProperty(BaseGood::DataType), moq::GDT_Good);
  EXPECT_EQ(gold->getProperty(BaseGood::Row), 0);
  EXPECT_EQ(gold->getProperty(BaseGood::Kind), 0);
  EXPECT_EQ(gold->getProperty(BaseGood::Weight), 4);
  EXPECT_EQ(gold->getProperty(BaseGood::Amount), 0);
  EXPECT_TRUE(gold->isGold());
  EXPECT_EQ(gold->name, "Gold");
  EXPECT_EQ(gold->description, "Shiny");
  EXPECT_EQ(gold->animation.classID, kCoinClass);
  EXPECT_EQ(gold->pickUpAnimation.actionID, CoinFloat);
  // A row the table does not have: kind 0, no animations.
  const std::shared_ptr<moq::Good> none = moq::Good::create(moq::GDT_Good, 7);
  EXPECT_EQ(none->getProperty(BaseGood::Row), 7);
  EXPECT_EQ(none->name, "");
  EXPECT_EQ(none->pickUpAnimation.classID, -1);
  EXPECT_EQ(none->pickUpAnimation.actionID, -1);
}

TEST_F(GoodObjectTest, ACoinPicksItsAnimationsFloatsDownOpensShowsItsAmountAndIsCreditedOnce) {
  engine::RefPtr<FightObject> enemy = fighter({500, 250});
  // The picks: fly from field 10 (a draw above 49), float and open from their first fields.
  engine::Random::game().forceNext({50, 49, 0});
  GoodObject& coin = drop(*enemy, 0, 7, -3.0f);
  EXPECT_EQ(engine::Random::game().forcedLeft(), 0u);
  EXPECT_EQ(coin.getObjectTypeString(), "goodObject");
  EXPECT_EQ(coin.flyAnimation.actionID, CoinFlyOther);
  EXPECT_EQ(coin.floatAnimation.actionID, CoinFloat);
  EXPECT_EQ(coin.openAnimation.actionID, CoinOpen);
  EXPECT_EQ(shownAction(coin), CoinFlyOther);
  EXPECT_EQ(coin.getAniPlayer()->scaleX(), 1.5f);
  EXPECT_EQ(coin.getObjectProperty(kx::AirState), 2.0f);
  ASSERT_NE(coin.shadow, nullptr);

  // Nothing moves while the fight is paused.
  moq::GameManager::getInstance().pause(moq::GameManager::PauseLevelEnd);
  const float pausedAt = coin.height;
  frames(3);
  EXPECT_EQ(coin.height, pausedAt);
  moq::GameManager::getInstance().resume(moq::GameManager::PauseLevelEnd);

  // Up, then from the top of the throw a slow float (a gravity step of 25 to 50 hundred-thousandths).
  std::vector<int> shown{shownAction(coin)};
  float sinkStep = 0.0f;
  bool labelled = false;
  int framesOpen = 0;
  const engine::RefPtr<GoodObject> held(&coin);
  for (int n = 0; n < 600 && held->parent(); ++n) {
    frame();
    if (shownAction(*held) != shown.back()) shown.push_back(shownAction(*held));
    if (shown.back() == CoinFloat && sinkStep == 0.0f) sinkStep = held->gravityStep;
    if (shown.back() == CoinOpen) {
      ++framesOpen;
      EXPECT_TRUE(hooks_->earnings.empty() || !held->parent());
    }
    for (const engine::RefPtr<engine::Node>& child : held->children())
      if (auto* label = dynamic_cast<engine::TextLabel*>(child.get()))
        labelled = labelled || label->getString() == "+7";
  }
  EXPECT_EQ(shown, (std::vector<int>{CoinFlyOther, CoinFloat, CoinOpen}));
  EXPECT_GE(sinkStep, 0.00025f);
  EXPECT_LE(sinkStep, 0.0005f);
  EXPECT_TRUE(labelled);
  // The open clip's 6 ticks, and the turn after it in which the coin goes.
  EXPECT_EQ(framesOpen, 7);
  EXPECT_EQ(held->parent(), nullptr);
  EXPECT_TRUE(held->credited);
  EXPECT_EQ(hooks_->earnings, std::vector<int>{7});
}

TEST_F(GoodObjectTest, ACoinInTheAirWhenTheFightIsDecidedIsCreditedAtOnceAndNotAgainWhenItOpens) {
  engine::RefPtr<FightObject> enemy = fighter({500, 250});
  const engine::RefPtr<GoodObject> coin(&drop(*enemy, 0, 12, -3.0f));
  frames(5);
  EXPECT_TRUE(hooks_->earnings.empty());
  moq::GameManager::getInstance().fightOver = true;
  frame();
  EXPECT_EQ(hooks_->earnings, std::vector<int>{12});
  EXPECT_LT(coin->height, 0.0f);
  for (int n = 0; n < 600 && coin->parent(); ++n) frame();
  EXPECT_EQ(coin->parent(), nullptr);
  EXPECT_EQ(hooks_->earnings, std::vector<int>{12});
}

TEST_F(GoodObjectTest, AGoodSpinsInTheAirAndIsCollectedWhenTheHeroStandsOnItsSquareFlyingToTheCorner) {
  engine::RefPtr<FightObject> hero = fighter({900, 250}, true);
  const engine::RefPtr<GoodObject> gem(&drop(*hero, 1, 1, -6.0f));
  EXPECT_FALSE(gem->good->isGold());
  EXPECT_EQ(gem->getAniPlayer()->getInnerPlayer()->getClassID(), kGemClass);
  frame();
  const float turned = gem->getAniPlayer()->rotation();
  frame();
  EXPECT_EQ(gem->getAniPlayer()->rotation(), turned + 10.0f);
  for (int n = 0; n < 300 && gem->getObjectProperty(kx::AirState) != 0.0f; ++n) frame();
  frame();
  ASSERT_EQ(gem->getObjectProperty(kx::AirState), 0.0f);
  EXPECT_EQ(gem->getAniPlayer()->rotation(), 0.0f);

  // Outside the 200 x 200 square, or in the air above it, the hero does not take it.
  const engine::Vec2 at = gem->position;
  struct Stand {
    engine::Vec2 offset;
    float height;
  };
  for (const Stand& stand : {Stand{{101, 0}, 0}, Stand{{0, -101}, 0}, Stand{{50, 50}, -20}}) {
    hero->position = at + stand.offset;
    hero->height = stand.height;
    frames(2);
    EXPECT_EQ(gem->parent(), &scene());
  }
  hero->position = at + engine::Vec2(-100, 100);
  hero->height = 0;
  frame();
  EXPECT_EQ(gem->parent(), nullptr);
  EXPECT_TRUE(gem->dead);
  EXPECT_EQ(makers_->collected, std::vector<int>{1});
  EXPECT_TRUE(hooks_->earnings.empty());

  // Its picture flies above everything to (40, 440) in a second, fades in half a second and is gone.
  engine::Node* picture = nullptr;
  for (const engine::RefPtr<engine::Node>& child : scene().children())
    if (dynamic_cast<kx::AniPlayer*>(child.get())) picture = child.get();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->localZOrder(), 10000);
  EXPECT_EQ(picture->position(), kx::CameraManager::getInstance().screenPosition(at));
  frames(60);
  EXPECT_NEAR(picture->position().x, 40.0f, 0.01f);
  EXPECT_NEAR(picture->position().y, 440.0f, 0.01f);
  EXPECT_NEAR(picture->rotation(), 600.0f, 0.01f);
  frames(31);
  for (const engine::RefPtr<engine::Node>& child : scene().children())
    EXPECT_EQ(dynamic_cast<kx::AniPlayer*>(child.get()), nullptr);
}

TEST_F(GoodObjectTest, AnEnemyKilledByABlowDropsItsGoldIntoTheWorld) {
  // Drop group 0 always drops one good: gold, 5 x 2.
  data_.link(moq::GDT_FightObject, 0, {moq::GDT_DropTable, 0, 0, 0});
  data_.set(moq::GDT_DropTable, 0, 0, 1000);
  data_.set(moq::GDT_DropTable, 0, 1, 1);
  data_.set(moq::GDT_DropTable, 0, 2, 1);
  data_.link(moq::GDT_DropTable, 0, {moq::GDT_Good, 0, 5, 2});
  enemyRow(0, 100);
  engine::RefPtr<FightObject> enemy = fighter({700, 300});
  enemy->forceToDie();
  frames(2);
  ASSERT_EQ(hooks_->drops.size(), 1u);
  std::vector<GoodObject*> goods = standing<GoodObject>();
  ASSERT_EQ(goods.size(), 1u);
  EXPECT_TRUE(goods[0]->good->isGold());
  EXPECT_EQ(goods[0]->good->getProperty(BaseGood::Amount), 10);
  EXPECT_EQ(goods[0]->position.x, hooks_->drops[0].position.x);
  EXPECT_LT(goods[0]->height, 0.0f);
}

}  // namespace
