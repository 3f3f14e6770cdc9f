// The base of every game scene. Its init() readies the framework managers for a new scene and may be
// skipped: the engine scene is fully set up by its constructor.
#pragma once

#include "engine/core/Scene.h"

namespace kx {

class BaseScene : public engine::Scene {
 public:
  // Every scene's init begins with this one and fails if it fails.
  virtual bool init();

 private:
  // Forgets the forms and refresh functions of the scene before (the UI manager's clear) and sets the
  // camera manager inactive with a zero limit rectangle.
  void resetUIAndCamera();
};

}  // namespace kx
