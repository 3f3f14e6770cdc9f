// Shows the opening form "opening"; no flow of the game asks for it.
#pragma once

#include "component/common/CreateT.h"
#include "component/scene/BaseScene.h"

namespace moq {

class GameStoryScene : public kx::CreateT<GameStoryScene, kx::BaseScene> {
 public:
  static constexpr const char* kOpeningForm = "opening";

  bool init() override;
};

}  // namespace moq
