// A small skeletal animation for the skeletal player's tests: a dancer of two bones with a region, its
// animations "idle" (1 s, the body turns) and "wave" (0.5 s, the arm turns), and a companion file whose
// actions are idle, wave and idle again with boxes of its own; idle's sounds are listed out of order.
#pragma once

#include "tests/component/editorData/AniPlayerFixture.h"

namespace spine_test {

inline const char* const kDancerAtlas = R"(
dancer.png
size: 64, 64
body
bounds: 0, 0, 20, 40
)";

inline const char* const kDancerJson = R"({
"skeleton": { "spine": "3.8.99" },
"bones": [ { "name": "root" }, { "name": "body", "parent": "root", "rotation": 90 },
           { "name": "arm", "parent": "body", "x": 30 } ],
"slots": [ { "name": "body", "bone": "body", "attachment": "body" },
           { "name": "arm", "bone": "arm", "attachment": "body" } ],
"skins": [ { "name": "default", "attachments": {
  "body": { "body": { "x": 20, "rotation": -90, "width": 20, "height": 40 } },
  "arm": { "body": { "width": 20, "height": 40 } } } } ],
"animations": {
  "idle": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 20 } ] } } },
  "wave": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 90 } ] } } }
}
})";

inline content::SkeletonCompanionFile dancerCompanion() {
  content::SkeletonCompanionFile file;
  file.soundTimelines = {{"idle", {{"0.9", 1}, {"0.0", 0}}}, {"wave", {{"0.25", 2}}}, {"fly", {{"0.1", 0}}}};
  file.actions = {{"idle", {0, 0, 0, 0}, {-20, 0, 20, 90}},
                  {"wave", {10, 20, 50, 60}, {-10, 0, 10, 40}},
                  {"idle", {1, 2, 3, 4}, {-5, -5, 5, 5}}};
  return file;
}

// Adds the dancer as animation `name` with its page picture, and sounds 0..2 "a.wav", "b.wav", "c.wav".
inline void addDancer(ani_test::AnimationContent& content, const std::string& name = "dancer",
                      const content::SkeletonCompanionFile& companion = dancerCompanion()) {
  content.addSkeleton(name, kDancerAtlas, kDancerJson, companion);
  engine::Image page;
  page.width = page.height = 64;
  page.rgba.assign(64 * 64 * 4, 255);
  content.dir().write("EFFECT/dancer.png", page.encodePng());
  content.setSounds({"a.wav", "b.wav", "c.wav"});
}

}  // namespace spine_test
