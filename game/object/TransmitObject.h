// A portal: a placed object that runs its stage scripts (a level change, as a rule), moves and plays its
// animation only while it is shown. A lock-screen field usually reveals it when the field closes.
#pragma once

#include "game/object/GameObject.h"

namespace moq {

class TransmitObject : public GameObject {
 public:
  static engine::RefPtr<TransmitObject> create() { return engine::makeRef<TransmitObject>(); }

  std::string getObjectTypeString() const override { return "transmitObject"; }
  // Nothing while hidden; else the plain object's frame.
  void update(float dt) override {
    if (isVisible()) GameObject::update(dt);
  }
};

}  // namespace moq
