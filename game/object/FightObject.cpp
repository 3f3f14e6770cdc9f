#include "game/object/FightObject.h"

namespace moq {

void FightObject::forceToDie() {
  if (dead) return;
  setObjectProperty(kx::Hp, 0.0f);
}

}  // namespace moq
