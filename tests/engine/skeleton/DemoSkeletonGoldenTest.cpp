// The demo's skeletal dancer as built into the build's assets folder (its skeleton, its atlas and the
// page picture the demo generator draws), posed in both animations and drawn by the GLES2 renderer.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/render/FillNode.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/support/GoldenScene.h"

namespace {

using namespace engine::skeleton;

// build/PRESET/assets, next to the folder of this test program.
std::filesystem::path builtAssets() {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "assets";
}

class DemoSkeletonGolden : public golden::GoldenScene {
 protected:
  void SetUp() override {
    GoldenScene::SetUp();
    engine::Assets::shared().setSearchPaths({builtAssets().string()});
  }
  void TearDown() override {
    GoldenScene::TearDown();
    engine::Assets::shared().reset();
  }
};

TEST_F(DemoSkeletonGolden, DancerStandingAndMidDance) {
  std::string error;
  const std::shared_ptr<Atlas> atlas = Atlas::load("EFFECT/demo_dancer.atlas", error);
  ASSERT_TRUE(atlas) << error << " in " << builtAssets();
  SkeletonJson reader(*atlas);
  const std::shared_ptr<SkeletonData> data = reader.readFile("EFFECT/demo_dancer.json", error);
  ASSERT_TRUE(data) << error;
  EXPECT_TRUE(reader.ignored().empty());
  EXPECT_EQ(data->bones.size(), 8u);
  ASSERT_TRUE(data->findAnimation("idle") && data->findAnimation("dance"));

  scene().addChild(engine::FillNode::create({40, 40, 48, 255}));
  const struct {
    const char* animation;
    float time;
    float x;
  } poses[] = {{"idle", 0.5f, 40}, {"dance", 0.3f, 100}};
  for (const auto& pose : poses) {
    engine::RefPtr<SkeletonNode> node = SkeletonNode::create(data, atlas);
    ASSERT_TRUE(node);
    node->unscheduleUpdate();
    ASSERT_TRUE(node->setAnimation(0, pose.animation, true));
    node->advance(pose.time);
    // The skeleton's own origin sits 24 left of and 55 below its feet (the player's placement).
    node->setScale(0.7f);
    node->setPosition(pose.x + 24 * 0.7f, 4 + 55 * 0.7f);
    scene().addChild(node);
  }
  golden::expectMatchesGolden(frame(), "skeleton_demo_dancer");
}

}  // namespace
