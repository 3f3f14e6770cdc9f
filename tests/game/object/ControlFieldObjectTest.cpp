// Lock-screen fields and portals in a level made by the registry: the three activation modes (the box's
// edge counts), the camera lock and the countdown, closing when the last member dies (the time left
// handed to the next field, the lock kept or released, the HUD told when the hero is weak, the portal
// revealed), the links that must name the right kinds of object, and a portal that does nothing hidden.
#include "game/object/ControlFieldObject.h"

#include <gtest/gtest.h>

#include "component/ui/UIManager.h"
#include "game/object/TransmitObject.h"
#include "tests/game/object/FighterFixture.h"

namespace {

using fighter_test::Placement;
using moq::ControlFieldObject;

// Classes of the level: fighters, fields and portals (all drawn with the fighter animation).
const std::vector<std::string> kClasses{"fighter", "fighter", "fighter"};
const std::vector<int> kClassAIIDs{0, 3, 2};
constexpr int kFieldClass = 1;
constexpr int kPortalClass = 2;

struct FieldSpec {
  int mode = 2;
  int lock = 0;
  int portal = -1;
  int next = -1;
  int startsEnabled = 1;
  int keepLock = 0;
  int timer = 0;
  engine::Rect box{400, 100, 200, 300};
};

Placement field(const FieldSpec& f) {
  Placement p;
  p.classIndex = kFieldClass;
  p.dataType = 0;
  p.flags = 0;
  p.at = {f.box.midX(), 250};
  p.activation = f.box;
  p.ex = {f.mode, f.lock, f.portal, f.next, 0, f.startsEnabled, f.keepLock, f.timer, 0, 0};
  return p;
}

Placement hero(float x) {
  Placement p;
  p.dataType = moq::FightObject::kHeroDataType;
  p.at = {x, 250};
  return p;
}

// An enemy that belongs to a field and activates with it.
Placement member(int fieldActor, float x = 900) {
  Placement p;
  p.at = {x, 250};
  p.ex[1] = fieldActor;
  p.ex[3] = 0;
  return p;
}

Placement portal() {
  Placement p;
  p.classIndex = kPortalClass;
  p.dataType = 0;
  p.flags = 0;  // hidden until a field reveals it
  p.at = {1200, 250};
  return p;
}

class ControlFieldObjectTest : public fighter_test::FighterFixture {
 protected:
  ControlFieldObjectTest() {
    enemyRow(0, 100);
    heroRecord();
    kx::UIManager::resetInstance();
  }
  ~ControlFieldObjectTest() override { kx::UIManager::resetInstance(); }

  void level(const std::vector<Placement>& placements) { makeLevel(placements, kClasses, kClassAIIDs); }
  static ControlFieldObject* fieldAt(int actor) {
    return dynamic_cast<ControlFieldObject*>(kx::GameObjectManager::getInstance().getSrcObjectByActorID(actor));
  }
  static moq::FightObject* fighterAt(int actor) {
    return dynamic_cast<moq::FightObject*>(kx::GameObjectManager::getInstance().getSrcObjectByActorID(actor));
  }
  static kx::CameraManager& camera() { return kx::CameraManager::getInstance(); }
};

TEST_F(ControlFieldObjectTest, EachActivationModeArmsTheFieldOnlyWhenItsTestHolds) {
  struct Case {
    const char* what;
    int mode;
    int startsEnabled;
    float heroX;  // below 0: no hero
    engine::Rect view;
    bool active;
  };
  const engine::Rect farAway{1500, 0, 300, 480};
  const Case cases[] = {
      {"hero x on the box's left edge", 0, 1, 400, farAway, true},
      {"hero x on the box's right edge", 0, 1, 600, farAway, true},
      {"hero x just past the box", 0, 1, 601, farAway, false},
      {"mode 0 without a hero", 0, 1, -1, farAway, false},
      {"the view meets the box", 1, 1, 1000, {550, 0, 300, 480}, true},
      {"the view misses the box", 1, 1, 1000, farAway, false},
      {"at once", 2, 1, 1000, farAway, true},
      {"at once, but never enabled", 2, 0, 1000, farAway, false},
      {"an unknown mode", 7, 1, 500, {0, 0, 854, 480}, false},
  };
  for (const Case& c : cases) {
    freshLevel();
    FieldSpec spec;
    spec.mode = c.mode;
    spec.startsEnabled = c.startsEnabled;
    std::vector<Placement> placements{field(spec), member(0)};
    if (c.heroX >= 0) placements.push_back(hero(c.heroX));
    level(placements);
    camera().viewRect = c.view;
    ControlFieldObject* f = fieldAt(0);
    ASSERT_NE(f, nullptr) << c.what;
    // Enabled on the next turn, when every placed object exists.
    EXPECT_FALSE(f->enabled) << c.what;
    frames(2);
    EXPECT_EQ(f->enabled, c.startsEnabled == 1) << c.what;
    EXPECT_EQ(f->active, c.active) << c.what;
    EXPECT_EQ(f->memberCount, 1) << c.what;
    // Its members activate with it.
    EXPECT_EQ(fighterAt(1)->activated, c.active) << c.what;
  }
}

TEST_F(ControlFieldObjectTest, AnActiveFieldLocksTheViewToItsBoxAndStartsItsCountdown) {
  FieldSpec spec;
  spec.lock = 3;
  spec.timer = 30;
  spec.box = {1500, 100, 300, 300};  // raised to the view's width, it would pass the map's right edge
  level({field(spec), member(0)});
  frames(2);
  ASSERT_TRUE(fieldAt(0)->active);
  EXPECT_EQ(camera().limitMode, 3);
  EXPECT_EQ(camera().limitRect, engine::Rect(2000 - 854, 0, 854, 300));
  ASSERT_EQ(hooks_->fieldTimers.size(), 1u);
  EXPECT_EQ(hooks_->fieldTimers[0], std::make_pair(true, 1800));

  // Without a lock mode of 1 to 3 nothing is locked, and without a positive timer nothing counts down.
  freshLevel();
  hooks_->fieldTimers.clear();
  spec.lock = 4;
  spec.timer = 0;
  level({field(spec), member(0)});
  frames(2);
  EXPECT_TRUE(fieldAt(0)->active);
  EXPECT_EQ(camera().limitMode, 0);
  EXPECT_TRUE(hooks_->fieldTimers.empty());
}

TEST_F(ControlFieldObjectTest, ClosingHandsItsTimeToTheNextFieldAndRevealsThePortal) {
  FieldSpec first;
  first.lock = 1;
  first.timer = 30;
  first.next = 1;
  first.portal = 2;
  FieldSpec second;
  second.startsEnabled = 0;
  second.timer = -1;
  second.lock = 2;
  second.box = {800, 100, 200, 300};
  level({field(first), field(second), portal(), member(0, 450), hero(450), member(1, 900)});
  int hudRefreshes = 0;
  kx::UIManager::getInstance().registerSpecialUIRefreshFunction("fm1", "bt3", [&] { ++hudRefreshes; });
  frames(2);
  ControlFieldObject* a = fieldAt(0);
  ControlFieldObject* b = fieldAt(1);
  auto* door = dynamic_cast<moq::TransmitObject*>(kx::GameObjectManager::getInstance().getSrcObjectByActorID(2));
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(a->nextField.get(), b);
  EXPECT_EQ(b->previousField.get(), a);
  EXPECT_EQ(a->portal.get(), door);
  ASSERT_TRUE(a->active);
  EXPECT_FALSE(b->enabled);
  EXPECT_FALSE(door->isVisible());
  EXPECT_EQ(camera().limitMode, 1);

  // The member dies with 600 frames of the countdown left, the hero below half its hit points. The next
  // field is enabled with the 10 seconds left and, as it activates at once, starts a 600-frame countdown
  // and its own lock in the same frame.
  hooks_->fieldFramesLeft = 600;
  moq::FightObject* heroFighter = fighterAt(4);
  heroFighter->setObjectProperty(kx::Hp, heroFighter->getObjectProperty(kx::MaxHp) / 2 - 1);
  fighterAt(3)->setDead(true);
  EXPECT_EQ(a->memberCount, 0);
  frame();
  EXPECT_TRUE(a->dead);
  EXPECT_TRUE(b->enabled);
  EXPECT_EQ(b->timerSeconds, 10);
  EXPECT_TRUE(b->active);
  EXPECT_FALSE(b->dead);
  const std::vector<std::pair<bool, int>> timers{{true, 1800}, {false, 0}, {true, 600}};
  EXPECT_EQ(hooks_->fieldTimers, timers);
  EXPECT_EQ(camera().limitMode, 2);
  EXPECT_EQ(camera().limitRect.origin.x, 800);
  EXPECT_EQ(hudRefreshes, 1);
  EXPECT_TRUE(door->isVisible());

  // A hero at full strength is not worth a HUD refresh; a closed field does not close again.
  heroFighter->setObjectProperty(kx::Hp, heroFighter->getObjectProperty(kx::MaxHp));
  fighterAt(5)->setDead(true);
  frames(3);
  EXPECT_TRUE(b->dead);
  EXPECT_EQ(hooks_->fieldTimers.size(), 4u);
  EXPECT_EQ(camera().limitMode, 0);
  EXPECT_EQ(hudRefreshes, 1);
}

TEST_F(ControlFieldObjectTest, AKeptLockHoldsUntilTheNextFieldActivates) {
  FieldSpec first;
  first.lock = 3;
  first.keepLock = 1;
  first.next = 1;
  FieldSpec second;
  second.mode = 0;
  second.startsEnabled = 0;
  second.box = {1000, 100, 200, 300};
  level({field(first), field(second), member(0, 450), hero(450)});
  frames(2);
  ASSERT_TRUE(fieldAt(0)->active);
  fighterAt(2)->setDead(true);
  frame();
  EXPECT_TRUE(fieldAt(0)->dead);
  EXPECT_TRUE(fieldAt(1)->enabled);
  EXPECT_EQ(camera().limitMode, 3);
  frames(5);
  EXPECT_EQ(camera().limitMode, 3);

  // The hero reaches the next field: its activation releases the kept lock (it locks nothing itself).
  fighterAt(3)->position.x = 1100;
  frame();
  EXPECT_TRUE(fieldAt(1)->active);
  EXPECT_EQ(camera().limitMode, 0);
}

TEST_F(ControlFieldObjectTest, LinksNameOnlyFieldsAndPortalsAndAScriptEnablesAField) {
  FieldSpec wrong;
  wrong.startsEnabled = 0;
  wrong.next = 1;    // a fighter, not a field
  wrong.portal = 0;  // itself, not a portal
  level({field(wrong), member(0)});
  frames(2);
  ControlFieldObject* f = fieldAt(0);
  EXPECT_FALSE(f->nextField.get());
  EXPECT_FALSE(f->portal.get());
  EXPECT_FALSE(f->active);
  f->activateByScript();
  frame();
  EXPECT_TRUE(f->active);
  // setDead only stores the flag.
  f->setVisible(true);
  f->setDead(true);
  EXPECT_TRUE(f->isVisible());
}

TEST_F(ControlFieldObjectTest, AHiddenPortalDoesNothingUntilItIsShown) {
  level({portal()});
  auto* door = dynamic_cast<moq::TransmitObject*>(kx::GameObjectManager::getInstance().getSrcObjectByActorID(0));
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->getObjectTypeString(), "transmitObject");
  const engine::Vec2 placedAt = door->engine::Node::position();
  door->position = {300, 200};
  frames(3);
  EXPECT_EQ(door->engine::Node::position(), placedAt);
  door->setVisible(true);
  frame();
  EXPECT_EQ(door->engine::Node::position(), engine::Vec2(300, 280));
}

}  // namespace
