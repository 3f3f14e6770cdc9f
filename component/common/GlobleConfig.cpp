/*
 * Passes the frame rate to the engine, or just stores it while no application exists, and fills
 * path templates.
 */
#include "component/common/GlobleConfig.h"

#include "engine/core/Application.h"

namespace kx {

void GlobleConfig::setFPS(int value) {
  if (value < 1 || value > 60) return;
  fps = value;
  if (engine::Application* app = engine::Application::instance()) app->setAnimationInterval(1.0 / value);
}

std::string GlobleConfig::fillName(const std::string& format, const std::string& name) {
  std::string path = format;
  const size_t slot = path.find("%s");
  // A template without a slot comes back unchanged.
  if (slot != std::string::npos) path.replace(slot, 2, name);
  return path;
}

}  // namespace kx
