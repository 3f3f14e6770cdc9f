#include "game/script/ScriptManager.h"

#include <cmath>
#include <limits>

#include "component/control/ControlManager.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/InputStream.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Log.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/object/GameObject.h"
#include "game/script/ScriptActions.h"

namespace moq {

namespace {

// The smallest step: two lengths, a trigger and a count, an action count.
constexpr uint32_t kMinStepBytes = 4 + 2 + 4 + 1;

enum class Slot { Found, NoSuchLevel, Broken };

// Reads a section's offset table at the stream's position and copies the level's slot into `slot` when
// the table gives it a sound one (inside the section, not running backwards). The stream is left at the
// end of the section, where the table says it ends, whatever the level's slot; it has failed when the
// table itself is broken.
Slot readLevelSlot(kx::InputStream& in, int level, engine::Bytes& slot) {
  const int count = in.ReadJInt16();
  if (count < 0 || !in.checkCount(int64_t(count) + 1, 4)) {
    in.fail();
    return Slot::Broken;
  }
  std::vector<int32_t> offsets(size_t(count) + 1);
  for (int32_t& offset : offsets) offset = in.ReadJInt32();
  const int32_t end = offsets.back();
  if (in.failed() || end < 0 || uint32_t(end) > in.remaining()) {
    in.fail();
    return Slot::Broken;
  }
  Slot found = Slot::NoSuchLevel;
  if (level >= 0 && level < count) {
    const int32_t from = offsets[size_t(level)];
    const int32_t to = offsets[size_t(level) + 1];
    found = Slot::Broken;
    if (from >= 0 && from <= to && to <= end) {
      slot.assign(in.peek() + from, in.peek() + to);
      found = Slot::Found;
    }
  }
  in.Skip(end);
  return found;
}

// A block of L + extra bytes after its JInt32 L; false when L is negative or the block runs past the end.
bool readBlock(kx::InputStream& in, int extra, ScriptBytes& block) {
  const int32_t length = in.ReadJInt32();
  if (in.failed() || length < 0 || int64_t(length) + extra > int64_t(in.remaining())) return false;
  const uint32_t size = uint32_t(length) + uint32_t(extra);
  const uint8_t* bytes = in.ReadSpan(size);
  block.assign(bytes, bytes + size);
  return true;
}

// A property value as an integer, truncated; values beyond the int32 range are held at its ends.
int32_t truncatedProperty(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return int32_t(std::trunc(value));
}

}  // namespace

void ScriptManager::clear() {
  scripts_.clear();
  texts_.clear();
  // An object of the new level may come to stand where the old step's object stood.
  running_ = RunningStep();
  waiting_ = false;
  damaged_ = false;
}

void ScriptManager::initLevelScriptWithFile(const std::string& path, int level) {
  clear();
  kx::InputStream in(path);
  // A game whose levels have no scripts has no file.
  if (in.invalid()) return;
  initLevelScriptWithStream(in, level);
  if (damaged_)
    engine::log("stage scripts %s: the file is broken; level %d keeps what could be read", path.c_str(), level);
}

void ScriptManager::initLevelScriptWithStream(kx::InputStream& in, int level) {
  clear();
  readScript(in, level);
  if (!in.failed()) readDialogText(in, level);
}

// A level's slot that does not hold together loses what follows the break, and nothing else: the next
// section is found by the table, not by where the level's reading stopped.
template <class Read>
void ScriptManager::readSection(kx::InputStream& in, int level, Read read) {
  engine::Bytes slot;
  const Slot found = readLevelSlot(in, level, slot);
  if (found == Slot::Broken) damaged_ = true;
  if (found != Slot::Found) return;
  kx::InputStream data(std::move(slot));
  read(data);
  if (data.failed()) damaged_ = true;
}

void ScriptManager::readScript(kx::InputStream& in, int level) {
  readSection(in, level, [this](kx::InputStream& data) { readLevelScriptData(data, scripts_); });
  logBrokenBlocks();
}

void ScriptManager::readDialogText(kx::InputStream& in, int level) {
  readSection(in, level, [this](kx::InputStream& data) { readLevelDialogData(data, texts_); });
}

void ScriptManager::readLevelScriptData(kx::InputStream& in, std::vector<Script>& scripts) {
  const int count = in.ReadJInt16();
  for (int s = 0; s < count && !in.failed(); ++s) {
    Script script;
    if (!readAScript(in, script)) {
      // A script that does not hold together is refused whole, and nothing after it can be trusted.
      in.fail();
      break;
    }
    scripts.push_back(std::move(script));
  }
}

void ScriptManager::logBrokenBlocks() const {
  for (size_t s = 0; s < scripts_.size(); ++s) {
    for (size_t i = 0; i < scripts_[s].size(); ++i) {
      const ScriptDecoded conditions = decodeScriptConditions(scripts_[s][i].condition);
      if (!conditions.complete)
        engine::log("stage script %zu step %zu: the conditions %s; the step never fires", s, i,
                    conditions.unknownType ? "name a type without a size" : "run past their block");
      const ScriptDecoded actions = decodeScriptActions(scripts_[s][i].action);
      if (!actions.complete)
        engine::log("stage script %zu step %zu: the actions %s; only %zu of %d are run", s, i,
                    actions.unknownType ? "name a type without a size" : "run past their block", actions.entries.size(),
                    actions.count);
    }
  }
}

bool ScriptManager::readAScript(kx::InputStream& in, Script& script) {
  const int steps = in.ReadJInt16();
  if (in.failed() || steps < 0 || !in.checkCount(steps, kMinStepBytes)) return false;
  script.resize(size_t(steps));
  return readConditions(in, script) && readConducts(in, script);
}

bool ScriptManager::readConditions(kx::InputStream& in, Script& script) {
  for (Step& step : script) {
    if (!readBlock(in, 2, step.condition)) return false;
  }
  return true;
}

bool ScriptManager::readConducts(kx::InputStream& in, Script& script) {
  for (Step& step : script) {
    if (!readBlock(in, 1, step.action)) return false;
  }
  return true;
}

void ScriptManager::readLevelDialogData(kx::InputStream& in, std::vector<DialogText>& texts) {
  const int count = in.ReadJInt16();
  for (int t = 0; t < count && !in.failed(); ++t) {
    DialogText text;
    const int values = in.ReadJInt16();
    if (values < 0 || !in.checkCount(values, 2)) {
      in.fail();
      break;
    }
    text.values.resize(size_t(values));
    for (int16_t& value : text.values) value = int16_t(in.ReadJInt16());
    text.text = in.ReadStringUTF8();
    if (in.failed()) break;
    texts.push_back(std::move(text));
  }
}

const ScriptManager::Script* ScriptManager::getScriptOf(const GameObject* object) const {
  if (!object || object->baseInfo5 < 0 || size_t(object->baseInfo5) >= scripts_.size()) return nullptr;
  return &scripts_[size_t(object->baseInfo5)];
}

void ScriptManager::scanScript(GameObject* object) {
  // No step fires while actions wait.
  if (!object || !GameManager::getInstance().scriptActions.empty()) return;
  const Script* script = getScriptOf(object);
  if (!script || script->empty()) return;
  const int32_t steps = int32_t(script->size());
  if (object->scriptStepIndex < 0 || object->scriptStepIndex >= steps) object->scriptStepIndex = 0;
  for (int32_t i = object->scriptStepIndex; i < steps; ++i) {
    const Step& step = (*script)[size_t(i)];
    if (!checkTrigger(object, step.condition)) continue;
    object->scriptReadPosition = 1;
    if (!checkCondition(object, step.condition)) continue;
    object->scriptRunning = true;
    object->scriptStepIndex = (i + 1) % steps;
    setScriptRun(object, step.action);
  }
}

bool ScriptManager::checkTrigger(GameObject* object, const ScriptBytes& condition) const {
  const int trigger = condition.empty() ? -1 : condition[0];
  if (trigger == TriggerDead) return object->dead;
  if (trigger != TriggerHeroInBox && trigger != TriggerButtonInBox && trigger != TriggerHeroOutside) return true;
  // Levels without a hero (the menu level) never fire a trigger that looks for one.
  const FightObject* hero = GameManager::getInstance().getHero();
  if (!hero) return false;
  const bool inBox = object->getActivateBox().containsPoint(hero->position);
  if (trigger == TriggerHeroOutside) return !inBox;
  if (trigger == TriggerHeroInBox) return hero->height >= 0.0f && inBox;
  const kx::ControlManager& controls = kx::ControlManager::getInstance();
  return controls.getButtonCount() > 0 && controls.testButtonState(0, kx::ControlManager::Pressed) && inBox;
}

bool ScriptManager::checkCondition(GameObject* object, const ScriptBytes& condition) const {
  const ScriptDecoded decoded = decodeScriptConditions(condition);
  object->scriptReadPosition = int32_t(decoded.end);
  for (const ScriptEntry& entry : decoded.entries) {
    const std::vector<int32_t>& v = entry.values;
    bool holds = true;
    if (entry.type == ConditionVariate) {
      holds = compare(kx::EditorDataManager::getInstance().getSystemVariateValue(v[0]), v[1], v[2]);
    } else if (entry.type == ConditionProperty) {
      const kx::BaseObject* placed = kx::GameObjectManager::getInstance().getSrcObjectByActorID(v[0]);
      holds = placed && compare(truncatedProperty(placed->getObjectProperty(v[1])), v[2], v[3]);
    }
    if (!holds) return false;
  }
  // A block cut short, or one naming a condition the tables cannot size, never holds.
  return decoded.complete;
}

void ScriptManager::setScriptRun(GameObject* object, const ScriptBytes& actions) {
  running_.object = object;
  running_.actions = actions;
  running_.position = 1;
  running_.decoded = 0;
  running_.count = actions.empty() ? 0 : actions[0];
  waiting_ = true;
  // A copy: a listener may add or remove listeners.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener();
}

void ScriptManager::doScriptLogicBy(GameObject* object) {
  if (!waiting_ || !object || running_.object.get() != object) return;
  runScript();
  object->scriptRunning = false;
  running_.object.reset();
  waiting_ = false;
}

void ScriptManager::runScript() {
  const ScriptDecoded decoded = decodeScriptActions(running_.actions);
  GameManager& driver = GameManager::getInstance();
  for (const ScriptEntry& entry : decoded.entries) {
    if (std::shared_ptr<scriptAction::ScriptActionBase> action = scriptAction::createScriptAction(entry))
      driver.addScriptAction(std::move(action));
  }
  running_.decoded = int32_t(decoded.entries.size());
  running_.position = decoded.end;
}

const std::string& ScriptManager::getScriptDialogTextBy(int index) const {
  static const std::string empty;
  return index >= 0 && size_t(index) < texts_.size() ? texts_[size_t(index)].text : empty;
}

bool ScriptManager::compare(int32_t value, int32_t op, int32_t operand) {
  switch (op) {
    case ScriptGreater:
      return value > operand;
    case ScriptGreaterEqual:
      return value >= operand;
    case ScriptEqual:
      return value == operand;
    case ScriptLessEqual:
      return value <= operand;
    case ScriptLess:
      return value < operand;
    case ScriptNotEqual:
      return value != operand;
    default:
      return false;
  }
}

std::optional<int32_t> ScriptManager::readFromByteArray(const ScriptBytes& bytes, size_t& position, int size) {
  ScriptBlockReader reader(bytes, position);
  const std::optional<int32_t> value = reader.read(size);
  position = reader.position();
  return value;
}

int ScriptManager::addListener(std::function<void()> listener) {
  listeners_.emplace_back(nextListenerID_, std::move(listener));
  return nextListenerID_++;
}

void ScriptManager::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace moq
