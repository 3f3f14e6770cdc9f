// The stage scripts of the level in hand, from "Scene/script.bin", and their runner. Levels are directed
// by scripts: each scripted object (its placement's base information 5 names its script) checks the steps
// of its script every frame; a step whose trigger and conditions hold fires, and its action block becomes
// action objects (ScriptActions.h) at the back of the fight driver's queue, which runs them.
//
// The file has two sections, each indexed by level: the scripts, then the dialog texts.
//
//   JInt16 N; (N + 1) x JInt32 offset (from the first byte after the table; offset[N] = length of the data)
//   level i at offset[i]: JInt16 S scripts, each: JInt16 C steps; C condition blocks (JInt32 L, L + 2
//     bytes); then C action blocks (JInt32 L, L + 1 bytes)
//   JInt16 N2; (N2 + 1) x JInt32 offset; level i: JInt16 T texts, each: JInt16 n; n x JInt16; StringUTF8
//
// The file is an outside input and is read defensively: a level is read only inside its own slot of the
// table, the texts are found at the end of the script data the table gives (not where the level's reading
// stopped), and a script with a length that is negative or runs past its slot is refused whole and ends
// the reading of the level (the scripts before it stay). Every block is read inside its own bounds
// (ScriptBlock.h).
//
// The manager is also a list of listeners, called each time a step fires.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "component/common/SingletonT.h"
#include "engine/core/Ref.h"
#include "game/script/ScriptBlock.h"

namespace kx {
class InputStream;
}  // namespace kx

namespace moq {

class GameObject;

class ScriptManager : public kx::SingletonT<ScriptManager> {
 public:
  static constexpr const char* kScriptFile = "Scene/script.bin";

  // Trigger types of a condition block; any other value tests nothing.
  enum Trigger : int32_t {
    TriggerHeroInBox = 0,    // the hero stands on the ground inside the object's activation box
    TriggerButtonInBox = 1,  // the action button is pressed with the hero inside the box
    TriggerDead = 3,         // the object is dead
    TriggerHeroOutside = 5,  // the hero is outside the box
  };
  // Condition types with a test; the others (sized by the table) hold.
  enum Condition : int32_t {
    ConditionVariate = 2,   // system variate, compare code, operand
    ConditionProperty = 6,  // actor id, property id, compare code, operand
  };

  struct Step {
    ScriptBytes condition;  // trigger, condition count, conditions
    ScriptBytes action;     // action count, actions
  };
  using Script = std::vector<Step>;
  struct DialogText {
    std::vector<int16_t> values;  // kept; nothing reads them
    std::string text;
  };

  // Empties the scripts, texts and the running step, then reads that level's scripts and texts. A file
  // that cannot be opened leaves the level without either.
  void initLevelScriptWithFile(const std::string& path, int level);
  // The same from a stream already open.
  void initLevelScriptWithStream(kx::InputStream& in, int level);
  // Section 1 (the stream at its start): the level's scripts. The stream is left at section 2, or failed
  // when the table does not say where that is.
  void readScript(kx::InputStream& in, int level);
  // Section 2 (the stream at its start): the level's texts.
  void readDialogText(kx::InputStream& in, int level);
  // The scripts (texts) of one level's slot, appended in order up to the first that does not hold
  // together; the stream has then failed.
  static void readLevelScriptData(kx::InputStream& in, std::vector<Script>& scripts);
  static void readLevelDialogData(kx::InputStream& in, std::vector<DialogText>& texts);

  // Checks the object's steps, from its next step to the last one (none while the driver's queue holds
  // actions). Every step that fires becomes the running step: the last one of the pass wins.
  void scanScript(GameObject* object);
  // Decodes the running step into the driver's queue, when it belongs to this object.
  void doScriptLogicBy(GameObject* object);
  // Whether the trigger and the conditions of the block hold for the object.
  bool checkTrigger(GameObject* object, const ScriptBytes& condition) const;
  bool checkCondition(GameObject* object, const ScriptBytes& condition) const;

  // The level's text of that index, or "" out of range.
  const std::string& getScriptDialogTextBy(int index) const;
  // value <op> operand by the compare codes of the scripts; false for an unknown code.
  static bool compare(int32_t value, int32_t op, int32_t operand);
  // A parameter of 1 byte (unsigned) or 2 bytes (signed big-endian) at the position, which moves past
  // it; nothing when it does not fit.
  static std::optional<int32_t> readFromByteArray(const ScriptBytes& bytes, size_t& position, int size);

  // Called, in the order added, each time a step fires. The answer removes the listener again.
  int addListener(std::function<void()> listener);
  void removeListener(int id);

  const std::vector<Script>& getScripts() const { return scripts_; }
  const std::vector<DialogText>& getDialogTexts() const { return texts_; }
  // The script of the object, or null (no script index, or one the level does not have).
  const Script* getScriptOf(const GameObject* object) const;
  bool isStepWaiting() const { return waiting_; }
  // Whether the last load met a broken table, script or text (and kept what came before it).
  bool isDamaged() const { return damaged_; }

 private:
  friend class kx::SingletonT<ScriptManager>;
  ScriptManager() = default;

  // The running step: whose it is and its action block, decoded on the object's next doScriptLogicBy.
  struct RunningStep {
    engine::WeakRef<GameObject> object;
    ScriptBytes actions;
    size_t position = 0;
    int32_t decoded = 0;
    int32_t count = 0;
  };

  void clear();
  template <class Read>
  void readSection(kx::InputStream& in, int level, Read read);
  void setScriptRun(GameObject* object, const ScriptBytes& actions);
  void runScript();
  static bool readAScript(kx::InputStream& in, Script& script);
  static bool readConditions(kx::InputStream& in, Script& script);
  static bool readConducts(kx::InputStream& in, Script& script);
  void logBrokenBlocks() const;

  std::vector<Script> scripts_;
  std::vector<DialogText> texts_;
  RunningStep running_;
  bool waiting_ = false;
  // The last load met a broken table or a broken script or text.
  bool damaged_ = false;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListenerID_ = 1;
};

}  // namespace moq
