/*
 * Draws scenes through an application's frame loop on a headless GL context, reads the pixels back
 * and compares them with checked-in pictures. The context has to be open before the renderer is
 * initialised, and the application then owns the renderer while a plain pointer is kept for
 * reading back. Both the fixture and DemoScreen get their pictures from stepAndRead, so these have
 * the same row order and full opacity. The texture helpers draw their pictures in code, which
 * spares the tests any image files.
 */
#include "tests/support/GoldenScene.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/ActiveRenderer.h"
#include "engine/render/TextureStore.h"
#include "tests/support/TestFiles.h"

namespace golden {

void GoldenScene::SetUp() {
  ASSERT_TRUE(context_.open(kWidth, kHeight));
  app_ = std::make_unique<engine::Application>();
  // Design and frame size are equal, so one design unit is one pixel and pixelAt can take design
  // units.
  app_->setDesignResolution({float(kWidth), float(kHeight)}, engine::ResolutionPolicy::ExactFit);
  app_->setFrameSize({float(kWidth), float(kHeight)});
  auto renderer = std::make_unique<engine::Gles2Renderer>();
  ASSERT_TRUE(renderer->init(context_.framebuffer(), kWidth, kHeight));
  renderer_ = renderer.get();
  app_->setRenderer(std::move(renderer));
  scene_ = engine::Scene::create();
  app_->runWithScene(scene_);
}

// Runs even when SetUp stopped half way, so scene_ and app_ may be null. The shared store outlives
// a test; it is emptied while the renderer and context its textures came from still exist.
void GoldenScene::TearDown() {
  engine::TextureStore::shared().clear();
  engine::setActiveRenderer(nullptr);
  scene_.reset();
  app_.reset();
}

namespace {

engine::Image stepAndRead(engine::Application& app, engine::Gles2Renderer& renderer) {
  app.step(1);
  engine::Image image;
  EXPECT_TRUE(renderer.readPixels(0, image.rgba, image.width, image.height));
  // GL keeps an error until it is asked for, so this also catches errors made while the frame was
  // drawn.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // GL delivers the bottom row first. Setting alpha to full afterwards leaves only the colours to
  // be compared.
  image.flipRows();
  image.makeOpaque();
  return image;
}

}  // namespace

engine::Image GoldenScene::frame() {
  return stepAndRead(*app_, *renderer_);
}

bool DemoScreen::open() {
  // Not a fixture, so a problem is both recorded as a failure and returned for the caller to stop
  // on.
  if (!context_.open(kWidth, kHeight)) {
    ADD_FAILURE() << "no headless GL context";
    return false;
  }
  app_ = std::make_unique<engine::Application>();
  app_->setDesignResolution({854, 480}, engine::ResolutionPolicy::ExactFit);
  app_->setFrameSize({float(kWidth), float(kHeight)});
  auto renderer = std::make_unique<engine::Gles2Renderer>();
  if (!renderer->init(context_.framebuffer(), kWidth, kHeight)) {
    ADD_FAILURE() << "no GLES2 renderer";
    return false;
  }
  renderer_ = renderer.get();
  app_->setRenderer(std::move(renderer));
  return true;
}

engine::Image DemoScreen::frame() {
  return stepAndRead(*app_, *renderer_);
}

engine::Color4B GoldenScene::pixelAt(const engine::Image& image, int x, int y) {
  // Rows run from the top, so y is turned round: in a 160 x 96 picture, y 0 is row 95 and pixel
  // (0, 0) starts at byte 60800. x and y must lie inside the picture.
  const size_t at = (size_t(image.height - 1 - y) * size_t(image.width) + size_t(x)) * 4;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

engine::RefPtr<engine::Texture> GoldenScene::textureOf(engine::Image image) {
  image.premultiply();
  return engine::Texture::fromImage(renderer(), image);
}

engine::RefPtr<engine::Texture> GoldenScene::arrowTexture() {
  engine::Image image;
  image.width = 32;
  image.height = 24;
  image.rgba.resize(32 * 24 * 4);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 32; ++x) {
      uint8_t* p = &image.rgba[size_t(y * 32 + x) * 4];
      if (x >= 24) {
        // Alpha drops by 32 a column, from 255 at x 24 to 31 at x 31.
        p[0] = 0, p[1] = 220, p[2] = 0, p[3] = uint8_t(255 - (x - 24) * 32);
      } else if (x < 8 && y < 8) {
        p[0] = 255, p[1] = 230, p[2] = 0, p[3] = 255;
      } else {
        p[0] = 220, p[1] = 30, p[2] = 30, p[3] = 255;
      }
    }
  }
  return textureOf(std::move(image));
}

engine::RefPtr<engine::Texture> GoldenScene::discTexture(int side, engine::Color3B color) {
  engine::Image image;
  image.width = image.height = side;
  image.rgba.resize(size_t(side * side) * 4);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Measured from pixel centres, which keeps the disc symmetric. With side 4, the four middle
      // pixels get alpha 165 and the corners, beyond the radius, are held at 0.
      const float dx = (x + 0.5f) / side - 0.5f, dy = (y + 0.5f) / side - 0.5f;
      const float alpha = std::max(0.0f, 1.0f - 2.0f * std::sqrt(dx * dx + dy * dy));
      uint8_t* p = &image.rgba[size_t(y * side + x) * 4];
      p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = uint8_t(std::lround(alpha * 255));
    }
  }
  return textureOf(std::move(image));
}

void expectMatchesGolden(const engine::Image& image, const std::string& name, int tolerance, int outliers) {
  const std::filesystem::path path = testing_support::sourceDir() / "tests" / "golden" / (name + ".png");
  if (const char* update = std::getenv("RUCKWERK_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    ASSERT_TRUE(image.writePng(path.string()));
    std::printf("golden: wrote %s\n", path.c_str());
    return;
  }
  const auto golden = engine::Image::decode(testing_support::readBytes(path), path.string());
  ASSERT_TRUE(golden) << "missing golden picture " << path << " (make it with RUCKWERK_UPDATE_GOLDEN=1)";
  ASSERT_EQ(golden->width, image.width);
  ASSERT_EQ(golden->height, image.height);
  int off = 0, worst = 0;
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    int pixelWorst = 0;
    for (size_t c = 0; c < 4; ++c)
      pixelWorst = std::max(pixelWorst, std::abs(int(image.rgba[i + c]) - int(golden->rgba[i + c])));
    worst = std::max(worst, pixelWorst);
    // A pixel counts once however many channels are off. With the defaults a difference of 6
    // passes and 7 counts; eight such pixels pass, nine fail.
    if (pixelWorst > tolerance) ++off;
  }
  if (off > outliers) {
    const char* dataDir = std::getenv("RUCKWERK_DATA_DIR");
    const std::filesystem::path actual = std::filesystem::path(dataDir ? dataDir : ".") / (name + ".actual.png");
    std::filesystem::create_directories(actual.parent_path());
    image.writePng(actual.string());
    ADD_FAILURE() << name << ": " << off << " pixels differ by more than " << tolerance << " (worst " << worst
                  << "); the picture drawn is at " << actual;
  }
}

}  // namespace golden
