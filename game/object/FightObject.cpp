#include "game/object/FightObject.h"

#include "game/object/GameManager.h"

namespace moq {

void FightObject::initAfterCreate() {
  GameObject::initAfterCreate();
  initAI();
}

void FightObject::initAI() {
  if (dataType == kHeroDataType) GameManager::getInstance().setHero(this);
}

void FightObject::forceToDie() {
  if (dead) return;
  setObjectProperty(kx::Hp, 0.0f);
}

}  // namespace moq
