// A long run of a level with two lock-screen fields and a portal, whose members break apart into debris,
// while shadow clones of the hero come and go and debris keep flying: after 10,000 frames every clone and
// every part is gone again, and the world holds no more nodes than it did at the start.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "game/object/ControlFieldObject.h"
#include "game/object/DeadBodyObject.h"
#include "game/object/ShadowFightObject.h"
#include "game/object/TransmitObject.h"
#include "tests/game/object/FighterFixture.h"

namespace {

using fighter_test::Placement;

// Writes down the debris asked for, and makes them as the game does.
class DebrisHooks : public fighter_test::RecordingHooks {
 public:
  void createDebris(moq::FightObject& from, const moq::DebrisPart& part) override {
    RecordingHooks::createDebris(from, part);
    FighterHooks::createDebris(from, part);
  }
};

// Every node under the node, itself included.
size_t nodesUnder(const engine::Node& node) {
  size_t count = 1;
  for (const engine::RefPtr<engine::Node>& child : node.children()) count += nodesUnder(*child);
  return count;
}

class SpecialObjectsRunTest : public fighter_test::FighterFixture {
 protected:
  SpecialObjectsRunTest() {
    hooks_ = std::make_shared<DebrisHooks>();
    moq::FighterHooks::install(hooks_);
  }

  // Remembers, weakly, every clone and part standing in the world.
  void noteShortLived() {
    for (const engine::RefPtr<engine::Node>& child : scene().children()) {
      if (auto* clone = dynamic_cast<moq::ShadowFightObject*>(child.get())) shortLived_[clone->serial()] = clone;
      if (auto* part = dynamic_cast<moq::DeadBodyObject*>(child.get())) shortLived_[part->serial()] = part;
    }
  }
  size_t stillAlive() const {
    size_t alive = 0;
    for (const auto& [serial, object] : shortLived_) alive += object.expired() ? 0 : 1;
    return alive;
  }

  std::map<uint64_t, engine::WeakRef<kx::BaseObject>> shortLived_;
};

Placement fieldAt(float left, std::array<int, 10> ex) {
  Placement p;
  p.classIndex = 1;
  p.dataType = 0;
  p.flags = 0;
  p.at = {left + 300, 250};
  p.activation = {left, 100, 600, 300};
  p.ex = ex;
  return p;
}

Placement memberOf(int field, float x) {
  Placement p;
  p.at = {x, 250};
  p.ex[1] = field;
  p.ex[3] = 0;
  return p;
}

TEST_F(SpecialObjectsRunTest, TenThousandFramesOfFieldsDebrisAndClonesLeaveNothingBehind) {
  enemyRow(0, 100);
  heroRecord();
  Placement hero;
  hero.dataType = moq::FightObject::kHeroDataType;
  hero.at = {300, 250};
  Placement portal;
  portal.classIndex = 2;
  portal.dataType = 0;
  portal.flags = 0;
  portal.at = {1900, 250};
  // Actors: 0 hero; 1 the first field (hero's x, both edges locked, 20 s, next 2, portal 3); 2 the second
  // (at once once enabled, the first's time left); 3 the portal; 4..6 members of 1; 7..9 members of 2.
  std::vector<Placement> placements{hero, fieldAt(0, {0, 3, 3, 2, 0, 1, 0, 20, 0, 0}),
                                    fieldAt(1000, {2, 3, -1, -1, 0, 0, 0, -1, 0, 0}), portal};
  for (float x : {350.0f, 400.0f, 450.0f}) placements.push_back(memberOf(1, x));
  for (float x : {1200.0f, 1300.0f, 1400.0f}) placements.push_back(memberOf(2, x));
  makeLevel(placements, {"fighter", "fighter", "fighter"}, {0, 3, 2});
  kx::GameObjectManager& objects = kx::GameObjectManager::getInstance();
  const auto fighter = [&](int actor) { return dynamic_cast<moq::FightObject*>(objects.getSrcObjectByActorID(actor)); };
  const auto field = [&](int actor) {
    return dynamic_cast<moq::ControlFieldObject*>(objects.getSrcObjectByActorID(actor));
  };
  frames(2);
  ASSERT_TRUE(field(1)->active);
  const size_t atStart = nodesUnder(scene());
  size_t most = atStart;

  constexpr int kFrames = 10000;
  constexpr int kQuietTail = 400;  // the last frames make nothing new
  int breaks = 0;
  for (int f = 0; f < kFrames; ++f) {
    const bool making = f < kFrames - kQuietTail;
    // A member of the active field breaks apart every 500 frames; the fields close in turn.
    if (making && f % 500 == 250 && breaks < 6) {
      moq::FightObject* member = fighter(4 + breaks);
      member->breakApart = true;
      member->breakVelocity = {5, -6};
      ++breaks;
    }
    // A clone of the hero every 300 frames, each living 250 frames and repeating it 12 frames later.
    if (making && f % 300 == 0) moq::ShadowFightObject::createOf(fighter(0), 250, 12);
    // And debris of the hero's picture thrown every 9 frames.
    if (making && f % 9 == 0) {
      moq::DebrisPart part;
      part.picture = fighter(0)->getAniPlayer()->getPlayerChildrenVec()[0];
      part.position = {static_cast<float>(100 + (f * 37) % 1800), 250};
      part.height = -40;
      part.up = -(f % 7) - 2;
      part.x = f % 11 - 5;
      part.spin = f % 5;
      hooks_->createDebris(*fighter(0), part);
    }
    frame();
    noteShortLived();
    most = std::max(most, nodesUnder(scene()));
  }

  // The fields closed in turn and revealed the portal; the members left the fight.
  EXPECT_EQ(breaks, 6);
  EXPECT_TRUE(field(1)->dead);
  EXPECT_TRUE(field(2)->dead);
  // The second took over what the first's countdown had left (nothing: the stand-in account keeps none).
  EXPECT_EQ(field(2)->timerSeconds, 0);
  EXPECT_TRUE(objects.getSrcObjectByActorID(3)->isVisible());
  EXPECT_EQ(objects.activedObjects.size(), 1u);  // the hero

  // Many came and went, and none is left: not in the world, not anywhere.
  EXPECT_GT(shortLived_.size(), 1000u);
  EXPECT_GT(hooks_->debris.size(), 1000u);
  EXPECT_EQ(stillAlive(), 0u);
  EXPECT_GT(most, atStart);
  EXPECT_EQ(nodesUnder(scene()), atStart);
}

}  // namespace
