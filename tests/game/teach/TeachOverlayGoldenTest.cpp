// The masked screen of a tap step drawn headless by the GLES2 renderer, with the demo's cut-out and
// bubble pictures: the mask darkens the scene except through the soft hole over the target, and the
// bubble stands over the mask. One frame is compared with a golden picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "component/editorData/InputStream.h"
#include "component/teach/TeachDataManager.h"
#include "component/teach/TeachManager.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/InputRouter.h"
#include "engine/core/TaskQueue.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/FillNode.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/TextureStore.h"
#include "game/scene/RuntimeConfigManager.h"
#include "tests/support/GoldenScene.h"
#include "tests/support/TestFiles.h"
#include "tools/content/ContentTool.h"

namespace {

using testing_support::builtAssets;

constexpr int kWidth = 427;  // the design screen at half size
constexpr int kHeight = 240;

class TeachOverlayGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_regular_file(builtAssets() / "vfs" / "demo_hole.png")) << builtAssets();
    engine::Assets::shared().setSearchPaths({builtAssets().string()});
    reset();
    ASSERT_TRUE(context_.open(kWidth, kHeight));
    app_ = std::make_unique<engine::Application>();
    app_->setDesignResolution({854, 480}, engine::ResolutionPolicy::ExactFit);
    app_->setFrameSize({float(kWidth), float(kHeight)});
    auto renderer = std::make_unique<engine::Gles2Renderer>();
    ASSERT_TRUE(renderer->init(context_.framebuffer(), kWidth, kHeight));
    renderer_ = renderer.get();
    app_->setRenderer(std::move(renderer));
    scene_ = engine::Scene::create();
    app_->runWithScene(scene_);
    app_->step(1);
  }
  void TearDown() override {
    reset();
    scene_.reset();
    app_.reset();
    engine::TextureStore::shared().clear();
    engine::Assets::shared().reset();
  }
  static void reset() {
    kx::TeachManager::resetInstance();
    kx::TeachDataManager::resetInstance();
    engine::TaskQueue::main().clear();
    engine::InputRouter::shared().reset();
  }

  engine::Image frame() {
    app_->step(1);
    engine::Image image;
    EXPECT_TRUE(renderer_->readPixels(0, image.rgba, image.width, image.height));
    image.flipRows();
    image.makeOpaque();
    return image;
  }
  // A pixel of the picture at a design point (origin bottom left).
  static engine::Color4B at(const engine::Image& image, float x, float y) {
    const size_t column = size_t(x / 2), row = size_t(image.height - 1 - int(y / 2));
    const uint8_t* p = &image.rgba[(row * size_t(image.width) + column) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  engine::EglHeadlessContext context_;
  std::unique_ptr<engine::Application> app_;
  engine::Gles2Renderer* renderer_ = nullptr;
  engine::RefPtr<engine::Scene> scene_;
};

TEST_F(TeachOverlayGoldenTest, TheMaskDarkensEverythingButTheHoleOverTheTarget) {
  // Four bands of colour under the overlay.
  const engine::Color4B bands[] = {{200, 60, 60, 255}, {60, 180, 80, 255}, {60, 90, 200, 255}, {220, 200, 70, 255}};
  for (int i = 0; i < 4; ++i) {
    auto band = engine::FillNode::create(bands[i], {213.5f, 480});
    band->setPosition(213.5f * float(i), 0);
    scene_->addChild(band);
  }
  kx::InputStream in(content::buildSource("teachData.bin", R"({"tutorials": [[
    {"type": "tap", "target": [327, 140, 200, 200], "showMask": 1, "maskOpacity": 160,
     "cutOutPicture": "vfs/demo_hole.png", "alphaThreshold": 0.5,
     "showBubble": 1, "bubbleText": "Tap the middle", "bubbleArea": [277, 380, 300, 60],
     "bubblePicture": "vfs/demo_tip.png", "bubbleInsetOrigin": [10, 10], "bubbleInsetSize": [12, 12],
     "bubblePadding": [14, 10], "bubbleFontSize": 20}]]})"));
  kx::TeachDataManager::getInstance().initWithStream(in, "teachData.bin");
  moq::RuntimeConfigManager::registerTeachType();
  ASSERT_TRUE(kx::TeachManager::getInstance().runTeachByIndex(0));

  const engine::Image image = frame();
  // Through the hole (its alpha passes one half within 28 texels of its centre: 87.5 units at 200 / 64):
  // the bands as they are. Outside: each band at 95/255 of itself.
  EXPECT_EQ(at(image, 400, 240), bands[1]);
  EXPECT_EQ(at(image, 460, 240), bands[2]);
  const engine::Color4B dark = at(image, 40, 400);
  EXPECT_NEAR(dark.r, 200 * 95 / 255, 3);
  EXPECT_NEAR(dark.g, 60 * 95 / 255, 3);
  const engine::Color4B rim = at(image, 427 + 95, 240);  // past the hole's edge, inside the target
  EXPECT_LT(rim.b, 120);
  golden::expectMatchesGolden(image, "teach_masked_screen");
}

}  // namespace
