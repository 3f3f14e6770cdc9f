// Flyers: the path of each kind frame by frame (straight with acceleration and mirroring, appearing at an
// opponent, homing, kept to the launcher), hits, the ends by clip and replays, by landing and by leaving
// the map, child flyers, and a long fight that leaves no flyer behind.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "component/object/GameObjectManager.h"
#include "game/object/ParticleObject.h"
#include "game/skill/SkillBase.h"
#include "tests/game/object/ObjectMakersFixture.h"

namespace {

using fighter_test::Placement;
using makers_test::Unit;
using makers_test::UnitValues;
using moq::FightObject;
using moq::ParticleObject;

constexpr int kNoCritical = 10000;
constexpr int kNoSpread = 5;  // the spread draw of a 100-point blow that leaves it at 100
constexpr int kLoop = 0x10;
constexpr int kPierce = 0x02;
constexpr int kFollow = 0x04;
constexpr int kAirState2 = 0x20;

class CountingSkill : public moq::SkillBase {
 public:
  void setTriggerSpecialLogic() override { ++triggers; }
  int triggers = 0;
};

// A unit of the bolt animation flying straight with the given action, flags, angle and speed.
UnitValues unit(int action, int flags, int angle = 0, int speed = 0) {
  UnitValues u;
  u.set(Unit::ActionID, action).set(Unit::Flags, flags).set(Unit::LaunchAngle, angle).set(Unit::LaunchSpeed, speed);
  u.set(Unit::EndAction, -1);
  return u;
}

class ParticleObjectTest : public makers_test::ObjectMakersFixture {
 protected:
  ParticleObjectTest() {
    // Enemy row 0: 1000 hit points, attack 100.
    data_.set(moq::GDT_FightObject, 0, 1, 1000);
    data_.set(moq::GDT_FightObject, 0, 2, 100);
  }

  // The launcher (actor 0, group 1) at `at` facing right (face 1) or left (0), and others of group 2
  // facing left, all active after two frames.
  std::vector<engine::RefPtr<FightObject>> level(std::vector<Placement> others = {}, int face = 1,
                                                 engine::Vec2 at = {500, 250}) {
    Placement launcher;
    launcher.at = at;
    launcher.ex[0] = face;
    std::vector<Placement> placements{launcher};
    for (Placement& p : others) {
      p.ex[0] = 0;
      placements.push_back(p);
    }
    std::vector<engine::RefPtr<FightObject>> fighters = makeLevel(placements);
    fighters[0]->groupID = 1;
    for (size_t i = 1; i < fighters.size(); ++i) fighters[i]->groupID = 2;
    frames(2);
    return fighters;
  }
  static Placement at(float x, float depth = 250) {
    Placement p;
    p.at = {x, depth};
    return p;
  }
  // Launches set 0 from the fighter for itself; the flyers join the world at the end of the next frame.
  static std::vector<engine::RefPtr<ParticleObject>> launch(FightObject& from, int set = 0) {
    return ParticleObject::launchSet(&from, &from, set);
  }
  // Frames until the flyer is dead (at most `limit`): the number of its updates it lived through, or -1.
  int updatesUntilDead(const ParticleObject& flyer, int limit) {
    for (int n = 1; n <= limit; ++n) {
      frame();
      if (flyer.dead) return n;
    }
    return -1;
  }
};

TEST_F(ParticleObjectTest, AStraightFlyerMovesByItsVelocityAFrameLateMirroredWithItsAccelerationForLeft) {
  struct Case {
    int face;
    int angle;
    int speed;
    int accel;
    std::vector<engine::Vec2> steps;  // the move of each frame from the second update on
  };
  const Case cases[] = {
      {1, 0, 10, 0, {{10, 0}, {10, 0}, {10, 0}}},
      {0, 0, 10, 0, {{-10, 0}, {-10, 0}, {-10, 0}}},
      {1, 0, 10, 1, {{10, 0}, {11, 0}, {12, 0}}},
      {0, 0, 10, 1, {{-10, 0}, {-11, 0}, {-12, 0}}},
      // Thrown left and pushed right: it slows and turns.
      {0, 0, 2, -1, {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}}},
      // 90 degrees goes up the screen (towards smaller depth), whatever the facing.
      {1, 90, 4, 0, {{0, -4}, {0, -4}}},
      {0, 90, 4, 0, {{0, -4}, {0, -4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "face " << c.face << " angle " << c.angle << " accel " << c.accel);
    freshLevel();
    std::vector<engine::RefPtr<FightObject>> fighters = level({}, c.face);
    UnitValues u = unit(makers_test::BoltPlain, kLoop | kPierce, c.angle, c.speed);
    u.set(Unit::AccelerationX, c.accel).set(Unit::OffsetX, 30).set(Unit::OffsetDepth, 5).set(Unit::HeightOffset, -40);
    setFlyers({{u}});
    std::vector<engine::RefPtr<ParticleObject>> flyers = launch(*fighters[0]);
    ASSERT_EQ(flyers.size(), 1u);
    ParticleObject& flyer = *flyers[0];
    const engine::Vec2 start(c.face == 1 ? 530.0f : 470.0f, 255.0f);
    EXPECT_EQ(flyer.position, start);
    EXPECT_EQ(flyer.height, -40.0f);
    EXPECT_EQ(flyer.getObjectDir(), c.face == 1 ? kx::BaseObject::Right : kx::BaseObject::Left);
    EXPECT_EQ(flyer.getObjectProperty(kx::AirState), 3.0f);
    EXPECT_EQ(flyer.parent(), nullptr);
    frame();
    EXPECT_EQ(flyer.parent(), &scene());
    // The first update only sets the move that the next one makes.
    frame();
    EXPECT_EQ(flyer.position, start);
    engine::Vec2 before = start;
    for (const engine::Vec2& step : c.steps) {
      frame();
      EXPECT_NEAR(flyer.position.x - before.x, step.x, 1e-3);
      EXPECT_NEAR(flyer.position.y - before.y, step.y, 1e-3);
      before = flyer.position;
    }
    // Drawn where it flies, lifted by its height.
    EXPECT_EQ(flyer.getAniPlayer()->position().y, 40.0f);
  }
}

TEST_F(ParticleObjectTest, AHiddenStartKeepsTheFlyerStillAndUnseenForItsDelay) {
  std::vector<engine::RefPtr<FightObject>> fighters = level();
  setFlyers({{unit(makers_test::BoltPlain, kLoop | kPierce, 0, 10).set(Unit::HiddenFrames, 3)}});
  engine::RefPtr<ParticleObject> flyer = launch(*fighters[0])[0];
  EXPECT_FALSE(flyer->isVisible());
  frame();
  frames(2);
  EXPECT_FALSE(flyer->isVisible());
  // The third update shows it and does nothing else; then it flies as any other.
  frame();
  EXPECT_TRUE(flyer->isVisible());
  EXPECT_EQ(flyer->position.x, 500.0f);
  frames(2);
  EXPECT_EQ(flyer->position.x, 510.0f);
}

TEST_F(ParticleObjectTest, AFlyerStrikesOtherGroupsOnItsPlaneWithTheLaunchersAttackAndEndsUnlessPiercing) {
  for (const bool piercing : {false, true}) {
    SCOPED_TRACE(piercing ? "piercing" : "ending at the first hit");
    freshLevel();
    // Victims at 600 and 700; a neutral object at 560; one 50 pixels deeper, off the plane, at 650.
    std::vector<engine::RefPtr<FightObject>> fighters = level({at(600), at(700), at(560), at(650, 300)});
    FightObject& launcher = *fighters[0];
    fighters[3]->groupID = 0;
    auto skill = std::make_shared<CountingSkill>();
    launcher.currentSkill = skill;
    UnitValues u = unit(makers_test::BoltFly, kLoop | (piercing ? kPierce : 0), 0, 10);
    u.set(Unit::HeightOffset, -50).set(Unit::EndAction, makers_test::BoltEnd);
    setFlyers({{u}});
    engine::RefPtr<ParticleObject> flyer = launch(launcher)[0];
    // The attack is a snapshot of the launch.
    launcher.setObjectProperty(kx::Atk, 500.0f);
    engine::Random::game().forceNext({kNoCritical, kNoSpread, kNoCritical, kNoSpread});
    const int lived = updatesUntilDead(*flyer, 200);
    ASSERT_GT(lived, 0);
    EXPECT_EQ(fighters[1]->getObjectProperty(kx::Hp), 900.0f);
    EXPECT_EQ(fighters[2]->getObjectProperty(kx::Hp), piercing ? 900.0f : 1000.0f);
    EXPECT_EQ(fighters[3]->getObjectProperty(kx::Hp), 1000.0f);
    EXPECT_EQ(fighters[4]->getObjectProperty(kx::Hp), 1000.0f);
    EXPECT_EQ(ai(*fighters[1]).entered, std::vector<std::string>{"landHurt1"});
    EXPECT_EQ(engine::Random::game().forcedLeft(), piercing ? 0u : 2u);
    engine::Random::game().clearForced();
    // The first hit tells the launcher's skill, once; the launcher knows its attack landed.
    EXPECT_EQ(skill->triggers, 1);
    EXPECT_TRUE(launcher.keyFrameHit);
    // The ending one played its end action where it struck; the piercing one flew off the map.
    EXPECT_EQ(flyer->ending, !piercing);
    if (piercing) {
      EXPECT_GT(flyer->position.x, 2010.0f);
    } else {
      EXPECT_LT(flyer->position.x, 620.0f);
    }
    EXPECT_EQ(flyer->parent(), nullptr);
  }
}

TEST_F(ParticleObjectTest, AHeroFlyerFillsTheHeroBurstButTakesNoComboAndIsWeakenedBelowTheRecommendedAttack) {
  moq::HeroFightRecord& record = heroRecord(500, 100);
  record.burst = 20;
  record.maxBurst = 25;
  record.burstPerHit = 10;
  hooks_->comboDamage = 200;
  Placement hero = at(500);
  hero.dataType = FightObject::kHeroDataType;
  std::vector<engine::RefPtr<FightObject>> fighters = makeLevel({hero, at(600)});
  fighters[0]->groupID = 1;
  fighters[1]->groupID = 2;
  frames(2);
  UnitValues u = unit(makers_test::BoltFly, kLoop, 0, 10);
  u.set(Unit::HeightOffset, -50);
  setFlyers({{u}});
  engine::RefPtr<ParticleObject> flyer = launch(*fighters[0])[0];
  EXPECT_EQ(flyer->underpowerFactor, 0.0f);
  engine::Random::game().forceNext({kNoCritical, kNoSpread});
  ASSERT_GT(updatesUntilDead(*flyer, 100), 0);
  EXPECT_EQ(fighters[1]->getObjectProperty(kx::Hp), 900.0f);
  EXPECT_EQ(fighters[0]->getObjectProperty(kx::Burst), 25.0f);
  EXPECT_EQ(hooks_->combo, 1);

  hooks_->recommendedAttack = 200;
  EXPECT_EQ(launch(*fighters[0])[0]->underpowerFactor, 1.5f);
}

TEST_F(ParticleObjectTest, AOncePlayedClipReplaysAsOftenAsTheUnitSaysThenTheEndActionPlays) {
  // The flying clip lasts 4 updates, the end action 3.
  struct Case {
    int replays;
    int endAction;
    int lived;
  };
  const Case cases[] = {{0, -1, 4}, {2, -1, 12}, {0, makers_test::BoltEnd, 7}, {2, makers_test::BoltEnd, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "replays " << c.replays << " end action " << c.endAction);
    freshLevel();
    std::vector<engine::RefPtr<FightObject>> fighters = level();
    setFlyers({{unit(makers_test::BoltFly, 0).set(Unit::Replays, c.replays).set(Unit::EndAction, c.endAction)}});
    engine::RefPtr<ParticleObject> flyer = launch(*fighters[0])[0];
    frame();
    EXPECT_EQ(updatesUntilDead(*flyer, 40), c.lived);
    EXPECT_FALSE(flyer->isVisible());
    EXPECT_EQ(flyer->parent(), nullptr);
  }
}

TEST_F(ParticleObjectTest, EveryFlyerEndsTenPixelsBeyondAnEdgeOfTheMapLoopingOrNotPiercingOrNot) {
  struct Case {
    int face;
    float x;
    int flags;
  };
  const Case cases[] = {{1, 1960, kLoop | kPierce}, {1, 1960, kLoop}, {0, 40, kLoop | kPierce}, {0, 40, kLoop}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.x << " flags " << c.flags);
    freshLevel();
    std::vector<engine::RefPtr<FightObject>> fighters = level({}, c.face, {c.x, 250});
    setFlyers({{unit(makers_test::BoltPlain, c.flags, 0, 20)}});
    engine::RefPtr<ParticleObject> flyer = launch(*fighters[0])[0];
    frame();
    // 1960, 1980, 2000 (and 40, 20, 0) are on the map or near it; 2020 (and -20) are not.
    EXPECT_EQ(updatesUntilDead(*flyer, 10), 4);
    EXPECT_FALSE(flyer->ending);
    EXPECT_EQ(flyer->parent(), nullptr);
  }
}

TEST_F(ParticleObjectTest, AThrownFlyerEndsWhenItLandsAfterBouncingOnlyInAirState2) {
  for (const bool airState2 : {false, true}) {
    SCOPED_TRACE(airState2 ? "air state 2" : "air state 1");
    freshLevel();
    std::vector<engine::RefPtr<FightObject>> fighters = level();
    // Up at 10 (x 1.9) under a gravity step of 0.1: it comes down faster than a bounce needs, and after
    // the bounce slowly.
    setFlyers({{unit(makers_test::BoltPlain, kLoop | (airState2 ? kAirState2 : 0))
                    .set(Unit::VerticalSpeed, -100)
                    .set(Unit::AirFactor, 100)}});
    engine::RefPtr<ParticleObject> flyer = launch(*fighters[0])[0];
    EXPECT_EQ(flyer->getObjectProperty(kx::AirState), airState2 ? 2.0f : 1.0f);
    frame();
    bool touched = false;
    bool bounced = false;
    float highest = 0.0f;
    for (int n = 0; n < 200 && !flyer->dead; ++n) {
      frame();
      highest = std::min(highest, flyer->height);
      if (touched && flyer->height < 0) bounced = true;
      if (flyer->height > 0) touched = true;
    }
    EXPECT_TRUE(flyer->dead);
    EXPECT_LT(highest, -100.0f);
    EXPECT_EQ(bounced, airState2);
    EXPECT_EQ(flyer->getObjectProperty(kx::AirState), 0.0f);
    EXPECT_EQ(flyer->height, 0.0f);
  }
}

TEST_F(ParticleObjectTest, AFlyerAppearingAtAnOpponentTakesTheNearestOnItsPlaneElseOneAtRandomElseNone) {
  struct Case {
    std::vector<engine::Vec2> enemies;
    int draw;  // the forced random draw, or -1 for none
    bool launched;
    engine::Vec2 expected;
  };
  const Case cases[] = {
      {{{700, 250}, {600, 255}, {520, 300}}, -1, true, {630, 260}},
      // Nobody on the plane: the second of the two, by the draw.
      {{{700, 350}, {900, 390}}, 1, true, {930, 395}},
      {{}, -1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enemies.size() << " enemies");
    freshLevel();
    heroRecord();
    Placement hero = at(500);
    hero.dataType = FightObject::kHeroDataType;
    hero.ex[0] = 0;  // facing left: the offset is still taken to the right of the opponent
    std::vector<Placement> placements{hero};
    for (const engine::Vec2& e : c.enemies) placements.push_back(at(e.x, e.y));
    std::vector<engine::RefPtr<FightObject>> fighters = makeLevel(placements);
    frames(2);
    setFlyers({{unit(makers_test::BoltPlain, kLoop | kPierce)
                    .set(Unit::FlightKind, ParticleObject::kKindAppearAtOpponent)
                    .set(Unit::OffsetX, 30)
                    .set(Unit::OffsetDepth, 5)}});
    if (c.draw >= 0) engine::Random::game().forceNext({c.draw});
    std::vector<engine::RefPtr<ParticleObject>> flyers = launch(*fighters[0]);
    EXPECT_EQ(engine::Random::game().forcedLeft(), 0u);
    frame();
    EXPECT_EQ(standing<ParticleObject>().size(), c.launched ? 1u : 0u);
    ASSERT_EQ(flyers.size(), c.launched ? 1u : 0u);
    if (c.launched) {
      EXPECT_EQ(flyers[0]->position, c.expected);
    }
  }
}

TEST_F(ParticleObjectTest, AHomingFlyerTurnsTowardsItsTargetTheShortWayAndStrikesIt) {
  std::vector<engine::RefPtr<FightObject>> fighters = level({at(800)});
  FightObject& target = *fighters[1];
  UnitValues u = unit(makers_test::BoltFly, kLoop).set(Unit::FlightKind, ParticleObject::kKindHoming);
  u.set(Unit::HeightOffset, -80).set(Unit::HomingSpeed, 6).set(Unit::HomingTurn, 10);
  setFlyers({{u}});
  engine::RefPtr<ParticleObject> flyer = launch(*fighters[0])[0];
  EXPECT_EQ(flyer->homingTarget.get(), &target);
  // From (500, -80) to (800, 0): 75 degrees (0 is downward, 90 towards growing x).
  EXPECT_EQ(flyer->homingAngle, 75);
  frame();
  frame();
  const float stepX = std::sin(75 * 0.017453292f) * 6.0f;
  const float stepDown = std::cos(75 * 0.017453292f) * 6.0f;
  EXPECT_EQ(flyer->position.x, 500.0f);
  EXPECT_NEAR(flyer->height, -80.0f + stepDown, 1e-3);
  frame();
  EXPECT_NEAR(flyer->position.x, 500.0f + stepX, 1e-3);
  EXPECT_NEAR(flyer->height, -80.0f + 2 * stepDown, 1e-3);
  // It closes in and strikes.
  engine::Random::game().forceNext({kNoCritical, kNoSpread});
  float last = flyer->position.x;
  while (!flyer->dead && flyer->position.x < 900) {
    frame();
    EXPECT_GE(flyer->position.x, last);
    last = flyer->position.x;
  }
  EXPECT_EQ(target.getObjectProperty(kx::Hp), 900.0f);

  // Across the half turn: from 170 towards -161 (up and to the left) it turns by +30 to -160, not to 140.
  FightObject& high = *fighters[1];
  high.position = {400, 250};
  high.height = -300;
  engine::RefPtr<ParticleObject> turning = launch(*fighters[0])[0];
  ASSERT_EQ(turning->homingTarget.get(), &high);
  turning->height = 0;
  turning->homingAngle = 170;
  turning->homingTurn = 30;
  frames(2);
  EXPECT_EQ(turning->homingAngle, -160);
}

TEST_F(ParticleObjectTest, AHomingFlyerWithoutATargetOrWhoseTargetDiedFliesOnSideways) {
  for (const int face : {1, 0}) {
    SCOPED_TRACE(face == 1 ? "right" : "left");
    freshLevel();
    std::vector<engine::RefPtr<FightObject>> fighters = level({}, face);
    setFlyers({{unit(makers_test::BoltPlain, kLoop | kPierce)
                    .set(Unit::FlightKind, ParticleObject::kKindHoming)
                    .set(Unit::HomingSpeed, 6)
                    .set(Unit::HeightOffset, -30)}});
    engine::RefPtr<ParticleObject> flyer = launch(*fighters[0])[0];
    EXPECT_EQ(flyer->homingTarget.get(), nullptr);
    frames(3);
    EXPECT_EQ(flyer->position.x, face == 1 ? 506.0f : 494.0f);
    EXPECT_EQ(flyer->height, -30.0f);
  }

  freshLevel();
  std::vector<engine::RefPtr<FightObject>> fighters = level({at(900)});
  setFlyers({{unit(makers_test::BoltPlain, kLoop | kPierce)
                  .set(Unit::FlightKind, ParticleObject::kKindHoming)
                  .set(Unit::HomingSpeed, 6)
                  .set(Unit::HomingTurn, 10)}});
  engine::RefPtr<ParticleObject> flyer = launch(*fighters[0])[0];
  frames(2);
  fighters[1]->setDead(true);
  const float speedX = flyer->homingSpeedX;
  const float height = flyer->height;
  frames(2);
  EXPECT_EQ(flyer->homingTarget.get(), nullptr);
  EXPECT_EQ(flyer->height, height);
  const float x = flyer->position.x;
  frame();
  EXPECT_NEAR(flyer->position.x - x, speedX, 1e-4);
}

TEST_F(ParticleObjectTest, AFollowingFlyerKeepsItsOffsetAndFacingToItsLauncherUntilTheLauncherIsGone) {
  std::vector<engine::RefPtr<FightObject>> fighters = level();
  FightObject& launcher = *fighters[0];
  // A child that follows the flyer launching it; that flyer ends after its 4 ticks and is freed.
  UnitValues spawner = unit(makers_test::BoltSpawn, 0);
  UnitValues child = unit(makers_test::BoltPlain, kLoop | kPierce | kFollow, 0, 0);
  child.set(Unit::OffsetX, 40).set(Unit::HeightOffset, -20);
  UnitValues follower = unit(makers_test::BoltPlain, kLoop | kPierce | kFollow, 0, 0);
  follower.set(Unit::OffsetX, 40).set(Unit::OffsetDepth, 10).set(Unit::HeightOffset, -20);
  setFlyers({{follower}, {child}, {spawner}});

  engine::RefPtr<ParticleObject> flyer = launch(launcher)[0];
  EXPECT_EQ(flyer->followOffset, engine::Vec2(40, 10));
  frames(2);
  launcher.position = {600, 260};
  launcher.height = -15;
  launcher.setObjectDir(kx::BaseObject::Left);
  frame();
  EXPECT_EQ(flyer->position, engine::Vec2(640, 270));
  EXPECT_EQ(flyer->height, -35.0f);
  EXPECT_EQ(flyer->getObjectDir(), kx::BaseObject::Left);
  // A dead launcher is followed no more.
  launcher.setDead(true);
  launcher.position = {300, 260};
  frames(2);
  EXPECT_EQ(flyer->position, engine::Vec2(640, 270));
  EXPECT_FALSE(flyer->followOwner);

  // The spawner launches the child on its first update, for the fighter and from itself, and shakes the
  // screen.
  freshLevel();
  fighters = level();
  engine::WeakRef<ParticleObject> spawned(launch(*fighters[0], 2)[0].get());
  frames(2);
  std::vector<ParticleObject*> flying = standing<ParticleObject>();
  ASSERT_EQ(flying.size(), 2u);
  ParticleObject* second = flying[0] == spawned.get() ? flying[1] : flying[0];
  EXPECT_EQ(second->owner.get(), fighters[0].get());
  EXPECT_EQ(second->launcher.get(), spawned.get());
  EXPECT_EQ(second->position, engine::Vec2(540, 250));
  EXPECT_TRUE(second->reportsToSkill);
  EXPECT_EQ(kx::CameraManager::getInstance().shakeX, 6);
  frames(6);
  EXPECT_EQ(spawned.get(), nullptr);
  EXPECT_EQ(second->launcher.get(), nullptr);
  EXPECT_FALSE(second->dead);
  EXPECT_EQ(standing<ParticleObject>().size(), 1u);
}

TEST_F(ParticleObjectTest, AKeyFrameOfAFighterLaunchesTheSetAndTheSetsFlyersJoinTheWorldOnTheNextTurn) {
  addAnimation("thrower", fighter_test::strikerAnimation({fighter_test::keyEntry(6, {0, 0, 0, 0}, {{19, 0}})}));
  std::vector<engine::RefPtr<FightObject>> fighters = makeLevel({at(500)}, {"thrower"});
  frames(2);
  setFlyers(
      {{unit(makers_test::BoltPlain, kLoop | kPierce, 0, 5), unit(makers_test::BoltPlain, kLoop | kPierce, 180, 5)}});
  FightObject& thrower = *fighters[0];
  thrower.setObjectActionID(fighter_test::Attack);
  frame();
  EXPECT_EQ(hooks_->flyerSets, std::vector<int>{0});
  std::vector<ParticleObject*> flying = standing<ParticleObject>();
  ASSERT_EQ(flying.size(), 2u);
  for (ParticleObject* flyer : flying) {
    EXPECT_EQ(flyer->owner.get(), &thrower);
    EXPECT_EQ(flyer->launcher.get(), &thrower);
    EXPECT_EQ(flyer->getObjectTypeString(), "particleObject");
  }
  // Flyers are not in the registry's lists: nothing strikes them.
  EXPECT_EQ(kx::GameObjectManager::getInstance().activedObjects.size(), 1u);
}

TEST_F(ParticleObjectTest, TenThousandFramesOfFlyersLaunchedEverySecondLeaveNoFlyerAlive) {
  // Enemies at 900 and a hero at 150 (for the flyer that appears at an opponent), all struck again and
  // again and never dying.
  heroRecord(1e9f, 100);
  Placement hero = at(150);
  hero.dataType = FightObject::kHeroDataType;
  std::vector<engine::RefPtr<FightObject>> fighters = level({at(900), hero}, 1, {300, 250});
  FightObject& launcher = *fighters[0];
  fighters[1]->setObjectProperty(kx::Hp, 1e9f);
  UnitValues piercing = unit(makers_test::BoltFly, kLoop | kPierce, 0, 12);
  piercing.set(Unit::HeightOffset, -50);
  UnitValues ending = unit(makers_test::BoltFly, kLoop, 0, 8);
  ending.set(Unit::HeightOffset, -50).set(Unit::EndAction, makers_test::BoltEnd);
  UnitValues backwards = unit(makers_test::BoltPlain, kLoop, 0, 9);
  backwards.set(Unit::AccelerationX, -1);
  UnitValues thrown = unit(makers_test::BoltFly, kLoop | kAirState2, 0, 3);
  thrown.set(Unit::VerticalSpeed, -60).set(Unit::AirFactor, 200);
  UnitValues homing = unit(makers_test::BoltFly, kLoop).set(Unit::FlightKind, ParticleObject::kKindHoming);
  homing.set(Unit::HomingSpeed, 5).set(Unit::HomingTurn, 8).set(Unit::HeightOffset, -120);
  UnitValues follower = unit(makers_test::BoltFly, kFollow | kPierce).set(Unit::Replays, 3).set(Unit::OffsetX, 30);
  UnitValues spawner = unit(makers_test::BoltSpawn, 0).set(Unit::HiddenFrames, 10);
  UnitValues appearing = unit(makers_test::BoltFly, 0).set(Unit::FlightKind, ParticleObject::kKindAppearAtOpponent);
  UnitValues child = unit(makers_test::BoltPlain, kLoop | kPierce, 0, 15).set(Unit::LaunchAngle, 180);
  setFlyers({{piercing, ending, backwards, thrown, homing, follower, spawner, appearing}, {child}});
  ai(launcher).behaviours["stand"] = [&launcher](fighter_test::ScriptedAI& machine) {
    if (machine.runs % 60 == 0) moq::FighterHooks::get().launchFlyers(launcher, 0);
  };
  const size_t worldBefore = scene().children().size();

  std::map<uint64_t, engine::WeakRef<ParticleObject>> seen;
  size_t mostAtOnce = 0;
  for (int n = 0; n < 10000; ++n) {
    frame();
    const std::vector<ParticleObject*> flying = standing<ParticleObject>();
    mostAtOnce = std::max(mostAtOnce, flying.size());
    for (ParticleObject* flyer : flying) seen.emplace(flyer->serial(), engine::WeakRef<ParticleObject>(flyer));
  }
  ai(launcher).behaviours.clear();
  frames(600);

  // A launch a second, each of 8 flyers and a child.
  EXPECT_EQ(hooks_->flyerSets.size(), 166u);
  EXPECT_GT(seen.size(), 166u * 8);
  // The longest flight (the piercing one across the map) takes under four seconds.
  EXPECT_LT(mostAtOnce, 40u);
  size_t alive = 0;
  for (const auto& [serial, flyer] : seen)
    if (flyer.get()) ++alive;
  EXPECT_EQ(alive, 0u);
  EXPECT_EQ(scene().children().size(), worldBefore);
}

}  // namespace
