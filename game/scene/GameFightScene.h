// The fight. Its content comes with the fight driver.
#pragma once

#include "component/common/CreateT.h"
#include "component/scene/BaseScene.h"

namespace moq {

class GameFightScene : public kx::CreateT<GameFightScene, kx::BaseScene> {};

}  // namespace moq
