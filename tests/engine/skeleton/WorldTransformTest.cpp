// World transforms of bones, and the world vertices of what their slots show.
#include <gtest/gtest.h>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonVertices.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

namespace {

using namespace engine::skeleton;

void expectMatrix(const Bone& bone, float a, float b, float c, float d) {
  EXPECT_NEAR(bone.a, a, 1e-5) << bone.data().name;
  EXPECT_NEAR(bone.b, b, 1e-5) << bone.data().name;
  EXPECT_NEAR(bone.c, c, 1e-5) << bone.data().name;
  EXPECT_NEAR(bone.d, d, 1e-5) << bone.data().name;
}

TEST(WorldTransform, ChainOfTheBodyAndTheVerticesItsSlotsDraw) {
  const skeleton_test::Loaded loaded = skeleton_test::load(skeleton_test::kBodyJson);
  ASSERT_TRUE(loaded.data);
  Skeleton skeleton(loaded.data);
  skeleton.updateWorldTransform();
  const Bone& body = skeleton.bones()[1];
  const Bone& head = skeleton.bones()[2];
  EXPECT_NEAR(body.worldX, 0, 1e-5);
  EXPECT_NEAR(body.worldY, 20, 1e-5);
  expectMatrix(body, 0, -1, 1, 0);
  EXPECT_NEAR(head.worldX, 0, 1e-5);
  EXPECT_NEAR(head.worldY, 80, 1e-5);
  EXPECT_NEAR(head.worldRotationX(), 90, 1e-4);

  std::vector<float> vertices;
  // The body quad: bottom left, top left, top right, bottom right.
  ASSERT_EQ(drawnWorldVertices(skeleton, skeleton.slots()[0], vertices), 8u);
  const float quad[8] = {-20, 20, -20, 80, 20, 80, 20, 20};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(vertices[size_t(i)], quad[i], 1e-4) << i;
  // The weighted head mesh, half on the body and half on the head at its lower edge.
  ASSERT_EQ(drawnWorldVertices(skeleton, skeleton.slots()[1], vertices), 8u);
  const float mesh[8] = {-20, 80, 20, 80, 20, 120, -20, 120};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(vertices[size_t(i)], mesh[i], 1e-4) << i;
  // Turning the head moves its upper edge with it and its lower edge halfway, weighted with the body.
  skeleton.bones()[2].rotation = 90;
  skeleton.updateWorldTransform();
  drawnWorldVertices(skeleton, skeleton.slots()[1], vertices);
  EXPECT_NEAR(vertices[0], -10, 1e-4);  // halfway between (-20, 80) on the body and (0, 60) on the head
  EXPECT_NEAR(vertices[1], 70, 1e-4);
  EXPECT_NEAR(vertices[4], -40, 1e-4);  // (20, 120) turned about the head's origin (0, 80)
  EXPECT_NEAR(vertices[5], 100, 1e-4);

  // Moving and mirroring the skeleton moves and mirrors everything on it.
  skeleton.bones()[2].rotation = 0;
  skeleton.x = 100;
  skeleton.scaleX = -1;
  skeleton.updateWorldTransform();
  EXPECT_NEAR(head.worldX, 100, 1e-4);
  expectMatrix(body, 0, 1, 1, 0);
  drawnWorldVertices(skeleton, skeleton.slots()[0], vertices);
  EXPECT_NEAR(vertices[0], 120, 1e-4);
}

// A parent turned 90 degrees and scaled 2 (mirrored on its y axis in the second column), and a child 10
// along it with no local turn or scale: what each inherit mode keeps of the parent.
TEST(WorldTransform, InheritModesKeepWhatTheyName) {
  struct Case {
    const char* inherit;
    float a, b, c, d;      // parent scaleY 2
    float ma, mb, mc, md;  // parent scaleY -2 (mirrored)
  };
  const Case cases[] = {
      {"normal", 0, -2, 2, 0, 0, 2, 2, 0},
      {"onlyTranslation", 1, 0, 0, 1, 1, 0, 0, 1},
      {"noRotationOrReflection", 2, 0, 0, 2, 2, 0, 0, 2},
      {"noScale", 0, -1, 1, 0, 0, 1, 1, 0},
      {"noScaleOrReflection", 0, -1, 1, 0, 0, -1, 1, 0},
  };
  for (const Case& c : cases) {
    for (const float parentScaleY : {2.0f, -2.0f}) {
      SCOPED_TRACE(std::string(c.inherit) + (parentScaleY < 0 ? " mirrored" : ""));
      const std::string json = std::string(R"({"bones": [
        {"name": "root"},
        {"name": "parent", "parent": "root", "rotation": 90, "scaleX": 2, "scaleY": )") +
                               std::to_string(parentScaleY) + R"(},
        {"name": "child", "parent": "parent", "x": 10, "inherit": ")" +
                               c.inherit + R"("}]})";
      const skeleton_test::Loaded loaded = skeleton_test::load(json);
      ASSERT_TRUE(loaded.data);
      Skeleton skeleton(loaded.data);
      skeleton.updateWorldTransform();
      const Bone& child = skeleton.bones()[2];
      // The position always follows the parent in full.
      EXPECT_NEAR(child.worldX, 0, 1e-4);
      EXPECT_NEAR(child.worldY, 20, 1e-4);
      if (parentScaleY > 0) {
        expectMatrix(child, c.a, c.b, c.c, c.d);
      } else {
        expectMatrix(child, c.ma, c.mb, c.mc, c.md);
      }
    }
  }
}

TEST(WorldTransform, ChildListedBeforeItsParentIsUpdatedAfterIt) {
  const skeleton_test::Loaded loaded = skeleton_test::load(R"({"bones": [
    {"name": "tip", "parent": "arm", "x": 5},
    {"name": "arm", "parent": "root", "x": 10, "rotation": 90},
    {"name": "root", "y": 1}]})");
  ASSERT_TRUE(loaded.data);
  Skeleton skeleton(loaded.data);
  skeleton.updateWorldTransform();
  EXPECT_NEAR(skeleton.bones()[0].worldX, 10, 1e-4);
  EXPECT_NEAR(skeleton.bones()[0].worldY, 6, 1e-4);
}

TEST(WorldTransform, BonesOfASkinAreActiveOnlyWithThatSkin) {
  const skeleton_test::Loaded loaded = skeleton_test::load(R"({
    "bones": [{"name": "root"}, {"name": "cape", "parent": "root", "skin": true}, {"name": "hem", "parent": "cape"}],
    "slots": [{"name": "cape", "bone": "hem", "attachment": "body"}],
    "skins": [{"name": "default"},
              {"name": "caped", "bones": ["cape"], "attachments": {"cape": {"body": {"width": 40, "height": 60}}}}]})");
  ASSERT_TRUE(loaded.data);
  Skeleton skeleton(loaded.data);
  std::vector<float> vertices;
  EXPECT_FALSE(skeleton.bones()[1].active);
  EXPECT_FALSE(skeleton.bones()[2].active);
  EXPECT_EQ(drawnWorldVertices(skeleton, skeleton.slots()[0], vertices), 0u);
  ASSERT_TRUE(skeleton.setSkin("caped"));
  skeleton.updateWorldTransform();
  EXPECT_TRUE(skeleton.bones()[2].active);
  EXPECT_EQ(drawnWorldVertices(skeleton, skeleton.slots()[0], vertices), 8u);
}

}  // namespace
