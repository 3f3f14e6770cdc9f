// The class the registry makes for class AI id 0. For now it is a GameObject that names itself a
// fighter; the fighter rules (states, hits, damage, air motion) come with the fight code.
#pragma once

#include "game/object/GameObject.h"

namespace moq {

class FightObject : public GameObject {
 public:
  static engine::RefPtr<FightObject> create() { return engine::makeRef<FightObject>(); }

  std::string getObjectTypeString() const override { return "fightObject"; }
};

}  // namespace moq
