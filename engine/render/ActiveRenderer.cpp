/*
 * Holds one unowned override; without it each call asks the current application, giving null when
 * there is none.
 */
#include "engine/render/ActiveRenderer.h"

#include "engine/core/Application.h"

namespace engine {

namespace {
Renderer* chosen = nullptr;
}

Renderer* activeRenderer() {
  if (chosen) return chosen;
  Application* app = Application::instance();
  return app ? &app->renderer() : nullptr;
}

void setActiveRenderer(Renderer* renderer) {
  chosen = renderer;
}

}  // namespace engine
