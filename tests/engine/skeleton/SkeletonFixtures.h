// Small hand-written skeletons for the runtime's tests: a two-bone body with a region and a weighted
// mesh and two animations in the 3.8 syntax, its atlas, and a loader that fails the test with the
// reader's message when the text is refused.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace skeleton_test {

inline const char* const kBodyAtlas = R"(
test.png
size: 128, 64
filter: Linear, Linear
pma: false
body
bounds: 2, 2, 40, 60
head
bounds: 44, 2, 40, 40
)";

// The body bone stands up (rotated 90), the head continues it; the body slot shows a quad, the head a
// mesh weighted half to the body and half to the head at its lower edge.
inline const char* const kBodyJson = R"({
"skeleton": { "hash": "t1", "spine": "3.8.99", "x": -20, "y": 20, "width": 40, "height": 100 },
"bones": [
  { "name": "root" },
  { "name": "body", "parent": "root", "length": 60, "y": 20, "rotation": 90 },
  { "name": "head", "parent": "body", "length": 40, "x": 60 }
],
"slots": [
  { "name": "body", "bone": "body", "attachment": "body" },
  { "name": "head", "bone": "head", "attachment": "head" }
],
"skins": [ { "name": "default", "attachments": {
  "body": { "body": { "x": 30, "rotation": -90, "width": 40, "height": 60 } },
  "head": { "head": { "type": "mesh", "hull": 4, "width": 40, "height": 40,
    "uvs": [ 0,1, 1,1, 1,0, 0,0 ],
    "triangles": [ 0,1,2, 2,3,0 ],
    "vertices": [ 2, 1,60,20,0.5, 2,0,20,0.5,  2, 1,60,-20,0.5, 2,0,-20,0.5,
                  1, 2,40,-20,1,  1, 2,40,20,1 ] } }
} } ],
"events": { "step": { "int": 1, "string": "left" } },
"animations": {
  "idle": {
    "bones": { "body": { "rotate": [
      { "time": 0, "angle": 0, "curve": 0.25, "c3": 0.75 },
      { "time": 0.5, "angle": 10, "curve": 0.25, "c3": 0.75 },
      { "time": 1, "angle": 0 } ] } },
    "slots": { "head": { "color": [
      { "time": 0, "color": "ffffffff" }, { "time": 1, "color": "ff0000ff" } ] } },
    "events": [ { "time": 0.5, "name": "step" } ]
  },
  "jump": {
    "bones": { "root": { "translate": [
      { "time": 0, "curve": "stepped" },
      { "time": 0.2, "y": 30, "curve": 0.25, "c3": 0.75 },
      { "time": 0.6 } ] } },
    "slots": { "head": { "attachment": [ { "time": 0.6, "name": null } ] } },
    "drawOrder": [ { "time": 0.3, "offsets": [ { "slot": "head", "offset": -1 } ] }, { "time": 0.6 } ]
  }
}
})";

// `text` with its one occurrence of `from` replaced; fails the test when `from` is not there once.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "the fixture has no \"" << from << "\"";
  if (at == std::string::npos) return text;
  EXPECT_EQ(text.find(from, at + 1), std::string::npos) << "the fixture has \"" << from << "\" twice";
  return text.replace(at, from.size(), to);
}

struct Loaded {
  std::shared_ptr<engine::skeleton::Atlas> atlas;
  std::shared_ptr<engine::skeleton::SkeletonData> data;
};

inline std::shared_ptr<engine::skeleton::Atlas> parseAtlas(const std::string& text) {
  std::string error;
  std::optional<engine::skeleton::Atlas> atlas = engine::skeleton::Atlas::parse(text, "", error);
  EXPECT_TRUE(atlas) << error;
  return atlas ? std::make_shared<engine::skeleton::Atlas>(std::move(*atlas)) : nullptr;
}

inline Loaded load(const std::string& json, const std::string& atlasText = kBodyAtlas) {
  Loaded loaded;
  loaded.atlas = parseAtlas(atlasText);
  if (!loaded.atlas) return loaded;
  std::string error;
  engine::skeleton::SkeletonJson reader(*loaded.atlas);
  loaded.data = reader.read(json, error);
  EXPECT_TRUE(loaded.data) << error;
  return loaded;
}

// The reader's message for a text it must refuse; empty (and a failure) when it took the text.
inline std::string refusal(const std::string& json, const std::string& atlasText = kBodyAtlas) {
  const std::shared_ptr<engine::skeleton::Atlas> atlas = parseAtlas(atlasText);
  std::string error;
  engine::skeleton::SkeletonJson reader(*atlas);
  EXPECT_FALSE(reader.read(json, error)) << json;
  return error;
}

}  // namespace skeleton_test
