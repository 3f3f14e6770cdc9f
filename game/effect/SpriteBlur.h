// A sprite drawn through the blur shader: the content's fragment shader "shader/blur.fsh" (the engine's
// own blur when the content has none that works) with the engine's vertex shader, fed the picture's size
// in pixels ("resolution"), the reach of the blur in pixels ("blurRadius") and the taps per side
// ("sampleNum"). When the renderer is made anew (a lost GL context), the sprite builds its program again
// before it next draws.
#pragma once

#include <memory>
#include <string>

#include "engine/render/ImageNode.h"
#include "engine/render/ShaderProgram.h"

namespace moq {

class SpriteBlur : public engine::ImageNode {
 public:
  static constexpr float kDefaultRadius = 4.0f;
  static constexpr float kDefaultSamples = 4.0f;

  // The picture at path from the texture store; null when it cannot be loaded.
  static engine::RefPtr<SpriteBlur> create(const std::string& path, float radius, float samples);
  static engine::RefPtr<SpriteBlur> create(const std::string& path);
  // Null without a texture.
  static engine::RefPtr<SpriteBlur> createWithTexture(engine::RefPtr<engine::Texture> texture, float radius,
                                                      float samples);

  // Shows the rectangle of the texture (empty: all of it) through the blur; false without a texture.
  bool initWithTexture(engine::RefPtr<engine::Texture> texture, engine::Rect rect);
  bool initWithTexture(engine::RefPtr<engine::Texture> texture, engine::Rect rect, float radius, float samples);

  void setBlurRadius(float radius);
  void setBlurSampleNum(float samples);
  float getBlurRadius() const { return blurRadius_; }
  float getBlurSampleNum() const { return sampleNum_; }
  // Builds the program and sets the three uniforms; without a renderer the sprite draws unblurred.
  void initGLProgram();

  void draw(engine::DrawContext& context) override;

 private:
  void setUniforms();

  float blurRadius_ = kDefaultRadius;
  float sampleNum_ = kDefaultSamples;
  // Expires with the renderer the program was built with.
  std::weak_ptr<const void> builtWith_;
};

}  // namespace moq
