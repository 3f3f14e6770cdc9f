// Scene files "Scene/<name>.sc" in the content tool:
//
//   {"format": "scene-file",
//    "name": "level01",
//    "classes": [{"className": "knight", "aiId": "FightObject", "aiType": 0, "flag": 0}],
//    "actors": [{"class": 0, "flags": ["visible"], "x": 420, "y": 300, "exInfo": [5, 1], "dataType": 0}]}
//
// A class's "aiId" names the object class the game creates for it (FightObject 0, GameObject 1,
// TransmitObject 2, ControlFieldObject 3, DeadBodyObject 200, or any other number); its "className" is
// also the animation it shows (ANIMATION/<className>.actor). An actor's base information is written by
// name (see PlacementJson.h). The header ("name", "value", "strings"), an actor's "droppedStrings" and
// "droppedValue", and the file's "closing" number are kept for the editor and never read by the game;
// they default to "" and 0.

#include "component/editorData/SceneDataManager.h"
#include "engine/core/Assets.h"
#include "tools/content/formats/FieldNames.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/PlacementJson.h"
#include "tools/content/formats/ReferenceCheck.h"
#include "tools/content/formats/SceneFileWriter.h"

namespace content {

namespace {

std::array<std::string, 3> threeStrings(const JsonIn& in, std::string_view key) {
  std::array<std::string, 3> strings;
  const std::optional<JsonIn> member = in.find(key);
  if (!member) return strings;
  if (member->size() != 3) member->fail("expected three strings");
  for (size_t i = 0; i < 3; ++i) strings[i] = member->at(i).string();
  return strings;
}

void addThreeStrings(JsonOut& out, std::string_view key, const std::array<std::string, 3>& strings) {
  if (strings[0].empty() && strings[1].empty() && strings[2].empty()) return;
  JsonOut list = out.array(key);
  for (const std::string& text : strings) list.push(text);
}

class SceneFileFormat : public Format {
 public:
  std::string name() const override { return "scene-file"; }
  std::string description() const override { return "scene file of a level: level classes and placed objects"; }
  std::vector<std::string> patterns() const override { return {"Scene/*.sc"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override {
    DumpReader in(bytes);
    out.add("name", in.string());
    const int32_t value = in.int32();
    if (value != 0) out.add("value", value);
    std::array<std::string, 3> strings;
    for (std::string& text : strings) text = in.string();
    addThreeStrings(out, "strings", strings);
    JsonOut classes = out.array("classes");
    for (int count = in.count16("class"), i = 0; i < count; ++i) {
      JsonOut entry = classes.pushObject();
      const int aiId = in.int16();
      const int aiType = in.int8();
      const int flag = in.int8();
      entry.add("className", in.string());
      objectClassNames().add(entry, "aiId", aiId);
      entry.add("aiType", aiType).add("flag", flag);
    }
    JsonOut actors = out.array("actors");
    for (int count = in.count16("actor"), i = 0; i < count; ++i) {
      JsonOut actor = actors.pushObject();
      std::array<std::string, 3> dropped;
      for (std::string& text : dropped) text = in.string();
      const int droppedValue = in.int16();
      std::vector<int16_t> baseInfo(size_t(in.count16("base information")));
      for (int16_t& value : baseInfo) value = int16_t(in.int16());
      placementToJson(baseInfo, actor);
      actor.add("dataType", in.int8());
      addThreeStrings(actor, "droppedStrings", dropped);
      if (droppedValue != 0) actor.add("droppedValue", droppedValue);
    }
    const int closing = in.int16();
    if (closing != 0) out.add("closing", closing);
    in.finish(out);
  }

  engine::Bytes build(const JsonIn& in) const override {
    rejectUnknownMembers(in, {"format", "name", "value", "strings", "classes", "actors", "closing", "trailingBytes"});
    SceneFileSource data;
    data.name = in.stringOr("name", "");
    data.value = int32_t(in.integerOr("value", 0, INT32_MIN, INT32_MAX));
    data.strings = threeStrings(in, "strings");
    if (const std::optional<JsonIn> classes = in.find("classes")) {
      for (size_t i = 0; i < classes->size(); ++i) {
        const JsonIn entry = classes->at(i);
        rejectUnknownMembers(entry, {"className", "aiId", "aiType", "flag"});
        data.classes.push_back({objectClassNames().read(entry["aiId"], INT16_MIN, INT16_MAX),
                                int(entry.integerOr("aiType", 0, INT8_MIN, INT8_MAX)),
                                int(entry.integerOr("flag", 0, INT8_MIN, INT8_MAX)), entry["className"].string()});
      }
    }
    if (const std::optional<JsonIn> actors = in.find("actors")) {
      for (size_t i = 0; i < actors->size(); ++i) {
        const JsonIn entry = actors->at(i);
        SceneFileSource::Actor actor;
        actor.droppedStrings = threeStrings(entry, "droppedStrings");
        actor.droppedValue = int(entry.integerOr("droppedValue", 0, INT16_MIN, INT16_MAX));
        actor.baseInfo = placementFromJson(entry);
        actor.dataType = int(entry.integerOr("dataType", 0, INT8_MIN, INT8_MAX));
        data.actors.push_back(std::move(actor));
      }
    }
    data.closing = int(in.integerOr("closing", 0, INT16_MIN, INT16_MAX));
    return withTrailingBytes(writeSceneFile(data), in);
  }

  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override {
    const FreshInstance<kx::SceneDataManager> fresh;
    const bool loaded = checkWithLoader(root, relativePath, 2, report, [](const std::string& path) {
      // The loader takes the scene name and builds "Scene/<name>.sc" itself.
      const std::string file = trailingComponents(path, 1);
      kx::SceneDataManager::getInstance().initWithSceneFile(file.substr(0, file.size() - 3));
    });
    if (!loaded) return;
    checkClassIndices(relativePath, report);
    const kx::SceneDataManager& scene = kx::SceneDataManager::getInstance();
    for (int i = 0; i < scene.getObjectClassCount(); ++i) {
      checkAnimationReference(scene.getObjectClassName(i), relativePath,
                              "$.classes[" + std::to_string(i) + "].className", report);
    }
    // A level's map has the scene's name; without it the level cannot be shown at all.
    const std::string file = trailingComponents(relativePath, 1);
    const std::string map = "MAP/" + file.substr(0, file.size() - 3) + ".map";
    if (!engine::Assets::shared().exists(map) && !report.isFailedSource(map)) {
      report.problem(relativePath, "the level has no map " + map);
    }
  }

 private:
  // An actor whose class index names no level class gets no creator, so it never appears.
  static void checkClassIndices(const std::string& file, CheckReport& report) {
    const kx::SceneDataManager& scene = kx::SceneDataManager::getInstance();
    for (int actor = 0; actor < scene.getObjectCount(); ++actor) {
      const int classIndex = scene.getObjectBaseInfo(actor, 1);
      if (classIndex >= 0 && classIndex < scene.getObjectClassCount()) continue;
      report.problem(file, "$.actors[" + std::to_string(actor) + "].class: names level class " +
                               std::to_string(classIndex) + " of " + std::to_string(scene.getObjectClassCount()));
    }
  }
};
RUCKWERK_CONTENT_FORMAT(SceneFileFormat);

}  // namespace

}  // namespace content
