// What the text widgets share: the label node they show, text set from strings and from numbers (plain
// decimals in every locale), and the anchor table of text: the anchor type sets the text's alignment,
// the label's anchor point and the point of the block the control stands on, so the text sits in its
// block as the editor drew it.
#pragma once

#include <string>

#include "component/ui/UIBase.h"
#include "engine/text/TextLabel.h"

namespace moq {

class UILabelBase : public kx::UIBase {
 public:
  struct TextAnchor {
    engine::TextHAlign hAlign;
    engine::TextVAlign vAlign;
    engine::Vec2 anchorPoint;
  };
  static TextAnchor textAnchorOf(kx::UIAnchorType anchor);
  // The shortest decimal text that reads back as the value, without an exponent ("1.5", "-0.25", "3").
  static std::string plainDecimal(float value);

  // Nothing without a label (a font that could not be loaded).
  virtual void setString(const std::string& text);
  virtual void setString(int value) { setString(std::to_string(value)); }
  void setString(float value) { setString(plainDecimal(value)); }
  // The text shown; "" without a label.
  virtual std::string getString() const;
  engine::TextLabel* getLabel() const { return label_.get(); }

  // Moves the control to the anchor's point of its block and aligns the label(s) to it.
  void setAnchorType(kx::UIAnchorType type) override;

 protected:
  // Adds the label at the control's origin, aligned to the anchor type.
  void setLabel(engine::RefPtr<engine::TextLabel> label);
  // Places a label as the anchor type says (widgets with a second label align both).
  virtual void alignLabels();
  void alignLabel(engine::TextLabel& label) const;

  engine::RefPtr<engine::TextLabel> label_;
};

}  // namespace moq
