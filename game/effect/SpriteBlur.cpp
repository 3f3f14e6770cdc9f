/*
 * Builds a blur program for a sprite and feeds it the three uniforms. Both creation routes end in
 * the four-argument initWithTexture, which stores the settings before initGLProgram reads them
 * back through setUniforms. The fields hold the real state and the program is only a receiver, so
 * a program built later picks up the last radius and sample count.
 */
#include "game/effect/SpriteBlur.h"

#include "engine/render/ActiveRenderer.h"
#include "engine/render/TextureStore.h"

namespace moq {

engine::RefPtr<SpriteBlur> SpriteBlur::create(const std::string& path, float radius, float samples) {
  return createWithTexture(engine::TextureStore::shared().get(path), radius, samples);
}

engine::RefPtr<SpriteBlur> SpriteBlur::create(const std::string& path) {
  return create(path, kDefaultRadius, kDefaultSamples);
}

engine::RefPtr<SpriteBlur> SpriteBlur::createWithTexture(engine::RefPtr<engine::Texture> texture, float radius,
                                                         float samples) {
  engine::RefPtr<SpriteBlur> sprite = engine::makeRef<SpriteBlur>();
  if (!sprite->initWithTexture(std::move(texture), {}, radius, samples)) return nullptr;
  return sprite;
}

// Keeps whatever radius and sample count the sprite has now, which are the defaults on a new one.
bool SpriteBlur::initWithTexture(engine::RefPtr<engine::Texture> texture, engine::Rect rect) {
  return initWithTexture(std::move(texture), rect, blurRadius_, sampleNum_);
}

bool SpriteBlur::initWithTexture(engine::RefPtr<engine::Texture> texture, engine::Rect rect, float radius,
                                 float samples) {
  // Refused before anything is stored, so a failed call leaves the sprite as it was.
  if (!texture) return false;
  blurRadius_ = radius;
  sampleNum_ = samples;
  setTexture(texture, rect);
  initGLProgram();
  return true;
}

void SpriteBlur::setBlurRadius(float radius) {
  blurRadius_ = radius;
  setUniforms();
}

void SpriteBlur::setBlurSampleNum(float samples) {
  sampleNum_ = samples;
  setUniforms();
}

void SpriteBlur::initGLProgram() {
  engine::Renderer* renderer = engine::activeRenderer();
  if (!renderer) {
    setProgram(nullptr);
    return;
  }
  // Not reached without a renderer: on a new sprite builtWith_ then stays empty, counts as
  // expired, and draw() tries again.
  builtWith_ = renderer->lifetime();
  setProgram(engine::ShaderProgram::blur());
  setUniforms();
}

void SpriteBlur::setUniforms() {
  engine::ShaderProgram* blur = program();
  // Without a program the setters still store their values; the next successful build sends them.
  if (!blur) return;
  const engine::Texture* picture = texture();
  blur->setUniform("resolution",
                   picture ? engine::Vec2(picture->size().width, picture->size().height) : engine::Vec2());
  blur->setUniform("blurRadius", blurRadius_);
  blur->setUniform("sampleNum", sampleNum_);
}

void SpriteBlur::draw(engine::DrawContext& context) {
  // The renderer the program was built with is gone (the GL context was made again), or there was none.
  if (builtWith_.expired()) initGLProgram();
  // The picture may have been changed since.
  setUniforms();
  ImageNode::draw(context);
}

}  // namespace moq
