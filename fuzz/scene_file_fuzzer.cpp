// fuzz: -max_len=32768
// Fuzzes the loader of scene files "Scene/<name>.sc", its lookups, and the content tool's dump: no
// input may crash, a refused file leaves no objects, and whatever dumps must build back to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "component/editorData/InputStream.h"
#include "component/editorData/SceneDataManager.h"
#include "fuzz/support/QuietLog.h"
#include "tools/content/formats/FormatSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  const engine::Bytes bytes(data, data + size);
  kx::SceneDataManager& scene = kx::SceneDataManager::getInstance();
  kx::InputStream in(bytes);
  if (!fuzz::loads([&] { scene.initWithSceneStream(in, "Scene/fuzz.sc"); }) &&
      (scene.getObjectCount() != 0 || scene.getObjectClassCount() != 0))
    __builtin_trap();
  long sum = 0;
  for (int actor = -1; actor <= scene.getObjectCount() && actor < 128; ++actor) {
    for (int index = -1; index < 40; ++index) {
      sum += scene.getObjectBaseInfo(actor, index) + scene.getObjectExInfo(actor, 14, index);
    }
    const int classIndex = scene.getObjectBaseInfo(actor, 1);
    sum += scene.getObjectClassAIID(classIndex) + scene.getObjectClassAIType(classIndex) +
           scene.getObjectClassFlag(classIndex) + long(scene.getObjectClassName(classIndex).size()) +
           scene.getObjectDataTypeByActorID(actor);
  }
  if (sum == 0x7FFFFFFFFFFF) return 1;
  if (!content::dumpBuildsBack("Scene/fuzz.sc", bytes)) __builtin_trap();
  return 0;
}
