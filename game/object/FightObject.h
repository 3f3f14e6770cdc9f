// The class the registry makes for class AI id 0. For now it is a GameObject that names itself a
// fighter; the fighter rules (states, hits, damage, air motion) come with the fight code.
//
// The fight driver, the stage scripts and the debug keys already call the fighter through the entry
// points below. Until the fighter rules exist they do only what this comment of each says.
#pragma once

#include <string>

#include "game/object/GameObject.h"

namespace moq {

class FightObject : public GameObject {
 public:
  static engine::RefPtr<FightObject> create() { return engine::makeRef<FightObject>(); }

  std::string getObjectTypeString() const override { return "fightObject"; }

  // The level is won: the fighter falls. A dead fighter is left alone; otherwise its hit points go to 0
  // (the fighter rules add the throw and the fall).
  virtual void forceToDie();
  // Throws the fighter (in-air flag, vertical, horizontal and depth speeds); the air motion of the
  // fighter rules takes it from there. Nothing yet.
  virtual void setToAir(bool inAir, float vertical, float horizontal, float depth) {}
  // Switches the fighter's AI machine to the named group. Nothing yet: the AI machine comes with the AI.
  virtual void changeAIGroup(const std::string& group) {}
  // Hides the hero's burst aura when the burst backdrop goes. Nothing yet: the aura comes with the burst.
  virtual void hideBurstAni() {}
};

}  // namespace moq
