#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/render/Image.h"
#include "tests/engine/render/RecordingScene.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace engine;
using namespace engine::skeleton;

// Two pages; the body and the arm share the first, the head sits on the second.
const char* const kTwoPages = R"(
first.png
size: 64, 64
body
bounds: 0, 0, 40, 60
arm
bounds: 40, 0, 8, 8

second.png
size: 64, 64
head
bounds: 0, 0, 40, 40
)";

class SkeletonNodeDrawing : public recording::RecordingScene {
 protected:
  void SetUp() override {
    RecordingScene::SetUp();
    Image page;
    page.width = page.height = 64;
    page.rgba.assign(64 * 64 * 4, 255);
    dir_.write("first.png", page.encodePng());
    dir_.write("second.png", page.encodePng());
    Assets::shared().setSearchPaths({dir_.str()});
  }
  void TearDown() override {
    scene_->removeAllChildren();
    RecordingScene::TearDown();
    Assets::shared().reset();
  }

  // The body fixture with an arm slot between body and head, on the arm bone's region.
  RefPtr<SkeletonNode> makeNode(const std::string& armBlend) {
    std::string json = skeleton_test::replaced(
        skeleton_test::kBodyJson, R"({ "name": "head", "bone": "head", "attachment": "head" })",
        R"({ "name": "arm", "bone": "body", "attachment": "arm", "color": "ff800080", "blend": ")" + armBlend + R"(" },
  { "name": "head", "bone": "head", "attachment": "head" })");
    json = skeleton_test::replaced(json, R"("head": { "head": { "type": "mesh")",
                                   R"("arm": { "arm": { "width": 8, "height": 8 } },
  "head": { "head": { "type": "mesh")");
    loaded_ = skeleton_test::load(json, kTwoPages);
    if (!loaded_.data) return nullptr;
    return SkeletonNode::create(loaded_.data, loaded_.atlas);
  }

  testing_support::TempDir dir_;
  skeleton_test::Loaded loaded_;
};

TEST_F(SkeletonNodeDrawing, OneCommandPerRunOfSlotsOnAPageWithOneBlend) {
  RefPtr<SkeletonNode> node = makeNode("normal");
  ASSERT_TRUE(node);
  node->setPosition(100, 50);
  scene_->addChild(node);
  const auto& draws = frame();
  // Body and arm share the first page; the head's mesh is on the second.
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(node->lastDrawCommands(), 2u);
  EXPECT_EQ(draws[0].command.vertices.size(), 8u);
  EXPECT_EQ(draws[0].command.indices.size(), 12u);
  EXPECT_EQ(draws[1].command.vertices.size(), 4u);
  EXPECT_EQ(draws[1].command.indices, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
  EXPECT_NE(draws[0].command.texture, draws[1].command.texture);
  EXPECT_EQ(draws[0].command.blend, BlendFunc::premultiplied());
  EXPECT_EQ(draws[0].command.primitive, Primitive::Triangles);
  // The body quad's bottom left corner, in the node's place.
  EXPECT_EQ(draws[0].command.vertices[0].position, Vec2(80, 70));
  EXPECT_EQ(draws[0].command.vertices[0].uv, Vec2(0, 60.0f / 64));
}

TEST_F(SkeletonNodeDrawing, SlotBlendSplitsTheBatchAndColoursAreMultipliedAndPremultiplied) {
  RefPtr<SkeletonNode> node = makeNode("additive");
  ASSERT_TRUE(node);
  node->setColor({255, 255, 0});
  node->setOpacity(128);
  scene_->addChild(node);
  const auto& draws = frame();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].command.blend, BlendFunc::premultiplied());
  EXPECT_EQ(draws[1].command.blend, (BlendFunc{BlendFunc::kOne, BlendFunc::kOne}));
  EXPECT_EQ(draws[0].command.texture, draws[1].command.texture);
  // Node (1, 1, 0, 0.5) x slot (1, 0.5, 0, 0.5): alpha 0.25, premultiplied red 0.25, green 0.125.
  EXPECT_EQ(draws[1].command.vertices[0].color, Color4B(64, 32, 0, 64));
  EXPECT_EQ(draws[0].command.vertices[0].color, Color4B(128, 128, 0, 128));

  // The normal blend can be chosen; the other modes keep theirs.
  node->setBlendFunc(BlendFunc::nonPremultiplied());
  const auto& again = frame();
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[0].command.blend, BlendFunc::nonPremultiplied());
  EXPECT_EQ(again[1].command.blend, (BlendFunc{BlendFunc::kOne, BlendFunc::kOne}));
}

TEST_F(SkeletonNodeDrawing, AdvancesByItselfAndKnowsTheBoxOfTheWholeAnimation) {
  RefPtr<SkeletonNode> node = makeNode("normal");
  ASSERT_TRUE(node);
  scene_->addChild(node);
  // Setup pose: the body's left edge, the arm's square around the body bone's origin (0, 20), and the
  // head's top at y 120.
  Rect box = node->animationBounds();
  EXPECT_NEAR(box.minX(), -20, 1e-3);
  EXPECT_NEAR(box.minY(), 16, 1e-3);
  EXPECT_NEAR(box.maxY(), 120, 1e-3);

  ASSERT_TRUE(node->setAnimation(0, "jump", true));
  // Over the jump the root rises 30: the box holds every pose of it.
  box = node->animationBounds();
  EXPECT_NEAR(box.minY(), 16, 1e-3);
  EXPECT_NEAR(box.maxY(), 150, 0.5);  // sampled 60 times a second
  for (int i = 0; i < 24; ++i) frame();
  EXPECT_NEAR(node->state().getCurrent(0)->trackTime(), 0.4f, 1e-4);
  EXPECT_NEAR(node->skeleton().bones()[0].y, 15, 0.01);
}

TEST_F(SkeletonNodeDrawing, MissingPagePictureDrawsNothingOfThatPage) {
  std::filesystem::remove(dir_.path() / "second.png");
  RefPtr<SkeletonNode> node = makeNode("normal");
  ASSERT_TRUE(node);
  scene_->addChild(node);
  const auto& draws = frame();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].command.vertices.size(), 8u);
}

}  // namespace
