// The action catalogue, type by type: for each, a small setup, the parameters as the file gives them,
// the effect on the owner, the machine and the world, and the answer.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/ai/AICatalogueFixture.h"

namespace {

using ai_catalogue_test::CatalogueTest;
using ai_catalogue_test::fighterAt;
using ai_catalogue_test::Values;
using kx::AIMachine;
using kx::BaseObject;
using kx::ControlManager;
using List = std::vector<int32_t>;

using ActionCatalogue = CatalogueTest;

// Changing group ends the run; Break ends it; setting the side goes on; an unknown type does nothing.
TEST_F(ActionCatalogue, GroupBreakAndSideActions) {
  machine.namePush("stand");
  machine.namePush("attack");
  machine.changeGroup("stand");

  EXPECT_EQ(run(0, {"attack"}), AIMachine::Break);
  EXPECT_EQ(machine.getCurGroupName(), "attack");
  EXPECT_EQ(context().preGroupName, "stand");
  EXPECT_EQ(run(1, {}), AIMachine::Break);
  EXPECT_EQ(machine.getCurGroupName(), "attack");
  EXPECT_EQ(run(3, {5}), AIMachine::Continue);
  EXPECT_EQ(owner->groupID, 5);

  engine::LogCapture log;
  EXPECT_EQ(run(40, {}), AIMachine::Continue);
  EXPECT_EQ(run(40, {}), AIMachine::Continue);
  EXPECT_EQ(machine.getCurGroupName(), "attack") << "an unknown action changes no group";
  EXPECT_EQ(log.lines(), std::vector<std::string>{"AI action type 40 is unknown (group s): it does nothing"});
}

// Named values: set or add (a name not stored counts 0), each time in a new record, within the int range.
TEST_F(ActionCatalogue, SetGameDataStoresANewRecordEveryTime) {
  const auto value = [&](const std::string& name) { return context().get(name) ? context().get(name)->value : -999; };
  auto sixCombos = cond(5, {"combo", 1, 6});
  EXPECT_EQ(run(2, {"combo", 1, 3}), AIMachine::Continue);
  EXPECT_EQ(value("combo"), 3);
  const auto held = context().get("combo");
  run(2, {"combo", 1, 3});
  EXPECT_EQ(value("combo"), 6);
  EXPECT_EQ(held->value, 3) << "a record already handed out is not changed";
  EXPECT_TRUE(sixCombos(machine, context())) << "a condition reads the record stored now";
  run(2, {"combo", 0, -4});
  EXPECT_EQ(value("combo"), -4);
  run(2, {"big", 0, INT_MAX});
  run(2, {"big", 1, 1});
  EXPECT_EQ(value("big"), INT_MAX);
  run(2, {"small", 0, INT_MIN});
  run(2, {"small", 7, -1});
  EXPECT_EQ(value("small"), INT_MIN);
}

// "_forceLand" lands the owner and stores nothing; the action goes on.
TEST_F(ActionCatalogue, ForceLandIsACommandNotAValue) {
  machine.namePush("air");
  machine.namePush("land");
  machine.changeGroup("air");
  owner->height = -80;
  owner->setObjectProperty(kx::AirState, 2);
  EXPECT_EQ(run(2, {"_forceLand", 1, 5}), AIMachine::Continue);
  EXPECT_FALSE(context().contains("_forceLand"));
  EXPECT_EQ(owner->height, 0.0f);
  EXPECT_EQ(owner->getObjectProperty(kx::AirState), 0.0f);
  EXPECT_EQ(machine.getCurGroupName(), "land");
}

// Playing an action: the clip switches only to another action, then the play mode's calls, each one
// restarting the clip.
TEST_F(ActionCatalogue, PlayAniActionSwitchesTheClipByPlayMode) {
  const struct {
    const char* what;
    Values values;
    int playing;
    std::vector<std::string> calls;
  } cases[] = {
      {"mode 0: once", {List{0, 3}, 0}, 1, {"action 3", "state 1 restart"}},
      {"the action already playing is not set again", {List{0, 3}, 0}, 3, {"state 1 restart"}},
      {"mode 1: loop", {List{0, 3}, 1}, 1, {"action 3", "state 0 restart"}},
      {"mode 2: the state stays", {List{0, 3}, 2}, 1, {"action 3"}},
      {"mode 3: stopped", {List{0, 3}, 3}, 1, {"action 3", "state 2 restart"}},
      {"mode 4: loop in reverse", {List{0, 3}, 4}, 1, {"action 3", "state 0 restart", "type 1 restart"}},
      {"mode 5: once in reverse", {List{0, 3}, 5}, 1, {"action 3", "state 1 restart", "type 1 restart"}},
      {"mode 6: the state stays", {List{0, 3}, 6}, 1, {"action 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clip->show(c.playing, kx::AniPlayStateLoop, kx::AniPlayTypeForward, false);
    clip->calls.clear();
    EXPECT_EQ(run(4, c.values), AIMachine::Continue);
    EXPECT_EQ(clip->calls, c.calls);
  }
  // Files whose schema gives the action as a list of any length.
  extraActionTypes = {{4, {kx::AIElementList, kx::AIElementInt32}}};
  clip->show(1, kx::AniPlayStateLoop, kx::AniPlayTypeForward, false);
  clip->calls.clear();
  run(4, {List{0, 3, 8}, 0});
  EXPECT_EQ(clip->calls, (std::vector<std::string>{"action 3", "state 1 restart"}));
  clip->calls.clear();
  run(4, {List{3}, 0});
  run(4, {List{}, 1});
  EXPECT_TRUE(clip->calls.empty()) << "a list too short plays nothing";

  owner->aniPlayer = nullptr;
  EXPECT_EQ(run(4, {List{0, 3}, 0}), AIMachine::Continue) << "an owner without a clip";
}

// Turning and moving by the held joystick; the move is only asked for, through the movement offset.
TEST_F(ActionCatalogue, JoystickActionsTurnAndMoveByTheHeldAngle) {
  ControlManager& control = ControlManager::getInstance();
  owner->setObjectProperty(kx::SpRegen, 40);
  const struct {
    const char* what;
    int angle;
    Values move;  // joystick, speed, speed property
    BaseObject::Dir facing;
    float dx;
    float depth;
  } cases[] = {
      {"right (D)", 90, {0, 20, 0}, BaseObject::Right, 2.0f, 0.0f},
      {"left (A)", 270, {0, 20, 0}, BaseObject::Left, -2.0f, 0.0f},
      {"up (W): away from the viewer, facing kept", 0, {0, 20, 0}, BaseObject::Left, 0.0f, -1.5f},
      {"down (S)", 180, {0, 20, 0}, BaseObject::Left, 0.0f, 1.5f},
      {"up and right", 45, {0, 20, 0}, BaseObject::Right, 1.41421f, -1.06066f},
      {"just left of up", 359, {0, 20, 0}, BaseObject::Left, -0.0349f, -1.4998f},
      {"an angle out of range keeps the facing", 400, {0, 20, 0}, BaseObject::Left, 1.2856f, -1.1491f},
      {"the speed from a property", 90, {0, 20, kx::SpRegen}, BaseObject::Right, 4.0f, 0.0f},
      {"an absent speed property does not move backwards", 270, {0, 20, kx::Atk}, BaseObject::Left, 0.0f, 0.0f},
      {"a property id below 1 reads the speed", 90, {0, 20, -3}, BaseObject::Right, 2.0f, 0.0f},
  };
  control.initJoyControlCount(1);
  owner->setObjectDir(BaseObject::Left);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    control.setJoyState(0, ControlManager::Held, true, c.angle, 50);
    const BaseObject::Dir before = owner->dir;
    owner->moveOffset = {};
    EXPECT_EQ(run(5, {0}), AIMachine::Continue);
    EXPECT_EQ(owner->moveOffset.x, 0.0f) << "turning moves nothing";
    EXPECT_EQ(owner->dir, c.facing);
    owner->setObjectDir(before);
    EXPECT_EQ(run(6, c.move), AIMachine::Continue);
    EXPECT_EQ(owner->dir, c.facing);
    EXPECT_NEAR(owner->moveOffset.x, c.dx, 1e-3);
    EXPECT_NEAR(owner->moveOffset.y, c.depth, 1e-3);
  }

  // Offsets add up within the frame.
  control.setJoyState(0, ControlManager::Held, true, 90, 50);
  owner->moveOffset = {1, 1};
  run(6, {0, 20, 0});
  EXPECT_NEAR(owner->moveOffset.x, 3.0f, 1e-5);

  // Not held, another joystick, no joysticks: nothing at all.
  control.setJoyState(0, ControlManager::Held, false, 0, 0);
  for (int joysticks : {1, 0}) {
    control.initJoyControlCount(joysticks);
    owner->moveOffset = {};
    owner->setObjectDir(BaseObject::Left);
    for (int index : {0, 1, -1}) {
      run(5, {index});
      run(6, {index, 20, 0});
    }
    EXPECT_EQ(owner->moveOffset.x, 0.0f);
    EXPECT_EQ(owner->moveOffset.y, 0.0f);
    EXPECT_EQ(owner->dir, BaseObject::Left);
  }
}

// Facing the target; after-images; skills; turning by the move asked for.
TEST_F(ActionCatalogue, FacingShadowSkillAndTurnByMove) {
  engine::RefPtr<moq::FightObject> target = fighterAt(150, 0);
  EXPECT_EQ(run(9, {}), AIMachine::Continue) << "no target: nothing";
  EXPECT_EQ(owner->dir, BaseObject::Right);
  context().target = target.get();
  const struct {
    float targetX;
    BaseObject::Dir from;
    BaseObject::Dir facing;
  } faces[] = {{150, BaseObject::Left, BaseObject::Right},
               {50, BaseObject::Right, BaseObject::Left},
               {100, BaseObject::Left, BaseObject::Left},
               {100, BaseObject::Right, BaseObject::Right}};
  for (const auto& c : faces) {
    target->position.x = c.targetX;
    owner->setObjectDir(c.from);
    run(9, {});
    EXPECT_EQ(owner->dir, c.facing) << c.targetX;
  }

  EXPECT_EQ(run(10, {}), AIMachine::Continue);
  EXPECT_EQ(run(11, {2}), AIMachine::Continue) << "the skill did not start";
  hooks->skillStarts = true;
  EXPECT_EQ(run(11, {1}), AIMachine::Break) << "the skill started";
  EXPECT_EQ(hooks->asked, (std::vector<std::string>{"shadow 0", "skill 2", "skill 1"}));

  const struct {
    int mode;
    float dx;
    BaseObject::Dir from;
    BaseObject::Dir facing;
  } turns[] = {{0, 3, BaseObject::Left, BaseObject::Right}, {0, -3, BaseObject::Right, BaseObject::Left},
               {1, 3, BaseObject::Right, BaseObject::Left}, {2, -3, BaseObject::Left, BaseObject::Right},
               {0, 0, BaseObject::Left, BaseObject::Left},  {1, 0, BaseObject::Right, BaseObject::Right},
               {0, NAN, BaseObject::Left, BaseObject::Left}};
  for (const auto& c : turns) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " dx " + std::to_string(c.dx));
    owner->moveOffset.x = c.dx;
    owner->setObjectDir(c.from);
    EXPECT_EQ(run(12, {c.mode}), AIMachine::Continue);
    EXPECT_EQ(owner->dir, c.facing);
  }
}

// Teleporting beside the target along its facing, at its depth, on the map and in the walkable band.
TEST_F(ActionCatalogue, TeleportPlacesTheOwnerBesideTheTarget) {
  EXPECT_EQ(run(13, {40, 1}), AIMachine::Continue);
  EXPECT_EQ(owner->position, engine::Vec2(100, 200)) << "no target: the owner stays";

  engine::RefPtr<moq::FightObject> target = fighterAt(500.7f, 220);
  context().target = target.get();
  const struct {
    const char* what;
    BaseObject::Dir facing;
    Values values;
    float x;
  } cases[] = {
      {"ahead of a target facing right", BaseObject::Right, {40, 1}, 540},
      {"ahead of a target facing left", BaseObject::Left, {40, 1}, 460},
      {"behind it", BaseObject::Right, {-40, 1}, 460},
      {"a fixed flag other than 0 is fixed", BaseObject::Right, {40, 3}, 540},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target->setObjectDir(c.facing);
    run(13, c.values);
    EXPECT_EQ(owner->position, engine::Vec2(c.x, 220));
  }

  // A drawn offset, from 0 .. -40: the same draws as the game's generator gives.
  target->setObjectDir(BaseObject::Right);
  engine::Random::game().setSeed(3);
  engine::Random probe(3);
  for (int i = 0; i < 20; ++i) {
    run(13, {-40, 0});
    const int drawn = probe.uniformInt(0, -40);
    EXPECT_EQ(owner->position.x, std::trunc(500.7f + drawn));
  }

  // A loaded map keeps the owner on it and in the band.
  kx::MapManager::getInstance().loaded = true;
  kx::MapManager::getInstance().widthInPixels = 520;
  moq::GameManager::getInstance().minDepth = 150;
  moq::GameManager::getInstance().maxDepth = 210;
  run(13, {40, 1});
  EXPECT_EQ(owner->position, engine::Vec2(519, 210));
  target->setObjectDir(BaseObject::Left);
  run(13, {900, 1});
  EXPECT_EQ(owner->position, engine::Vec2(0, 210));
}

}  // namespace
