// Mirrors glyph-atlas pages into renderer textures: a page is uploaded when first drawn and again when
// new glyphs were drawn into it since. Pages become premultiplied white RGBA, so the vertex colour tints
// them. A mirror made by a renderer that has gone since is made again.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

class GlyphTextures {
 public:
  static GlyphTextures& shared();

  // 0 when the page does not exist or the renderer refused the texture.
  TextureId texture(Renderer& renderer, const GlyphAtlas& atlas, size_t page);
  size_t uploads() const { return uploads_; }
  // Lets every mirror go (tests, resets).
  void clear() { textures_.clear(); }

 private:
  struct Mirror {
    RefPtr<Texture> texture;
    uint32_t version = 0;
  };

  std::map<std::tuple<const Renderer*, uint64_t, size_t>, Mirror> textures_;
  std::vector<uint8_t> scratch_;
  size_t uploads_ = 0;
};

}  // namespace engine
