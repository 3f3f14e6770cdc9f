// A test base for the stage scripts: the fight driver's base (placed objects, the driver after them),
// system variates, "Scene/script.bin" bytes written by hand from the file layout, and game hooks that
// write down what the actions ask of the forms, the tutorial runner and the account.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "component/editorData/EditorDataManager.h"
#include "component/editorData/InputStream.h"
#include "component/editorData/MultiLanguageManager.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "game/script/ScriptGameHooks.h"
#include "game/script/ScriptManager.h"
#include "tests/game/object/FightDriverFixture.h"

namespace script_test {

// Big-endian bytes put together by hand.
class Raw {
 public:
  Raw() = default;
  Raw(std::initializer_list<int> bytes) {
    for (int b : bytes) bytes_.push_back(uint8_t(b));
  }
  Raw& u8(int v) {
    bytes_.push_back(uint8_t(v));
    return *this;
  }
  Raw& i16(int v) { return u8(v >> 8).u8(v); }
  Raw& i32(int64_t v) { return u8(int(v >> 24)).u8(int(v >> 16)).u8(int(v >> 8)).u8(int(v)); }
  Raw& str(const std::string& text) {
    i16(int(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  Raw& add(const std::vector<uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  size_t size() const { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
};

struct Step {
  Raw condition;  // trigger, count, conditions
  Raw action;     // count, actions
};
using Script = std::vector<Step>;

// A level's script data: the script count, then per script its step count, its condition blocks and its
// action blocks, each after its length L (the bytes after the trigger and count, or after the count).
inline Raw levelScripts(const std::vector<Script>& scripts) {
  Raw out;
  out.i16(int(scripts.size()));
  for (const Script& script : scripts) {
    out.i16(int(script.size()));
    for (const Step& step : script) out.i32(int64_t(step.condition.size()) - 2).add(step.condition.bytes());
    for (const Step& step : script) out.i32(int64_t(step.action.size()) - 1).add(step.action.bytes());
  }
  return out;
}

inline Raw levelTexts(const std::vector<std::string>& texts) {
  Raw out;
  out.i16(int(texts.size()));
  for (const std::string& text : texts) out.i16(0).str(text);
  return out;
}

// One section: the level count, the offsets (from after the table; the last is the data's length),
// the slots.
inline Raw section(const std::vector<Raw>& slots) {
  Raw out;
  out.i16(int(slots.size()));
  int64_t offset = 0;
  for (const Raw& slot : slots) {
    out.i32(offset);
    offset += int64_t(slot.size());
  }
  out.i32(offset);
  for (const Raw& slot : slots) out.add(slot.bytes());
  return out;
}

inline Raw scriptFile(const std::vector<Raw>& scriptSlots, const std::vector<Raw>& textSlots) {
  return Raw().add(section(scriptSlots).bytes()).add(section(textSlots).bytes());
}

// A condition block of no trigger (2) holding the conditions given as bytes, and an action block.
inline Raw noTrigger(int count, std::initializer_list<int> conditions) {
  Raw block{2, count};
  for (int b : conditions) block.u8(b);
  return block;
}
// Type 16, "variate `index` += delta" (set flag 0): a marker that tells which step ran.
inline Raw addToVariate(int index, int delta) {
  return Raw{1, 16}.i16(index).u8(0).i16(delta);
}

// The hooks of a game whose forms, tutorials and account the test plays.
class RecordingHooks : public moq::ScriptGameHooks {
 public:
  void callUIRefreshFunctions() override { calls.push_back("refresh"); }
  void callSpecialUIRefreshFunctions(const std::string& form, const std::string& element) override {
    calls.push_back("refresh " + form + " " + element);
  }
  bool popUpForm(const std::string& name, std::function<void()> onLeave) override {
    calls.push_back("form " + name);
    if (!formsExist) return false;
    leave = std::move(onLeave);
    return true;
  }
  engine::Node* getPopUpLayer() override { return popUpLayer; }
  bool runTeachByIndex(int index) override {
    calls.push_back("tutorial " + std::to_string(index));
    return index >= 0 && index < tutorials;
  }
  int getTrialHeroIndex() override { return trialHero; }
  void setHeroToShow(int heroIndex) override { calls.push_back("show hero " + std::to_string(heroIndex)); }
  void clearFirstStart() override { calls.push_back("first start done"); }
  void returnToGameMainMenuUI() override { calls.push_back("main menu"); }
  void returnToGameStageUI() override { calls.push_back("stage select"); }
  kx::AnimationID getCurrentHeroPortrait() override { return heroPortrait; }
  std::string getCurrentHeroName() override { return "Kai"; }
  void startStageLoad() override {
    calls.push_back("stage load");
    if (onStageLoad) onStageLoad();
  }

  // What was asked since the last call.
  std::vector<std::string> taken() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
  bool formsExist = true;
  std::function<void()> leave;
  engine::Node* popUpLayer = nullptr;
  int tutorials = 0;
  int trialHero = 0;
  kx::AnimationID heroPortrait{7, 3, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
  std::function<void()> onStageLoad;
};

class ScriptFixture : public fight_test::FightDriverFixture {
 protected:
  ScriptFixture() {
    moq::ScriptManager::resetInstance();
    kx::EditorDataManager::resetInstance();
    kx::MultiLanguageManager::resetInstance();
    hooks_ = std::make_shared<RecordingHooks>();
    moq::ScriptGameHooks::install(hooks_);
    // Forty variates, all kept across stages.
    Raw variates;
    variates.i16(40);
    for (int i = 0; i < 40; ++i) variates.u8(i).u8(0);
    kx::InputStream in(variates.bytes());
    kx::EditorDataManager::getInstance().initSystemVariatesAndQuestVarWithStream(in, "Scene/questvar.bin");
  }
  ~ScriptFixture() override {
    moq::ScriptGameHooks::install(nullptr);
    moq::ScriptManager::resetInstance();
    kx::EditorDataManager::resetInstance();
    kx::MultiLanguageManager::resetInstance();
  }

  static moq::ScriptManager& scripts() { return moq::ScriptManager::getInstance(); }
  static int variate(int index) { return kx::EditorDataManager::getInstance().getSystemVariateValue(index); }
  static void setVariate(int index, int value) {
    kx::EditorDataManager::getInstance().setSystemVariateValue(index, value);
  }

  // Level 0 with these scripts and texts.
  static void load(const std::vector<Script>& levelZero, const std::vector<std::string>& texts = {}) {
    loadFile(scriptFile({levelScripts(levelZero)}, {levelTexts(texts)}), 0);
  }
  static void loadFile(const Raw& file, int level) {
    kx::InputStream in(file.bytes());
    scripts().initLevelScriptWithStream(in, level);
  }

  // A placed plain object running script `script`, activated inside `box` (map pixels).
  engine::RefPtr<moq::GameObject> scripted(int actorID, int script, engine::Rect box = {0, 0, 100, 100}) {
    engine::RefPtr<moq::GameObject> object = placeObject(actorID, {box.midX(), box.midY()});
    object->baseInfo5 = script;
    object->activateBoxRel = {box.origin.x - object->position.x, box.origin.y - object->position.y, box.size.width,
                              box.size.height};
    return object;
  }
  // The hero, a fighter at the point.
  engine::RefPtr<fight_test::RecordingFighter> hero(engine::Vec2 at) {
    engine::RefPtr<fight_test::RecordingFighter> fighter = placeFighter(0, at);
    driver().setHero(fighter.get());
    return fighter;
  }
  // The object's scripts checked and queued, as its update does.
  static void runScripts(moq::GameObject* object) { object->doScriptLogic(); }

  std::shared_ptr<RecordingHooks> hooks_;
};

}  // namespace script_test
