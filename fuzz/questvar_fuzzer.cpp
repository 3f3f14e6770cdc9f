// fuzz: -max_len=4096
// Fuzzes the loader of "Scene/questvar.bin", the variate operations, and the content tool's dump: no
// input may crash, a refused file leaves no variates, and whatever dumps must build back to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "component/editorData/EditorDataManager.h"
#include "component/editorData/InputStream.h"
#include "fuzz/support/QuietLog.h"
#include "tools/content/formats/FormatSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  const engine::Bytes bytes(data, data + size);
  kx::EditorDataManager& manager = kx::EditorDataManager::getInstance();
  kx::InputStream in(bytes);
  if (!fuzz::loads([&] { manager.initSystemVariatesAndQuestVarWithStream(in, "Scene/questvar.bin"); }) &&
      manager.getSystemVariateCount() != 0)
    __builtin_trap();
  for (int i = -1; i <= manager.getSystemVariateCount() && i < 300; ++i) {
    manager.changeSystemVariateValue(i, i * 977);
    manager.setSystemVariateValue(i, manager.getSystemVariateValue(i) + manager.getSystemVariateKind(i));
  }
  manager.resetLocalLSystemVariates();
  manager.clearAllSystemVariates();
  if (!content::dumpBuildsBack("Scene/questvar.bin", bytes)) __builtin_trap();
  return 0;
}
