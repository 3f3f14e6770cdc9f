// fuzz: -max_len=16384
// Feeds arbitrary bytes to the map-item loader and to the content tool's form of it. Loading must stay
// inside the buffer and leave nothing behind when it fails; any file the dump accepts must build back
// to exactly the same bytes.
#include <cstdint>
#include <cstdlib>

#include "component/map/MapData.h"
#include "tools/content/formats/FormatSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::Bytes bytes(data, data + size);
  kx::InputStream in(bytes);
  kx::MapData map;
  if (!map.readMapItemFile(in)) {
    if (!map.mapItemPictures.empty() || !map.mapItemModules.empty() || !map.mapItemTiles.empty()) std::abort();
  } else {
    for (size_t tile = 0; tile < map.mapItemTiles.size(); ++tile) {
      const kx::ModuleData* module = map.moduleOfTile(static_cast<int>(tile));
      if (module && module != map.mapModule(map.mapItemTiles[tile].moduleIndex)) std::abort();
    }
  }

  if (!content::dumpBuildsBack("MAP/fuzz.mitem", bytes)) std::abort();
  return 0;
}
