/*
 * Checks the mapping between window pixels, view points (y down) and engine points (y up) for
 * several window sizes, with a design area of 854 x 480. Each axis is scaled on its own, so the
 * design area fills a window of any shape. Each point is also mapped back to the pixel it came
 * from.
 */
#include "engine/core/DesignViewport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vec2;

struct Screen {
  float width, height;
};

class ExactFit : public testing::TestWithParam<Screen> {};

TEST_P(ExactFit, TheWholeDesignAreaFillsTheWindowAndPointsMapBothWays) {
  const Screen screen = GetParam();
  engine::DesignViewport viewport;
  viewport.setFrameSize({screen.width, screen.height});
  EXPECT_FLOAT_EQ(viewport.scaleX(), screen.width / 854.0f);
  EXPECT_FLOAT_EQ(viewport.scaleY(), screen.height / 480.0f);
  EXPECT_EQ(viewport.viewportInPixels(), engine::Rect(0, 0, screen.width, screen.height));

  struct Case {
    Vec2 pixel, view, engine;
  };
  // Engine y is 480 minus view y. The last point lies at a quarter of the width and three quarters
  // of the height: view (213.5, 360), engine (213.5, 120).
  const Case cases[] = {
      {{0, 0}, {0, 0}, {0, 480}},
      {{screen.width, screen.height}, {854, 480}, {854, 0}},
      {{screen.width / 2, screen.height / 2}, {427, 240}, {427, 240}},
      {{screen.width / 4, screen.height * 0.75f}, {213.5f, 360}, {213.5f, 120}},
  };
  for (const Case& c : cases) {
    const Vec2 view = viewport.windowToView(c.pixel);
    EXPECT_NEAR(view.x, c.view.x, 1e-3f);
    EXPECT_NEAR(view.y, c.view.y, 1e-3f);
    const Vec2 point = viewport.windowToEngine(c.pixel);
    EXPECT_NEAR(point.x, c.engine.x, 1e-3f);
    EXPECT_NEAR(point.y, c.engine.y, 1e-3f);
    const Vec2 back = viewport.engineToWindow(point);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-2f);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-2f);
    const Vec2 viewBack = viewport.viewToWindow(view);
    EXPECT_NEAR(viewBack.x, c.pixel.x, 1e-2f);
    EXPECT_NEAR(viewBack.y, c.pixel.y, 1e-2f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ExactFit, testing::Values(Screen{2400, 1080}, Screen{1280, 720}, Screen{854, 480}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           // Test names may not contain a dot, which std::to_string would put into
                           // a float; as integers they read like 2400x1080.
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

TEST(DesignViewport, RefusesEmptySizes) {
  engine::DesignViewport viewport;
  // One bad side refuses the whole size: the valid 720 is not taken over either.
  viewport.setFrameSize({0, 720});
  viewport.setDesignSize({854, -1});
  EXPECT_EQ(viewport.frameSize(), engine::Size(854, 480));
  EXPECT_EQ(viewport.designSize(), engine::Size(854, 480));
}

}  // namespace
