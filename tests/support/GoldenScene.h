// Small scenes drawn by the real GLES2 renderer on the headless context, one frame through the
// application's frame loop, and compared with checked-in pictures under tests/golden/ with a tolerance.
// RUCKWERK_UPDATE_GOLDEN=1 rewrites the pictures instead (look at them before checking them in).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace golden {

constexpr int kWidth = 160;
constexpr int kHeight = 96;

class GoldenScene : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Gles2Renderer& renderer() { return *renderer_; }
  engine::Scene& scene() { return *scene_; }
  // Runs one frame of the scene and reads the screen back, rows top to bottom.
  engine::Image frame();
  // Probes one pixel of a picture read back, in design units from the bottom left.
  static engine::Color4B pixelAt(const engine::Image& image, int x, int y);

  // An asymmetric 32 x 24 picture: red body, a yellow block in its top left corner, a green column on
  // its right whose alpha falls off to the right (straight alpha 255 to 0 before premultiplying).
  engine::RefPtr<engine::Texture> arrowTexture();
  // A soft disc: colour on a side-by-side picture, alpha 1 at the centre falling linearly to 0 at the edge.
  engine::RefPtr<engine::Texture> discTexture(int side, engine::Color3B color);
  engine::RefPtr<engine::Texture> textureOf(engine::Image image);

  engine::EglHeadlessContext context_;
  std::unique_ptr<engine::Application> app_;
  engine::Gles2Renderer* renderer_ = nullptr;
  engine::RefPtr<engine::Scene> scene_;
};

// The game's design screen (854 x 480) drawn at half size by the GLES2 renderer on the headless
// context, through an application's frame loop: for scenes of the demo content.
class DemoScreen {
 public:
  static constexpr int kWidth = 427;
  static constexpr int kHeight = 240;

  // False, with a test failure, when no context or renderer could be made.
  bool open();
  // The application goes first, with its renderer, while the context exists.
  void close() { app_.reset(); }
  engine::Application& app() { return *app_; }
  // Runs one frame and reads the screen back, rows top to bottom.
  engine::Image frame();

 private:
  engine::EglHeadlessContext context_;
  std::unique_ptr<engine::Application> app_;
  engine::Gles2Renderer* renderer_ = nullptr;
};

// Every channel of every pixel within `tolerance`, except at most `outliers` pixels (rasteriser
// differences along edges). A picture that fails is written next to the test data for a look.
void expectMatchesGolden(const engine::Image& image, const std::string& name, int tolerance = 6, int outliers = 8);

}  // namespace golden
