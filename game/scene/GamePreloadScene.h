// The first scene after start: it reads the editor data, one step per frame, and then moves on to the
// cover. The steps come with the data they read; until then the scene is empty.
#pragma once

#include "component/common/CreateT.h"
#include "component/scene/BaseScene.h"

namespace moq {

class GamePreloadScene : public kx::CreateT<GamePreloadScene, kx::BaseScene> {};

}  // namespace moq
