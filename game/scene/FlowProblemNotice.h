// The screen of a flow that stopped: black over everything, with the problem in the middle in words a
// player can pass on ("gamedata.bin is truncated or malformed at byte 12 of 40"), in place of a silent
// black screen.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/text/TrueTypeLabel.h"

namespace moq {

struct FlowProblemNotice {
  // Above every form and overlay of the scene.
  static constexpr int kZOrder = 10000;

  // Stops the flow with the problem (GameStateManager::stopFlow) and shows it over the scene; answers the
  // label that shows it.
  static engine::TrueTypeLabel* show(engine::Node* scene, const std::string& heading, const std::string& problem);
};

}  // namespace moq
