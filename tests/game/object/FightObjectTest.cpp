// Fighters on their own: properties at creation, activation, walking, jumping, being thrown, hurt shake,
// death, burst, regeneration, slow motion and the AI's pause rules.
#include "game/object/FightObject.h"

#include <gtest/gtest.h>

#include "game/object/ControlFieldObject.h"
#include "game/skill/SkillBase.h"
#include "tests/game/object/FighterFixture.h"

namespace {

using fighter_test::FighterFixture;
using fighter_test::Placement;
using kx::BaseObject;
using moq::FightObject;
using moq::GameManager;

// Frames are counted from 1, so 0 can stand for "not activated" both in the table and in the
// counter that starts from it.
constexpr int kNever = 0;

// Each test sets up its rows and records first, creates fighters from them, and then steps the
// world with frame() or frames(n). Most expectations depend on which frame something happens in,
// so an extra frame() in a test shifts its numbers.
class FightObjectTest : public FighterFixture {
 protected:
  // A fighter that is active and on screen, its activation frame behind it.
  engine::RefPtr<FightObject> activeFighter(Placement placement = {}) {
    // The row has to be in place before makeFighter, because a fighter copies its properties from
    // it at creation. Later changes to the row would not be what these tests measure.
    enemyRow(0, 100);
    engine::RefPtr<FightObject> fighter = makeFighter(placement);
    // The activation table below shows frame 2 as the earliest one in which a placed enemy is let
    // in, hence two frames and not one.
    frames(2);
    return fighter;
  }
  kx::BaseAniPlayer& clip(FightObject& fighter) { return *fighter.clip(); }
};

// Everything here is checked without running a frame, so these values must be complete once
// creation returns. The percentage is cut before it is added: 33 gives 1650 / 100 = 16 and so 49,
// 5 gives 2 and so 7, 3 gives 1 and so 4.
TEST_F(FightObjectTest, AnEnemyTakesItsRowWithThePowerUpAndItsPlacementValues) {
  hooks_->powerUp = 50;
  enemyRow(0, 33, 10, 5, 2, 3);
  data_.set(moq::GDT_FightObject, 0, 12, 7);
  data_.set(moq::GDT_FightObject, 0, 14, 11);
  data_.set(moq::GDT_FightObject, 0, 15, 13);
  data_.setPair(moq::GDT_FightObject, 0, 9, 0, 1);
  // The second number of a pair comes back as the effect's actionID: 4 from column 0 as a normal
  // hit, 5 from column 5 as a critical one. The pair -1, 9 shows up in neither list, although its
  // second number is a valid one.
  data_.setPair(moq::GDT_LevelProperty, 1, 0, 0, 4);
  data_.setPair(moq::GDT_LevelProperty, 1, 1, -1, 9);
  data_.setPair(moq::GDT_LevelProperty, 1, 5, 0, 5);
  Placement placement;
  // 130 is beyond the range of a percentage, and activateHpPercent must come out as 100. ex[8] is
  // a scale in percent, so 150 becomes 1.5, and ex[9] makes the fighter count as a key object.
  placement.ex[6] = 130;
  placement.ex[8] = 150;
  placement.ex[9] = 1;
  engine::RefPtr<FightObject> enemy = makeFighter(placement);

  // boost(v) = v + v * 50 / 100 in whole numbers.
  EXPECT_EQ(enemy->getObjectProperty(kx::Hp), 49.0f);
  EXPECT_EQ(enemy->getObjectProperty(kx::MaxHp), 49.0f);
  EXPECT_EQ(enemy->getObjectProperty(kx::Atk), 15.0f);
  EXPECT_EQ(enemy->getObjectProperty(kx::Def), 7.0f);
  EXPECT_EQ(enemy->getObjectProperty(kx::Block), 3.0f);
  EXPECT_EQ(enemy->getObjectProperty(kx::MaxArmor), 4.0f);
  EXPECT_EQ(enemy->getObjectProperty(kx::DeathReward), 11.0f);
  EXPECT_EQ(enemy->getObjectProperty(kx::Score), 13.0f);
  EXPECT_EQ(enemy->getObjectProperty(kx::DamagePercent), 100.0f);
  EXPECT_EQ(enemy->getObjectProperty(kx::MaxBurst), 0.0f);
  EXPECT_EQ(enemy->aiID, 7);
  EXPECT_EQ(enemy->activateHpPercent, 100);
  EXPECT_FLOAT_EQ(enemy->scaleX(), 1.5f);
  EXPECT_EQ(GameManager::getInstance().keyObjectCount(), 1u);
  // The row's hit effects, the negative one left out.
  ASSERT_EQ(enemy->normalHitEffects.size(), 1u);
  EXPECT_EQ(enemy->normalHitEffects[0].actionID, 4);
  ASSERT_EQ(enemy->criticalHitEffects.size(), 1u);
  EXPECT_EQ(enemy->criticalHitEffects[0].actionID, 5);
  // Armoured: a hidden additive copy for the armour flash.
  ASSERT_TRUE(enemy->armourFlash);
  EXPECT_FALSE(enemy->armourFlash->isVisible());
  // The headOffset is the collision box's top (100 above the feet) and 20 more.
  EXPECT_EQ(enemy->headOffset, -120.0f);
}

TEST_F(FightObjectTest, TheHeroTakesTheCurrentRecordAndItsEntryAndFightsAtOnce) {
  moq::HeroFightRecord& record = heroRecord(500, 150);
  record.aiID = 3;
  record.def = 20;
  hooks_->recommendedAttack = 300;
  // This has to precede makeFighter: the hero takes its position and facing from the level entry
  // at creation, in place of the placement's own position.
  GameManager::getInstance().initNewLevelInfo(1, {700, 300}, 0);
  Placement placement;
  placement.dataType = FightObject::kHeroDataType;
  placement.ex[3] = 0;  // no activation rule would ever let it in
  engine::RefPtr<FightObject> hero = makeFighter(placement);

  EXPECT_EQ(hero->position, engine::Vec2(700, 300));
  EXPECT_EQ(hero->getObjectDir(), BaseObject::Left);
  EXPECT_EQ(hero->getObjectProperty(kx::Hp), 500.0f);
  EXPECT_EQ(hero->getObjectProperty(kx::Def), 20.0f);
  EXPECT_EQ(hero->getObjectProperty(kx::Block), 0.0f);
  EXPECT_EQ(hero->aiID, 3);
  EXPECT_EQ(hero->protectThreshold, 70);
  // Half the recommended attack, three times over: a float (in whole numbers it would be 0).
  EXPECT_FLOAT_EQ(hero->underpowerFactor, 1.5f);
  // No frame has run yet. The hero is known to the manager and in the active set from creation on,
  // while an enemy joins that set when it is activated.
  EXPECT_EQ(GameManager::getInstance().getHero(), hero.get());
  EXPECT_EQ(kx::GameObjectManager::getInstance().activedObjects.count(hero), 1u);
  frames(3);
  EXPECT_TRUE(hero->isVisible());
  EXPECT_FALSE(hero->dead);
}

// None means the enemy names no field. A field object exists in that case too, but the enemy does
// not belong to it.
enum class Field { None, Inactive, Active };

// One row per situation: the rule and its delay, the enemy's field, and where hero and enemy
// stand, with the frame in which the enemy must be let in.
struct ActivationCase {
  const char* name;
  int mode;
  // Counted from frame 2, so a delay of 3 ends in frame 4. A delay of 0 still gives frame 2, the
  // same as rule 5.
  int delay;
  Field field;
  engine::Vec2 heroAt;     // the enemy's activation box covers 400..600 x 150..350
  float watchedHpPercent;  // the hero's hit points, watched by rule 3 at 50 percent
  engine::Vec2 enemyAt;
  int activatesInFrame;  // 0: not within 12 frames
};

// The table also fixes how the rules combine with a field. Rule 0 needs an active field, rules 1
// and 4 are blocked by an inactive one but work without any, and rule 5 pays no attention to it.
TEST_F(FightObjectTest, EachActivationRuleLetsTheFighterInWhenItHolds) {
  const ActivationCase cases[] = {
      {"0 without a field", 0, 0, Field::None, {450, 250}, 100, {500, 250}, kNever},
      {"0 with an inactive field", 0, 0, Field::Inactive, {450, 250}, 100, {500, 250}, kNever},
      {"0 with an active field", 0, 0, Field::Active, {450, 250}, 100, {500, 250}, 2},
      {"1 hero in the box", 1, 0, Field::None, {450, 250}, 100, {500, 250}, 2},
      {"1 hero outside", 1, 0, Field::None, {900, 250}, 100, {500, 250}, kNever},
      {"1 hero in, field inactive", 1, 0, Field::Inactive, {450, 250}, 100, {500, 250}, kNever},
      {"2 the view meets the box", 2, 0, Field::None, {900, 250}, 100, {500, 250}, 2},
      {"2 the box off screen", 2, 0, Field::None, {900, 250}, 100, {1500, 250}, kNever},
      {"3 watched below its share", 3, 0, Field::None, {900, 250}, 40, {500, 250}, 2},
      {"3 watched above it", 3, 0, Field::None, {900, 250}, 60, {500, 250}, kNever},
      {"4 three frames", 4, 3, Field::None, {900, 250}, 100, {500, 250}, 4},
      {"4 no delay", 4, 0, Field::None, {900, 250}, 100, {500, 250}, 2},
      {"4 field inactive", 4, 3, Field::Inactive, {900, 250}, 100, {500, 250}, kNever},
      {"5 at once", 5, 0, Field::None, {900, 250}, 100, {500, 250}, 2},
      {"5 ignores the field", 5, 0, Field::Inactive, {900, 250}, 100, {500, 250}, 2},
      {"9 like 5", 9, 0, Field::None, {900, 250}, 100, {500, 250}, 2},
      {"6 never by itself", 6, 0, Field::None, {450, 250}, 100, {500, 250}, kNever},
  };
  for (const ActivationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The managers are singletons shared by all rows, so a hero, a field or an active set left
    // from the row before would change the outcome of the next.
    freshLevel();
    heroRecord(100);
    enemyRow(0, 100);

    Placement hero;
    hero.dataType = FightObject::kHeroDataType;
    hero.at = c.heroAt;
    Placement enemy;
    enemy.flags = 0;
    enemy.at = c.enemyAt;
    // The box is 200 wide and centred on the enemy: 400 to 600 for an enemy at 500, and 1400 to
    // 1600 for the one at 1500, which puts it outside the view for rule 2.
    enemy.activation = {c.enemyAt.x - 100, 150, 200, 200};
    // -1 stands for no field. 50 must equal the actorID given to the field below, as that is how
    // the two find each other.
    enemy.ex[1] = c.field == Field::None ? -1 : 50;
    enemy.ex[3] = c.mode;
    enemy.ex[4] = c.delay;
    enemy.ex[5] = 0;
    // The share in percent below which rule 3 lets the enemy in: the hero at 40 is under 50 and
    // triggers it, the hero at 60 does not.
    enemy.ex[6] = 50;
    std::vector<engine::RefPtr<FightObject>> level = makeLevel({hero, enemy});
    // The hero's maximum is 100, so hit points and percent are the same number here. It is set
    // after creation, which would otherwise fill it from the record.
    level[0]->setObjectProperty(kx::Hp, c.watchedHpPercent);
    engine::RefPtr<moq::ControlFieldObject> field = moq::ControlFieldObject::create();
    field->actorID = 50;
    field->active = c.field == Field::Active;
    kx::GameObjectManager::getInstance().addGameObjectToScene(field.get());

    int activatedIn = kNever;
    // The loop stops at the first activation, so n is the exact frame. Twelve frames leave room
    // beyond the latest expected one, frame 4, before a row counts as never.
    for (int n = 1; n <= 12 && activatedIn == kNever; ++n) {
      frame();
      if (level[1]->activated) activatedIn = n;
      // Checked in every frame up to activation: a waiting fighter stays hidden and appears in the
      // very frame it is activated.
      EXPECT_EQ(level[1]->isVisible(), level[1]->activated);
    }
    EXPECT_EQ(activatedIn, c.activatesInFrame);
    // Membership does not wait for activation. A fighter held back by an inactive field is already
    // counted in it, which matters because the count must fall again when the fighter dies.
    EXPECT_EQ(field->memberCount, c.field == Field::None ? 0 : 1);
    EXPECT_EQ(kx::GameObjectManager::getInstance().activedObjects.count(level[1]), level[1]->activated ? 1u : 0u);
  }
}

// Mode 0 turns the fighter left and mode 1 right, wherever the hero is. Mode 2 faces the hero and
// mode 3 turns away from it. The enemy stands at x 500, so a hero at 900 is to its right and one
// at 100 to its left.
struct FacingCase {
  int faceMode;
  float heroX;
  bool withHero;
  BaseObject::Dir expected;
};

TEST_F(FightObjectTest, OnActivationTheFighterTurnsEntersAndRegisters) {
  const FacingCase cases[] = {
      {0, 900, true, BaseObject::Left},   {1, 100, true, BaseObject::Right}, {2, 900, true, BaseObject::Right},
      {2, 100, true, BaseObject::Left},   {3, 900, true, BaseObject::Left},  {3, 100, true, BaseObject::Right},
      {2, 900, false, BaseObject::Right}, {7, 100, true, BaseObject::Right},
  };
  enemyRow(0, 100);
  heroRecord(100);
  for (const FacingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "face mode " << c.faceMode << " hero at " << c.heroX);
    freshLevel();
    std::vector<Placement> placements;
    Placement enemy;
    enemy.ex[0] = c.faceMode;
    placements.push_back(enemy);
    if (c.withHero) {
      Placement hero;
      hero.dataType = FightObject::kHeroDataType;
      hero.at = {c.heroX, 250};
      placements.push_back(hero);
    }
    engine::RefPtr<FightObject> fighter = makeLevel(placements)[0];
    // A known starting direction is needed for the rows that leave the facing alone: mode 2
    // without a hero and the unlisted mode 7 both keep Right.
    fighter->setObjectDir(BaseObject::Right);
    frames(2);
    EXPECT_EQ(fighter->getObjectDir(), c.expected);
  }

  // An entrance group, a boss, a fighter that never joins the active set, and a latecomer once the
  // fight is over.
  freshLevel();
  Placement entering;
  // The number picks the entrance group by name: 2 makes the machine enter "chuchang2" on
  // activation.
  entering.ex[2] = 2;
  Placement boss;
  boss.ex[7] = FightObject::kKindBoss;
  Placement outsider;
  outsider.ex[7] = FightObject::kKindNeverActive;
  Placement late;
  // Rule 6 never activates by itself, so this fighter is still waiting when the fight is declared
  // over below.
  late.ex[3] = 6;
  std::vector<engine::RefPtr<FightObject>> level = makeLevel({entering, boss, outsider, late});
  frames(2);
  EXPECT_EQ(ai(*level[0]).entered, std::vector<std::string>{"chuchang2"});
  EXPECT_EQ(GameManager::getInstance().getBoss(), level[1].get());
  const kx::GameObjectManager::ObjectSet& active = kx::GameObjectManager::getInstance().activedObjects;
  EXPECT_EQ(active.count(level[2]), 0u);
  EXPECT_TRUE(level[2]->activated);
  // The end of the fight removes fighters that have not been activated yet. Those already in the
  // fight are left alone, as level[0] shows.
  GameManager::getInstance().fightOver = true;
  frame();
  EXPECT_TRUE(level[3]->dead);
  EXPECT_FALSE(level[0]->dead);
}

// A requested step and where it must end. The offset is handed over through moveOffset and is used
// up by the next frame.
struct StepCase {
  const char* name;
  engine::Vec2 from;
  engine::Vec2 offset;
  // 1 holds the left edge of the camera's rectangle, 2 the right edge, 3 both, and 0 none.
  int lockMode;
  engine::Vec2 to;
};

TEST_F(FightObjectTest, AStepIsHeldToTheMapTheCameraLockAndTheWalkableBand) {
  // The two axes treat a limit differently. Sideways, a step that would cross it is refused whole:
  // 2 - 5 stays at 2, and 1995 + 5 stays put because x must remain below 2000. In depth the step
  // is shortened to the band of 100 to 400: 398 + 5 ends at 400.
  const StepCase cases[] = {
      {"a plain step", {500, 250}, {5, 3}, 0, {505, 253}},
      {"below the map's left edge", {2, 250}, {-5, 0}, 0, {2, 250}},
      {"onto the map's width", {1995, 250}, {5, 0}, 0, {1995, 250}},
      {"just inside the width", {1994, 250}, {5, 0}, 0, {1999, 250}},
      {"lock 1 left of the lock", {302, 250}, {-5, 0}, 1, {302, 250}},
      {"lock 1 away from it", {302, 250}, {5, 0}, 1, {307, 250}},
      {"lock 2 past the right edge", {1152, 250}, {5, 0}, 2, {1152, 250}},
      {"lock 2 on the left is free", {302, 250}, {-5, 0}, 2, {297, 250}},
      {"lock 3 both edges", {1152, 250}, {5, 0}, 3, {1152, 250}},
      {"depth stops at the band's bottom", {500, 398}, {0, 5}, 0, {500, 400}},
      {"depth stops at the band's top", {500, 102}, {0, -5}, 0, {500, 100}},
      {"outside the band, no step further out", {500, 450}, {0, 5}, 0, {500, 450}},
      {"outside the band, back in", {500, 450}, {0, -5}, 0, {500, 445}},
  };
  engine::RefPtr<FightObject> fighter = activeFighter();
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    camera.limitMode = c.lockMode;
    // The rectangle spans x 300 to 1154, so 1152 + 5 crosses its right edge and 302 - 5 its left
    // one. With lockMode 0 it has no effect, which the rows near 1995 rely on.
    camera.limitRect = {300, 0, 854, 480};
    fighter->position = c.from;
    fighter->moveOffset = c.offset;
    frame();
    EXPECT_FLOAT_EQ(fighter->position.x, c.to.x);
    EXPECT_FLOAT_EQ(fighter->position.y, c.to.y);
    // The offset is cleared after a refused step as well. If it were kept, it would be tried again
    // in later frames and add to the next request.
    EXPECT_EQ(fighter->moveOffset, engine::Vec2());
  }
}

// A crate: an obstacle 60 high whose blocking box is 60 x 40 around its feet.
content::ActorFile crateAnimation() {
  content::ActorFile file = fighter_test::fighterAnimation();
  // Zone 7 carries the obstacle's height in its last number, zone 8 the blocking box relative to
  // the feet. For a crate at (500, 250) that box becomes x 470 to 530 and y 230 to 270.
  file.entries[0].zones = {{7, 0, 0, 0, 60}, {8, -30, -20, 60, 40}};
  return file;
}

// In a frame the box is checked before the step is taken. A fighter inside it is pushed 3
// sideways, away from the middle, and loses its step. A fighter outside takes its step, even if
// that leads into the box, and is pushed in the next frame.
TEST_F(FightObjectTest, AnObstaclePushesAFighterOutOfItsBoxUnlessItIsAbove) {
  addAnimation("crate", crateAnimation());
  enemyRow(0, 100);
  Placement crate;
  // Index into the animation names passed to makeLevel, where 0 is "fighter" and 1 is "crate".
  crate.classIndex = 1;
  crate.flags = 0x10 | 0x02;
  crate.at = {500, 250};
  Placement walker;
  walker.at = {600, 250};
  Placement edgeCrate = crate;
  edgeCrate.at = {20, 250};
  std::vector<engine::RefPtr<FightObject>> level = makeLevel({crate, walker, edgeCrate}, {"fighter", "crate"});
  frames(2);
  EXPECT_EQ(level[0]->getObjectProperty(kx::ObstacleHeight), 60.0f);
  EXPECT_EQ(level[0]->getCollisionExBox(), engine::Rect(470, 230, 60, 40));

  // Left of the middle: pushed 3 to the left, and the step asked for is dropped.
  engine::RefPtr<FightObject> w = level[1];
  w->position = {495, 250};
  w->moveOffset = {2, 2};
  frame();
  EXPECT_EQ(w->position, engine::Vec2(492, 250));
  // Out of the box now: the step goes through.
  w->position = {530.5f, 250};
  // 530.5 lies just outside the right edge at 530, so the step to 528.5 is taken although it ends
  // inside. The frame after that finds the fighter right of the middle and pushes it out to 531.5.
  w->moveOffset = {-2, 0};
  frame();
  EXPECT_EQ(w->position, engine::Vec2(528.5f, 250));
  frame();
  EXPECT_EQ(w->position, engine::Vec2(531.5f, 250));
  // High enough in the air, the fighter passes over.
  w->position = {500, 250};
  // Heights are negative upwards. -61 is one unit higher than the crate's 60, so neither the push
  // nor the loss of the step applies.
  w->height = -61;
  w->moveOffset = {3, 0};
  frame();
  EXPECT_EQ(w->position, engine::Vec2(503, 250));
  // Pushed towards the map's edge, no further than the edge.
  w->height = 0;
  // The crate at x 20 covers -10 to 50, and the fighter is left of its middle. A push of 3 would
  // lead to -2, and it is cut to 0 instead of being refused as a walking step would be.
  w->position = {1, 250};
  frame();
  EXPECT_EQ(w->position, engine::Vec2(0, 250));
}

TEST_F(FightObjectTest, AJumpFollowsItsArcFrameByFrameAndLandsInActiveLand) {
  engine::RefPtr<FightObject> fighter = activeFighter();
  fighter->setObjectActionID(fighter_test::Jump);
  // The clip has to be played once and not looped, since the change to "activeAirDown" is expected
  // with the clip over and the fighter falling.
  clip(*fighter).setPlayState(kx::AniPlayStateOnce, true);
  // Frame 1 reads the entry's jump (c0 -80, c1 20): up at 8 x 1.9, forward at 2 x 1.5.
  frame();
  EXPECT_TRUE(fighter->inAir);
  EXPECT_EQ(fighter->getObjectProperty(kx::AirState), 1.0f);
  EXPECT_FLOAT_EQ(fighter->airSpeedZ, -15.2f);
  EXPECT_FLOAT_EQ(fighter->airSpeedX, 3.0f);
  struct Point {
    int frame;
    float height;
  };
  // The speed changes by 0.03, then 0.06, then 0.09 and so on, a growing pull. In frame 34 the
  // last rise is 0.32. In frame 58 the fall of 31 from -19.6 would pass the ground, so the height
  // is held at 0.1, and the landing itself follows a frame later.
  const Point arc[] = {{2, -15.2f},       {3, -30.4f},       {4, -45.57f},      {33, -337.60007f},
                       {34, -337.92007f}, {56, -48.950375f}, {57, -19.600399f}, {58, 0.1f}};
  int n = 1;
  for (const Point& point : arc) {
    // n carries on from one point to the next, so the frames add up over the whole arc. It starts
    // at 1 because the frame that read the jump has already run.
    for (; n < point.frame; ++n) frame();
    SCOPED_TRACE(testing::Message() << "frame " << n);
    EXPECT_FLOAT_EQ(fighter->height, point.height);
    // Forward 3 a frame, each step applied at the start of the next frame.
    EXPECT_FLOAT_EQ(fighter->position.x, 500.0f + 3.0f * static_cast<float>(n - 2));
    EXPECT_EQ(ai(*fighter).entered.empty(), n < 34);
  }
  // Falling since frame 34, the clip long over: "activeAirDown"; then "activeLand" on the ground.
  EXPECT_EQ(ai(*fighter).entered, std::vector<std::string>{"activeAirDown"});
  frame();
  EXPECT_EQ(ai(*fighter).entered, (std::vector<std::string>{"activeAirDown", "activeLand"}));
  EXPECT_EQ(fighter->height, 0.0f);
  EXPECT_FALSE(fighter->inAir);
  EXPECT_EQ(fighter->getObjectProperty(kx::AirState), 0.0f);
  EXPECT_FLOAT_EQ(fighter->position.x, 500.0f + 3.0f * 57);

  // A Fixed fighter cannot start a jump.
  fighter->setObjectProperty(kx::Fixed, 1.0f);
  fighter->setObjectActionID(fighter_test::Jump);
  frames(3);
  EXPECT_FALSE(fighter->inAir);
  EXPECT_EQ(fighter->getObjectProperty(kx::AirState), 0.0f);
}

TEST_F(FightObjectTest, AThrownFighterRisesFallsBouncesAndLands) {
  engine::RefPtr<FightObject> fighter = activeFighter();
  fighter->setToAir(true, -5.0f, 0.0f, 0.0f);
  // State 2 marks a thrown fighter and state 1 a jump of its own. The state decides the landing: 2
  // bounces or enters "land", 1 enters "activeLand".
  fighter->setObjectProperty(kx::AirState, 2.0f);
  EXPECT_FLOAT_EQ(fighter->airSpeedZ, -9.5f);
  struct Point {
    int frame;
    float height;
    float speed;
  };
  // A frame first moves by the speed of the frame before and then adds the pull, which grows by
  // 0.03 a frame: -9.5 + 0.03 = -9.47, then + 0.06 = -9.41. After a bounce the pull starts again
  // from 0.03, so 30 frames add 13.95 to -4.31 and give 9.64.
  const Point flight[] = {
      {1, -9.5f, -9.5f},
      {2, -19.0f, -9.47f},
      {3, -28.470001f, -9.41f},
      {25, -168.50002f, -0.50000072f},
      {26, -169.00002f, 0.24999905f},
      {45, -1.8001080f, 20.199987f},
      {46, 0.1f, 21.549986f},
      {47, -4.3099971f, -4.3099971f},
      {77, 0.1f, 9.6400003f},
  };
  int n = 0;
  for (const Point& point : flight) {
    for (; n < point.frame; ++n) frame();
    SCOPED_TRACE(testing::Message() << "frame " << n);
    EXPECT_FLOAT_EQ(fighter->height, point.height);
    EXPECT_FLOAT_EQ(fighter->airSpeedZ, point.speed);
    EXPECT_TRUE(fighter->inAir);
    EXPECT_TRUE(ai(*fighter).entered.empty());
  }
  // The bounce at frame 47 came off 21.55 (more than 10): a fifth of it upward. At 9.64 it lands.
  frame();
  EXPECT_EQ(ai(*fighter).entered, std::vector<std::string>{"land"});
  EXPECT_EQ(fighter->getObjectProperty(kx::AirState), 0.0f);
  EXPECT_EQ(fighter->height, 0.0f);
  EXPECT_FALSE(fighter->inAir);
  // On the ground it stays there.
  frames(10);
  EXPECT_EQ(ai(*fighter).entered.size(), 1u);
  EXPECT_EQ(fighter->height, 0.0f);
}

TEST_F(FightObjectTest, LaunchScalesHardLandingsAndSoftLandings) {
  engine::RefPtr<FightObject> fighter = activeFighter();
  fighter->setToAir(true, 2.0f, 1.0f, 0.0f);
  // A downward launch is scaled once more than an upward one: 2 x 1.9 x 6.8 = 25.84, where -5
  // upward gives just -5 x 1.9 = -9.5.
  EXPECT_FLOAT_EQ(fighter->airSpeedZ, 25.84f);
  EXPECT_FLOAT_EQ(fighter->airSpeedX, 1.5f);
  fighter->setToAir(true, -1.0f, 0.0f, 2.0f);
  // Depth speed adds up over repeated launches, 2 + 3 = 5, so a caller that wants a fresh value
  // cannot rely on setToAir to replace the old one.
  fighter->setToAir(true, -1.0f, 0.0f, 3.0f);
  EXPECT_FLOAT_EQ(fighter->airSpeedY, 5.0f);

  // A landing at 30: bounces at -6, the horizontal speeds cut to a third.
  fighter->height = 1.0f;
  fighter->airSpeedZ = 30.0f;
  fighter->airSpeedX = 9.0f;
  fighter->airSpeedY = 3.0f;
  fighter->setObjectProperty(kx::AirState, 2.0f);
  frame();
  EXPECT_FLOAT_EQ(fighter->airSpeedZ, -6.0f);
  EXPECT_FLOAT_EQ(fighter->height, -6.0f);
  EXPECT_FLOAT_EQ(fighter->airSpeedX, 3.0f);
  EXPECT_FLOAT_EQ(fighter->airSpeedY, 1.0f);
  EXPECT_TRUE(ai(*fighter).entered.empty());
  // At 9.9 it lands at once.
  fighter->height = 1.0f;
  // 10 is the dividing line: 30 bounces at a fifth of itself, while 9.9 ends the flight in the
  // same frame.
  fighter->airSpeedZ = 9.9f;
  frame();
  EXPECT_EQ(ai(*fighter).entered, std::vector<std::string>{"land"});
  EXPECT_FALSE(fighter->inAir);
  // forceLand: on the ground at once from anywhere.
  fighter->setToAir(true, -5.0f, 2.0f, 1.0f);
  fighter->height = -80;
  fighter->setObjectProperty(kx::AirState, 2.0f);
  // Takes effect inside the call, without a frame, and does not look at the speed, so there is no
  // bounce.
  fighter->forceLand();
  EXPECT_EQ(fighter->height, 0.0f);
  EXPECT_EQ(fighter->airSpeedY, 0.0f);
  EXPECT_FALSE(fighter->inAir);
  EXPECT_EQ(ai(*fighter).entered.back(), "land");
}

TEST_F(FightObjectTest, AStruckFighterShakesWhileItsClipHoldsTheBlow) {
  engine::RefPtr<FightObject> fighter = activeFighter();
  // One tick more than the 15 frames sampled below, so every sample falls within the pause.
  clip(*fighter).setExtraTicks(16);
  fighter->hurtShake = 4;
  std::vector<float> shown;
  for (int i = 0; i < 15; ++i) {
    frame();
    // The shake is applied to the animation inside the fighter, not to the fighter's own position,
    // so movement is not disturbed by it. The side changes every two frames while the distance
    // shrinks from 4 to 0.
    shown.push_back(fighter->getAniPlayer()->position().x);
  }
  EXPECT_EQ(shown, (std::vector<float>{4, -3, -3, 3, 3, -2, -2, 2, 2, -1, -1, 1, 1, 0, 0}));
  // The pause ends: shake and offset back to 0, and the AI, which stood still, runs again.
  const int runsInPause = ai(*fighter).runs;
  frames(20);
  EXPECT_EQ(fighter->hurtShake, 0);
  EXPECT_EQ(fighter->getAniPlayer()->position().x, 0.0f);
  EXPECT_GT(ai(*fighter).runs, runsInPause);
}

TEST_F(FightObjectTest, AFighterWithoutHitPointsDiesOnlyOnTheGroundOnceDieIsPlayed) {
  enemyRow(0, 100);
  Placement placement;
  placement.ex[1] = 50;
  placement.ex[7] = FightObject::kKindBoss;
  placement.ex[9] = 1;
  engine::RefPtr<FightObject> enemy = makeFighter(placement);
  engine::RefPtr<moq::ControlFieldObject> field = moq::ControlFieldObject::create();
  field->actorID = 50;
  field->active = true;
  kx::GameObjectManager::getInstance().addGameObjectToScene(field.get());
  // Stands in for the die script. The clip is started in the group's first frame alone, because
  // starting it again each frame would keep it from ever ending, and death waits for that end.
  ai(*enemy).behaviours["die"] = [&](fighter_test::ScriptedAI& machine) {
    if (machine.groupFrames != 1) return;
    enemy->setObjectActionID(fighter_test::Die);
    enemy->clip()->setPlayState(kx::AniPlayStateOnce, true);
  };
  frames(2);
  ASSERT_TRUE(enemy->activated);
  ASSERT_EQ(field->memberCount, 1);

  // The next frame raises -5 to 0, yet no "die" may follow while the fighter is in the air: the
  // order is landing, then "die", then death when the clip ends.
  enemy->setObjectProperty(kx::Hp, -5.0f);
  enemy->setToAir(true, -2.0f, 0.0f, 0.0f);
  enemy->setObjectProperty(kx::AirState, 2.0f);
  frame();
  EXPECT_EQ(enemy->getObjectProperty(kx::Hp), 0.0f);
  EXPECT_TRUE(ai(*enemy).entered.empty());
  int landed = 0;
  // The limit of 100 keeps a fighter that never lands from hanging the run; the assertion after
  // the loop then reports it.
  for (int n = 1; n < 100 && ai(*enemy).entered.empty(); ++n) {
    frame();
    landed = n;
  }
  ASSERT_EQ(ai(*enemy).entered, std::vector<std::string>{"land"});
  frame();
  EXPECT_EQ(ai(*enemy).entered, (std::vector<std::string>{"land", "die"}));
  EXPECT_GT(landed, 1);
  // Two entries of three ticks once: dead when the clip is over, and all its ties cut.
  frames(5);
  EXPECT_FALSE(enemy->dead);
  frame();
  EXPECT_TRUE(enemy->dead);
  EXPECT_FALSE(enemy->isVisible());
  EXPECT_EQ(kx::GameObjectManager::getInstance().activedObjects.count(enemy), 0u);
  // Death must undo what creation and activation registered: the active set, the field's count,
  // the key object count and the boss. A leftover entry would keep a level waiting for a fighter
  // that is gone.
  EXPECT_EQ(field->memberCount, 0);
  EXPECT_EQ(GameManager::getInstance().keyObjectCount(), 0u);
  EXPECT_EQ(GameManager::getInstance().getBoss(), nullptr);
  // The enemy-only "now": dead at once.
  engine::RefPtr<FightObject> other = makeLevel({Placement{}})[0];
  other->setObjectProperty(kx::Hp, 0.0f);
  // With true the call waits for neither the landing nor the die clip, so no frame is needed.
  other->doCheckThenLetObjectDeadLogic(true);
  EXPECT_TRUE(other->dead);
}

// menusAtOnce and menusLater are running totals, read after 9 frames and again after 125 more.
// Equal numbers mean that nothing further happened in between.
struct HeroDeathCase {
  const char* name;
  int challenge;
  int challengeLevel;
  int trials;
  std::vector<std::string> forms;
  int menusAtOnce;
  int menusLater;
  int cooldown;
};

TEST_F(FightObjectTest, TheHerosDeathEndsTheFightAndLeadsOnByTheAccount) {
  const HeroDeathCase cases[] = {
      {"the die form", -1, 0, 0, {"die"}, 0, 0, 0},
      {"a trial hero goes to the menus", -1, 0, 1, {}, 1, 1, 0},
      {"a challenge at its own level", 0, 3, 0, {}, 0, 1, 0},
      {"a challenge elsewhere", 0, 4, 0, {}, 1, 1, 60 * 10800},
  };
  for (const HeroDeathCase& c : cases) {
    SCOPED_TRACE(c.name);
    freshLevel();
    // The hooks keep adding up what they are told, so each row has to start from empty lists and
    // zero counts.
    hooks_->forms.clear();
    hooks_->menus = 0;
    hooks_->challengeCooldown = 0;
    hooks_->challenge = c.challenge;
    hooks_->trials = c.trials;
    // Compared with levelID 3 below. A challenge whose opponent belongs to level 3 leads to the
    // menus after a delay and sets no cooldown; one that names level 4 leads there at once and
    // sets it.
    data_.set(moq::GDT_ChallengeOpponent, 0, 2, c.challengeLevel);
    GameManager::getInstance().levelID = 3;
    heroRecord(100);
    Placement placement;
    placement.dataType = FightObject::kHeroDataType;
    engine::RefPtr<FightObject> hero = makeFighter(placement);
    ai(*hero).behaviours["die"] = [&](fighter_test::ScriptedAI& machine) {
      if (machine.groupFrames != 1) return;
      hero->setObjectActionID(fighter_test::Die);
      hero->clip()->setPlayState(kx::AniPlayStateOnce, true);
    };
    hero->setObjectProperty(kx::Hp, 0.0f);
    // Nine frames cover the six ticks of the die clip and the frames around it in which the group
    // is entered and the end noticed.
    frames(9);
    EXPECT_TRUE(hero->dead);
    // The dead hero stays on screen.
    EXPECT_TRUE(hero->isVisible());
    EXPECT_TRUE(GameManager::getInstance().fightOver);
    EXPECT_EQ(hooks_->forms, c.forms);
    EXPECT_EQ(hooks_->menus, c.menusAtOnce);
    EXPECT_EQ(hooks_->challengeCooldown, c.cooldown);
    frames(125);
    EXPECT_EQ(hooks_->menus, c.menusLater);
  }
}

// The drain is 30 a frame and runs only while Bursting is set, so the first frame leaves 100
// untouched. A script hold stops the drain but does not end the burst.
TEST_F(FightObjectTest, BurstDrainsEveryFrameUnlessTheScriptsHoldPlayAndEndsAtZero) {
  moq::HeroFightRecord& record = heroRecord(100);
  record.burst = 100;
  record.maxBurst = 100;
  record.burstDrain = 30;
  record.burstAnimation =
      kx::AnimationID(0, fighter_test::Stand, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward);
  Placement placement;
  placement.dataType = FightObject::kHeroDataType;
  engine::RefPtr<FightObject> hero = makeFighter(placement);
  frame();
  EXPECT_EQ(hero->getObjectProperty(kx::Burst), 100.0f);

  hero->setObjectProperty(kx::Bursting, 1.0f);
  hero->setHeroBurstAniShow(true);
  ASSERT_TRUE(hero->burstAni);
  EXPECT_TRUE(hero->burstAni->isVisible());
  frame();
  EXPECT_EQ(hero->getObjectProperty(kx::Burst), 70.0f);
  GameManager::getInstance().scriptHold = true;
  frames(5);
  EXPECT_EQ(hero->getObjectProperty(kx::Burst), 70.0f);
  GameManager::getInstance().scriptHold = false;
  frames(2);
  EXPECT_EQ(hero->getObjectProperty(kx::Burst), 10.0f);
  EXPECT_EQ(hero->getObjectProperty(kx::Bursting), 1.0f);
  // 10 - 30 would be -20. The value is held at 0, and reaching it is what switches Bursting off.
  frame();
  EXPECT_EQ(hero->getObjectProperty(kx::Burst), 0.0f);
  EXPECT_EQ(hero->getObjectProperty(kx::Bursting), 0.0f);
  frame();
  EXPECT_EQ(hero->getObjectProperty(kx::Burst), 0.0f);
  hero->hideBurstAni();
  EXPECT_FALSE(hero->burstAni->isVisible());
}

struct RegenCase {
  const char* name;
  float regen;
  float maxSp;
  bool bursting;
  float slowMotion;  // 0: none
  float expected;
};

// A frame adds a sixtieth of the rate: 6 gives 0.1 a frame, ten times that while bursting and half
// of it at slow motion 0.5. The limit is tested before adding, so with a maximum of 1.05 the step
// from 1.0 still goes through and ends at 1.1.
TEST_F(FightObjectTest, TheHeroRegainsSkillPointsPerSecondOfFrames) {
  const RegenCase cases[] = {
      {"six a second", 6, 100, false, 0, 6},
      {"ten times while bursting", 6, 100, true, 0, 60},
      {"slowed even when spared", 6, 100, false, 0.5f, 3},
      {"stops once full, the last step may pass it", 6, 1.05f, false, 0, 1.1f},
  };
  for (const RegenCase& c : cases) {
    SCOPED_TRACE(c.name);
    freshLevel();
    moq::HeroFightRecord& record = heroRecord(100);
    record.spRegen = c.regen;
    record.maxSp = c.maxSp;
    record.bursting = c.bursting ? 1.0f : 0.0f;
    // A large store keeps the burst from running out within the 60 frames, which would end the
    // tenfold rate early.
    record.burst = 1000;
    Placement placement;
    placement.dataType = FightObject::kHeroDataType;
    engine::RefPtr<FightObject> hero = makeFighter(placement);
    // The first argument names the type that is spared. It is the hero's own here, and the
    // regeneration is slowed all the same.
    if (c.slowMotion > 0) GameManager::getInstance().setSlowMotion(FightObject::kHeroDataType, 1000, c.slowMotion);
    frames(60);
    // Sixty additions of 0.1 do not sum exactly in floating point, hence a tolerance.
    EXPECT_NEAR(hero->getObjectProperty(kx::Sp), c.expected, 1e-3);
  }
}

TEST_F(FightObjectTest, SlowMotionSlowsTheClipOfEveryTypeButTheSparedOneAndSuperArmorRunsDownWithIt) {
  engine::RefPtr<FightObject> enemy = activeFighter();
  startDriver();
  GameManager& driver = GameManager::getInstance();
  driver.setSlowMotion(FightObject::kEnemyDataType, 5, 0.5f);
  frame();
  EXPECT_EQ(enemy->clip()->getSpeed(), 1.0f);
  EXPECT_FALSE(enemy->slowMotionOn);
  // Ends the first slow motion by hand, so that the second starts from a clean state.
  driver.slowMotionFrames = -1;

  driver.setSlowMotion(FightObject::kHeroDataType, 4, 0.5f);
  enemy->setObjectProperty(kx::SuperArmor, 10.0f);
  frame();
  EXPECT_EQ(enemy->clip()->getSpeed(), 0.5f);
  EXPECT_TRUE(enemy->slowMotionOn);
  // Super armour runs down by the clip's speed. In this first frame it still loses a full 1, and
  // from the next one, with the clip at 0.5, it loses half: 10, 9, 8.5.
  EXPECT_EQ(enemy->getObjectProperty(kx::SuperArmor), 9.0f);
  frame();
  EXPECT_EQ(enemy->getObjectProperty(kx::SuperArmor), 8.5f);
  // Not while the blow holds the clip.
  enemy->clip()->setExtraTicks(50);
  frames(2);
  EXPECT_EQ(enemy->getObjectProperty(kx::SuperArmor), 8.5f);
  // Seven frames have passed since the slow motion of four began, so it has run out and the clip
  // must be back at full speed, even with the hit pause still on.
  frames(3);
  EXPECT_EQ(enemy->clip()->getSpeed(), 1.0f);
  EXPECT_FALSE(enemy->slowMotionOn);
}

// Two different pauses are checked in turn. A script hold is a state of the whole game, a hit
// pause belongs to one fighter's clip. In both, a machine whose group has just changed gets one
// run, so that the new group can start.
TEST_F(FightObjectTest, TheScriptPauseStandsTheAIAndTheHitPauseHoldsAllButTheHero) {
  heroRecord(100);
  enemyRow(0, 100);
  Placement hero;
  hero.dataType = FightObject::kHeroDataType;
  std::vector<engine::RefPtr<FightObject>> level = makeLevel({hero, Placement{}, Placement{}});
  frames(2);
  fighter_test::ScriptedAI& heroAI = ai(*level[0]);
  fighter_test::ScriptedAI& walker = ai(*level[1]);
  fighter_test::ScriptedAI& entering = ai(*level[2]);
  walker.changeGroup("walk");
  entering.changeGroup("chuchang1");
  // Right after a change the machine runs whatever the pause.
  GameManager::getInstance().scriptHold = true;
  frame();
  EXPECT_EQ(walker.current, "walk");
  frame();
  // A walker is switched to "stand" (and runs once there, its group just changed); an entrance goes on.
  EXPECT_EQ(walker.current, "stand");
  EXPECT_EQ(entering.current, "chuchang1");
  // The counts are taken after the switch to "stand", as the run that follows the switch would
  // otherwise be counted as one made during the pause.
  const int walkerRuns = walker.runs;
  const int enteringRuns = entering.runs;
  frames(3);
  EXPECT_EQ(walker.runs, walkerRuns);
  EXPECT_EQ(entering.runs, enteringRuns + 3);
  EXPECT_EQ(heroAI.current, "stand");
  // A tutorial keeps the hero going.
  const int heroRuns = heroAI.runs;
  hooks_->tutorial = true;
  frames(2);
  EXPECT_EQ(heroAI.runs, heroRuns + 2);
  hooks_->tutorial = false;
  // Released before the next part, or the hold would stop the machines and hide what the hit pause
  // does.
  GameManager::getInstance().scriptHold = false;

  // In hit pause the enemy's machine stands, unless its group just changed; the hero's runs.
  level[0]->clip()->setExtraTicks(10);
  level[1]->clip()->setExtraTicks(10);
  const int before[] = {heroAI.runs, walker.runs};
  frames(2);
  EXPECT_EQ(heroAI.runs, before[0] + 2);
  EXPECT_EQ(walker.runs, before[1]);
  level[1]->changeAIGroup("landHurt1");
  frame();
  EXPECT_EQ(walker.runs, before[1] + 1);
}

TEST_F(FightObjectTest, AGroupChangeForgetsTheAttackAndTheHerosSkillUnlessItIsTheSkill) {
  heroRecord(100);
  Placement placement;
  placement.dataType = FightObject::kHeroDataType;
  engine::RefPtr<FightObject> hero = makeFighter(placement);
  frame();
  auto skill = std::make_shared<moq::SkillBase>();
  // The test keeps its own pointer to the skill, so running can be read apart from whether the
  // hero still holds it.
  skill->running = true;
  hero->currentSkill = skill;
  hero->hitVictims[42] = 1;
  hero->keyFrameHit = true;
  hero->airTimeScaleOn = true;
  hero->airTimeScale = 0.5f;
  ai(*hero).values["canChangeAIGroup"] = 1;
  // Entering "skill" clears the traces of the last attack and stops the running flag but keeps
  // currentSkill, which the group is about to use. Any leftover victim would otherwise count as
  // already hit by the new attack.
  hero->changeAIGroup("skill");
  EXPECT_EQ(hero->currentSkill, skill);
  EXPECT_FALSE(skill->running);
  EXPECT_TRUE(hero->hitVictims.empty());
  EXPECT_FALSE(hero->keyFrameHit);
  EXPECT_FALSE(hero->airTimeScaleOn);
  EXPECT_EQ(hero->airTimeScale, 0.0f);
  EXPECT_EQ(ai(*hero).values["canChangeAIGroup"], 0);
  // Leaving for a group other than "skill" is what drops the skill itself.
  hero->changeAIGroup("stand");
  EXPECT_EQ(hero->currentSkill, nullptr);
}

}  // namespace
