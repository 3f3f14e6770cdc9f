/*
 * Reads skeleton JSON and checks the data built from it, the notes on parts that are not played,
 * and the exact messages for refused texts. Accepted texts mostly go through the fixture's load,
 * which also parses the atlas that attachments need. Refused ones go through refusal, which
 * returns the reader's message. Many cases are the body fixture with one piece swapped by
 * replaced, so a change to the fixture's text or order can shift the paths and indices expected
 * here.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include "tests/engine/skeleton/SkeletonFixtures.h"

namespace {

using namespace engine::skeleton;
using skeleton_test::kBodyJson;
using skeleton_test::replaced;

TEST(SkeletonJson, ReadsBonesSlotsSkinsEventsAndAnimations) {
  const skeleton_test::Loaded loaded = skeleton_test::load(kBodyJson);
  ASSERT_TRUE(loaded.data);
  const SkeletonData& data = *loaded.data;
  EXPECT_EQ(data.hash, "t1");
  EXPECT_EQ(data.version, "3.8.99");
  EXPECT_FLOAT_EQ(data.height, 100);

  ASSERT_EQ(data.bones.size(), 3u);
  // Parents are stored as indices into the bone list, not as names.
  EXPECT_EQ(data.bones[1].parent, 0);
  EXPECT_EQ(data.bones[2].parent, 1);
  EXPECT_FLOAT_EQ(data.bones[1].rotation, 90);
  EXPECT_FLOAT_EQ(data.bones[2].x, 60);
  // The fixture gives no scale, inherit mode or slot blend, so 1 and the two Normal values checked
  // here are defaults.
  EXPECT_FLOAT_EQ(data.bones[2].scaleX, 1);
  EXPECT_EQ(data.bones[2].inherit, Inherit::Normal);

  ASSERT_EQ(data.slots.size(), 2u);
  EXPECT_EQ(data.slots[1].bone, 2);
  EXPECT_EQ(data.slots[1].attachmentName, "head");
  EXPECT_EQ(data.slots[0].blend, BlendMode::Normal);

  ASSERT_TRUE(data.defaultSkin);
  // An attachment is looked up by slot index together with its name: slot 0 is the body, slot 1
  // the head.
  const Attachment* body = data.defaultSkin->getAttachment(0, "body");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->type(), AttachmentType::Region);
  // The cast gives null for another attachment type, which the assertion below turns into a clean
  // stop.
  const auto* head = dynamic_cast<const MeshAttachment*>(data.defaultSkin->getAttachment(1, "head"));
  ASSERT_TRUE(head);
  EXPECT_TRUE(head->weighted());
  // Counts coordinates, not vertices: 4 vertices with x and y make 8, and the hull of 4 is doubled
  // in the same way.
  EXPECT_EQ(head->worldVerticesLength, 8);
  EXPECT_EQ(head->hullLength, 8);
  // For each vertex, the number of bones and then their indices. The first two vertices hang on
  // bones 1 and 2, giving 2, 1, 2 each; the last two hang on bone 2 alone, giving 1, 2 each.
  // Positions and weights are not in this list.
  EXPECT_EQ(head->bones, (std::vector<int>{2, 1, 2, 2, 1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(head->triangles, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));

  ASSERT_EQ(data.events.size(), 1u);
  EXPECT_EQ(data.events[0].intValue, 1);
  EXPECT_EQ(data.events[0].stringValue, "left");
  EXPECT_FLOAT_EQ(data.events[0].volume, 1);

  ASSERT_TRUE(data.findAnimation("idle"));
  // The duration comes from the latest key: 1 in idle, 0.6 in jump.
  EXPECT_FLOAT_EQ(data.findAnimation("idle")->duration(), 1.0f);
  EXPECT_FLOAT_EQ(data.findAnimation("jump")->duration(), 0.6f);
  EXPECT_FALSE(data.findAnimation("run"));
}

TEST(SkeletonJson, ReadsInheritModesBlendModesAndSlotColours) {
  const std::string json = R"({
    "skeleton": {"spine": "4.2.43"},
    "bones": [
      {"name": "root"},
      {"name": "a", "parent": "root", "inherit": "noScale"},
      {"name": "b", "parent": "a", "transform": "onlyTranslation"},
      {"name": "c", "parent": "b", "inherit": "noRotationOrReflection"},
      {"name": "d", "parent": "c", "inherit": "noScaleOrReflection"}
    ],
    "slots": [
      {"name": "glow", "bone": "a", "color": "ff000080", "blend": "additive"},
      {"name": "shade", "bone": "b", "color": "00ff00", "blend": "multiply", "dark": "102030"},
      {"name": "flash", "bone": "c", "blend": "screen"}
    ]})";
  const skeleton_test::Loaded loaded = skeleton_test::load(json);
  ASSERT_TRUE(loaded.data);
  const SkeletonData& data = *loaded.data;
  EXPECT_EQ(data.bones[1].inherit, Inherit::NoScale);
  // This bone uses the key "transform" where the others use "inherit"; both are read into the same
  // field.
  EXPECT_EQ(data.bones[2].inherit, Inherit::OnlyTranslation);
  EXPECT_EQ(data.bones[3].inherit, Inherit::NoRotationOrReflection);
  EXPECT_EQ(data.bones[4].inherit, Inherit::NoScaleOrReflection);
  EXPECT_EQ(data.slots[0].blend, BlendMode::Additive);
  EXPECT_EQ(data.slots[1].blend, BlendMode::Multiply);
  EXPECT_EQ(data.slots[2].blend, BlendMode::Screen);
  // The last two digits, 80, are hexadecimal for 128, so alpha is 128 / 255, about 0.502.
  EXPECT_NEAR(data.slots[0].color.a, 128.0f / 255, 1e-6);
  // Six digits carry no alpha, which then becomes 1.
  EXPECT_EQ(data.slots[1].color, engine::Color4F(0, 1, 0, 1));
  EXPECT_TRUE(data.slots[1].hasDarkColor);
}

TEST(SkeletonJson, NotesWhatItDoesNotPlay) {
  // The search text ends in a brace, so it matches the top-level events object and not idle's
  // events, which open with a bracket.
  const std::string json =
      replaced(kBodyJson, R"("events": {)", R"("ik": [{"name": "reach", "bones": ["head"], "target": "root"}],
"events": {)");
  const std::shared_ptr<Atlas> atlas = skeleton_test::parseAtlas(skeleton_test::kBodyAtlas);
  // Built here instead of through load, which keeps its reader to itself, because the notes are
  // read from the reader afterwards.
  SkeletonJson reader(*atlas);
  std::string error;
  ASSERT_TRUE(reader.read(json, error)) << error;
  ASSERT_EQ(reader.ignored().size(), 1u);
  EXPECT_EQ(reader.ignored()[0], "$.ik: constraints are not applied");
}

// Each case breaks the body fixture in one place; the reader names that place.
TEST(SkeletonJson, RefusesBadInputNamingTheJsonPath) {
  struct Case {
    // Must occur exactly once in the fixture, or replaced fails the test.
    const char* from;
    const char* to;
    const char* message;
  };
  // Head vertices 0 and 1 take 9 numbers each, a count and two groups of four, so vertex 2 starts
  // at 18 and its bone is number 19. Four vertices allow triangle indices 0 to 3. 1e39 is above
  // the largest float, about 3.4e38. Moving a key to 1.5 makes the next one, at 1, the one out of
  // order, hence rotate[2]. The head is slot 1, so an offset of -2 would put it at -1.
  const Case cases[] = {
      {R"("bone": "head", "attachment": "head")", R"("bone": "neck", "attachment": "head")",
       R"($.slots[1].bone: no bone named "neck")"},
      {R"({ "name": "body", "parent": "root",)", R"({ "name": "body", "parent": "hips",)",
       R"($.bones[1].parent: no bone named "hips")"},
      {R"({ "name": "root" })", R"({ "name": "root", "parent": "head" })",
       "$.bones[0].parent: the parents of this bone form a cycle"},
      {R"({ "name": "head", "parent": "body")", R"({ "name": "body", "parent": "body")",
       "$.bones[2].name: another bone has this name"},
      {"0,1,2, 2,3,0", "0,1,2, 2,3,4",
       "$.skins[0].attachments.head.head.triangles[5]: expected a whole number from 0 to 3"},
      {"1, 2,40,-20,1,", "1, 7,40,-20,1,",
       "$.skins[0].attachments.head.head.vertices[19]: expected a whole number from 0 to 2"},
      {"1, 2,40,20,1 ]", "1, 2,40,20 ]",
       "$.skins[0].attachments.head.head.vertices: the weighted vertices end inside vertex 3"},
      {R"("width": 40, "height": 60)", R"("width": 1e39, "height": 60)",
       "$.skins[0].attachments.body.body.width: the number does not fit a float"},
      {R"("width": 40, "height": 60)", R"("width": 40)", R"($.skins[0].attachments.body.body: missing "height")"},
      {R"("body": { "body": { "x": 30)", R"("body": { "chest": { "x": 30)",
       R"($.skins[0].attachments.body.chest: the atlas has no region "chest")"},
      {R"("head": { "head": { "type": "mesh")", R"("head": { "head": { "type": "cloth")",
       R"($.skins[0].attachments.head.head.type: unknown attachment type "cloth")"},
      {R"("bones": { "body": { "rotate")", R"("bones": { "spine": { "rotate")",
       R"($.animations.idle.bones.spine: no bone named "spine")"},
      {R"({ "time": 0.5, "angle": 10,)", R"({ "time": 1.5, "angle": 10,)",
       "$.animations.idle.bones.body.rotate[2]: keys must come in time order"},
      {R"("offset": -1)", R"("offset": -2)",
       "$.animations.jump.drawOrder[0].offsets[0].offset: moves the slot outside the draw order or onto another "
       "moved slot"},
      {R"({ "time": 0.5, "name": "step" })", R"({ "time": 0.5, "name": "stomp" })",
       R"($.animations.idle.events[0].name: no event named "stomp")"},
      {R"("color": "ff0000ff")", R"("color": "ff00zzff")",
       "$.animations.idle.slots.head.color[1].color: expected a colour RRGGBBAA or RRGGBB"},
      {R"("curve": "stepped")", R"("curve": "smooth")",
       R"($.animations.jump.bones.root.translate[0].curve: expected "stepped" or a Bezier curve)"},
  };
  for (const Case& c : cases) {
    const std::string json = replaced(kBodyJson, c.from, c.to);
    // Compares the whole message, so the path has to be right down to the index.
    EXPECT_EQ(skeleton_test::refusal(json), c.message) << c.to;
  }
}

TEST(SkeletonJson, RefusesDocumentsThatAreNoSkeleton) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {"[1, 2]", "$: expected an object"},
      {"{}", R"($: missing "bones")"},
      {R"({"bones": []})", "$.bones: a skeleton needs at least one bone"},
      {R"({"bones": [{"name": "a", "rotation": NaN}]})", "line 1, column 38: Invalid value."},
      {"{\n\"bones\": [{\"name\": \"a\"}\n", "line 3, column 1: Missing a comma or ']' after an array element."},
      {R"({"bones": [{"name": "a", "inherit": "sometimes"}]})",
       R"($.bones[0].inherit: unknown inherit mode "sometimes")"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "blend": "darken"}]})",
       R"($.slots[0].blend: unknown blend mode "darken")"},
  };
  for (const Case& c : cases) EXPECT_EQ(skeleton_test::refusal(c.json), c.message) << c.json;
}

}  // namespace
