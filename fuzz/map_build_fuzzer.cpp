// fuzz: -max_len=16384
// Feeds arbitrary bytes to the build-item loader and to the content tool's form of it. Loading must
// stay inside the buffer and leave nothing behind when it fails; any file the dump accepts must build
// back to exactly the same bytes.
#include <cstdint>
#include <cstdlib>

#include "component/map/MapData.h"
#include "tools/content/formats/FormatSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::Bytes bytes(data, data + size);
  kx::InputStream in(bytes);
  kx::MapData map;
  if (!map.readBuildItemFile(in)) {
    if (!map.buildItems.empty() || !map.buildItemModules.empty() || map.loaded) std::abort();
  } else if (map.loaded) {
    std::abort();  // no map file was read
  }

  if (!content::dumpBuildsBack("MAP/fuzz.bitem", bytes)) std::abort();
  return 0;
}
