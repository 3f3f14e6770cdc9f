// The texture atlas of a skeleton: the text file that lists the atlas pages (pictures) and the named
// regions packed into them. Both spellings of the format are read: the older one (xy, size, orig,
// offset) and the newer one (bounds, offsets). A region may be stored turned 90 degrees and may have
// had its transparent border stripped; its offsets and original size give the picture back its place.
//
// Page pictures are loaded on first use with the active renderer, and loaded again when that renderer
// is replaced.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine::skeleton {

enum class AtlasFilter : uint8_t {
  Nearest,
  Linear,
  MipMap,
  MipMapNearestNearest,
  MipMapLinearNearest,
  MipMapNearestLinear,
  MipMapLinearLinear,
};

struct AtlasPage {
  std::string name;  // the picture's file name, relative to the atlas file's folder
  int width = 0;     // pixels; 0 until known
  int height = 0;
  std::string format = "RGBA8888";
  // Read and kept; the renderer samples every texture linearly, so they do not change the drawing.
  AtlasFilter minFilter = AtlasFilter::Nearest;
  AtlasFilter magFilter = AtlasFilter::Nearest;
  bool repeatX = false;
  bool repeatY = false;
  // The picture's colours are already multiplied by its alpha.
  bool pma = false;
};

struct AtlasRegion {
  std::string name;
  int page = 0;
  int index = -1;  // frame number among regions of the same name
  // Packed rectangle in page pixels from the top left, in the picture's own (unturned) orientation.
  int x = 0, y = 0, width = 0, height = 0;
  // Transparent border stripped at the left and bottom, and the picture's size before stripping.
  int offsetX = 0, offsetY = 0;
  int originalWidth = 0, originalHeight = 0;
  int degrees = 0;  // 0, or 90 when stored turned counter-clockwise
  // Texture coordinates of the packed rectangle in the page (v downward), and the page's size in pixels.
  float u = 0, v = 0, u2 = 0, v2 = 0;
  int pageWidth = 0, pageHeight = 0;
  std::vector<int> split;  // nine-slice data, kept as read
  std::vector<int> pad;
};

class Atlas {
 public:
  // Parses atlas text. Nothing, with `error` saying where ("line 7: ..."), when the text is not an atlas.
  // `folder` is where page pictures are looked for ("EFFECT/").
  static std::optional<Atlas> parse(std::string_view text, const std::string& folder, std::string& error);
  // Reads the file through the asset search paths and parses it; pages that give no size take the size
  // of their picture. Null with `error` set when the file is missing or is not an atlas.
  static std::shared_ptr<Atlas> load(const std::string& path, std::string& error);

  const std::vector<AtlasPage>& pages() const { return pages_; }
  const std::vector<AtlasRegion>& regions() const { return regions_; }
  // The first region of that name, or null.
  const AtlasRegion* findRegion(std::string_view name) const;
  const std::string& folder() const { return folder_; }

  // The page's picture for the active renderer, loaded on first use; null (logged once per renderer)
  // when it cannot be loaded.
  Texture* pageTexture(int page);

 private:
  struct PageTexture {
    RefPtr<Texture> texture;
    const Renderer* renderer = nullptr;  // the renderer the last attempt was made with
    std::weak_ptr<const void> rendererLifetime;
  };

  void computeUVs(AtlasRegion& region) const;
  RefPtr<Texture> loadPicture(const AtlasPage& page) const;

  std::string folder_;
  std::vector<AtlasPage> pages_;
  std::vector<AtlasRegion> regions_;
  std::unordered_map<std::string, size_t> regionByName_;
  std::vector<PageTexture> textures_;
};

}  // namespace engine::skeleton
