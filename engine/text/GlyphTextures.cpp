// Page uploads: coverage a becomes (a, a, a, a), white with premultiplied alpha.
#include "engine/text/GlyphTextures.h"

namespace engine {

// Keeps one texture for each renderer, atlas serial and page, and returns its id. An unchanged
// version returns at once; otherwise the whole page is expanded to four channels in a shared
// scratch buffer, then written into the existing texture or a new one.
GlyphTextures& GlyphTextures::shared() {
  static GlyphTextures textures;
  return textures;
}

TextureId GlyphTextures::texture(Renderer& renderer, const GlyphAtlas& atlas, size_t page) {
  if (page >= atlas.pages().size()) return 0;
  const GlyphAtlas::Page& source = atlas.pages()[page];
  Mirror& mirror = textures_[{&renderer, atlas.serial(), page}];
  const bool current = mirror.texture && mirror.texture->belongsTo(renderer) && mirror.texture->width() == source.size;
  if (current && mirror.version == source.version) return mirror.texture->id();
  scratch_.resize(source.pixels.size() * 4);
  for (size_t i = 0; i < source.pixels.size(); ++i) {
    const uint8_t a = source.pixels[i];
    scratch_[i * 4 + 0] = a;
    scratch_[i * 4 + 1] = a;
    scratch_[i * 4 + 2] = a;
    scratch_[i * 4 + 3] = a;
  }
  if (!current || !mirror.texture->update(0, 0, source.size, source.size, scratch_.data())) {
    mirror.texture = Texture::create(renderer, source.size, source.size, scratch_.data());
  }
  // Recorded even if creation failed: the null texture still makes the next call try again.
  mirror.version = source.version;
  ++uploads_;
  return mirror.texture ? mirror.texture->id() : 0;
}

}  // namespace engine
