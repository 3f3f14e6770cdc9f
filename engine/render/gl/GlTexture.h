// One RGBA8 texture object with linear filtering and clamped edges (pictures are drawn by rectangles
// cut from them, so repeating edges would bleed into the borders).
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace engine::gl {

class GlTexture {
 public:
  GlTexture() = default;
  ~GlTexture();
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;
  GlTexture(GlTexture&& other) noexcept;
  GlTexture& operator=(GlTexture&& other) noexcept;

  // rgba holds width x height pixels, rows top to bottom, or is null for undefined contents.
  // False when the size is not positive or above the driver's limit.
  bool create(int width, int height, const uint8_t* rgba);
  bool update(int x, int y, int width, int height, const uint8_t* rgba);
  void destroy();

  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GLuint id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine::gl
