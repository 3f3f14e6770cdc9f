// The nine-slice picture: slice rectangles for insets, for thirds, for sizes below the caps.
#include "engine/widgets/NineSlice.h"

#include <gtest/gtest.h>

#include "tests/engine/widgets/TestPictures.h"

#include <vector>

#include "engine/render/RecordingRenderer.h"
#include "tests/engine/text/DrawOnce.h"

namespace engine::ui {
namespace {

class NineSliceTest : public testing::Test {
 protected:
  RefPtr<NineSlice> slice(int width, int height) {
    return NineSlice::createWithTexture(whitePicture(renderer, width, height));
  }
  RecordingRenderer renderer;
};

TEST_F(NineSliceTest, CornersKeepTheirSizeAndTheCentreStretches) {
  RefPtr<NineSlice> box = slice(30, 40);
  EXPECT_EQ(box->contentSize(), Size(30, 40));
  box->setCapInsets({8, 10, 12, 15});  // centre 8..20 across, 10..25 down; caps 8 / 10 across, 10 / 15 up-down
  box->setContentSize({100, 60});
  const auto slices = box->slices();
  ASSERT_EQ(slices.size(), 9u);
  EXPECT_EQ(slices[0].target, Rect(0, 0, 8, 15));  // bottom left: the picture's bottom-left corner
  EXPECT_EQ(slices[0].source, Rect(0, 25, 8, 15));
  EXPECT_EQ(slices[4].target, Rect(8, 15, 82, 35));  // centre
  EXPECT_EQ(slices[4].source, Rect(8, 10, 12, 15));
  EXPECT_EQ(slices[8].target, Rect(90, 50, 10, 10));  // top right
  EXPECT_EQ(slices[8].source, Rect(20, 0, 10, 10));
  const auto draws = drawOnce(renderer, *box);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].command.vertices.size(), 9u * 4);
  EXPECT_EQ(RecordingRenderer::bounds(draws[0].command), Rect(0, 0, 100, 60));
}

TEST_F(NineSliceTest, ThirdsWithoutInsetsAndShrunkCapsBelowTheirSize) {
  RefPtr<NineSlice> box = slice(30, 30);
  box->setContentSize({60, 15});
  auto slices = box->slices();
  ASSERT_EQ(slices.size(), 6u);  // too low for both caps: they halve and the middle row goes
  EXPECT_EQ(slices[0].target, Rect(0, 0, 10, 7.5f));
  EXPECT_EQ(slices[1].target, Rect(10, 0, 40, 7.5f));
  box->setCapInsets({-5, 5, 100, 20});  // insets outside the picture are cut to it
  box->setContentSize({30, 30});
  slices = box->slices();
  ASSERT_EQ(slices.size(), 3u);  // the centre spans the whole width: no side columns
  EXPECT_EQ(slices[1].source, Rect(0, 5, 30, 20));
  for (const auto& s : slices) {
    EXPECT_GE(s.source.minX(), 0);
    EXPECT_LE(s.source.maxX(), 30);
  }
}

}  // namespace
}  // namespace engine::ui
