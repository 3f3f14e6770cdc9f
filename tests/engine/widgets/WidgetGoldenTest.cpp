// Widgets drawn by the real GLES2 renderer headless and compared with checked-in pictures: a nine-slice
// box with bars in front of it.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/render/FillNode.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/NineSlice.h"
#include "engine/widgets/RadialBar.h"
#include "tests/engine/render/GoldenScene.h"
#include "tests/support/TestFiles.h"

namespace engine::ui {
namespace {

class WidgetGolden : public golden::GoldenScene {
 protected:
  void SetUp() override {
    Assets::shared().setSearchPaths({(testing_support::sourceDir() / "tests/fixtures/text").string()});
    GoldenScene::SetUp();
    scene().addChild(FillNode::create({70, 110, 90, 255}));
  }
  void TearDown() override {
    GoldenScene::TearDown();
    Assets::shared().reset();
  }
};

TEST_F(WidgetGolden, NineSliceBoxAndBars) {
  RefPtr<NineSlice> box = NineSlice::create("bubble.png");
  ASSERT_NE(box, nullptr);
  box->setCapInsets({6, 6, 12, 12});
  box->setContentSize({140, 56});
  box->setPosition(10, 30);
  scene().addChild(box);
  // A loading bar at 60 % and a radial bar at 70 % from the same picture, on the box.
  RefPtr<LoadingBar> bar = LoadingBar::create("bubble.png", 60);
  bar->setScale(4, 0.5f);
  bar->setPosition(20, 10);
  scene().addChild(bar);
  RefPtr<RadialBar> radial = RadialBar::create("coin.png", 70);
  radial->setScale(2);
  radial->setPosition(120, 42);
  scene().addChild(radial);
  const Image image = frame();
  // Corners keep their pixels: the box's bottom-left corner is the picture's transparent corner.
  EXPECT_EQ(pixelAt(image, 10, 30), Color4B(70, 110, 90, 255));
  golden::expectMatchesGolden(image, "widget_nine_slice_bars");
}

}  // namespace
}  // namespace engine::ui
