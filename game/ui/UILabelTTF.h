// Text in a TrueType font (type index 2), styled from its record: size, colour, bold, italic, glow,
// outline, shadow, underline or strike-through, wrapping at the block's width, extra kerning and line
// spacing. While a translated language is active the text shows in a twin label in the system font,
// with the same style, translated when it is a text key.
#pragma once

#include <string>

#include "component/ui/UIControlData.h"
#include "engine/text/SystemFontLabel.h"
#include "engine/text/TrueTypeLabel.h"
#include "game/ui/UILabelBase.h"

namespace moq {

class UILabelTTF : public UILabelBase {
 public:
  // Record fields after the common ones.
  enum Field {
    Text = 3,
    FontFile = 4,
    FontSize = 5,
    Colour = 6,
    Bold = 7,
    Italic = 8,
    Glow = 9,
    GlowColour = 10,
    Outline = 11,
    OutlineColour = 12,
    OutlineSize = 13,
    Shadow = 14,
    ShadowColour = 15,
    ShadowX = 16,
    ShadowY = 17,
    ShadowBlur = 18,
    Strike = 19,
    Underline = 20,
    Wrap = 21,
    Kerning = 22,
    LineSpacing = 23,
  };

  static engine::RefPtr<kx::UIBase> create(const std::string& form, const std::string& element,
                                           const kx::UISourceControlData& record);

  using UILabelBase::setString;
  // With the source language, the TrueType label shows the text. With a translated one, a text key is
  // replaced by its translation and the system-font twin shows it (any other text as it is).
  void setString(const std::string& text) override;
  std::string getString() const override;

  engine::TrueTypeLabel* getTrueTypeLabel() const { return static_cast<engine::TrueTypeLabel*>(label_.get()); }
  // Null until a translated language first needed it.
  engine::SystemFontLabel* getSystemFontLabel() const { return twin_.get(); }

 protected:
  void alignLabels() override;

 private:
  struct Style {
    float size = 12;
    engine::Color4B colour;
    bool bold = false;
    bool italic = false;
    bool glow = false;
    engine::Color4B glowColour;
    int outline = 0;
    engine::Color4B outlineColour;
    bool shadow = false;
    engine::Color4B shadowColour;
    engine::Vec2 shadowOffset;
    int shadowBlur = 0;
    bool strike = false;
    bool underline = false;
    float wrapWidth = 0;
    float kerning = 0;
    float lineSpacing = 0;
  };
  void readStyle(const kx::UISourceControlData& record);
  void applyStyle(engine::TrueTypeLabel& label) const;
  engine::SystemFontLabel& twin();

  Style style_;
  engine::RefPtr<engine::SystemFontLabel> twin_;
};

}  // namespace moq
