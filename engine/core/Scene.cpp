/*
 * Reads the design size once, in the constructor, with a default when no application exists.
 */
#include "engine/core/Scene.h"

#include "engine/core/Application.h"

namespace engine {

Scene::Scene() {
  const Application* app = Application::instance();
  setContentSize(app ? app->viewport().designSize() : DesignViewport::kDefaultDesignSize);
}

}  // namespace engine
