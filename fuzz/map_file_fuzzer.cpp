// fuzz: -max_len=32768
// Feeds arbitrary bytes to the map file's loader and to the content tool's form of it. Whatever the
// bytes, loading must stay inside the buffer and keep every grid exactly W x H, and any file the dump
// accepts must build back to exactly the same bytes.
#include <cstdint>
#include <cstdlib>

#include "component/map/MapData.h"
#include "tools/content/formats/FormatSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::Bytes bytes(data, data + size);
  kx::InputStream in(bytes);
  kx::MapData map;
  if (map.readMapFile(in)) {
    const size_t cells = static_cast<size_t>(map.width) * static_cast<size_t>(map.height);
    if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0) std::abort();
    if (map.physics.size() != cells) std::abort();
    for (const kx::MulitLayerData& layer : map.layers) {
      if (layer.type == kx::MulitLayerData::Ground && layer.tiles.size() != cells) std::abort();
      if (layer.index < 0 || layer.index >= map.layerCount) std::abort();
    }
  } else if (!map.layers.empty() || !map.physics.empty() || map.width != 0) {
    std::abort();
  }

  if (!content::dumpBuildsBack("MAP/fuzz.map", bytes)) std::abort();
  return 0;
}
