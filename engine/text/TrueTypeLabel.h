// A text node drawn from a TrueType or OpenType font file: the shared label settings plus the font size,
// bold (emboldened glyphs), outline (stroked glyphs in the outline colour), glow (a soft wider stroke in
// the glow colour) and a shadow that is blurred when its radius is above 0. Characters the font lacks
// come from the fallback chain.
#pragma once

#include <string>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLabel.h"

namespace engine {

class TrueTypeLabel : public TextLabel {
 public:
  static constexpr int kGlowSize = 3;

  static RefPtr<TrueTypeLabel> create(const std::string& text, const std::string& fontFile, float fontSize,
                                      Size dimensions = {}, TextHAlign hAlign = TextHAlign::Left,
                                      TextVAlign vAlign = TextVAlign::Top);

  void setFontFile(const std::string& path, int faceIndex = 0);
  const std::string& fontFile() const { return fontFile_; }
  void setFontSize(float size) override;
  float fontSize() const { return fontSize_; }

  void enableBold(bool on);
  bool isBold() const { return bold_; }
  void enableOutline(Color4B color, int size);
  void disableOutline();
  int outlineSize() const { return outline_; }
  // A soft halo in the glow colour around the glyphs (and their outline).
  void enableGlow(Color4B color);
  void disableGlow();
  bool isGlow() const { return glow_; }

 protected:
  // The faces to shape with; the system-font label resolves a name instead of a file.
  virtual FontChain resolveChain(FontLibrary& library);
  void fontChanged();

  bool refreshFont() override;
  void shape(const std::u32string& text, ShapedText& out) override;
  void buildGlyphs(QuadMesh& mesh) override;
  TextLineMetrics lineMetrics() const override;

 private:
  std::string fontFile_;
  int faceIndex_ = 0;
  float fontSize_ = 12;
  bool bold_ = false;
  int outline_ = 0;
  Color4B outlineColor_{0, 0, 0, 255};
  bool glow_ = false;
  Color4B glowColor_{255, 255, 255, 255};

  FontChain chain_;
  uint32_t chainGeneration_ = 0;  // FontLibrary generation the chain was resolved in; 0: not yet
};

}  // namespace engine
