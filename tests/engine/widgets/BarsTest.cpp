// The loading bar and the radial bar: what part of the picture each shows at a percent, and the quads
// that reach the renderer.
#include <gtest/gtest.h>

#include "tests/engine/widgets/TestPictures.h"

#include <vector>

#include "engine/render/RecordingRenderer.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/RadialBar.h"
#include "tests/engine/text/DrawOnce.h"

namespace engine::ui {
namespace {

class BarsTest : public testing::Test {
 protected:
  RefPtr<Texture> picture(int width, int height) { return whitePicture(renderer, width, height); }
  RecordingRenderer renderer;
};

TEST_F(BarsTest, LoadingBarCropsFromEitherEnd) {
  RefPtr<LoadingBar> bar = LoadingBar::createWithTexture(picture(200, 20), 30);
  EXPECT_EQ(bar->contentSize(), Size(200, 20));
  EXPECT_EQ(bar->shownRect(), Rect(0, 0, 60, 20));
  auto draws = drawOnce(renderer, *bar);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(RecordingRenderer::bounds(draws[0].command), Rect(0, 0, 60, 20));
  EXPECT_FLOAT_EQ(draws[0].command.vertices[1].uv.x, 0.3f);  // the picture is cut, not squeezed

  bar->setDirection(BarDirection::RightToLeft);
  EXPECT_EQ(bar->shownRect(), Rect(140, 0, 60, 20));
  draws = drawOnce(renderer, *bar);
  EXPECT_FLOAT_EQ(draws[0].command.vertices[0].uv.x, 0.7f);

  for (const float p : {-5.0f, 0.0f}) {
    bar->setPercent(p);
    EXPECT_FLOAT_EQ(bar->percent(), 0);
    EXPECT_TRUE(drawOnce(renderer, *bar).empty());
  }
  bar->setPercent(250);
  EXPECT_FLOAT_EQ(bar->percent(), 100);
  bar->setPercent(NAN);
  EXPECT_FLOAT_EQ(bar->percent(), 0);
}

TEST_F(BarsTest, RadialBarSweepsClockwiseFromTwelveThroughTheCorners) {
  const auto expectPolygon = [](const std::vector<Vec2>& got, const std::vector<Vec2>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, expected[i].x, 1e-3) << i;
      EXPECT_NEAR(got[i].y, expected[i].y, 1e-3) << i;
    }
  };
  RefPtr<RadialBar> bar = RadialBar::createWithTexture(picture(40, 40), 25);
  expectPolygon(bar->shownPolygon(), {{20, 20}, {20, 40}, {40, 40}, {40, 20}});
  bar->setPercent(50);
  expectPolygon(bar->shownPolygon(), {{20, 20}, {20, 40}, {40, 40}, {40, 0}, {20, 0}});
  bar->setPercent(12.5f);  // an eighth: exactly to the top-right corner, which is not passed
  expectPolygon(bar->shownPolygon(), {{20, 20}, {20, 40}, {40, 40}});
  bar->setPercent(100);
  const std::vector<Vec2> full = bar->shownPolygon();
  ASSERT_EQ(full.size(), 7u);  // centre, top, four corners, top again
  EXPECT_NEAR(full.back().x, 20, 1e-3);
  EXPECT_NEAR(full.back().y, 40, 1e-3);
  const auto draws = drawOnce(renderer, *bar);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].command.vertices.size(), 5u * 4);  // five triangles of the fan
  bar->setPercent(0);
  EXPECT_TRUE(bar->shownPolygon().empty());
  EXPECT_TRUE(drawOnce(renderer, *bar).empty());
}

}  // namespace
}  // namespace engine::ui
