/*
 * Owns one GL texture and its size, with id 0 and size 0 x 0 when empty. Creation and updates
 * leave the texture bound to the active texture unit, so callers cannot count on the earlier
 * binding.
 */
#include "engine/render/gl/GlTexture.h"

#include <utility>

namespace engine::gl {

GlTexture::~GlTexture() {
  destroy();
}

GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  if (this != &other) {
    destroy();
    id_ = std::exchange(other.id_, 0);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

bool GlTexture::create(int width, int height, const uint8_t* rgba) {
  GLint limit = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
  // Tested before destroy(), so a refused size leaves the existing texture as it was.
  if (width <= 0 || height <= 0 || width > limit || height > limit) return false;
  destroy();
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The default minifying filter needs mipmaps, and none are made here; without this line the
  // texture would be incomplete and sample as black. OpenGL ES 2.0 also needs clamped edges for
  // sizes that are not powers of two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  width_ = width;
  height_ = height;
  return true;
}

bool GlTexture::update(int x, int y, int width, int height, const uint8_t* rgba) {
  if (!id_ || !rgba || x < 0 || y < 0 || width <= 0 || height <= 0) return false;
  // The rectangle must fit whole: in a texture 256 wide, x = 200 with width 100 ends at 300 and is
  // refused, not cut.
  if (x + width > width_ || y + height > height_) return false;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return true;
}

void GlTexture::destroy() {
  if (id_) glDeleteTextures(1, &id_);
  id_ = 0;
  width_ = height_ = 0;
}

}  // namespace engine::gl
