// Each timeline kind and curve, applied to a skeleton at chosen times.
#include <gtest/gtest.h>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonVertices.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

namespace {

using namespace engine::skeleton;
using skeleton_test::kBodyJson;
using skeleton_test::replaced;

// The body fixture's idle and jump keys in the syntax of editor version 4 (absolute curves per channel).
std::string bodyJsonVersion4() {
  // Only the version string selects the syntax, so it has to change together with the key rewrites
  // below it.
  std::string json = replaced(kBodyJson, R"("spine": "3.8.99")", R"("spine": "4.1.20")");
  // Version 3.8 gives curve handles as fractions of the segment, while version 4 gives them as
  // absolute time and value. The first segment runs from 0 to 0.5 s and from 0 to 10 degrees, so
  // handle 0.25 becomes time 0.125 at value 0, and 0.75 becomes 0.375 at value 10. The second
  // segment adds its start: 0.5 + 0.125 = 0.625. The last key leaves out its value, which then
  // reads as 0.
  json = replaced(json, R"({ "time": 0, "angle": 0, "curve": 0.25, "c3": 0.75 },
      { "time": 0.5, "angle": 10, "curve": 0.25, "c3": 0.75 },
      { "time": 1, "angle": 0 })",
                  R"({ "value": 0, "curve": [0.125, 0, 0.375, 10] },
      { "time": 0.5, "value": 10, "curve": [0.625, 10, 0.875, 0] },
      { "time": 1 })");
  // A translate key has two channels, so its curve needs eight numbers, four for x and then four
  // for y. The segment lasts from 0.2 to 0.6 s, which puts the handles at 0.2 + 0.25 x 0.4 = 0.3
  // and 0.2 + 0.75 x 0.4 = 0.5. The x channel stays at 0 while y goes from 30 to 0.
  json = replaced(json, R"({ "time": 0.2, "y": 30, "curve": 0.25, "c3": 0.75 })",
                  R"({ "time": 0.2, "y": 30, "curve": [0.3, 0, 0.5, 0, 0.3, 30, 0.5, 0] })");
  return replaced(json, R"("color": [)", R"("rgba": [)");
}

// Keeps the loaded data beside the skeleton made from it. Members are destroyed in reverse order,
// so the skeleton goes first. A null skeleton means that loading failed, which callers check
// before they use it.
struct Posed {
  skeleton_test::Loaded loaded;
  std::unique_ptr<Skeleton> skeleton;
};

// Loads the JSON anew and poses a new skeleton on each call, so no case sees what an earlier one
// left behind. An unknown animation name fails the test but still returns the skeleton, in its
// setup pose.
Posed pose(const std::string& json, const char* animation, float time) {
  Posed posed{skeleton_test::load(json), nullptr};
  if (!posed.loaded.data) return posed;
  posed.skeleton = std::make_unique<Skeleton>(posed.loaded.data);
  const Animation* found = posed.loaded.data->findAnimation(animation);
  EXPECT_TRUE(found) << animation;
  // The time is used as it is and not wrapped: idle at 2.0 s has to stay at its last key.
  if (found) found->apply(*posed.skeleton, -1, time, false, nullptr);
  // Has to follow apply, which changes the local values that the world transforms are computed
  // from. The deform tests read world vertices and would see stale matrices without it.
  posed.skeleton->updateWorldTransform();
  return posed;
}

TEST(Timelines, BoneKeysFollowLinearSteppedAndBezierCurvesInBothSyntaxes) {
  struct Case {
    const char* animation;
    float time;
    int bone;
    // A pointer to member lets one table check different fields of Bone with the same loop.
    float Bone::*property;
    float expected;
  };
  // Expected values include the setup pose. Bone 1 is set up at 90 degrees and its key at 0.5 s
  // adds 10, so halfway there, at 0.25 s, it stands at 95. The root's y jumps to 30 at 0.2 s and
  // eases back to 0 at 0.6 s, which makes 15 at 0.4 s.
  const Case cases[] = {
      // A symmetric ease gives exactly half of the change at half the time.
      {"idle", 0.0f, 1, &Bone::rotation, 90},
      {"idle", 0.25f, 1, &Bone::rotation, 95},
      {"idle", 0.5f, 1, &Bone::rotation, 100},
      {"idle", 0.75f, 1, &Bone::rotation, 95},
      {"idle", 2.0f, 1, &Bone::rotation, 90},  // held at the last key
      // Stepped: the first key's value holds until the next key.
      {"jump", 0.1f, 0, &Bone::y, 0},
      {"jump", 0.19f, 0, &Bone::y, 0},
      {"jump", 0.2f, 0, &Bone::y, 30},
      {"jump", 0.4f, 0, &Bone::y, 15},
      {"jump", 0.6f, 0, &Bone::y, 0},
  };
  // Both syntaxes describe the same motion, so one table of expected values serves for both.
  for (const std::string& json : {std::string(kBodyJson), bodyJsonVersion4()}) {
    for (const Case& c : cases) {
      const Posed posed = pose(json, c.animation, c.time);
      ASSERT_TRUE(posed.skeleton);
      EXPECT_NEAR(posed.skeleton->bones()[size_t(c.bone)].*c.property, c.expected, 2e-3)
          << c.animation << " at " << c.time << (json == kBodyJson ? "" : " (version 4)");
    }
  }
}

TEST(Timelines, BezierSegmentIsNotLinearAwayFromItsMiddle) {
  // The ease starts slowly: a quarter of the way in, less than a quarter of the change is done.
  const Posed posed = pose(kBodyJson, "idle", 0.125f);
  ASSERT_TRUE(posed.skeleton);
  const float rotation = posed.skeleton->bones()[1].rotation;
  // Being above the start value rules out a stepped key, which would still give exactly 90 here.
  EXPECT_GT(rotation, 90.0f);
  // A straight line would give 90 + 10 x 0.25 = 92.5. The curve gives about 91.8, so the margin of
  // 0.5 tells the two apart.
  EXPECT_LT(rotation, 92.5f - 0.5f);
}

TEST(Timelines, ScaleMultipliesAndTheOtherBoneKindsAddToTheSetupPose) {
  // No setup value is neutral (0, or 1 for scale), so adding where the code should multiply, or
  // replacing the setup value, gives a different result. Keys without a time are at 0.
  const std::string json = R"({"skeleton": {"spine": "4.0.64"},
    "bones": [{"name": "root", "x": 1, "y": 2, "rotation": 10, "scaleX": 2, "scaleY": 3, "shearX": 4, "shearY": 5}],
    "animations": {
      "both": {"bones": {"root": {
        "translate": [{"x": 0, "y": 0}, {"time": 1, "x": 10, "y": -10}],
        "scale": [{"x": 1, "y": 1}, {"time": 1, "x": 3, "y": 0.5}],
        "shear": [{"x": 0, "y": 0}, {"time": 1, "x": 20, "y": 10}]}}},
      "single": {"bones": {"root": {
        "translatex": [{"value": 0}, {"time": 1, "value": 8}],
        "translatey": [{"value": 0}, {"time": 1, "value": 4}],
        "scalex": [{"value": 1}, {"time": 1, "value": 2}],
        "scaley": [{"value": 1}, {"time": 1, "value": 0}],
        "shearx": [{"value": 0}, {"time": 1, "value": 30}],
        "sheary": [{"value": 0}, {"time": 1, "value": -30}],
        "rotate": [{"value": 0, "curve": "stepped"}, {"time": 1, "value": 45}]}}}}})";
  struct Case {
    const char* animation;
    float Bone::*property;
    float expected;  // at 0.5 s
  };
  // Halfway, translate x is 5 and scale x is 2, giving 1 + 5 = 6 and 2 x 2 = 4. In "single", scale
  // y is 0.5, giving 3 x 0.5 = 1.5. Its rotation is stepped, so the key of 45 adds nothing yet and
  // the setup value of 10 remains.
  const Case cases[] = {
      {"both", &Bone::x, 6},           {"both", &Bone::y, -3},        {"both", &Bone::scaleX, 4},
      {"both", &Bone::scaleY, 2.25f},  {"both", &Bone::shearX, 14},   {"both", &Bone::shearY, 10},
      {"both", &Bone::rotation, 10},  // not keyed: untouched
      {"single", &Bone::x, 5},         {"single", &Bone::y, 4},       {"single", &Bone::scaleX, 3},
      {"single", &Bone::scaleY, 1.5f}, {"single", &Bone::shearX, 19}, {"single", &Bone::shearY, -10},
      {"single", &Bone::rotation, 10},
  };
  for (const Case& c : cases) {
    const Posed posed = pose(json, c.animation, 0.5f);
    ASSERT_TRUE(posed.skeleton);
    EXPECT_NEAR(posed.skeleton->bones()[0].*c.property, c.expected, 1e-4) << c.animation << " " << c.expected;
  }
}

TEST(Timelines, SlotColourIsAbsoluteAndAttachmentKeysSwapWhatASlotShows) {
  for (const std::string& json : {std::string(kBodyJson), bodyJsonVersion4()}) {
    const Posed colour = pose(json, "idle", 0.5f);
    ASSERT_TRUE(colour.skeleton);
    const engine::Color4F head = colour.skeleton->slots()[1].color;
    EXPECT_NEAR(head.r, 1, 1e-5);
    EXPECT_NEAR(head.g, 0.5, 1e-5);
    EXPECT_NEAR(head.b, 0.5, 1e-5);
    EXPECT_NEAR(head.a, 1, 1e-5);
  }
  // An attachment key takes effect exactly at its own time: the head is still shown at 0.59 s and
  // gone at 0.6 s.
  EXPECT_TRUE(pose(kBodyJson, "jump", 0.59f).skeleton->slots()[1].attachment());
  EXPECT_FALSE(pose(kBodyJson, "jump", 0.6f).skeleton->slots()[1].attachment());

  // The setup colour is half grey and half transparent, so a channel that a timeline doesn't key
  // can be told from one set to 0 or 1.
  const std::string json = R"({"skeleton": {"spine": "4.2.0"},
    "bones": [{"name": "root"}],
    "slots": [{"name": "s", "bone": "root", "color": "80808080", "attachment": "body"}],
    "skins": [{"name": "default", "attachments": {"s": {"body": {"width": 4, "height": 4},
                                                         "head": {"width": 4, "height": 4}}}}],
    "animations": {
      "rgb": {"slots": {"s": {"rgb": [{"color": "000000"}, {"time": 1, "color": "ff0000"}]}}},
      "alpha": {"slots": {"s": {"alpha": [{"value": 0}, {"time": 1, "value": 1}]}}},
      "swap": {"slots": {"s": {"attachment": [{"time": 0.5, "name": "head"}]}}}}})";
  // The colour is copied because the temporary Posed, and the skeleton with it, is gone at the end
  // of the statement.
  const engine::Color4F rgb = pose(json, "rgb", 0.5f).skeleton->slots()[0].color;
  EXPECT_NEAR(rgb.r, 0.5, 1e-5);
  EXPECT_NEAR(rgb.g, 0, 1e-5);
  EXPECT_NEAR(rgb.a, 128.0f / 255, 1e-5);  // alpha left alone
  const engine::Color4F alpha = pose(json, "alpha", 0.25f).skeleton->slots()[0].color;
  EXPECT_NEAR(alpha.r, 128.0f / 255, 1e-5);
  EXPECT_NEAR(alpha.a, 0.25, 1e-5);
  EXPECT_EQ(pose(json, "swap", 0.4f).skeleton->slots()[0].attachment()->name(), "body");  // setup before the key
  EXPECT_EQ(pose(json, "swap", 0.5f).skeleton->slots()[0].attachment()->name(), "head");
}

TEST(Timelines, DrawOrderMovesListedSlotsAndKeepsTheOthersInSetupOrder) {
  for (const auto& [time, order] : std::vector<std::pair<float, std::vector<int>>>{
           {0.1f, {0, 1}}, {0.3f, {1, 0}}, {0.59f, {1, 0}}, {0.6f, {0, 1}}}) {
    EXPECT_EQ(pose(kBodyJson, "jump", time).skeleton->drawOrder(), order) << time;
  }
  const std::string json = R"({"bones": [{"name": "root"}],
    "slots": [{"name": "a", "bone": "root"}, {"name": "b", "bone": "root"}, {"name": "c", "bone": "root"},
              {"name": "d", "bone": "root"}],
    "animations": {"shuffle": {"drawOrder": [
      {"offsets": [{"slot": "a", "offset": 3}]},
      {"time": 1, "offsets": [{"slot": "b", "offset": 2}, {"slot": "d", "offset": -3}]}]}}})";
  // Offsets count from the setup place: slot a moves from 0 to 3, and b, c and d fill the free
  // places in their setup order.
  EXPECT_EQ(pose(json, "shuffle", 0.5f).skeleton->drawOrder(), (std::vector<int>{1, 2, 3, 0}));
  // The second key starts again from the setup order, not from the first key's result. Slot b goes
  // from 1 to 3 and d from 3 to 0, which leaves places 1 and 2 to a and c.
  EXPECT_EQ(pose(json, "shuffle", 1.0f).skeleton->drawOrder(), (std::vector<int>{3, 0, 2, 1}));
}

TEST(Timelines, DeformOffsetsMoveMeshVerticesFromTheirSetupPlace) {
  // An unweighted square mesh; the keys move vertex 1 (floats 2 and 3) up by 10 over a second.
  const std::string json = R"({"skeleton": {"spine": "3.8.99"},
    "bones": [{"name": "root", "x": 100}],
    "slots": [{"name": "skin", "bone": "root", "attachment": "head"}],
    "skins": [{"name": "default", "attachments": {"skin": {"head": {"type": "mesh",
      "uvs": [0,1, 1,1, 1,0, 0,0], "triangles": [0,1,2, 2,3,0], "vertices": [0,0, 10,0, 10,10, 0,10]}}}}],
    "animations": {"wobble": {"deform": {"default": {"skin": {"head": [
      {"time": 0},
      {"time": 1, "offset": 3, "vertices": [10], "curve": "stepped"},
      {"time": 2, "offset": 2, "vertices": [4, 4]}]}}}}}})";
  struct Case {
    float time;
    float x1, y1;
  };
  // The bone stands at x 100, so vertex 1 starts at (110, 0). At 0.5 s half of the 10 is applied,
  // and at 1.5 s the stepped key still holds it. The last key replaces that offset with (4, 4),
  // giving (114, 4).
  for (const Case& c :
       {Case{0.0f, 110, 0}, Case{0.5f, 110, 5}, Case{1.0f, 110, 10}, Case{1.5f, 110, 10}, Case{2.0f, 114, 4}}) {
    const Posed posed = pose(json, "wobble", c.time);
    ASSERT_TRUE(posed.skeleton);
    std::vector<float> vertices;
    // Four vertices with an x and a y each make eight floats.
    ASSERT_EQ(drawnWorldVertices(*posed.skeleton, posed.skeleton->slots()[0], vertices), 8u);
    EXPECT_NEAR(vertices[2], c.x1, 1e-4) << c.time;
    EXPECT_NEAR(vertices[3], c.y1, 1e-4) << c.time;
    EXPECT_NEAR(vertices[4], 110, 1e-4) << c.time;  // vertex 2 is never keyed
  }

  // Weighted: two offsets per (vertex, bone); vertex 0 is half on each bone, so moving only its bind
  // position on the head moves it half as far.
  const std::string weighted = replaced(kBodyJson, R"("events": [ { "time": 0.5, "name": "step" } ])",
                                        R"("events": [ { "time": 0.5, "name": "step" } ],
    "deform": { "default": { "head": { "head": [ { "time": 0, "offset": 2, "vertices": [ 0, 8 ] } ] } } })");
  const Posed bent = pose(weighted, "idle", 0.0f);
  ASSERT_TRUE(bent.skeleton);
  std::vector<float> vertices;
  // Offset 2 skips the pair for vertex 0 on the body and reaches its pair on the head. The 8 along
  // the head's y counts half, so x goes from -20 to -24 and y stays at 80.
  drawnWorldVertices(*bent.skeleton, bent.skeleton->slots()[1], vertices);
  EXPECT_NEAR(vertices[0], -24, 1e-4);  // the head's local y is world -x
  EXPECT_NEAR(vertices[1], 80, 1e-4);
}

// Both meshes have three vertices, so comparing sizes would not show that offsets belong to the
// other mesh.
TEST(Timelines, KeysOfADeformedMeshAreDroppedWhenTheSlotShowsAnotherAttachment) {
  const std::string json = R"({"bones": [{"name": "root"}],
    "slots": [{"name": "skin", "bone": "root", "attachment": "a"}],
    "skins": [{"name": "default", "attachments": {"skin": {
      "a": {"type": "mesh", "path": "head", "uvs": [0,0, 1,0, 0,1], "triangles": [0,1,2], "vertices": [0,0, 1,0, 0,1]},
      "b": {"type": "mesh", "path": "head", "uvs": [0,0, 1,0, 0,1], "triangles": [0,1,2], "vertices": [0,0, 2,0, 0,2]}}}}],
    "animations": {"swap": {
      "deform": {"default": {"skin": {"a": [{"vertices": [5, 5]}]}}},
      "slots": {"skin": {"attachment": [{"time": 1, "name": "b"}]}}}}})";
  const Posed before = pose(json, "swap", 0.5f);
  ASSERT_TRUE(before.skeleton);
  // The key lists two values, but the slot holds offsets for the whole mesh: three vertices with
  // two floats each.
  EXPECT_EQ(before.skeleton->slots()[0].deform.size(), 6u);
  const Posed after = pose(json, "swap", 1.0f);
  EXPECT_EQ(after.skeleton->slots()[0].attachment()->name(), "b");
  std::vector<float> vertices;
  drawnWorldVertices(*after.skeleton, after.skeleton->slots()[0], vertices);
  // Offsets carried over from a would put this at 5.
  EXPECT_NEAR(vertices[0], 0, 1e-5);  // a's offsets are not applied to b
  EXPECT_NEAR(vertices[2], 2, 1e-5);
}

}  // namespace
