// The condition catalogue, type by type: for each, a small setup of the owner and the world, the
// parameters as the file gives them, and the answer.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/ai/AICatalogueFixture.h"

namespace {

using ai_catalogue_test::CatalogueTest;
using ai_catalogue_test::fighterAt;
using ai_catalogue_test::Values;
using kx::ControlManager;
using List = std::vector<int32_t>;

using ConditionCatalogue = CatalogueTest;

// Conditions on the machine's own state: always, entering a group, the group timer, the group left last.
TEST_F(ConditionCatalogue, GroupConditionsReadTheMachine) {
  const struct {
    const char* what;
    int type;
    Values values;
    int groupFrames;
    const char* preGroup;
    bool expected;
  } cases[] = {
      {"always", 0, {}, 0, "", true},
      {"on enter, first run", 1, {}, 1, "", true},
      {"on enter, right after the change", 1, {}, 0, "", false},
      {"on enter, second run", 1, {}, 2, "", false},
      {"timer every 30th run, run 30", 2, {7, 30}, 30, "", true},
      {"timer every 30th run, run 60", 2, {7, 30}, 60, "", true},
      {"timer every 30th run, run 31", 2, {7, 30}, 31, "", false},
      {"timer divisible by 0 is false", 2, {7, 0}, 30, "", false},
      {"timer longer than 5", 2, {3, 5}, 6, "", true},
      {"timer op 0 never holds", 2, {0, 5}, 5, "", false},
      {"timer op 8 never holds", 2, {8, 5}, 5, "", false},
      {"left group named, mode 1", 3, {"attack", 1}, 1, "attack", true},
      {"left group named, mode 0", 3, {"attack", 0}, 1, "attack", false},
      {"left another group, mode 0", 3, {"attack", 0}, 1, "walk", true},
      {"left another group, mode 1", 3, {"attack", 1}, 1, "walk", false},
      {"left group named, mode 2", 3, {"attack", 2}, 1, "attack", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    context().groupFrames = c.groupFrames;
    context().preGroupName = c.preGroup;
    EXPECT_EQ(holds(c.type, c.values), c.expected);
  }
}

// The draw is Tools::Random(0, range) from the game's generator, compared with the threshold; range -1
// draws nothing and answers 0.
TEST_F(ConditionCatalogue, RandomDrawsFromZeroToTheRangeAndComparesWithTheThreshold) {
  const struct {
    int threshold;
    int range;
  } cases[] = {{30, 99}, {0, -5}, {-2, -5}, {1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.threshold) + " of " + std::to_string(c.range));
    engine::Random::game().setSeed(7);
    engine::Random probe(7);
    auto test = cond(4, {c.threshold, c.range});
    int held = 0;
    for (int i = 0; i < 3000; ++i) {
      const bool expected = probe.uniformInt(0, c.range) < c.threshold;
      ASSERT_EQ(test(machine, context()), expected) << "draw " << i;
      held += expected;
    }
    if (c.range == 99) {
      EXPECT_NEAR(held, 900, 90);  // 30 in 100
    }
    if (c.range == -5 && c.threshold == 0) {
      EXPECT_NEAR(held, 2500, 120);  // -5 .. -1 of -5 .. 0
    }
  }

  // Range -1 draws nothing.
  engine::Random::game().setSeed(9);
  engine::Random probe(9);
  EXPECT_TRUE(holds(4, {1, -1}));
  EXPECT_FALSE(holds(4, {0, -1}));
  EXPECT_EQ(engine::Random::game().next(), probe.next());
}

// Named values of the machine, and the three names that stand for the owner's state.
TEST_F(ConditionCatalogue, ContextDataReadsNamedValuesAndTheOwnersState) {
  auto stored = std::make_shared<kx::AIContext::DataInGame>();
  stored->value = 3;
  context().set("hits", stored);
  context().set("fresh", std::make_shared<kx::AIContext::DataInGame>());
  context().set("_landTest", stored);  // never read: the name stands for the height

  const struct {
    const char* what;
    Values values;
    float height;
    bool struck;
    bool holding;
    bool expected;
  } cases[] = {
      {"a stored value", {"hits", 1, 3}, 0, false, false, true},
      {"a stored value, greater", {"hits", 3, 2}, 0, false, false, true},
      {"a stored value, unequal", {"hits", 2, 3}, 0, false, false, false},
      {"a record never assigned holds -1", {"fresh", 1, -1}, 0, false, false, true},
      {"nothing stored: false whatever the test", {"misses", 2, 3}, 0, false, false, false},
      {"nothing stored, op 1 0", {"misses", 1, 0}, 0, false, false, false},
      {"height above ground", {"_landTest", 5, 0}, -30.7f, false, false, true},
      {"height truncated", {"_landTest", 1, -30}, -30.7f, false, false, true},
      {"on the ground", {"_landTest", 1, 0}, 0, false, false, true},
      {"struck something", {"_atkedObj", 1, 1}, 0, true, false, true},
      {"struck nothing", {"_atkedObj", 1, 0}, 0, false, false, true},
      {"holds a caught object", {"_catchedObj", 1, 1}, 0, false, true, true},
      {"holds nothing", {"_catchedObj", 1, 1}, 0, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    owner->height = c.height;
    hooks->struck = c.struck;
    hooks->holding = c.holding;
    EXPECT_EQ(holds(5, c.values), c.expected);
  }
}

// The animation kinds against the clip's play state, direction and end flag; the action id test.
TEST_F(ConditionCatalogue, AnimationConditionsReadTheOwnersClip) {
  using kx::AniPlayStateLoop;
  using kx::AniPlayStateOnce;
  using kx::AniPlayStateStop;
  using kx::AniPlayTypeBackward;
  using kx::AniPlayTypeForward;
  const struct {
    kx::AniPlayState state;
    kx::AniPlayType type;
    bool over;
    std::vector<int> kindsThatHold;
  } cases[] = {
      {AniPlayStateOnce, AniPlayTypeForward, false, {0}},    {AniPlayStateLoop, AniPlayTypeForward, false, {1}},
      {AniPlayStateOnce, AniPlayTypeForward, true, {0, 2}},  {AniPlayStateStop, AniPlayTypeForward, false, {3}},
      {AniPlayStateStop, AniPlayTypeBackward, false, {3}},   {AniPlayStateLoop, AniPlayTypeBackward, false, {4}},
      {AniPlayStateOnce, AniPlayTypeBackward, true, {2, 5}},
  };
  for (const auto& c : cases) {
    clip->show(4, c.state, c.type, c.over);
    for (int kind = -1; kind <= 6; ++kind) {
      SCOPED_TRACE("state " + std::to_string(int(c.state)) + " type " + std::to_string(int(c.type)) + " kind " +
                   std::to_string(kind));
      const bool expected = std::find(c.kindsThatHold.begin(), c.kindsThatHold.end(), kind) != c.kindsThatHold.end();
      EXPECT_EQ(holds(6, {kind}), expected);
    }
  }

  // The action id of the pair (class, action) is the left operand.
  clip->show(5, AniPlayStateLoop, AniPlayTypeForward, false);
  EXPECT_TRUE(holds(7, {1, List{0, 5}}));
  EXPECT_FALSE(holds(7, {2, List{0, 5}}));
  EXPECT_TRUE(holds(7, {3, List{9, 7}}));
  EXPECT_FALSE(holds(7, {5, List{9, 7}}));
  // Files whose schema gives the action as a list of any length.
  extraCondTypes = {{7, {kx::AIElementInt32, kx::AIElementList}}};
  EXPECT_TRUE(holds(7, {1, List{0, 5, 9}}));
  EXPECT_FALSE(holds(7, {1, List{5}})) << "a list too short names no action";
  EXPECT_FALSE(holds(7, {2, List{}}));
  extraCondTypes.clear();

  // An owner without a clip.
  owner->aniPlayer = nullptr;
  EXPECT_FALSE(holds(6, {1}));
  EXPECT_FALSE(holds(7, {2, List{0, 5}}));
}

// The joystick and button states as the control table holds them, by the AI data's state codes.
TEST_F(ConditionCatalogue, JoystickAndButtonConditionsReadTheControlTable) {
  ControlManager& control = ControlManager::getInstance();
  EXPECT_FALSE(holds(8, {0, 0, 0, 0, 0, 0})) << "no joysticks counted";
  EXPECT_FALSE(holds(9, {0, 0})) << "no buttons counted";
  control.initJoyControlCount(1);
  control.initButtonControlCount(8);

  struct Case {
    const char* what;
    int type;
    Values values;
    bool expected;
  };
  const auto check = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(holds(c.type, c.values), c.expected);
    }
  };

  // Untouched: the Idle records hold (code 0 and any unknown code mean Idle), nothing else does.
  check({
      {"joystick idle, code 0", 8, {0, 0, 0, 0, 0, 0}, true},
      {"joystick idle, code 9", 8, {0, 9, 0, 0, 0, 0}, true},
      {"joystick not held", 8, {0, 3, 0, 0, 0, 0}, false},
      {"joystick code 4 is the double tap", 8, {0, 4, 0, 0, 0, 0}, false},
      {"joystick -1", 8, {-1, 0, 0, 0, 0, 0}, false},
      {"joystick 1 of 1", 8, {1, 0, 0, 0, 0, 0}, false},
      {"button idle", 9, {0, 0}, true},
      {"button not held", 9, {0, 3}, false},
      {"button -1", 9, {-1, 0}, false},
      {"button 8 of 8", 9, {8, 0}, false},
  });

  // The D key: held at 90 degrees, strength 50.
  control.setJoyState(0, ControlManager::Held, true, 90, 50);
  check({
      {"held", 8, {0, 3, 0, 0, 0, 0}, true},
      {"a joystick's idle record holds even while it is held", 8, {0, 0, 0, 0, 0, 0}, true},
      {"strength above 40", 8, {0, 3, 3, 40, 0, 0}, true},
      {"strength above 60", 8, {0, 3, 3, 60, 0, 0}, false},
      {"strength exactly 50", 8, {0, 3, 1, 50, 0, 0}, true},
      {"inside the window 80..100", 8, {0, 3, 0, 0, 80, 100}, true},
      {"the window is strict at its minimum", 8, {0, 3, 0, 0, 90, 100}, false},
      {"the window is strict at its maximum", 8, {0, 3, 0, 0, 10, 90}, false},
      {"a maximum of 1 sets the window", 8, {0, 3, 0, 0, 0, 1}, false},
      {"no window below 1", 8, {0, 3, 0, 0, 0, 0}, true},
      {"strength and window both", 8, {0, 3, 3, 40, 100, 200}, false},
      {"the strength test with an op past 7", 8, {0, 3, 8, 40, 0, 0}, false},
  });

  // The W key: up at strength 0. A walk test must not ask for strength.
  control.setJoyState(0, ControlManager::Held, true, 0, 0);
  check({
      {"W held, no strength asked", 8, {0, 3, 0, 0, 0, 0}, true},
      {"W held, strength above 0", 8, {0, 3, 3, 0, 0, 0}, false},
  });

  // A button: held at once; the press edge arrives with the task queue and lasts one frame.
  control.setButtonState(0, ControlManager::Held, true);
  control.setButtonState(0, ControlManager::Pressed, true);
  check({{"button held", 9, {0, 3}, true}, {"no press before the queue ran", 9, {0, 1}, false}});
  engine::TaskQueue::main().drain();
  check({
      {"pressed", 9, {0, 1}, true},
      {"not idle while pressed", 9, {0, 0}, false},
      {"another button", 9, {1, 1}, false},
  });
  engine::TaskQueue::main().drain();
  check({{"the press is gone a frame later", 9, {0, 1}, false}, {"still held", 9, {0, 3}, true}});
}

// The vertical air speed, only for fighters.
TEST_F(ConditionCatalogue, FloatingTestsTheAirSpeedOfFightersOnly) {
  hooks->airSpeed = -12.7f;
  EXPECT_TRUE(holds(10, {1, -12})) << "truncated toward zero";
  EXPECT_FALSE(holds(10, {5, -12}));
  EXPECT_TRUE(holds(10, {5, 0}));
  hooks->airSpeed = NAN;
  EXPECT_TRUE(holds(10, {1, 0})) << "a speed that is not a number reads as 0";

  hooks->airSpeed = 3.0f;
  engine::RefPtr<moq::GameObject> plain = moq::GameObject::create();
  machine.context.owner = plain.get();
  EXPECT_FALSE(holds(10, {1, 3})) << plain->getObjectTypeString();
}

// Owner properties, plain and as a percentage of their paired maximum.
TEST_F(ConditionCatalogue, PropertyTestComparesWithThePairedMaximumInPercentMode) {
  owner->setObjectProperty(kx::Hp, 30.9f);
  owner->setObjectProperty(kx::MaxHp, 120);
  owner->setObjectProperty(kx::Sp, 10);
  owner->setObjectProperty(kx::MaxSp, 40);
  owner->setObjectProperty(kx::Block, 2);
  owner->setObjectProperty(kx::MaxBlock, 8);
  owner->setObjectProperty(kx::Armor, 5);
  owner->setObjectProperty(kx::MaxArmor, 20);
  owner->setObjectProperty(kx::SpRegen, 3);
  owner->setObjectProperty(kx::Atk, NAN);
  const struct {
    const char* what;
    Values values;  // property, mode, op, reference
    bool expected;
  } cases[] = {
      {"hp truncated", {kx::Hp, 0, 1, 30}, true},
      {"hp below 31", {kx::Hp, 0, 5, 31}, true},
      {"an absent property reads -1", {kx::Def, 0, 1, -1}, true},
      {"not a number reads 0", {kx::Atk, 0, 1, 0}, true},
      {"hp at most 25% of 120", {kx::Hp, 1, 6, 25}, true},
      {"hp at most 24% of 120 (28.8 -> 28)", {kx::Hp, 1, 6, 24}, false},
      {"sp at 25% of its maximum", {kx::Sp, 1, 1, 25}, true},
      {"block at 25% of its maximum", {kx::Block, 2, 1, 25}, true},
      {"armour at 25% of its maximum", {kx::Armor, 1, 1, 25}, true},
      {"a property without a pair in percent mode", {kx::SpRegen, 1, 1, 3}, false},
      {"property 5 with mode 1 is always false", {kx::SpRegen, 1, 6, 100000}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(holds(12, c.values), c.expected);
  }
}

// A property of the owner or of the run's target, as a percentage of a base property when one is named.
TEST_F(ConditionCatalogue, PropertyExTestsTheOwnerOrTheTargetInPercent) {
  owner->setObjectProperty(kx::Hp, 30);
  owner->setObjectProperty(kx::MaxHp, 120);
  owner->setObjectProperty(kx::Armor, 7);
  owner->setObjectProperty(kx::MaxArmor, 0);
  engine::RefPtr<moq::FightObject> target = fighterAt(0, 0, 1);
  target->setObjectProperty(kx::Hp, 10);
  target->setObjectProperty(kx::MaxHp, 40);

  EXPECT_FALSE(holds(15, {1, kx::Hp, kx::MaxHp, 1, 25})) << "no target yet";
  context().target = target.get();
  const struct {
    const char* what;
    Values values;  // subject, property, base, op, reference
    bool expected;
  } cases[] = {
      {"owner's hp is 25% of its maximum", {0, kx::Hp, kx::MaxHp, 1, 25}, true},
      {"any subject but 1 is the owner", {7, kx::Hp, kx::MaxHp, 1, 25}, true},
      {"target's hp is 25% of its maximum", {1, kx::Hp, kx::MaxHp, 1, 25}, true},
      {"target below 26%", {1, kx::Hp, kx::MaxHp, 5, 26}, true},
      {"no base: the value itself", {0, kx::Hp, -1, 1, 30}, true},
      {"a base of 0 gives no percentage", {0, kx::Armor, kx::MaxArmor, 3, -1000}, false},
      {"an absent base reads -1", {0, kx::Hp, kx::Def, 1, -3000}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(holds(15, c.values), c.expected);
  }
}

// The distance to the horizontal boundary chosen by the camera's lock, the reference on the left.
TEST_F(ConditionCatalogue, BoundaryTestMeasuresToTheBoundaryOfTheCameraLock) {
  kx::MapManager& map = kx::MapManager::getInstance();
  map.loaded = true;
  map.widthInPixels = 1000;
  kx::CameraManager::getInstance().viewRect = engine::Rect(200, 0, 400, 480);  // L 200, R 600
  const struct {
    int mode;
    float x;
    int distance;
  } cases[] = {
      {0, 300, 300},     // nearer of 0 and 1000: 0
      {0, 700.6f, 299},  // 1000
      {0, 500, 500},     // equal: 0
      {1, 300, 700},     // farther of 200 and 1000: 1000
      {1, 700, 500},     // 200
      {1, 600, 400},     // equal: 1000
      {2, 200, 400},     // farther of 0 and 600: 600
      {2, 500, 500},     // 0
      {2, 300, 300},     // equal: 600
      {3, 300, 300},     // farther of 200 and 600: 600
      {3, 500, 300},     // 200
      {3, 400, 200},     // equal: 600
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(c.x));
    kx::CameraManager::getInstance().limitMode = c.mode;
    owner->position.x = c.x;
    EXPECT_TRUE(holds(13, {1, c.distance}));
    EXPECT_TRUE(holds(13, {3, c.distance + 1})) << "the reference is the left operand";
    EXPECT_FALSE(holds(13, {3, c.distance}));
  }
}

// Where the run's target stands from the owner; the first parameter is not read.
TEST_F(ConditionCatalogue, DirectionTestReadsTheRelationFromTheSecondParameter) {
  EXPECT_FALSE(holds(14, {0, 0})) << "no target";
  engine::RefPtr<moq::FightObject> target = fighterAt(80, 250);  // owner at (100, 200)
  context().target = target.get();
  const struct {
    int relation;
    bool expected;
  } cases[] = {{0, true}, {1, false}, {2, false}, {3, true}, {4, false}, {-1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relation);
    EXPECT_EQ(holds(14, {0, c.relation}), c.expected);
    EXPECT_EQ(holds(14, {99, c.relation}), c.expected);
  }
}

}  // namespace
