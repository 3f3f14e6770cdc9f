/*
 * Wraps the AI machine of one fighter and forwards the object rules' calls to it. A group change
 * stores the new name before the base machine handles it, so callbacks that are handed no argument
 * can still be given that name. Named values are kept in the machine's context as shared records.
 */
#include "game/ai/GameObjectAIMachine.h"

#include "game/ai/AIGameCatalogue.h"
#include "game/object/GameObject.h"

namespace moq {

void GameObjectAIMachine::NamingMachine::changeGroup(const std::string& name) {
  changingTo = name;
  kx::AINameMachine::changeGroup(name);
}

GameObjectAIMachine::GameObjectAIMachine(GameObject& owner) : machine_(std::make_unique<NamingMachine>(&owner)) {}

std::unique_ptr<GameObjectAIMachine> GameObjectAIMachine::create(GameObject& owner, int aiID) {
  std::unique_ptr<GameObjectAIMachine> made(new GameObjectAIMachine(owner));
  // On failure the half-built machine is destroyed with `made`, so a caller gets a ready machine
  // or null.
  if (!initGameAIMachine(*made->machine_, aiID)) return nullptr;
  return made;
}

bool GameObjectAIMachine::isInited() const {
  return machine_->inited;
}

void GameObjectAIMachine::run() {
  machine_->run();
}

void GameObjectAIMachine::changeGroup(const std::string& name) {
  machine_->changeGroup(name);
}

std::string GameObjectAIMachine::getCurGroupName() const {
  return machine_->getCurGroupName();
}

int GameObjectAIMachine::getGroupFrames() const {
  return machine_->context.groupFrames;
}

void GameObjectAIMachine::setContextValue(const std::string& name, int value) {
  std::shared_ptr<kx::AIContext::DataInGame> data = machine_->context.get(name);
  if (!data) {
    data = std::make_shared<kx::AIContext::DataInGame>();
    machine_->context.set(name, data);
  }
  // Changes an existing record in place, so whoever shares it sees the new value, whereas
  // ActionSetGameDataInContextEx stores a fresh record.
  data->value = value;
}

int GameObjectAIMachine::getContextValue(const std::string& name, int absent) const {
  const std::shared_ptr<kx::AIContext::DataInGame> data = machine_->context.get(name);
  return data ? data->value : absent;
}

void GameObjectAIMachine::addChangeGroupCallFunc(ChangeGroupCall call) {
  // The lambda captures the inner machine, not this wrapper, and reads the name when the call
  // fires, not when it is registered.
  NamingMachine* named = machine_.get();
  machine_->addChangeGroupCallFunc([named, call = std::move(call)] { call(named->changingTo); });
}

kx::AINameMachine& GameObjectAIMachine::machine() {
  return *machine_;
}

}  // namespace moq
