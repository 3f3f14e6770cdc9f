// "Scene/script.bin" in the content tool: the stage scripts and dialog texts of every level, by level id
// (the scene id of "Scene/scene.config"). A script is a list of steps (ScriptJson.h has their form); the
// script index of a placed object is its "info5" in the scene file.
//
//   {"format": "script",
//    "levels": [
//      {"scripts": [[{"trigger": "none", "conditions": [{"variate": 8, "compare": "==", "value": 1}],
//                     "actions": [{"action": "variate", "variate": 9, "set": false, "value": 5}]}]],
//       "texts": ["Guard|Stop there", {"text": "Hm.", "values": [3]}]}]}
//
// A dialog text is "Name|line" (the line alone is spoken by the current hero); "values" are numbers kept
// with a text that the game does not read. What a dump cannot give in this form is kept as hex:
// "scriptPadding" / "textPadding" (bytes after a level's data inside its slot), "rawScripts" / "rawTexts"
// (a slot the named form cannot reproduce). "scriptLevels" and "textLevels" give the length of each
// section's table when it is not the number of levels.
//
// `check` reads every level through the game's loader and reports steps that never fire or run short,
// actions and conditions naming an actor the level's scene file does not place, dialog lines naming a
// text the level does not have, and level changes to a level the scene table does not list.
#include <algorithm>

#include "component/editorData/InputStream.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "component/editorData/SceneDataManager.h"
#include "engine/core/Assets.h"
#include "game/script/ScriptActions.h"
#include "game/script/ScriptManager.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/ScriptJson.h"
#include "tools/content/formats/ScriptWriter.h"

namespace content {

namespace {

constexpr const char* kSceneTable = "Scene/scene.config";

// One section's table, strictly: offsets from 0, never running backwards, inside the file.
std::vector<int32_t> readTable(DumpReader& in, const char* section, uint32_t size) {
  const int count = in.count16(section);
  std::vector<int32_t> offsets;
  for (int i = 0; i <= count; ++i) offsets.push_back(in.int32());
  if (offsets.front() != 0) in.fail(std::string(section) + " table: the first level does not start at 0");
  for (size_t i = 1; i < offsets.size(); ++i) {
    if (offsets[i] < offsets[i - 1]) in.fail(std::string(section) + " table: offsets run backwards");
  }
  if (int64_t(in.position()) + offsets.back() > int64_t(size)) in.fail(std::string(section) + " table: past the end");
  return offsets;
}

// Reads a level's slot through the game's reader. It is kept by name when the named form writes its bytes
// back exactly (whatever follows the level's data inside the slot kept as padding), else raw.
template <class Items, class Read, class Write>
void readSlot(const engine::Bytes& slot, ScriptSource::Level& level, Items& items, engine::Bytes& padding,
              std::optional<engine::Bytes>& raw, Read read, Write write) {
  kx::InputStream in(slot);
  read(in, items);
  padding.assign(slot.begin() + in.position(), slot.end());
  if (!in.failed() && write(level) == slot) return;
  items.clear();
  padding.clear();
  raw = slot;
}

void readScriptSlot(const engine::Bytes& slot, ScriptSource::Level& level) {
  readSlot(slot, level, level.scripts, level.scriptPadding, level.rawScripts, moq::ScriptManager::readLevelScriptData,
           writeScriptSlot);
}

void readTextSlot(const engine::Bytes& slot, ScriptSource::Level& level) {
  readSlot(slot, level, level.texts, level.textPadding, level.rawTexts, moq::ScriptManager::readLevelDialogData,
           writeTextSlot);
}

engine::Bytes slotOf(const engine::Bytes& bytes, uint32_t base, int32_t from, int32_t to) {
  return engine::Bytes(bytes.begin() + base + from, bytes.begin() + base + to);
}

void addHex(JsonOut& out, const char* key, const engine::Bytes& bytes) {
  if (!bytes.empty()) out.add(key, hexOf(bytes.data(), bytes.size()));
}

std::optional<engine::Bytes> hexOr(const JsonIn& in, std::string_view key) {
  const std::optional<JsonIn> member = in.find(key);
  if (!member) return std::nullopt;
  return bytesOfHex(*member);
}

// The level counts of the two sections, as the game's reader finds them; 0 for a section it cannot find.
std::pair<int, int> levelCounts(const engine::Bytes& bytes) {
  kx::InputStream in(bytes);
  const int scriptLevels = std::max(0, in.ReadJInt16());
  in.Skip(int64_t(scriptLevels) * 4);
  const int32_t end = in.ReadJInt32();
  if (in.failed() || end < 0) return {scriptLevels, 0};
  in.Skip(end);
  const int textLevels = in.ReadJInt16();
  return {scriptLevels, in.failed() ? 0 : std::max(0, textLevels)};
}

// The actor ids an action names: the object it acts on (each walk's of a type 30), and a dialog's
// speaker when it names one.
std::vector<int32_t> actorsNamedBy(const moq::ScriptEntry& action) {
  using namespace moq::scriptAction;
  const std::vector<int32_t>& v = action.values;
  switch (action.type) {
    case ActionMoveObject:
    case ActionAddRoleItem:
    case ActionDelRoleItem:
    case ActionSetRoleActionItem:
    case ActionCameraFollowObj:
    case ActionMoveCameraToObj:
      return {v[0]};
    case ActionSetRolePropertyValue:
      return {v[3]};
    case ActionDialog:
      if (v[1] >= 0) return {v[1]};
      return {};
    case ActionMulitMoveObject: {
      std::vector<int32_t> actors;
      for (size_t first = 1; first < v.size(); first += moq::kScriptWalkValues) actors.push_back(v[first]);
      return actors;
    }
    default:
      return {};
  }
}

// What one level's scripts name that the level does not have. `actors` is the level's actor count, -1
// when its scene file is unknown; `levels` the scene table's level count, -1 without a table.
void checkLevel(int level, int actors, const std::string& sceneFile, int levels, std::vector<std::string>& problems) {
  const moq::ScriptManager& scripts = moq::ScriptManager::getInstance();
  const size_t texts = scripts.getDialogTexts().size();
  bool reportedNoScene = false;
  const auto where = [level](size_t s, size_t i) {
    return "level " + std::to_string(level) + " script " + std::to_string(s) + " step " + std::to_string(i);
  };
  const auto checkActor = [&](const std::string& what, int32_t actor) {
    if (actors < 0) {
      if (!reportedNoScene)
        problems.push_back("level " + std::to_string(level) + " has scripts that name actors, but " +
                           (levels < 0 ? "there is no Scene/scene.config to say" : "Scene/scene.config does not say") +
                           " which scene it is: they are not checked");
      reportedNoScene = true;
      return;
    }
    if (actor >= 0 && actor < actors) return;
    problems.push_back(what + " names actor " + std::to_string(actor) + ", which " + sceneFile + " does not place (" +
                       (actors == 0 ? std::string("it places none") : "actors 0.." + std::to_string(actors - 1)) + ")");
  };
  for (size_t s = 0; s < scripts.getScripts().size(); ++s) {
    const moq::ScriptManager::Script& script = scripts.getScripts()[s];
    for (size_t i = 0; i < script.size(); ++i) {
      const moq::ScriptDecoded conditions = moq::decodeScriptConditions(script[i].condition);
      for (size_t c = 0; c < conditions.entries.size(); ++c) {
        const moq::ScriptEntry& condition = conditions.entries[c];
        if (condition.type == moq::ScriptManager::ConditionProperty)
          checkActor(where(s, i) + " condition " + std::to_string(c), condition.values[0]);
      }
      const moq::ScriptDecoded actions = moq::decodeScriptActions(script[i].action);
      for (size_t a = 0; a < actions.entries.size(); ++a) {
        const moq::ScriptEntry& action = actions.entries[a];
        const char* name = scriptActionNames().nameOf(action.type);
        const std::string what = where(s, i) + " action " + std::to_string(a) + " (" + (name ? name : "?") + ")";
        for (int32_t actor : actorsNamedBy(action)) checkActor(what, actor);
        if (action.type == moq::scriptAction::ActionDialog &&
            (action.values[4] < 0 || size_t(action.values[4]) >= texts))
          problems.push_back(what + " shows text " + std::to_string(action.values[4]) +
                             ", which the level does not have (" + std::to_string(texts) +
                             " texts); the line comes out empty");
        if (action.type == moq::scriptAction::ActionTransmit && levels >= 0 && action.values[0] >= levels)
          problems.push_back(what + " goes to level " + std::to_string(action.values[0]) +
                             ", which Scene/scene.config does not list (" + std::to_string(levels) + " scenes)");
      }
    }
  }
}

class ScriptFormat : public Format {
 public:
  std::string name() const override { return "script"; }
  std::string description() const override { return "stage scripts and dialog texts of every level"; }
  std::vector<std::string> patterns() const override { return {"Scene/script.bin"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override {
    DumpReader in(bytes);
    const std::vector<int32_t> scriptTable = readTable(in, "script", uint32_t(bytes.size()));
    const uint32_t scriptBase = in.position();
    std::vector<ScriptSource::Level> levels(scriptTable.size() - 1);
    for (size_t i = 0; i + 1 < scriptTable.size(); ++i) {
      readScriptSlot(slotOf(bytes, scriptBase, scriptTable[i], scriptTable[i + 1]), levels[i]);
    }
    // The texts follow the script data where the table says it ends.
    for (int32_t skip = scriptTable.back(); skip > 0; --skip) in.uint8();
    const std::vector<int32_t> textTable = readTable(in, "text", uint32_t(bytes.size()));
    const uint32_t textBase = in.position();
    if (textTable.size() > levels.size() + 1) levels.resize(textTable.size() - 1);
    for (size_t i = 0; i + 1 < textTable.size(); ++i) {
      readTextSlot(slotOf(bytes, textBase, textTable[i], textTable[i + 1]), levels[i]);
    }
    for (int32_t skip = textTable.back(); skip > 0; --skip) in.uint8();

    JsonOut list = out.array("levels");
    for (size_t i = 0; i < levels.size(); ++i) writeLevel(levels[i], list.pushObject());
    if (scriptTable.size() - 1 != levels.size()) out.add("scriptLevels", int(scriptTable.size() - 1));
    if (textTable.size() - 1 != levels.size()) out.add("textLevels", int(textTable.size() - 1));
    in.finish(out);
  }

  engine::Bytes build(const JsonIn& in) const override {
    ScriptSource data;
    const JsonIn levels = in["levels"];
    for (size_t i = 0; i < levels.size(); ++i) data.levels.push_back(readLevel(levels.at(i)));
    if (data.levels.size() > size_t(INT16_MAX)) levels.fail("too many levels");
    data.scriptLevelCount =
        size_t(in.integerOr("scriptLevels", int64_t(data.levels.size()), 0, int64_t(data.levels.size())));
    data.textLevelCount =
        size_t(in.integerOr("textLevels", int64_t(data.levels.size()), 0, int64_t(data.levels.size())));
    for (size_t i = 0; i < data.levels.size(); ++i) {
      const ScriptSource::Level& level = data.levels[i];
      const bool hasScripts = !level.scripts.empty() || level.rawScripts || !level.scriptPadding.empty();
      const bool hasTexts = !level.texts.empty() || level.rawTexts || !level.textPadding.empty();
      if ((i >= data.scriptLevelCount && hasScripts) || (i >= data.textLevelCount && hasTexts))
        levels.at(i).fail("this level lies past the end of the table its scripts or texts would go in");
    }
    return withTrailingBytes(writeScriptFile(data), in);
  }

  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override {
    const FreshInstance<moq::ScriptManager> freshScripts;
    const FreshInstance<kx::SceneCommonDataManager> freshTable;
    const FreshInstance<kx::SceneDataManager> freshScene;
    std::vector<std::string> problems;
    checkWithLoader(root, relativePath, 2, report, [&problems](const std::string& path) {
      const std::optional<engine::Bytes> bytes = engine::Assets::shared().readFile(path);
      if (!bytes) return;
      kx::SceneCommonDataManager& table = kx::SceneCommonDataManager::getInstance();
      const bool haveTable = engine::Assets::shared().exists(kSceneTable);
      if (haveTable) table.initWithFile(kSceneTable);
      const auto [scriptLevels, textLevels] = levelCounts(*bytes);
      for (int level = 0; level < std::max(scriptLevels, textLevels); ++level) {
        moq::ScriptManager& scripts = moq::ScriptManager::getInstance();
        scripts.initLevelScriptWithFile(path, level);
        if (scripts.getScripts().empty()) continue;
        int actors = -1;
        const std::string scene = table.getSceneFileNameBySceneID(level);
        if (!scene.empty()) {
          kx::SceneDataManager::getInstance().initWithSceneFile(scene);
          actors = kx::SceneDataManager::getInstance().getObjectCount();
        }
        checkLevel(level, actors, "Scene/" + scene + ".sc", haveTable ? table.getSceneCount() : -1, problems);
      }
    });
    for (const std::string& problem : problems) report.problem(relativePath, problem);
  }

 private:
  static void writeLevel(const ScriptSource::Level& level, JsonOut out) {
    if (level.rawScripts) {
      out.add("rawScripts", hexOf(level.rawScripts->data(), level.rawScripts->size()));
    } else if (!level.scripts.empty()) {
      JsonOut scripts = out.array("scripts");
      for (const ScriptSource::Script& script : level.scripts) {
        JsonOut steps = scripts.pushArray();
        for (const ScriptSource::Step& step : script) {
          JsonOut item = steps.pushObject();
          scriptStepToJson(step.condition, step.action, item);
        }
      }
    }
    addHex(out, "scriptPadding", level.scriptPadding);
    if (level.rawTexts) {
      out.add("rawTexts", hexOf(level.rawTexts->data(), level.rawTexts->size()));
    } else if (!level.texts.empty()) {
      JsonOut texts = out.array("texts");
      for (const ScriptSource::Text& text : level.texts) {
        if (text.values.empty()) {
          texts.push(text.text);
          continue;
        }
        JsonOut item = texts.pushObject();
        item.add("text", text.text);
        JsonOut values = item.array("values");
        for (int16_t value : text.values) values.push(int(value));
      }
    }
    addHex(out, "textPadding", level.textPadding);
  }

  static ScriptSource::Level readLevel(const JsonIn& in) {
    ScriptSource::Level level;
    level.rawScripts = hexOr(in, "rawScripts");
    if (const std::optional<JsonIn> scripts = in.find("scripts")) {
      if (level.rawScripts) scripts->fail("a level has \"scripts\" or \"rawScripts\", not both");
      if (scripts->size() > size_t(INT16_MAX)) scripts->fail("too many scripts");
      for (size_t s = 0; s < scripts->size(); ++s) {
        const JsonIn steps = scripts->at(s);
        if (!steps.isArray()) steps.fail("expected a list of steps");
        if (steps.size() > size_t(INT16_MAX)) steps.fail("too many steps");
        ScriptSource::Script script;
        for (size_t i = 0; i < steps.size(); ++i)
          script.push_back({scriptConditionFromJson(steps.at(i)), scriptActionFromJson(steps.at(i))});
        level.scripts.push_back(std::move(script));
      }
    }
    level.scriptPadding = hexOr(in, "scriptPadding").value_or(engine::Bytes());
    level.rawTexts = hexOr(in, "rawTexts");
    if (const std::optional<JsonIn> texts = in.find("texts")) {
      if (level.rawTexts) texts->fail("a level has \"texts\" or \"rawTexts\", not both");
      if (texts->size() > size_t(INT16_MAX)) texts->fail("too many texts");
      for (size_t t = 0; t < texts->size(); ++t) {
        const JsonIn item = texts->at(t);
        ScriptSource::Text text;
        if (item.isString()) {
          text.text = item.string();
        } else {
          text.text = item["text"].string();
          const JsonIn values = item["values"];
          for (size_t v = 0; v < values.size(); ++v) text.values.push_back(int16_t(values.at(v).int16()));
        }
        if (text.text.size() > size_t(INT16_MAX)) item.fail("the text is longer than 32767 bytes");
        level.texts.push_back(std::move(text));
      }
    }
    level.textPadding = hexOr(in, "textPadding").value_or(engine::Bytes());
    return level;
  }
};
RUCKWERK_CONTENT_FORMAT(ScriptFormat);

}  // namespace

}  // namespace content
