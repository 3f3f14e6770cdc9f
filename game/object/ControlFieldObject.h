// A lock-screen field: an invisible area of the level that, once active, keeps the camera and its
// fighters in an arena until every fighter that belongs to it is dead. Fighters name their field in their
// placement; they activate with it and count themselves in and out of it. Here stands what the fighters
// read and write: whether the field is active and how many of its fighters are alive. The field's own
// rules (when it becomes active, the camera lock, closing) are not built yet, and the registry makes no
// fields from placements until they are.
#pragma once

#include <cstdint>

#include "game/object/GameObject.h"

namespace moq {

class ControlFieldObject : public GameObject {
 public:
  static engine::RefPtr<ControlFieldObject> create() { return engine::makeRef<ControlFieldObject>(); }

  std::string getObjectTypeString() const override { return "controlFieldObject"; }

  bool active = false;
  // Fighters of this field still alive.
  int32_t memberCount = 0;
};

}  // namespace moq
