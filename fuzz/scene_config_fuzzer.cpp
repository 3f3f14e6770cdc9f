// fuzz: -max_len=16384
// Fuzzes the loader of "Scene/scene.config", its lookups, and the content tool's dump: no input may
// crash, a refused file leaves the tables empty, and whatever dumps must build back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "component/editorData/InputStream.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "fuzz/support/QuietLog.h"
#include "tools/content/formats/FormatSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  const engine::Bytes bytes(data, data + size);
  kx::SceneCommonDataManager& table = kx::SceneCommonDataManager::getInstance();
  kx::InputStream in(bytes);
  if (!fuzz::loads([&] { table.initWithStream(in, "Scene/scene.config"); }) &&
      (table.getClassCount() != 0 || table.getSceneCount() != 0))
    __builtin_trap();
  for (int id = -1; id <= table.getClassCount() && id < 256; ++id) {
    const std::string name = table.getAniFileNameByClassID(id);
    if (id >= 0 && id < table.getClassCount() && table.getClassIDByAniFileName(name) > id) __builtin_trap();
    table.getClassIDByAnimationID(id);
    table.isImageNeedBlendAdditive(table.getSceneFileNameBySceneID(id));
    table.getHeaderValue(id);
  }
  if (!content::dumpBuildsBack("Scene/scene.config", bytes)) __builtin_trap();
  return 0;
}
