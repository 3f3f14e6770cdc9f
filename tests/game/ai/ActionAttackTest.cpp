// The attack action: which active objects the current frame is dealt to, which of the key-frame calls
// each one gets, in which order, and the one call after a blow landed. The key-frame rules themselves
// belong to the fighter; here the owner writes down what it was asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/action/ActionAttackGameObjectByAniAtkSequence.h"
#include "game/object/KeyFrameData.h"
#include "tests/game/ai/AICatalogueFixture.h"

namespace {

using ai_catalogue_test::CatalogueTest;
using List = std::vector<int32_t>;

// An object with boxes set by the test; as an attacker it writes down every key-frame call.
class Striker : public moq::FightObject {
 public:
  Striker(std::vector<std::string>& log, std::string name, int group, float depth) : log_(log), name_(std::move(name)) {
    groupID = group;
    position = {100, depth};
    setVisible(true);
  }

  engine::Rect getAttackBox() override { return attackBox; }
  engine::Rect getCollisionBox() override { return collisionBox; }
  bool isKeyFrameDataNeedToDeal() override { return keyFrame; }
  bool checkSamePlane(kx::BaseObject* other) override { return std::abs(other->position.y - position.y) <= 35; }
  bool doKeyFrameLogicWithOutCheckSamePlaneTo(kx::BaseObject* target) override { return note("pull", target); }
  bool doKeyFrameLogicWithOnlyCheckSamePlaneTo(kx::BaseObject* target) override { return note("guard", target); }
  bool doKeyFrameLogicTo(kx::BaseObject* target) override {
    note("blow", target);
    if (onBlow) onBlow(target);
    return blowLands;
  }
  void doLogicWhenKeyFrameValid() override { log_.push_back("landed"); }

  const std::string& name() const { return name_; }

  engine::Rect attackBox{90, 150, 40, 100};
  engine::Rect collisionBox{95, 180, 10, 40};
  bool keyFrame = true;
  bool blowLands = true;
  std::function<void(kx::BaseObject*)> onBlow;

 private:
  bool note(const char* call, kx::BaseObject* target) {
    log_.push_back(std::string(call) + " " + static_cast<Striker*>(target)->name_);
    return false;
  }

  std::vector<std::string>& log_;
  std::string name_;
};

class AttackAction : public CatalogueTest {
 protected:
  AttackAction() {
    attacker = make("owner", 2, 200);
    machine.context.owner = attacker.get();
  }
  engine::RefPtr<Striker> make(const std::string& name, int group, float depth = 200) {
    auto object = engine::makeRef<Striker>(log, name, group, depth);
    activate(object.get());
    return object;
  }

  std::vector<std::string> log;
  engine::RefPtr<Striker> attacker;
};

// Of the listed groups only objects that are not neutral; of those, the pull for each and the guard and
// blow only for visible, living objects on the owner's plane whose box the attack box meets.
TEST_F(AttackAction, DealsTheFrameToTheListedGroupsInCreationOrder) {
  auto struck = make("struck", 1);
  auto ally = make("ally", 2);
  auto neutral = make("neutral", 0);
  auto hidden = make("hidden", 1);
  hidden->setVisible(false);
  auto dying = make("dead", 1);
  dying->dead = true;
  auto otherPlane = make("far plane", 1, 236);
  auto missed = make("missed", 1);
  missed->collisionBox = engine::Rect(131, 180, 10, 40);
  auto edge = make("edge", 3, 235);
  auto coin = engine::makeRef<Striker>(log, "coin on the ground", 1, 200);  // never activated

  EXPECT_EQ(run(7, {List{1, 3, 0}}), kx::AIMachine::Continue);
  EXPECT_EQ(attacker->enemyGroupIDs, (List{1, 3, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"pull struck", "guard struck", "blow struck", "pull hidden", "pull dead",
                                           "pull far plane", "pull missed", "guard missed", "pull edge", "guard edge",
                                           "blow edge", "landed"}));
}

// -1 aims at every side but the owner's and the neutral one; an owner of group -2 at every object but
// itself.
TEST_F(AttackAction, MinusOneAimsAtEveryOtherSide) {
  auto first = make("side 1", 1);
  auto ally = make("ally", 2);
  auto neutral = make("neutral", 0);
  auto third = make("side 3", 3);
  const struct {
    int ownerGroup;
    std::vector<std::string> struck;
  } cases[] = {
      {2, {"side 1", "side 3"}},
      {-2, {"side 1", "ally", "neutral", "side 3"}},
      {0, {"side 1", "ally", "side 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ownerGroup);
    attacker->groupID = c.ownerGroup;
    log.clear();
    run(7, {List{-1}});
    std::vector<std::string> expected;
    for (const std::string& name : c.struck) {
      for (const char* call : {"pull ", "guard ", "blow "}) expected.push_back(call + name);
    }
    expected.push_back("landed");
    EXPECT_EQ(log, expected);
  }
}

// Between key frames nothing is dealt; a frame without an attack box strikes nothing even when the
// boxes would cover each other; blows that do not land do not count.
TEST_F(AttackAction, NothingIsDealtWithoutAKeyFrameOrABox) {
  auto enemy = make("enemy", 1);
  attacker->keyFrame = false;
  run(7, {List{1}});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(attacker->enemyGroupIDs, List{1}) << "the groups are aimed at all the same";

  attacker->keyFrame = true;
  attacker->attackBox = engine::Rect(-1, -1, -1, -1);
  enemy->collisionBox = engine::Rect(-10, -10, 20, 20);
  run(7, {List{1}});
  EXPECT_EQ(log, (std::vector<std::string>{"pull enemy", "guard enemy"}));

  log.clear();
  attacker->attackBox = engine::Rect(-10, -10, 20, 0);
  run(7, {List{1}});
  EXPECT_EQ(log, (std::vector<std::string>{"pull enemy", "guard enemy"})) << "a box of no height";

  log.clear();
  attacker->attackBox = engine::Rect(-5, -5, 10, 10);
  attacker->blowLands = false;  // already struck by this attack
  run(7, {List{1}});
  EXPECT_EQ(log, (std::vector<std::string>{"pull enemy", "guard enemy", "blow enemy"}));

  log.clear();
  EXPECT_EQ(run(7, {List{}}), kx::AIMachine::Continue);
  EXPECT_TRUE(log.empty()) << "no groups, no targets";

  EXPECT_TRUE(moq::keyframe::boxesMeet({0, 0, 10, 10}, {10, 10, 5, 5})) << "boxes that touch meet";
  EXPECT_FALSE(moq::keyframe::boxesMeet({0, 0, 10, 10}, {10.5f, 0, 5, 5}));
}

// A blow that kills takes its victim out of the active set; the objects after it are still dealt with,
// and the dead one is kept alive until the frame is done.
TEST_F(AttackAction, ABlowThatEmptiesTheActiveSetDoesNotDisturbTheFrame) {
  auto first = make("first", 1);
  auto second = make("second", 1);
  kx::BaseObject* secondRaw = second.get();
  attacker->onBlow = [&](kx::BaseObject* target) {
    auto& registry = kx::GameObjectManager::getInstance();
    registry.unRegisterActivedGameObject(target);
    if (target == first.get()) {
      registry.unRegisterActivedGameObject(secondRaw);
      second = nullptr;  // the registry held the last other reference
    }
  };
  run(7, {List{1}});
  EXPECT_EQ(log, (std::vector<std::string>{"pull first", "guard first", "blow first", "pull second", "guard second",
                                           "blow second", "landed"}));
  EXPECT_TRUE(kx::GameObjectManager::getInstance().activedObjects.size() == 1) << "only the owner is left";
}

}  // namespace
