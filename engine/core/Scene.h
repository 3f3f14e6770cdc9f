// A scene: the root node the application runs. It covers the design area.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static RefPtr<Scene> create() { return makeRef<Scene>(); }
  // Sized to the running application's design size (854 x 480 without one).
  Scene();
};

}  // namespace engine
