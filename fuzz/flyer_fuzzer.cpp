// fuzz: -max_len=16384
// Fuzzes the loader of "Scene/flyer.bin", its accessors, and the content tool's dump: no input may
// crash, a refused file leaves no sets, and whatever dumps must build back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "component/editorData/InputStream.h"
#include "component/editorData/ParticleDataManager.h"
#include "fuzz/support/QuietLog.h"
#include "tools/content/formats/FormatSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  const engine::Bytes bytes(data, data + size);
  kx::ParticleDataManager& flyers = kx::ParticleDataManager::getInstance();
  kx::InputStream in(bytes);
  if (!fuzz::loads([&] { flyers.initWithStream(in, "Scene/flyer.bin"); }) && flyers.getSetCount() != 0)
    __builtin_trap();
  for (int set = -1; set <= flyers.getSetCount() && set < 64; ++set) {
    for (int unit = -1; unit <= flyers.getUnitCount(set) && unit < 64; ++unit) {
      const kx::ParticleDataManager::ParticleUnit* found = flyers.getUnit(set, unit);
      if (found && found->values.size() != kx::ParticleDataManager::ParticleUnit::kValueCount) __builtin_trap();
    }
  }
  if (!content::dumpBuildsBack("Scene/flyer.bin", bytes)) __builtin_trap();
  return 0;
}
