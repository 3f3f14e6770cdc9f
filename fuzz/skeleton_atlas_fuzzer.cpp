// Feeds arbitrary text to the skeleton atlas reader. Whatever it accepts must be usable as it stands:
// every region lies on a page that exists, within the page when the page gives its size (so its
// texture coordinates stay within 0..1), and can be found by its name.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/skeleton/Atlas.h"
#include "fuzz/support/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  std::string error;
  const std::optional<engine::skeleton::Atlas> atlas =
      engine::skeleton::Atlas::parse(std::string_view(reinterpret_cast<const char*>(data), size), "", error);
  if (!atlas) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (atlas->pages().empty()) std::abort();
  for (const engine::skeleton::AtlasRegion& region : atlas->regions()) {
    if (region.page < 0 || size_t(region.page) >= atlas->pages().size()) std::abort();
    if (region.width < 0 || region.height < 0 || (region.degrees != 0 && region.degrees != 90)) std::abort();
    const engine::skeleton::AtlasPage& page = atlas->pages()[size_t(region.page)];
    if (page.width > 0 && page.height > 0) {
      for (float uv : {region.u, region.v, region.u2, region.v2}) {
        if (!(uv >= 0.0f && uv <= 1.0f)) std::abort();
      }
    }
    const engine::skeleton::AtlasRegion* found = atlas->findRegion(region.name);
    if (!found || found->name != region.name) std::abort();
  }
  return 0;
}
