// The developer test scene. No flow of the game asks for it and it needs no content.
#pragma once

#include "component/common/CreateT.h"
#include "component/scene/BaseScene.h"

namespace moq {

class GameTestScene : public kx::CreateT<GameTestScene, kx::BaseScene> {};

}  // namespace moq
