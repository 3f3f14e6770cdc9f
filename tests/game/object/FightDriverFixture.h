// A test base for the fight driver: fresh fight managers, a running scene whose objects are placed by
// hand (plain objects and fighters that write down what the driver asks of them), and a driver node
// scheduled after the objects, so that each frame runs in the fight's order: objects, then the driver,
// then the task queue.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "component/camera/CameraManager.h"
#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/TaskQueue.h"
#include "game/effect/GameEffectManager.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/script/ScriptActionBase.h"
#include "tests/component/editorData/AniPlayerFixture.h"

namespace fight_test {

// A fighter that writes down what the driver asked of it.
class RecordingFighter : public moq::FightObject {
 public:
  static engine::RefPtr<RecordingFighter> create() { return engine::makeRef<RecordingFighter>(); }

  void forceToDie() override {
    ++forced;
    FightObject::forceToDie();
  }
  void changeAIGroup(const std::string& group) override { groups.push_back(group); }

  int forced = 0;
  std::vector<std::string> groups;
};

// A script action of a given kind and result that notes its name in a log when it runs, then does what
// it was given to do.
class TestAction : public moq::scriptAction::ScriptActionBase {
 public:
  TestAction(std::vector<std::string>& log, std::string name, int kind, int result, std::function<void()> effect)
      : log_(log), name_(std::move(name)), kind_(kind), effect_(std::move(effect)) {
    this->result = result;
  }
  int32_t operator()() override {
    log_.push_back(name_);
    if (effect_) effect_();
    return result;
  }
  int32_t getType() const override { return kind_; }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  int kind_;
  std::function<void()> effect_;
};

// Runs the driver's frame as the fight scene does, after the objects.
class DriverNode : public engine::Node {
 public:
  void update(float) override { moq::GameManager::getInstance().doLogic(true); }
};

// Action 0 loops two entries of two ticks; action 1 is one entry of three ticks; action 2 one of one.
inline content::ActorFile walkerAnimation() {
  content::ActorFile file;
  file.addImage("walker.png");
  file.addClip(0, 0, 0, 8, 8);
  const int box = file.addCollisionBox(0, 0, 10, 10);
  const int none = file.addAttackBox(0, 0, -1, 0);
  content::ActorFile::Part part;
  file.addFrame({part}, box, none);
  file.addAction({ani_test::entry(2), ani_test::entry(2)});
  file.addAction({ani_test::entry(3)});
  file.addAction({ani_test::entry(1)});
  return file;
}

class FightDriverFixture : public ani_test::AniPlayerFixture {
 protected:
  FightDriverFixture() {
    addAnimation("walker", walkerAnimation());
    addPicture("walker.png", 8, 8);
    resetFightManagers();
    kx::GameObjectManager::getInstance().setRootNode(&scene());
  }
  ~FightDriverFixture() override {
    engine::TaskQueue::main().clear();
    scene().removeAllChildren();
    resetFightManagers();
  }

  static void resetFightManagers() {
    moq::GameEffectManager::resetInstance();
    moq::GameManager::resetInstance();
    kx::GameObjectManager::resetInstance();
    kx::CameraManager::resetInstance();
    kx::MapManager::resetInstance();
  }

  static moq::GameManager& driver() { return moq::GameManager::getInstance(); }

  // Places the object as the given actor at the position, visible, with the "walker" animation.
  template <class T>
  engine::RefPtr<T> place(engine::RefPtr<T> object, int actorID, engine::Vec2 position) {
    object->actorID = actorID;
    object->className = "walker";
    object->placementFlags = 0x10;
    object->actionID = object->prevActionID = 0;
    object->position = object->initPosition = position;
    object->initAfterCreate();
    kx::GameObjectManager::getInstance().addGameObjectToScene(object.get());
    return object;
  }
  engine::RefPtr<moq::GameObject> placeObject(int actorID, engine::Vec2 position = {}) {
    return place(moq::GameObject::create(), actorID, position);
  }
  // A fighter placed by hand stands for one whose activation rule has already fired.
  engine::RefPtr<RecordingFighter> placeFighter(int actorID, engine::Vec2 position = {}) {
    engine::RefPtr<RecordingFighter> fighter = place(RecordingFighter::create(), actorID, position);
    fighter->activated = true;
    return fighter;
  }

  // Schedules the driver after everything placed so far.
  void startDriver() {
    driverNode_ = engine::makeRef<DriverNode>();
    scene().addChild(driverNode_);
    driverNode_->scheduleUpdate();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  std::shared_ptr<TestAction> action(const std::string& name, int kind, int result, std::function<void()> effect = {}) {
    return std::make_shared<TestAction>(log_, name, kind, result, std::move(effect));
  }
  // The names logged since the last call.
  std::vector<std::string> ran() { return std::exchange(log_, {}); }

  std::vector<std::string> log_;
  engine::RefPtr<DriverNode> driverNode_;
};

}  // namespace fight_test
