// The renderer that textures, targets and programs are made with when a node asks for one: one set
// explicitly (tools, tests, benchmarks) or else the running application's.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

Renderer* activeRenderer();
// Null goes back to the application's renderer.
void setActiveRenderer(Renderer* renderer);

}  // namespace engine
