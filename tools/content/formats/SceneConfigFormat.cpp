// "Scene/scene.config" in the content tool:
//
//   {"format": "scene-config",
//    "header": [0, 3, 0, 0],              // [1]: animation number of the dialog portrait
//    "classes": [{"aniFileName": "hero01", "hasAnimationNumber": true, "resType": 0}],
//    "scenes": [{"sceneFileName": "level01"}],
//    "pictures": [{"name": "fire.png", "additive": true}]}
//
// Optional members take 0, false or "": "unused1", "unused2" of a class, "kept" (three strings) of a
// scene. A flag written as a number other than 0 or 1 is kept as that byte, which the game reads as false.
#include <filesystem>

#include "component/editorData/SceneCommonDataManager.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/ReferenceCheck.h"
#include "tools/content/formats/SceneConfigWriter.h"

namespace content {

namespace {

// Gives three empty strings when the member is absent, the case keptToJson leaves out, so a dump
// builds back to the same strings. Any other length is refused, because the file stores three
// strings for every scene and a shorter list would not say which one is missing.
std::array<std::string, 3> keptFromJson(const JsonIn& in) {
  std::array<std::string, 3> kept;
  const std::optional<JsonIn> member = in.find("kept");
  if (!member) return kept;
  if (member->size() != 3) member->fail("expected three strings");
  for (size_t i = 0; i < 3; ++i) kept[i] = member->at(i).string();
  return kept;
}

// One non-empty text puts the whole list out, so {"", "a", ""} keeps "a" in second place and has
// the length keptFromJson insists on.
void keptToJson(const std::array<std::string, 3>& kept, JsonOut& out) {
  if (kept[0].empty() && kept[1].empty() && kept[2].empty()) return;
  JsonOut list = out.array("kept");
  for (const std::string& text : kept) list.push(text);
}

// dump and build mirror each other: dump reads the bytes front to back, build gathers the JSON
// into a SceneConfigSource and leaves the byte order to writeSceneConfig. A change of layout
// therefore has to be made in both dump and that writer. check asks the game's own manager what it
// loaded instead of decoding the bytes here.
class SceneConfigFormat : public Format {
 public:
  std::string name() const override { return "scene-config"; }
  std::string description() const override {
    return "scene table: class animation files, scenes and their scene files, additive pictures";
  }
  std::vector<std::string> patterns() const override { return {"Scene/scene.config"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override {
    DumpReader in(bytes);
    JsonOut header = out.array("header");
    for (int i = 0; i < 4; ++i) header.push(in.int16());
    JsonOut classes = out.array("classes");
    // The class count is read unsigned, so a table of 40000 classes is walked whole; taken as
    // signed it would be -25536 and the loop would not run.
    for (int count = in.uint16(), i = 0; i < count; ++i) {
      JsonOut entry = classes.pushObject();
      // The four bytes come before the name in the file but after it in the JSON, so they are read
      // into locals first to keep the reads in file order.
      const int flag = in.uint8();
      const int resType = in.int8();
      const int unused1 = in.int8();
      const int unused2 = in.int8();
      entry.add("aniFileName", in.string());
      addBoolByte(entry, "hasAnimationNumber", flag);
      entry.add("resType", resType);
      if (unused1 != 0) entry.add("unused1", unused1);
      if (unused2 != 0) entry.add("unused2", unused2);
    }
    JsonOut scenes = out.array("scenes");
    for (int count = in.count16("scene"), i = 0; i < count; ++i) {
      JsonOut scene = scenes.pushObject();
      scene.add("sceneFileName", in.string());
      std::array<std::string, 3> kept;
      // The strings are stored even when empty, so they must be read for each scene or the next
      // one would start at the wrong byte.
      for (std::string& text : kept) text = in.string();
      keptToJson(kept, scene);
    }
    JsonOut pictures = out.array("pictures");
    for (int count = in.count16("picture"), i = 0; i < count; ++i) {
      JsonOut picture = pictures.pushObject();
      picture.add("name", in.string());
      addBoolByte(picture, "additive", in.uint8());
    }
    in.finish(out);
  }

  engine::Bytes build(const JsonIn& in) const override {
    // Without this a misspelt optional member would go unnoticed, since a missing one takes its
    // default: "picture" for "pictures" would write a table with no pictures.
    rejectUnknownMembers(in, {"format", "header", "classes", "scenes", "pictures", "trailingBytes"});
    SceneConfigSource data;
    if (const std::optional<JsonIn> header = in.find("header")) {
      if (header->size() != 4) header->fail("expected four numbers");
      for (size_t i = 0; i < 4; ++i) data.header[i] = header->at(i).int16();
    }
    if (const std::optional<JsonIn> classes = in.find("classes")) {
      for (size_t i = 0; i < classes->size(); ++i) {
        const JsonIn entry = classes->at(i);
        rejectUnknownMembers(entry, {"aniFileName", "hasAnimationNumber", "resType", "unused1", "unused2"});
        // The initialisers follow the field order of SceneConfigSource::Class. Its first four
        // fields are all ints, so swapping two would still compile and put the values in the wrong
        // bytes. The limits are those of the signed byte each number is stored in, -128 to 127.
        data.classes.push_back({boolByteOr(entry, "hasAnimationNumber", 0),
                                int(entry.integerOr("resType", 0, INT8_MIN, INT8_MAX)),
                                int(entry.integerOr("unused1", 0, INT8_MIN, INT8_MAX)),
                                int(entry.integerOr("unused2", 0, INT8_MIN, INT8_MAX)), entry["aniFileName"].string()});
      }
    }
    if (const std::optional<JsonIn> scenes = in.find("scenes")) {
      for (size_t i = 0; i < scenes->size(); ++i) {
        const JsonIn scene = scenes->at(i);
        rejectUnknownMembers(scene, {"sceneFileName", "kept"});
        data.scenes.push_back({scene["sceneFileName"].string(), keptFromJson(scene)});
      }
    }
    if (const std::optional<JsonIn> pictures = in.find("pictures")) {
      for (size_t i = 0; i < pictures->size(); ++i) {
        const JsonIn picture = pictures->at(i);
        rejectUnknownMembers(picture, {"name", "additive"});
        data.pictures.push_back({picture["name"].string(), boolByteOr(picture, "additive", 0)});
      }
    }
    return withTrailingBytes(writeSceneConfig(data), in);
  }

  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override {
    const FreshInstance<kx::SceneCommonDataManager> fresh;
    const bool loaded = checkWithLoader(root, relativePath, 2, report, [](const std::string& path) {
      kx::SceneCommonDataManager::getInstance().initWithFile(path);
    });
    // Both passes below read the singleton the loader fills, so they mean something only after a
    // successful load.
    if (!loaded) return;
    checkSceneFiles(root, relativePath, report);
    const kx::SceneCommonDataManager& table = kx::SceneCommonDataManager::getInstance();
    for (int id = 0; id < table.getClassCount(); ++id) {
      checkAnimationReference(table.getAniFileNameByClassID(id), relativePath,
                              "$.classes[" + std::to_string(id) + "].aniFileName", report);
    }
  }

 private:
  // Every scene must have its scene file next to the table, or its level comes up empty.
  static void checkSceneFiles(const std::string& root, const std::string& relativePath, CheckReport& report) {
    const kx::SceneCommonDataManager& table = kx::SceneCommonDataManager::getInstance();
    // "Scene/scene.config" has 18 characters, so the first 6 remain, "Scene/" with its slash, and
    // scene "level01" is looked for at <root>/Scene/level01.sc. This relies on the path ending in
    // that 12-character name, as the pattern demands.
    const std::string folder = root + "/" + relativePath.substr(0, relativePath.size() - 12);  // less "scene.config"
    for (int id = 0; id < table.getSceneCount(); ++id) {
      const std::string file = table.getSceneFileNameBySceneID(id) + ".sc";
      if (std::filesystem::is_regular_file(folder + file)) continue;
      report.problem(relativePath, "$.scenes[" + std::to_string(id) + "].sceneFileName: names the scene file Scene/" +
                                       file + ", which is missing");
    }
  }
};
RUCKWERK_CONTENT_FORMAT(SceneConfigFormat);

}  // namespace

}  // namespace content
