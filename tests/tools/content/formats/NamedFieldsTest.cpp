// Names in the sources for what the files store as numbers: each named source builds to the same bytes
// as its numeric twin, its dump writes the names back, and numbers without a name stay numbers.
#include <gtest/gtest.h>

#include "tools/content/ContentError.h"
#include "tools/content/ContentTool.h"
#include "tools/content/Json.h"

namespace {

// Both sources describe one file. The named one must also equal what the dump gives back, so it
// cannot leave out a member the dump writes or use a number where a name exists.
struct Case {
  const char* path;
  const char* named;    // as a dump writes it
  const char* numbers;  // the same file with every name replaced by its number
};

// Layer properties are fixed 1, parallaxX 2, parallaxY 3 and front 4. Transform names run from
// none 0 to mirrorRotate270 7, with rotate270 at 1 and rotate90 at 3. Layer type 7, property 9,
// codes 9, -3 and 200 and class 42 have no name and stay numbers. In the scene, the three flag
// names stand for 50 together and the leftover 1 makes 51. The named actor members fill fourteen
// baseInfo slots in order, info0 to dataIndex, with the four activation corners in slots 9 to 12;
// the short list of three values stays baseInfo.
const Case kCases[] = {
    {"MAP/a.map",
     R"({"format": "map", "mapItems": "i", "buildItems": "b", "width": 1, "height": 1, "tileWidth": 32, "tileHeight": 32,
         "layers": [{"type": "ground", "tiles": [[0]], "properties": {"parallaxX": 300, "parallaxY": 20, "9": 1}},
                    {"type": "build", "placements": [], "extras": [], "properties": {"fixed": 1, "front": 1}},
                    {"type": 7}],
         "physics": [[0]], "trailer": 0})",
     R"({"format": "map", "mapItems": "i", "buildItems": "b", "width": 1, "height": 1, "tileWidth": 32, "tileHeight": 32,
         "layers": [{"type": 0, "tiles": [[0]], "properties": {"2": 300, "3": 20, "9": 1}},
                    {"type": 1, "placements": [], "extras": [], "properties": {"1": 1, "4": 1}},
                    {"type": 7}],
         "physics": [[0]], "trailer": 0})"},
    {"MAP/a.mitem",
     R"({"format": "map-items", "pictures": ["p"], "modules": [{"picture": 0, "x": 0, "y": 0, "width": 8, "height": 8}],
         "tiles": [{"module": 0, "code": "none"}, {"module": 0, "code": "rotate270"}, {"module": 0, "code": "rotate180"},
                   {"module": 0, "code": "rotate90"}, {"module": 0, "code": "mirror"},
                   {"module": 0, "code": "mirrorRotate180"}, {"module": 0, "code": "mirrorRotate90"},
                   {"module": 0, "code": "mirrorRotate270"}, {"module": 0, "code": 9}]})",
     R"({"format": "map-items", "pictures": ["p"], "modules": [{"picture": 0, "x": 0, "y": 0, "width": 8, "height": 8}],
         "tiles": [{"module": 0, "code": 0}, {"module": 0, "code": 1}, {"module": 0, "code": 2}, {"module": 0, "code": 3},
                   {"module": 0, "code": 4}, {"module": 0, "code": 5}, {"module": 0, "code": 6}, {"module": 0, "code": 7},
                   {"module": 0, "code": 9}]})"},
    {"MAP/a.bitem",
     R"({"format": "build-items", "pictures": [], "modules": [], "ignoredByte": 0, "ignoredValue": 0,
         "builds": [{"ignored": [], "children": [{"module": 0, "x": 1, "y": 2, "code": "mirror"},
                                                  {"module": 0, "x": 1, "y": 2, "code": -3}]}]})",
     R"({"format": "build-items", "pictures": [], "modules": [], "ignoredByte": 0, "ignoredValue": 0,
         "builds": [{"ignored": [], "children": [{"module": 0, "x": 1, "y": 2, "code": 4},
                                                  {"module": 0, "x": 1, "y": 2, "code": -3}]}]})"},
    {"ANIMATION/a.actor",
     R"({"format": "actor", "images": [{"file": "a.png"}], "clips": [{"image": 0, "x": 0, "y": 0, "width": 4, "height": 4}],
         "frames": [{"collisionBox": 0, "attackBox": 0, "partCount": 3}],
         "parts": [{"clip": 0, "x": 0, "y": 0}, {"code": "mirrorRotate90", "clip": 0, "x": 0, "y": 0},
                   {"code": 200, "clip": 0, "x": 0, "y": 0}],
         "actions": [], "entries": []})",
     R"({"format": "actor", "images": [{"file": "a.png"}], "clips": [{"image": 0, "x": 0, "y": 0, "width": 4, "height": 4}],
         "frames": [{"collisionBox": 0, "attackBox": 0, "partCount": 3}],
         "parts": [{"clip": 0, "x": 0, "y": 0}, {"code": 6, "clip": 0, "x": 0, "y": 0},
                   {"code": 200, "clip": 0, "x": 0, "y": 0}],
         "actions": [], "entries": []})"},
    {"Scene/a.sc",
     R"({"format": "scene-file", "name": "a",
         "classes": [{"className": "hero", "aiId": "FightObject", "aiType": 0, "flag": 0},
                     {"className": "door", "aiId": "TransmitObject", "aiType": 0, "flag": 0},
                     {"className": "odd", "aiId": 42, "aiType": 0, "flag": 0}],
         "actors": [{"info0": 1, "class": 2, "flags": ["obstacle", "visible", "fixed", 1], "info3": 3, "info4": 4,
                     "info5": 5, "action": 6, "x": 7, "y": 8, "activation": [9, 10, 11, 12], "dataIndex": 13,
                     "exInfo": [14, 15], "dataType": 0},
                    {"class": 0, "x": 0, "y": 0, "dataType": 0},
                    {"baseInfo": [0, 1, 16], "dataType": 0}]})",
     R"({"format": "scene-file", "name": "a",
         "classes": [{"className": "hero", "aiId": 0, "aiType": 0, "flag": 0},
                     {"className": "door", "aiId": 2, "aiType": 0, "flag": 0},
                     {"className": "odd", "aiId": 42, "aiType": 0, "flag": 0}],
         "actors": [{"baseInfo": [1, 2, 51, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13], "extended": [14, 15], "dataType": 0},
                    {"baseInfo": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], "dataType": 0},
                    {"baseInfo": [0, 1, 16], "dataType": 0}]})"},
};

TEST(NamedFields, NamesBuildTheirNumbersAndDumpsWriteThem) {
  for (const Case& c : kCases) {
    // The same checks run for each case, so a failure needs the path to tell which file it came
    // from.
    SCOPED_TRACE(c.path);
    const engine::Bytes named = content::buildSource(c.path, c.named);
    // The numeric twin catches what a round trip cannot: a name tied to the wrong number in both
    // directions would still come back unchanged.
    EXPECT_EQ(named, content::buildSource(c.path, c.numbers));
    const std::string dumped = content::dumpBinary(c.path, named);
    // Parsed values are compared, so spacing and line breaks do not count. The second scene actor
    // shows which members may be dropped: with its fourteen slots at 0, the dump still writes
    // class, x, y and dataType but leaves out the flags, info, action, activation and dataIndex
    // members.
    EXPECT_TRUE(content::parseJson(dumped, "dump") == content::parseJson(c.named, "source")) << dumped;
    // Rebuilds from the dump rather than from the named source, which shows that the printed form
    // is itself a valid source.
    EXPECT_EQ(content::buildSource(c.path, dumped), named);
  }
}

TEST(NamedFields, UnknownNamesAndMixedFormsAreRefused) {
  // An actor may give baseInfo or the named members, not both, because they would set the same
  // slots: class, for one, is the second baseInfo value. An activation box fills four slots, so
  // two numbers are refused instead of being padded. A bad flag is reported with its index in the
  // list, here flags[0].
  const struct {
    const char* path;
    const char* json;
    const char* error;
  } cases[] = {
      {"Scene/a.sc", R"({"classes": [{"className": "x", "aiId": "Hero"}]})",
       "$.classes[0].aiId: unknown object class \"Hero\" (expected FightObject, GameObject, TransmitObject, "
       "ControlFieldObject, DeadBodyObject or a number)"},
      {"Scene/a.sc", R"({"actors": [{"class": 0, "flags": ["hidden"]}]})",
       "$.actors[0].flags[0]: unknown placement flag \"hidden\" (expected obstacle, visible, fixed or a number)"},
      {"Scene/a.sc", R"({"actors": [{"class": 0, "baseInfo": [0, 0]}]})",
       "$.actors[0].baseInfo: give either baseInfo or the named members (class, x, y, ...), not both"},
      {"Scene/a.sc", R"({"actors": [{"class": 0, "activation": [1, 2]}]})",
       "$.actors[0].activation: expected the corners [x1, y1, x2, y2]"},
      {"Scene/a.sc", R"({"actors": [{"class": 0, "z": 4}]})", "$.actors[0]: unknown member \"z\""},
  };
  for (const auto& c : cases) {
    try {
      content::buildSource(c.path, c.json);
      // Getting here means the bad source was accepted. The failure shows that source and lets the
      // loop go on to the next case.
      ADD_FAILURE() << "built " << c.json;
    } catch (const content::ContentError& error) {
      // A substring match: the message may carry more text around the expected part, so the table
      // can stop after the unknown member "z". On a mismatch the full message is printed.
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
}

}  // namespace
