// What the game registers with the framework at start-up: the callbacks of the tutorial steps.
#pragma once

namespace moq {

class RuntimeConfigManager {
 public:
  // The five kinds of tutorial step, under source types 0 to 4 (game/teach/TeachTypes.h). After the node
  // actions are loaded: the steps run them.
  static void registerTeachType();
};

}  // namespace moq
