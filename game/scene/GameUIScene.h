// The hub: the menu forms over a live map with objects. Its content comes with the UI and the map.
#pragma once

#include "component/common/CreateT.h"
#include "component/scene/BaseScene.h"

namespace moq {

class GameUIScene : public kx::CreateT<GameUIScene, kx::BaseScene> {};

}  // namespace moq
