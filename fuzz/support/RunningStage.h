// A running scene for targets that play what they loaded (node actions, tutorials): an application on
// the recording renderer with silent audio, its scene already running. Made once per process.
#pragma once

#include <memory>

#include "engine/audio/NullAudioOut.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"

namespace fuzz {

struct RunningStage {
  RunningStage() {
    engine::AudioOut::install(std::make_shared<engine::NullAudioOut>());
    scene = engine::Scene::create();
    app.runWithScene(scene);
    app.step();
  }
  engine::Application app;
  engine::RefPtr<engine::Scene> scene;
};

}  // namespace fuzz
