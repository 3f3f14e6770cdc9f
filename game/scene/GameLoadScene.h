// The stage load: resets the per-level managers and reads the stage's scene file, script and map, then
// goes on to the fight (or to the hub for level 0). Its steps come with those loaders.
#pragma once

#include "component/common/CreateT.h"
#include "component/scene/BaseScene.h"

namespace moq {

class GameLoadScene : public kx::CreateT<GameLoadScene, kx::BaseScene> {};

}  // namespace moq
