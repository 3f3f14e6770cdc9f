/*
 * Parses atlas texts and checks the pages and regions they give, the texture coordinates worked
 * out from them, and the messages for refused texts. Texts that must be accepted go through the
 * fixture's parseAtlas, which fails the test with the parser's message. Refused ones go to
 * Atlas::parse directly, because there the failure is the expected result.
 */
#include "engine/skeleton/Atlas.h"

#include <gtest/gtest.h>

#include "tests/engine/skeleton/SkeletonFixtures.h"

namespace {

using namespace engine::skeleton;

// The same page written in the newer syntax and in the older one: a plain region, a turned region with
// a stripped border, and nine-slice data.
const char* const kNewSyntax = R"(
hero.png
size: 256, 128
filter: MipMapLinearLinear, Linear
repeat: xy
pma: true
scale: 0.5
arm
bounds: 10, 20, 30, 40
leg
bounds: 100, 4, 50, 20
offsets: 3, 5, 60, 28
rotate: 90
index: 2
panel
bounds: 0, 60, 16, 16
split: 4, 4, 5, 5
pad: 1, 2, 3, 4

second.png
size: 64,64
format: RGBA4444
tail
bounds:0,0,8,8
)";

// Splits what the newer syntax joins: bounds 100, 4, 50, 20 become xy 100, 4 and size 50, 20, and
// offsets 3, 5, 60, 28 become offset 3, 5 and orig 60, 28. "rotate: true" stands for 90 degrees.
// This text also starts without the blank line that opens the newer one.
const char* const kOldSyntax = R"(hero.png
size: 256,128
format: RGBA8888
filter: MipMapLinearLinear,Linear
repeat: xy
arm
  rotate: false
  xy: 10, 20
  size: 30, 40
  orig: 30, 40
  offset: 0, 0
  index: -1
leg
  rotate: true
  xy: 100, 4
  size: 50, 20
  orig: 60, 28
  offset: 3, 5
  index: 2
panel
  xy: 0, 60
  size: 16, 16
  split: 4, 4, 5, 5
  pad: 1, 2, 3, 4

second.png
format: RGBA4444
size: 64, 64
tail
  xy: 0, 0
  size: 8, 8
)";

TEST(Atlas, BothSyntaxesGiveTheSamePagesAndRegions) {
  for (const char* text : {kNewSyntax, kOldSyntax}) {
    SCOPED_TRACE(text == kNewSyntax ? "newer syntax" : "older syntax");
    const std::shared_ptr<Atlas> atlas = skeleton_test::parseAtlas(text);
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages().size(), 2u);
    const AtlasPage& hero = atlas->pages()[0];
    EXPECT_EQ(hero.name, "hero.png");
    EXPECT_EQ(hero.width, 256);
    EXPECT_EQ(hero.height, 128);
    EXPECT_EQ(hero.minFilter, AtlasFilter::MipMapLinearLinear);
    EXPECT_EQ(hero.magFilter, AtlasFilter::Linear);
    EXPECT_TRUE(hero.repeatX && hero.repeatY);
    EXPECT_EQ(atlas->pages()[1].format, "RGBA4444");
    ASSERT_EQ(atlas->regions().size(), 4u);

    const AtlasRegion* arm = atlas->findRegion("arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->page, 0);
    EXPECT_EQ(arm->degrees, 0);
    // The newer text gives the arm no offsets, so there the original size has to fall back to the
    // size in its bounds.
    EXPECT_EQ(arm->originalWidth, 30);
    EXPECT_EQ(arm->originalHeight, 40);
    EXPECT_FLOAT_EQ(arm->u, 10.0f / 256);
    EXPECT_FLOAT_EQ(arm->v, 20.0f / 128);
    // The far edges are position plus size over the page size: (10 + 30) / 256 and (20 + 40) /
    // 128.
    EXPECT_FLOAT_EQ(arm->u2, 40.0f / 256);
    EXPECT_FLOAT_EQ(arm->v2, 60.0f / 128);

    // Turned: the page footprint is 20 wide and 50 tall.
    const AtlasRegion* leg = atlas->findRegion("leg");
    ASSERT_TRUE(leg);
    EXPECT_EQ(leg->degrees, 90);
    EXPECT_EQ(leg->index, 2);
    // Width and height stay those of the upright picture; just the texture coordinates use the
    // swapped footprint, ending at 100 + 20 = 120 across and 4 + 50 = 54 down.
    EXPECT_EQ(leg->width, 50);
    EXPECT_EQ(leg->height, 20);
    EXPECT_EQ(leg->offsetX, 3);
    EXPECT_EQ(leg->offsetY, 5);
    EXPECT_EQ(leg->originalWidth, 60);
    EXPECT_EQ(leg->originalHeight, 28);
    EXPECT_FLOAT_EQ(leg->u2, 120.0f / 256);
    EXPECT_FLOAT_EQ(leg->v2, 54.0f / 128);

    const AtlasRegion* panel = atlas->findRegion("panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->split, (std::vector<int>{4, 4, 5, 5}));
    EXPECT_EQ(panel->pad, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(atlas->findRegion("tail")->page, 1);
    EXPECT_FALSE(atlas->findRegion("nose"));
  }
}

TEST(Atlas, PremultipliedFlagIsOnlyTrueWhenSaid) {
  EXPECT_TRUE(skeleton_test::parseAtlas(kNewSyntax)->pages()[0].pma);
  // The older text has no pma line, so this checks the default.
  EXPECT_FALSE(skeleton_test::parseAtlas(kOldSyntax)->pages()[0].pma);
}

TEST(Atlas, RefusesTextThatIsNoAtlasWithTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Line numbers count from 1. Bounds 4, 4, 8, 2 end at column 12 of 8. Bounds 0, 4, 8, 2 would
  // fit unturned, ending at column 8 and row 6, so that case is refused only if the rotate line
  // after the bounds is taken into account. The eleven-digit number is too large for a 32-bit int.
  const Case cases[] = {
      {"", "the atlas has no pages"},
      {"size: 4, 4\n", "line 1: expected the name of a page picture"},
      {"p.png\nsize: 4\n", "line 2: size: expected 2 numbers"},
      {"p.png\nsize: 4, x\n", "line 2: size: \"x\" is not a whole number"},
      {"p.png\nsize: -4, 4\n", "line 2: size: a page cannot have a negative size"},
      {"p.png\nfilter: Linear, Bilinear\n", "line 2: filter: unknown filter"},
      {"p.png\nsize: 8, 8\nr\nbounds: 0, 0, -2, 2\n", "line 4: region \"r\" has a negative size"},
      {"p.png\nsize: 8, 8\nr\nrotate: 45\n", "line 4: rotate: only regions turned by 0 or 90 degrees"},
      {"p.png\nsize: 8, 8\nr\nbounds: 4, 4, 8, 2\n", "region \"r\" lies outside its page \"p.png\""},
      // Turned, the 2 x 8 region needs 8 rows of the page's 8 from row 4.
      {"p.png\nsize: 8, 8\nr\nbounds: 0, 4, 8, 2\nrotate: true\n", "region \"r\" lies outside its page"},
      {"p.png\nsize: 8, 8\nr\nbounds: 99999999999, 0, 1, 1\n", "line 4: bounds: \"99999999999\" is not a whole number"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Atlas::parse(c.text, "", error)) << c.text;
    // Looks for the message as a part of the error, so a case may leave out what stands around it.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(Atlas, WindowsLineEndsAndSurroundingSpacesAreRead) {
  const std::shared_ptr<Atlas> atlas =
      skeleton_test::parseAtlas("\r\n  p.png  \r\nsize: 8, 8\r\n r \r\nbounds: 1, 2, 3, 4\r\n");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->pages()[0].name, "p.png");
  // A carriage return or space left on the name line would make this lookup fail, as regions are
  // found by their exact name.
  const AtlasRegion* region = atlas->findRegion("r");
  ASSERT_TRUE(region);
  EXPECT_EQ(region->x, 1);
  EXPECT_EQ(region->height, 4);
}

}  // namespace
