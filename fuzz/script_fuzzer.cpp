// Fuzzes the loader of "Scene/script.bin", the runner's condition test and action decoding, the actions
// themselves on an empty level, and the content tool's dump: no input may crash, and whatever dumps must
// build back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "component/editorData/InputStream.h"
#include "engine/core/TaskQueue.h"
#include "fuzz/support/QuietLog.h"
#include "game/object/GameManager.h"
#include "game/object/GameObject.h"
#include "game/script/ScriptActions.h"
#include "game/script/ScriptManager.h"
#include "tools/content/formats/FormatSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  const engine::Bytes bytes(data, data + size);
  moq::ScriptManager& scripts = moq::ScriptManager::getInstance();
  const engine::RefPtr<moq::GameObject> object = moq::GameObject::create();
  long sum = 0;
  for (int level : {-1, 0, 1, 2, 7}) {
    kx::InputStream in(bytes);
    scripts.initLevelScriptWithStream(in, level);
    for (int index = -1; index <= int(scripts.getDialogTexts().size()); ++index)
      sum += long(scripts.getScriptDialogTextBy(index).size());
    for (const moq::ScriptManager::Script& script : scripts.getScripts()) {
      for (const moq::ScriptManager::Step& step : script) {
        sum +=
            scripts.checkTrigger(object.get(), step.condition) + scripts.checkCondition(object.get(), step.condition);
        for (const moq::ScriptEntry& entry : moq::decodeScriptActions(step.action).entries) {
          if (auto action = moq::scriptAction::createScriptAction(entry)) sum += (*action)() + action->getType();
        }
      }
    }
    // The runner on the object, as its update would run it.
    object->baseInfo5 = level;
    object->doScriptLogic();
    moq::GameManager::resetInstance();
    engine::TaskQueue::main().drain();
    moq::GameManager::resetInstance();
  }
  if (sum == 0x7FFFFFFFFFFF) return 1;
  if (!content::dumpBuildsBack("Scene/script.bin", bytes)) __builtin_trap();
  return 0;
}
