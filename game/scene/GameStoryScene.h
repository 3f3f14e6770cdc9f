// Shows the opening form; no flow of the game asks for it. Its form comes with the UI.
#pragma once

#include "component/common/CreateT.h"
#include "component/scene/BaseScene.h"

namespace moq {

class GameStoryScene : public kx::CreateT<GameStoryScene, kx::BaseScene> {};

}  // namespace moq
