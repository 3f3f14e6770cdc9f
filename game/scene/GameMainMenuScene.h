// The cover: the form "fengmian" over a screen that takes every touch (so that touches reach the form),
// with the back key asking the platform to quit. Starting the game from it leads to the stage load.
#pragma once

#include "component/common/CreateT.h"
#include "component/scene/BaseScene.h"
#include "engine/core/Input.h"

namespace moq {

class GameMainMenuScene : public kx::CreateT<GameMainMenuScene, kx::BaseScene> {
 public:
  static constexpr const char* kCoverForm = "fengmian";

  ~GameMainMenuScene() override;

  bool init() override;

  // What the cover's start button does: the banner closes, and the stage load reads the level of a first
  // start (global setting 18) while the account is on its first start, else the menu level 0.
  static void startGame();

 private:
  engine::RefPtr<engine::TouchOneByOneHandler> touches_;
  engine::RefPtr<engine::KeyHandler> keys_;
};

}  // namespace moq
