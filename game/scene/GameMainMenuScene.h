// The cover screen, where starting the game leads to the stage load. Its form comes with the UI.
#pragma once

#include "component/common/CreateT.h"
#include "component/scene/BaseScene.h"

namespace moq {

class GameMainMenuScene : public kx::CreateT<GameMainMenuScene, kx::BaseScene> {};

}  // namespace moq
