// A test base for the AI catalogues: fresh managers around a fighter that owns a machine, and conditions
// and actions built from records as the content tool writes them (the catalogue's own schema), so that
// each type reads its parameters the way the file gives them. The fighter state the plain object model
// lacks (air speed, the struck flag, a caught object, skills, after-images) comes from stand-in hooks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/ai/AIDataManager.h"
#include "component/ai/AIReportOnce.h"
#include "component/camera/CameraManager.h"
#include "component/control/ControlManager.h"
#include "component/editorData/AniPlayer.h"
#include "component/editorData/BaseAniPlayer.h"
#include "component/editorData/InputStream.h"
#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Random.h"
#include "engine/core/TaskQueue.h"
#include "game/ai/AIFighterHooks.h"
#include "game/ai/AIGameCatalogue.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "tools/content/formats/AIDataWriter.h"
#include "tools/content/formats/AISignatures.h"

namespace ai_catalogue_test {

using Value = content::AIDataSource::Value;
using Values = std::vector<Value>;
using kx::AIMachine;

// A clip whose play state the test sets, and which writes down what it was told to do.
class FakeClip : public kx::BaseAniPlayer {
 public:
  static engine::RefPtr<FakeClip> create() { return engine::makeRef<FakeClip>(); }

  void setActionID(int action) override {
    action_ = action;
    calls.push_back("action " + std::to_string(action));
  }
  void setPlayState(kx::AniPlayState state, bool reset) override {
    playState_ = state;
    calls.push_back("state " + std::to_string(int(state)) + (reset ? " restart" : ""));
  }
  void setPlayType(kx::AniPlayType type, bool reset) override {
    playType_ = type;
    calls.push_back("type " + std::to_string(int(type)) + (reset ? " restart" : ""));
  }
  void show(int action, kx::AniPlayState state, kx::AniPlayType type, bool over) {
    action_ = action;
    playState_ = state;
    playType_ = type;
    playOver_ = over;
  }

  std::vector<std::string> calls;
};

// What the fighter rules would answer and what they were asked.
class StandInFighterHooks : public moq::AIFighterHooks {
 public:
  float verticalAirSpeed(const kx::BaseObject&) override { return airSpeed; }
  bool hasHitSomething(const kx::BaseObject&) override { return struck; }
  bool holdsCaughtObject(const kx::BaseObject&) override { return holding; }
  bool useSkill(kx::BaseObject&, int skill) override {
    asked.push_back("skill " + std::to_string(skill));
    return skillStarts;
  }
  void createAndAddObjectShadow(kx::BaseObject&, int frames) override {
    asked.push_back("shadow " + std::to_string(frames));
  }

  float airSpeed = 0.0f;
  bool struck = false;
  bool holding = false;
  bool skillStarts = false;
  std::vector<std::string> asked;
};

// A fighter of the given side at a map position, facing right.
inline engine::RefPtr<moq::FightObject> fighterAt(float x, float depth, int group = 2) {
  engine::RefPtr<moq::FightObject> fighter = moq::FightObject::create();
  fighter->position = {x, depth};
  fighter->groupID = group;
  return fighter;
}

class CatalogueTest : public ::testing::Test {
 protected:
  static constexpr uint64_t kSeed = 20240611;

  CatalogueTest() {
    resetManagers();
    moq::AIFighterHooks::install(hooks);
    owner = fighterAt(100, 200, 2);
    clip = FakeClip::create();
    owner->aniPlayer = kx::AniPlayer::create(clip.get());
    machine = kx::AINameMachine(owner.get());
  }
  ~CatalogueTest() override {
    moq::AIFighterHooks::install(nullptr);
    engine::TaskQueue::main().clear();
    resetManagers();
  }

  static void resetManagers() {
    kx::AIDataManager::resetInstance();
    kx::AIReportOnce::resetInstance();
    kx::GameObjectManager::resetInstance();
    kx::ControlManager::resetInstance();
    kx::CameraManager::resetInstance();
    kx::MapManager::resetInstance();
    moq::GameManager::resetInstance();
    engine::Random::game().setSeed(kSeed);
  }

  // AI data of one block holding the record, under the catalogues' own schema and then the entries of
  // extraCondTypes and extraActionTypes, which replace the standard ones of the same id.
  void loadBlock(const content::AIDataSource::Block& block) const {
    content::AIDataSource source;
    source.condTypes = content::aiStandardSchema(content::aiCondSignatures());
    source.condTypes.insert(source.condTypes.end(), extraCondTypes.begin(), extraCondTypes.end());
    source.actionTypes = content::aiStandardSchema(content::aiActionSignatures());
    source.actionTypes.insert(source.actionTypes.end(), extraActionTypes.begin(), extraActionTypes.end());
    source.aiTypes = {{"t", {{"s", {block}}}}};
    kx::InputStream in(content::writeAIData(source));
    kx::AIDataManager::getInstance().initWithStream(in, "AIData.bin");
  }
  static const kx::AICondActionBlock& loadedBlock() {
    return kx::AIDataManager::getInstance().getAIType(0)->states[0].blocks[0];
  }

  // Condition `type` built with the values, in the machine's store.
  kx::AINameMachine::Cond cond(int type, const Values& values) {
    content::AIDataSource::Block block;
    block.conds = {{{type, values}, 0}};
    loadBlock(block);
    return moq::gameAIMachineIniter().createCond(machine, "s", loadedBlock().conds[0]);
  }
  kx::AINameMachine::Action action(int type, const Values& values) {
    content::AIDataSource::Block block;
    block.actions = {{type, values}};
    loadBlock(block);
    return moq::gameAIMachineIniter().createAction(machine, "s", loadedBlock().actions[0]);
  }
  // Builds and calls once.
  bool holds(int type, const Values& values) { return cond(type, values)(machine, machine.context); }
  AIMachine::ActionRet_t run(int type, const Values& values) { return action(type, values)(machine, machine.context); }

  // Makes the object active, as its activation would.
  static void activate(kx::BaseObject* object) {
    kx::GameObjectManager::getInstance().registerActivedGameObject(object);
  }

  kx::AINameContext& context() { return machine.context; }

  std::vector<content::AIDataSource::SchemaEntry> extraCondTypes;
  std::vector<content::AIDataSource::SchemaEntry> extraActionTypes;
  std::shared_ptr<StandInFighterHooks> hooks = std::make_shared<StandInFighterHooks>();
  engine::RefPtr<moq::FightObject> owner;
  engine::RefPtr<FakeClip> clip;
  kx::AINameMachine machine;
};

}  // namespace ai_catalogue_test
