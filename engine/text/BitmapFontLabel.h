// A text node drawn from a bitmap font (.fnt and its page pictures): the shared label settings plus a
// font size that scales the font from the size it was drawn at. A shadow is an offset copy in the shadow
// colour (bitmap fonts have no outlines to blur, so the blur radius is not used). Page pictures come from
// the texture store.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextLabel.h"

namespace engine {

class BitmapFontLabel : public TextLabel {
 public:
  // A font that cannot be loaded leaves the label empty (the loader logs why).
  static RefPtr<BitmapFontLabel> create(const std::string& text, const std::string& fontFile, float fontSize = 0,
                                        Size dimensions = {}, TextHAlign hAlign = TextHAlign::Left,
                                        TextVAlign vAlign = TextVAlign::Top);

  void setFontFile(const std::string& path);
  const std::string& fontFile() const { return fontFile_; }
  const BitmapFont* font() const { return font_; }
  // 0 draws the font at the size it was made at.
  void setFontSize(float size) override;
  float fontSize() const { return fontSize_; }
  float scale() const;

 protected:
  bool refreshFont() override;
  void shape(const std::u32string& text, ShapedText& out) override;
  void buildGlyphs(QuadMesh& mesh) override;
  TextLineMetrics lineMetrics() const override;

 private:
  std::string fontFile_;
  float fontSize_ = 0;
  const BitmapFont* font_ = nullptr;
  bool fontDirty_ = true;
  std::vector<RefPtr<Texture>> pages_;
};

}  // namespace engine
