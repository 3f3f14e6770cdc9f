// Blows between fighters: the attack frame offered to the active objects (as AI action 7 does), the plane,
// parry, grab and hold, hit pause, shakes, knock-back and launches, guard, armour, critical kills, the win
// by the last key object, hero protection, and the fighter's own key-frame effects.
#include <gtest/gtest.h>

#include <cmath>

#include "component/camera/CameraManager.h"
#include "component/camera/SceneNode.h"
#include "game/object/FightObject.h"
#include "game/object/KeyFrameData.h"
#include "game/skill/SkillBase.h"
#include "tests/game/object/FighterFixture.h"
#include "tools/content/formats/QuestVarWriter.h"

namespace {

using fighter_test::FighterFixture;
using fighter_test::keyEntry;
using fighter_test::Placement;
using kx::BaseObject;
using moq::FightObject;
using moq::GameManager;

// Draws for a blow without hit effects: the critical roll, then the spread.
constexpr int kNoCritical = 10000;

class FightObjectBlowTest : public FighterFixture {
 protected:
  // An attacker (actor 0, group 1, facing right at x 500) and victims (group 2) at the given x, all at
  // depth 250 and active. The attacker's machine offers its current frame to group -1 every run.
  // Victims of class 1 and up take the extra animations.
  std::vector<engine::RefPtr<FightObject>> duel(const std::vector<content::ActorFile::Entry>& attack,
                                                std::vector<Placement> victims, Placement attacker = {},
                                                const std::vector<std::string>& extraClasses = {}) {
    addAnimation("striker", fighter_test::strikerAnimation(attack));
    std::vector<std::string> classes{"striker"};
    classes.insert(classes.end(), extraClasses.begin(), extraClasses.end());
    data_.set(moq::GDT_FightObject, 0, 1, 100);  // enemy row 0: 100 hit points, attack 100
    data_.set(moq::GDT_FightObject, 0, 2, 100);
    attacker.at = {500, 250};
    std::vector<Placement> placements{attacker};
    for (Placement& v : victims) {
      v.ex[0] = 0;  // facing left, towards the attacker
      placements.push_back(v);
    }
    std::vector<engine::RefPtr<FightObject>> level = makeLevel(placements, classes);
    level[0]->groupID = 1;
    for (size_t i = 1; i < level.size(); ++i) level[i]->groupID = 2;
    FightObject* striker = level[0].get();
    ai(*striker).behaviours["stand"] = [striker](fighter_test::ScriptedAI&) { striker->attackWithCurrentFrame({-1}); };
    frames(2);
    return level;
  }
  static Placement victimAt(float x, float depth = 250) {
    Placement p;
    p.at = {x, depth};
    return p;
  }
  // The attacker starts its attack; the blow lands in the next frame.
  void swing(FightObject& attacker) {
    attacker.setObjectActionID(fighter_test::Attack);
    attacker.clip()->setPlayState(kx::AniPlayStateOnce, true);
  }
  // Damage numbers under the world root.
  int damageNumbers() {
    int count = 0;
    for (const auto& child : scene().children())
      if (dynamic_cast<kx::SceneNode*>(child.get()) && !child->children().empty() &&
          dynamic_cast<engine::TextLabel*>(child->children()[0].get()))
        ++count;
    return count;
  }
};

TEST_F(FightObjectBlowTest, ABlowPausesBothClipsHurtsScoresAndHitsEachVictimOnceForTheAttack) {
  // Hurt level 2, pause 6 (+4 for the victim), hurt shake 5, hit once; a second entry strikes again.
  std::vector<engine::RefPtr<FightObject>> level =
      duel({keyEntry(4, {2, 6, 0, 0}, {{10, 4}, {8, 5}, {30, 0}}), keyEntry(4, {2, 1, 0, 0})}, {victimAt(540)});
  FightObject& attacker = *level[0];
  FightObject& victim = *level[1];
  victim.setObjectProperty(kx::Def, 30.0f);
  engine::Random::game().forceNext({kNoCritical, 3});
  swing(attacker);
  frame();
  EXPECT_EQ(victim.getObjectProperty(kx::Hp), 30.0f);
  EXPECT_EQ(attacker.clip()->getExtraTicks(), 6);
  EXPECT_EQ(victim.clip()->getExtraTicks(), 10);
  // Shaken by 5 (custom 8) in its own update of the same frame.
  EXPECT_EQ(victim.getAniPlayer()->position().x, 5.0f);
  EXPECT_EQ(ai(victim).entered, std::vector<std::string>{"landHurt2"});
  EXPECT_TRUE(attacker.keyFrameHit);
  EXPECT_EQ(hooks_->scores, std::vector<int>{70});
  EXPECT_EQ(hooks_->combo, 1);
  EXPECT_EQ(hooks_->achievements[15], 70);
  EXPECT_EQ(hooks_->missions[3], 70);
  EXPECT_EQ(victim.hpBarTimer, 119);
  EXPECT_EQ(damageNumbers(), 1);
  EXPECT_EQ(engine::Random::game().forcedLeft(), 0u);

  // The second entry comes after 4 + 6 ticks: the victim was recorded and is not struck again.
  frames(12);
  EXPECT_EQ(attacker.clip()->getSequenceID(), 1);
  EXPECT_EQ(victim.getObjectProperty(kx::Hp), 30.0f);
  // A new attack after a group change may strike it again.
  attacker.changeAIGroup("stand");
  EXPECT_TRUE(attacker.hitVictims.empty());
  engine::Random::game().forceNext({kNoCritical, 3});
  swing(attacker);
  frame();
  EXPECT_EQ(victim.getObjectProperty(kx::Hp), 0.0f);
}

TEST_F(FightObjectBlowTest, TheHitPauseFreezesTheVictimForItsLengthAndAHeldVictimTradesPausesFivefold) {
  std::vector<engine::RefPtr<FightObject>> level = duel({keyEntry(4, {0, 6, 0, 0}, {{10, 4}})}, {victimAt(540)});
  FightObject& attacker = *level[0];
  FightObject& victim = *level[1];
  // A longer pause the attacker already has is kept. (Its machine runs in a pause only right after a
  // group change.)
  attacker.clip()->setExtraTicks(9);
  attacker.changeAIGroup("stand");
  victim.setObjectActionID(fighter_test::Stand);
  swing(attacker);
  engine::Random::game().forceNext({kNoCritical, 3});
  frame();
  EXPECT_EQ(attacker.clip()->getExtraTicks(), 9);
  EXPECT_EQ(victim.clip()->getExtraTicks(), 10);
  // The victim's fresh entry (10 ticks, one spent in the hit frame) holds 10 more: its machine stands
  // still through the 19 frames after the hit and runs in the 20th.
  const int runs = ai(victim).runs;
  frames(18);
  EXPECT_GT(victim.clip()->getExtraTicks(), 0);
  frame();
  EXPECT_EQ(victim.clip()->getExtraTicks(), 0);
  EXPECT_EQ(ai(victim).runs, runs);
  frame();
  EXPECT_EQ(ai(victim).runs, runs + 1);

  // A caught victim struck by its holder: the pauses change places, five times each.
  attacker.caughtObject = &victim;
  attacker.clip()->setExtraTicks(0);
  attacker.changeAIGroup("stand");
  swing(attacker);
  engine::Random::game().forceNext({kNoCritical, 3});
  frame();
  EXPECT_EQ(attacker.clip()->getExtraTicks(), 50);
  EXPECT_EQ(victim.clip()->getExtraTicks(), 30);
}

struct PushCase {
  const char* name;
  BaseObject::Dir facing;
  bool away;  // custom 24
  float victimX;
  float pushedBy;  // knock-back 12 along the facing, on the next main-thread turn
  float launchX;   // the launch's horizontal speed: 2 x 1.5, signed
};

TEST_F(FightObjectBlowTest, KnockBackFollowsTheFacingAndLaunchesGoAwayWithCustom24) {
  const PushCase cases[] = {
      {"facing right", BaseObject::Right, false, 540, 12, 3},
      {"facing left", BaseObject::Left, false, 460, -12, -3},
      {"away: the victim's x is behind the attacker's", BaseObject::Right, true, 495, 12, -3},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.name);
    freshLevel();
    // The animation changes from case to case: no cached copy.
    kx::EditorDataManager::resetInstance();
    std::vector<std::pair<int, int>> custom{{2, -40}, {3, 20}};
    if (c.away) custom.push_back({24, 1});
    Placement attacker;
    attacker.ex[0] = c.facing == BaseObject::Right ? 1 : 0;
    std::vector<engine::RefPtr<FightObject>> level =
        duel({keyEntry(4, {0, 0, 0, 12}, custom)}, {victimAt(c.victimX), victimAt(500, 380)}, attacker);
    FightObject& victim = *level[1];
    engine::Random::game().forceNext({kNoCritical, 3});
    swing(*level[0]);
    frame();
    EXPECT_EQ(victim.position.x, c.victimX);
    EXPECT_FLOAT_EQ(victim.airSpeedZ, -4.0f * 1.9f);
    EXPECT_FLOAT_EQ(victim.airSpeedX, c.launchX);
    EXPECT_EQ(victim.getObjectProperty(kx::AirState), 2.0f);
    // Pushed once the frame's tasks ran, applied (with the launch's first step) in the next frame.
    frame();
    EXPECT_FLOAT_EQ(victim.position.x, c.victimX + c.pushedBy + c.launchX);
    // The fighter 130 deeper was on another plane: untouched.
    EXPECT_EQ(level[2]->getObjectProperty(kx::Hp), 100.0f);
  }
}

TEST_F(FightObjectBlowTest, AGuardTakesAFrontalBlowWithoutDefenceOrNumberAndTheBackTakesItAll) {
  std::vector<engine::RefPtr<FightObject>> level = duel({keyEntry(4, {1, 0, 0, 0})}, {victimAt(540)});
  FightObject& attacker = *level[0];
  FightObject& victim = *level[1];
  victim.setObjectProperty(kx::Block, 150.0f);
  victim.setObjectProperty(kx::Def, 30.0f);
  engine::Random::game().forceNext({kNoCritical, 5});
  swing(attacker);
  frame();
  // Defence is not taken from a guarded blow: the guard loses all 100.
  EXPECT_EQ(victim.getObjectProperty(kx::Block), 50.0f);
  EXPECT_EQ(victim.getObjectProperty(kx::Hp), 100.0f);
  EXPECT_EQ(ai(victim).entered, std::vector<std::string>{"block"});
  EXPECT_EQ(damageNumbers(), 0);
  EXPECT_EQ(hooks_->combo, 0);
  EXPECT_TRUE(hooks_->scores.empty());

  // From behind the guard does not help.
  victim.setObjectDir(BaseObject::Right);
  attacker.changeAIGroup("stand");
  engine::Random::game().forceNext({kNoCritical, 3});
  swing(attacker);
  frame();
  EXPECT_EQ(victim.getObjectProperty(kx::Block), 50.0f);
  EXPECT_EQ(victim.getObjectProperty(kx::Hp), 30.0f);
  EXPECT_EQ(ai(victim).entered.back(), "landHurt1");
  EXPECT_EQ(hooks_->combo, 1);
}

TEST_F(FightObjectBlowTest, AGuardBrokenByTheBlowPlaysTheRowsBrokenGuardAnimation) {
  data_.setPair(moq::GDT_FightObject, 0, 13, 0, fighter_test::Jump);
  std::vector<engine::RefPtr<FightObject>> level = duel({keyEntry(4, {1, 0, 0, 0})}, {victimAt(540)});
  FightObject& victim = *level[1];
  victim.setObjectProperty(kx::Block, 10.0f);
  engine::Random::game().forceNext({kNoCritical, 5});
  swing(*level[0]);
  frame();
  // The guard takes the blow (10 - 100) and breaks: no hurt group, but "blockBreak" on the next turn.
  EXPECT_EQ(victim.getObjectProperty(kx::Block), -90.0f);
  EXPECT_EQ(victim.getObjectProperty(kx::Hp), 100.0f);
  EXPECT_EQ(ai(victim).entered, std::vector<std::string>{"blockBreak"});
  frame();
  EXPECT_EQ(victim.clip()->getActionID(), fighter_test::Jump);
}

class CountingSkill : public moq::SkillBase {
 public:
  void setTriggerSpecialLogic() override { ++triggers; }
  int triggers = 0;
};

TEST_F(FightObjectBlowTest, AHerosBlowFillsItsBurstTellsItsSkillOfContactAndPullsTowardsTheZone) {
  // The hero record's animation (class 0) is the striker's.
  setScenes({"striker"});
  moq::HeroFightRecord& record = heroRecord(100, 100);
  record.burst = 30;
  record.maxBurst = 40;
  record.burstPerHit = 15;
  Placement hero;
  hero.dataType = FightObject::kHeroDataType;
  hero.ex[0] = 1;
  Placement fixedVictim = victimAt(690, 240);
  fixedVictim.flags = 0x10 | 0x20;
  // Skill contact ahead (zone 2), a pull area 500..700 x 200..300 around (600, 250) drawing by 10
  // (zone 1, custom 20), and "may change group" 1 once the blow lands (custom 6).
  std::vector<engine::RefPtr<FightObject>> level =
      duel({keyEntry(4, {1, 0, 0, 0}, {{20, 10}, {6, 1}}, {{2, 0, -100, 80, 100}, {1, 0, -50, 200, 100}})},
           {victimAt(540), victimAt(680, 280), fixedVictim, victimAt(900, 250)}, hero);
  FightObject& attacker = *level[0];
  auto skill = std::make_shared<CountingSkill>();
  attacker.currentSkill = skill;
  engine::Random::game().forceNext({kNoCritical, 5});
  swing(attacker);
  frame();
  EXPECT_EQ(level[1]->getObjectProperty(kx::Hp), 0.0f);
  EXPECT_EQ(attacker.getObjectProperty(kx::Burst), 40.0f);
  EXPECT_EQ(skill->triggers, 1);
  EXPECT_EQ(ai(attacker).values["canChangeAIGroup"], 1);
  // Drawn 10 towards the centre, applied in its own update of the same frame.
  const engine::Vec2 pulled = level[2]->position;
  EXPECT_NEAR(std::hypot(pulled.x - 680.0f, pulled.y - 280.0f), 10.0f, 1e-3f);
  EXPECT_LT(std::hypot(pulled.x - 600.0f, pulled.y - 250.0f), std::hypot(80.0f, 30.0f) - 9.9f);
  EXPECT_EQ(level[3]->position, engine::Vec2(690, 240)) << "Fixed";
  EXPECT_EQ(level[4]->position, engine::Vec2(900, 250)) << "outside the area";
  // While bursting, blows fill nothing.
  attacker.setObjectProperty(kx::Burst, 10.0f);
  attacker.setObjectProperty(kx::Bursting, 1.0f);
  attacker.changeAIGroup("stand");
  engine::Random::game().forceNext({kNoCritical, 5});
  swing(attacker);
  frame();
  EXPECT_LT(attacker.getObjectProperty(kx::Burst), 10.0f + 1e-3f);
}

TEST_F(FightObjectBlowTest, TheCriticalRollAndACriticalKillThatScoresTwiceAndBreaksApart) {
  struct Roll {
    float critRate;
    int roll;
    bool critical;
  };
  const Roll rolls[] = {{10000, 9999, true}, {10000, 10000, false}, {0, 0, false}, {5000, 4999, true}};
  std::vector<engine::RefPtr<FightObject>> level = duel({keyEntry(4, {1, 0, 0, 0})}, {victimAt(540)});
  FightObject& attacker = *level[0];
  FightObject& victim = *level[1];
  for (const Roll& r : rolls) {
    SCOPED_TRACE(testing::Message() << "rate " << r.critRate << " roll " << r.roll);
    victim.setObjectProperty(kx::Hp, 1000.0f);
    attacker.setObjectProperty(kx::CritRate, r.critRate);
    engine::Random::game().forceNext({r.roll, 0});
    attacker.makeDamageAndShowAtkEffect(&victim);
    EXPECT_EQ(attacker.critFlag, r.critical);
    EXPECT_EQ(kx::CameraManager::getInstance().isShaking, r.critical);
    kx::CameraManager::getInstance().isShaking = false;
    attacker.critFlag = false;
  }

  // A critical blow that kills: its Score now, and again with the death reward once the pause is over.
  victim.setObjectProperty(kx::Hp, 50.0f);
  victim.setObjectProperty(kx::Score, 7.0f);
  victim.setObjectProperty(kx::DeathReward, 9.0f);
  attacker.setObjectProperty(kx::CritDamage, 500.0f);
  attacker.setObjectProperty(kx::CritRate, 10000.0f);
  hooks_->scores.clear();
  // Critical roll 0; spread 7 of 0..14 (150 damage); then the break's speeds 6, 5 - 10.
  engine::Random::game().forceNext({0, 7, 6, 5});
  swing(attacker);
  frame();
  EXPECT_TRUE(victim.killedByBlow);
  EXPECT_TRUE(victim.breakApart);
  EXPECT_EQ(victim.breakVelocity, engine::Vec2(6, -5));
  EXPECT_EQ(hooks_->scores, (std::vector<int>{150, 7}));
  EXPECT_EQ(attacker.clip()->getExtraTicks(), 25);
  EXPECT_EQ(victim.clip()->getExtraTicks(), 12);
  EXPECT_TRUE(GameManager::getInstance().isSlowMotionRunning());
  EXPECT_EQ(GameManager::getInstance().slowMotionSpared, attacker.dataType);
  EXPECT_EQ(hooks_->achievements[6], 1);
  EXPECT_EQ(hooks_->missions[4], 1);
  // Held for its 12 ticks and what was left of its entry; then the rewards, then the break.
  frames(10);
  EXPECT_TRUE(hooks_->earnings.empty());
  EXPECT_FALSE(victim.dead);
  frames(30);
  EXPECT_EQ(hooks_->earnings, std::vector<int>{9});
  EXPECT_EQ(hooks_->scores, (std::vector<int>{150, 7, 7}));
  EXPECT_TRUE(victim.dead);
  EXPECT_FALSE(victim.breakApart);
  EXPECT_EQ(hooks_->debris.size(), 1u);
}

TEST_F(FightObjectBlowTest, TheLastKeyObjectsDeathEndsTheLevelButAParriedBlowCannot) {
  // The second victim's current frame has a guard area over the attacker's blade.
  std::vector<engine::RefPtr<FightObject>> level =
      duel({keyEntry(4, {1, 0, 0, 0})}, {victimAt(540), victimAt(545), victimAt(1200)});
  FightObject& attacker = *level[0];
  FightObject& first = *level[1];
  FightObject& second = *level[2];
  FightObject& bystander = *level[3];
  GameManager& driver = GameManager::getInstance();
  driver.registKeyObject(&first);
  driver.registKeyObject(&second);
  first.setObjectProperty(kx::Hp, 5.0f);
  second.setObjectProperty(kx::Hp, 50.0f);

  // Both struck in the same frame: the first dies (and is thrown: 6 - 10 up, 4 aside), one key object is
  // left; the second is the last.
  engine::Random::game().forceNext({kNoCritical, 5, 6, 4, kNoCritical, 5});
  swing(attacker);
  frame();
  EXPECT_EQ(first.getObjectProperty(kx::Hp), 0.0f);
  EXPECT_EQ(second.getObjectProperty(kx::Hp), 0.0f);
  EXPECT_TRUE(driver.fightOver);
  // The last key object fell to the same swing: the others fall, the level-end effect follows.
  EXPECT_EQ(bystander.getObjectProperty(kx::Hp), 0.0f);
  EXPECT_TRUE(bystander.killedByBlow);
  EXPECT_EQ(driver.keyObjectCount(), 0u);
  // The level-end effect was posted by the blow and ran with the frame's tasks.
  EXPECT_TRUE(driver.isPaused());
  EXPECT_FLOAT_EQ(first.airSpeedX, 4.0f * 1.5f);
}

TEST_F(FightObjectBlowTest, AParriedLethalBlowDealsOneAndDoesNotWin) {
  // The victim's frame has a guard area in front of it, over the attacker's blade.
  addAnimation("guard", [] {
    content::ActorFile file = fighter_test::fighterAnimation();
    file.entries[0].zones = {{3, -60, -100, 60, 100}};
    return file;
  }());
  Placement guarding = victimAt(540);
  guarding.classIndex = 1;
  std::vector<engine::RefPtr<FightObject>> level = duel({keyEntry(4, {1, 0, 0, 0})}, {guarding}, {}, {"guard"});
  FightObject& attacker = *level[0];
  FightObject& guard = *level[1];
  GameManager& driver = GameManager::getInstance();
  driver.registKeyObject(&guard);
  guard.setObjectProperty(kx::Hp, 5.0f);
  engine::Random::game().forceNext({kNoCritical, 5});
  swing(attacker);
  frame();
  EXPECT_TRUE(attacker.parried);
  EXPECT_EQ(guard.getObjectProperty(kx::Hp), 4.0f);
  EXPECT_FALSE(driver.fightOver);
  EXPECT_EQ(driver.keyObjectCount(), 1u);
  // No hurt reaction to a parried blow.
  EXPECT_TRUE(ai(guard).entered.empty());
}

TEST_F(FightObjectBlowTest, OnlyLivingVisibleFightersOfTheAimedGroupsOnThePlaneAreStruck) {
  std::vector<engine::RefPtr<FightObject>> level =
      duel({keyEntry(4, {1, 0, 0, 0})},
           {victimAt(540, 285), victimAt(540, 286), victimAt(540), victimAt(540), victimAt(540)});
  FightObject& attacker = *level[0];
  level[1]->setObjectProperty(kx::Def, 30.0f);
  level[3]->groupID = 0;  // neutral: never struck by an attack on every group
  level[4]->dead = true;  // the dead are not struck again
  level[5]->setVisible(false);
  // A pick-up is a fighter by class only.
  class Coin : public FightObject {
   public:
    std::string getObjectTypeString() const override { return "goodObject"; }
  };
  engine::RefPtr<Coin> coin = engine::makeRef<Coin>();
  coin->position = {540, 250};
  coin->groupID = 2;
  coin->setObjectProperty(kx::Hp, 100.0f);
  kx::GameObjectManager::getInstance().registerActivedGameObject(coin.get());
  for (int i = 0; i < 5; ++i) engine::Random::game().forceNext({kNoCritical, 3});
  swing(attacker);
  frame();
  EXPECT_EQ(level[1]->getObjectProperty(kx::Hp), 30.0f) << "35 deeper: the same plane";
  EXPECT_EQ(level[2]->getObjectProperty(kx::Hp), 100.0f) << "36 deeper: another plane";
  EXPECT_EQ(level[3]->getObjectProperty(kx::Hp), 100.0f) << "group 0";
  EXPECT_EQ(level[4]->getObjectProperty(kx::Hp), 100.0f) << "dead";
  EXPECT_EQ(level[5]->getObjectProperty(kx::Hp), 100.0f) << "hidden";
  EXPECT_EQ(coin->getObjectProperty(kx::Hp), 100.0f) << "a coin";
  EXPECT_FALSE(attacker.doKeyFrameLogicTo(coin.get()));
  engine::Random::game().clearForced();

  // An attacker of group -2 strikes every group, never itself.
  attacker.groupID = -2;
  EXPECT_TRUE(attacker.isAimedAt(level[3].get()));
  EXPECT_FALSE(attacker.isAimedAt(&attacker));
}

TEST_F(FightObjectBlowTest, TheNoBoxRectangleNeverStrikesEvenWhereARectangleCoversIt) {
  const engine::Rect noBox(0, 0, -1, 0);
  const engine::Rect cover(-10, -10, 20, 20);
  // The plain rectangle test would say they touch.
  EXPECT_TRUE(noBox.intersects(cover));
  struct BoxCase {
    engine::Rect a;
    engine::Rect b;
    bool meet;
  };
  const BoxCase cases[] = {
      {noBox, cover, false},         {{0, 0, 0, 10}, cover, false}, {{0, 0, 10, 0}, cover, false},
      {{0, 0, 10, 10}, cover, true}, {{10, 10, 5, 5}, cover, true},  // touching edges count
      {{11, 0, 5, 5}, cover, false},
  };
  for (const BoxCase& c : cases) EXPECT_EQ(moq::keyframe::boxesMeet(c.a, c.b), c.meet);

  // A key frame whose picture has no attack box strikes nobody, even a fighter standing on the attacker.
  addAnimation("unarmed", [] {
    content::ActorFile file = fighter_test::fighterAnimation();
    file.entries[0].base = {1, 0, 0, 0};
    return file;
  }());
  enemyRow(0, 100, 100);
  std::vector<engine::RefPtr<FightObject>> level = makeLevel({Placement{}, Placement{}}, {"unarmed"});
  level[0]->groupID = 1;
  level[1]->groupID = 2;
  frames(2);
  level[0]->setObjectActionID(fighter_test::Stand);
  ASSERT_TRUE(level[0]->isKeyFrameDataNeedToDeal());
  EXPECT_EQ(level[0]->getAttackBox().size.width, -1.0f);
  EXPECT_EQ(level[0]->attackWithCurrentFrame({-1}), 0);
  EXPECT_EQ(level[1]->getObjectProperty(kx::Hp), 100.0f);
}

TEST_F(FightObjectBlowTest, ArmourTakesAHundredAPointBreaksWithAPauseAndGrowsBack) {
  // An armoured enemy row: 10000 armour points (100 damage), 2000 a frame back once broken.
  data_.set(moq::GDT_FightObject, 1, 1, 1000);
  data_.set(moq::GDT_FightObject, 1, 7, 10000);
  data_.set(moq::GDT_FightObject, 1, 8, 2000);
  Placement armoured = victimAt(540);
  armoured.dataIndex = 1;
  std::vector<engine::RefPtr<FightObject>> level = duel({keyEntry(4, {2, 0, 0, 0})}, {armoured});
  FightObject& attacker = *level[0];
  FightObject& tank = *level[1];

  engine::Random::game().forceNext({kNoCritical, 0});  // 95 damage
  swing(attacker);
  frame();
  EXPECT_EQ(tank.getObjectProperty(kx::Armor), 500.0f);
  EXPECT_EQ(tank.getObjectProperty(kx::ArmorBroken), 0.0f);
  EXPECT_EQ(tank.getObjectProperty(kx::Hp), 905.0f);
  // Intact armour: no shake, no hurt group; the flash shows.
  EXPECT_EQ(tank.hurtShake, 0);
  EXPECT_TRUE(ai(tank).entered.empty());
  EXPECT_TRUE(tank.armourFlash->isVisible());

  attacker.changeAIGroup("stand");
  engine::Random::game().forceNext({kNoCritical, 5});  // 100 damage: the armour breaks
  swing(attacker);
  frame();
  EXPECT_EQ(tank.getObjectProperty(kx::ArmorBroken), 1.0f);
  EXPECT_EQ(attacker.clip()->getExtraTicks(), 40);
  EXPECT_EQ(tank.clip()->getExtraTicks(), 17);
  EXPECT_EQ(GameManager::getInstance().slowMotionFrames, 35);
  EXPECT_FLOAT_EQ(GameManager::getInstance().slowMotionScale, 0.3f);
  // Broken now, so the blow staggers.
  EXPECT_EQ(ai(tank).entered, std::vector<std::string>{"landHurt2"});
  // 500 - 10000, and it grows back by 2000 a frame from the blow's frame on, up to its maximum.
  EXPECT_EQ(tank.getObjectProperty(kx::Armor), -7500.0f);
  frames(8);
  EXPECT_EQ(tank.getObjectProperty(kx::Armor), 8500.0f);
  EXPECT_EQ(tank.getObjectProperty(kx::ArmorBroken), 1.0f);
  frame();
  EXPECT_EQ(tank.getObjectProperty(kx::Armor), 10000.0f);
  EXPECT_EQ(tank.getObjectProperty(kx::ArmorBroken), 0.0f);
}

TEST_F(FightObjectBlowTest, AGrabCatchesHoldsAndReleasesItsVictim) {
  // Entry 0 catches (zone 4), entry 1 holds 40 ahead and 60 up (zone 5), entry 2 lets go (zone 6).
  const content::ActorFile::Zone grab{4, 0, -100, 80, 100};
  const content::ActorFile::Zone hold{5, 30, -70, 20, 20};
  const content::ActorFile::Zone release{6, 0, 0, 10, 10};
  std::vector<engine::RefPtr<FightObject>> level =
      duel({keyEntry(2, {3, 0, 0, 0}, {}, {grab}), keyEntry(3, {0, 0, 0, 0}, {{99, 0}}, {hold}),
            keyEntry(2, {0, 0, 0, 0}, {{99, 0}}, {release})},
           {victimAt(560)});
  FightObject& attacker = *level[0];
  FightObject& victim = *level[1];
  victim.setObjectProperty(kx::Hp, 1000.0f);
  engine::Random::game().forceNext({kNoCritical, 3});
  swing(attacker);
  frame();
  EXPECT_EQ(attacker.caughtObject.get(), &victim);
  EXPECT_EQ(ai(victim).entered.front(), "landHurt3");
  EXPECT_EQ(victim.getObjectProperty(kx::AirState), 2.0f);
  frames(3);
  // Held at the hold point's middle: 40 ahead, 60 up.
  EXPECT_EQ(victim.position, engine::Vec2(540, 250));
  EXPECT_FLOAT_EQ(victim.height, -60.0f);
  frames(3);
  EXPECT_EQ(attacker.caughtObject.get(), nullptr);
  // A grab also ends when the victim dies.
  attacker.caughtObject = &victim;
  victim.dead = true;
  frame();
  EXPECT_EQ(attacker.caughtObject.get(), nullptr);
}

TEST_F(FightObjectBlowTest, TheHeroIsProtectedOnceItsHitPointsFallToTheThresholdWithTheAdvertAtTheEnd) {
  heroRecord(200).def = 30;
  content::QuestVarSource variates;
  for (int i = 0; i < 10; ++i) variates.entries.push_back({i, 0});
  kx::InputStream questVar(content::writeQuestVar(variates));
  kx::EditorDataManager::getInstance().initSystemVariatesAndQuestVarWithStream(questVar, "Scene/questvar.bin");
  Placement heroPlacement = victimAt(540);
  heroPlacement.dataType = FightObject::kHeroDataType;
  std::vector<engine::RefPtr<FightObject>> level = duel({keyEntry(4, {1, 0, 0, 0})}, {heroPlacement});
  FightObject& attacker = *level[0];
  FightObject& hero = *level[1];
  hero.setObjectDir(BaseObject::Left);
  GameManager& driver = GameManager::getInstance();
  engine::Node* world = kx::GameObjectManager::getInstance().getRootNode();
  const auto strikeAgain = [&](std::initializer_list<int32_t> draws) {
    hero.forceLand();
    hero.position = {540, 250};
    attacker.clip()->setExtraTicks(0);
    attacker.changeAIGroup("stand");
    engine::Random::game().clearForced();
    engine::Random::game().forceNext(draws);
    swing(attacker);
    frame();
  };

  // 200 - 70 leaves 65 percent: below 70, so the hero is thrown clear (6 - 10 up, 5 aside) and the
  // fight stands 0.8 s in red.
  strikeAgain({kNoCritical, 3, 6, 5});
  EXPECT_EQ(hero.getObjectProperty(kx::Hp), 130.0f);
  EXPECT_EQ(hero.protectThreshold, 40);
  EXPECT_EQ(ai(hero).entered.back(), "landHurt3");
  EXPECT_FLOAT_EQ(hero.airSpeedX, 5.0f * 1.5f);
  EXPECT_EQ(world->color(), engine::Color3B(255, 0, 0));
  EXPECT_TRUE(driver.isPaused());
  EXPECT_EQ(hooks_->achievements[16], 70);
  frames(45);
  EXPECT_TRUE(driver.isPaused());
  frames(4);
  EXPECT_FALSE(driver.isPaused());
  EXPECT_EQ(world->color(), engine::Color3B(255, 255, 255));

  // Down to 5 percent with the advert switched on: the offer first, the protection when it closes.
  kx::EditorDataManager::getInstance().setSystemVariateValue(moq::SV_HitAndHud, 1);
  hero.setObjectProperty(kx::Hp, 80.0f);
  strikeAgain({kNoCritical, 3});
  EXPECT_EQ(hero.getObjectProperty(kx::Hp), 10.0f);
  EXPECT_EQ(hooks_->forms, std::vector<std::string>{"adsbuff2"});
  EXPECT_TRUE(driver.isPaused());
  EXPECT_EQ(hero.protectThreshold, 40);
  hooks_->advertRewarded();
  EXPECT_EQ(hero.getObjectProperty(kx::Hp), 200.0f);
  EXPECT_EQ(hooks_->missions[9], 1);
  hooks_->advertClosed();
  EXPECT_EQ(hero.protectThreshold, 10);
  EXPECT_TRUE(driver.isPaused());  // now the protection's own freeze
  frames(50);
  EXPECT_FALSE(driver.isPaused());

  // Without a maximum there is no percentage and no protection.
  hero.setObjectProperty(kx::MaxHp, 0.0f);
  hero.protectThreshold = 70;
  strikeAgain({kNoCritical, 3});
  EXPECT_EQ(hero.getObjectProperty(kx::Hp), 130.0f);
  EXPECT_EQ(hero.protectThreshold, 70);
  EXPECT_FALSE(driver.isPaused());
}

TEST_F(FightObjectBlowTest, AnEntrysOwnEffectsActOnItsFirstUpdateOnlyWhateverTheClipSpeed) {
  // Turn, after-image 12, flyers of set 3, slow motion 40 percent for 9 frames, shake, zoom 150 over
  // 10 frames, super armour 30 and a forward step of 4 every frame of the entry.
  std::vector<engine::RefPtr<FightObject>> level =
      duel({keyEntry(30, {0, 0, 4, 0},
                     {{23, 1}, {22, 12}, {19, 3}, {17, 40}, {18, 9}, {13, 6}, {14, 2}, {15, 150}, {16, 10}, {25, 30}})},
           {});
  FightObject& fighter = *level[0];
  fighter.clip()->setSpeed(0.0f);
  swing(fighter);
  frame();
  EXPECT_EQ(fighter.getObjectDir(), BaseObject::Left);
  EXPECT_EQ(hooks_->afterImages, std::vector<int>{12});
  EXPECT_EQ(hooks_->flyerSets, std::vector<int>{3});
  EXPECT_EQ(GameManager::getInstance().slowMotionFrames, 9);
  EXPECT_FLOAT_EQ(GameManager::getInstance().slowMotionScale, 0.4f);
  const kx::CameraManager& camera = kx::CameraManager::getInstance();
  EXPECT_EQ(camera.shakeX, 6);
  EXPECT_EQ(camera.shakeY, 2);
  EXPECT_FLOAT_EQ(camera.targetScale, 1.5f);
  EXPECT_EQ(fighter.getObjectProperty(kx::SuperArmor), 30.0f);
  // The step of this frame was taken before the turn.
  EXPECT_FLOAT_EQ(fighter.moveOffset.x, 4.0f);
  // At speed 0 the entry never moves on; its first-update effects still ran only once.
  frames(5);
  EXPECT_EQ(hooks_->afterImages.size(), 1u);
  EXPECT_EQ(hooks_->flyerSets.size(), 1u);
  EXPECT_EQ(fighter.getObjectDir(), BaseObject::Left);
  EXPECT_FLOAT_EQ(fighter.position.x, 500.0f + 4.0f - 4.0f * 4);
  // Nor does its attack repeat.
  EXPECT_FALSE(fighter.isKeyFrameDataNeedToDeal());
}

}  // namespace
