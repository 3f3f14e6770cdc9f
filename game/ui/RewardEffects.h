// The particle effects of rewards paid on the menus: a burst where a reward is taken, and a trail that
// flies from the paying control to the counter of that money on the main menu. Both play in the running
// scene above the forms and remove themselves; without the effect file (logged) or a target on screen
// there is nothing to play, and the reward stands as it is.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Vec2.h"

namespace moq {

class RewardEffects {
 public:
  static constexpr const char* kRewardParticle = "CodeUse/reward.plist";
  static constexpr int kZOrder = 10000;
  static constexpr float kFlySeconds = 0.6f;
  static constexpr float kFadeSeconds = 1.0f;
  // The main menu's gold and diamond counters the shops fly to.
  static constexpr const char* kGoldCounter = "tb31";
  static constexpr const char* kDiamondCounter = "tb32";

  // The effect node now in the scene, or null.
  static engine::Node* burstAt(engine::Vec2 world);
  static engine::Node* flyToMainMenu(const engine::Node& from, const std::string& counter);
};

}  // namespace moq
