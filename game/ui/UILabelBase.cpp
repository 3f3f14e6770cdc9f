/*
 * Holds one label on a control and keeps it aligned with the control's anchor type. textAnchorOf
 * turns the anchor type into text alignment and an anchor point; setLabel and setAnchorType both
 * reach it through alignLabel, so the label follows whichever changes last. Without a label, text
 * is dropped and reads back as empty.
 */
#include "game/ui/UILabelBase.h"

#include <charconv>

#include "game/ui/UIPlacement.h"

namespace moq {

UILabelBase::TextAnchor UILabelBase::textAnchorOf(kx::UIAnchorType anchor) {
  using A = kx::UIAnchorType;
  using H = engine::TextHAlign;
  using V = engine::TextVAlign;
  switch (anchor) {
    case A::TopLeft:
      return {H::Left, V::Top, {0, 1}};
    case A::BottomLeft:
      return {H::Left, V::Bottom, {0, 0}};
    case A::TopRight:
      return {H::Right, V::Top, {1, 1}};
    case A::BottomRight:
      return {H::Right, V::Bottom, {1, 0}};
    case A::TopCenter:
      return {H::Center, V::Top, {0.5f, 1}};
    case A::BottomCenter:
      return {H::Center, V::Bottom, {0.5f, 0}};
    case A::LeftCenter:
      return {H::Left, V::Center, {0, 0.5f}};
    case A::RightCenter:
      return {H::Right, V::Center, {1, 0.5f}};
    case A::Center:
      // The centre shares the return below the switch, which also serves a value outside the
      // listed cases.
      break;
  }
  return {H::Center, V::Center, {0.5f, 0.5f}};
}

std::string UILabelBase::plainDecimal(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  // to_chars writes no terminating zero, so the string is built from the range it filled.
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

void UILabelBase::setString(const std::string& text) {
  if (label_) label_->setString(text);
}

std::string UILabelBase::getString() const {
  return label_ ? label_->getString() : std::string();
}

void UILabelBase::setAnchorType(kx::UIAnchorType type) {
  // The base class stores the type first, because alignLabel reads it back through getAnchorType.
  kx::UIBase::setAnchorType(type);
  UIPlacement::moveToAnchor(*this);
  alignLabels();
}

void UILabelBase::setLabel(engine::RefPtr<engine::TextLabel> label) {
  // The old label leaves the control before its reference is replaced; passing null therefore just
  // clears the text.
  if (label_) label_->removeFromParent();
  label_ = std::move(label);
  if (!label_) return;
  addChild(label_);
  alignLabel(*label_);
}

void UILabelBase::alignLabels() {
  if (label_) alignLabel(*label_);
}

void UILabelBase::alignLabel(engine::TextLabel& label) const {
  const TextAnchor anchor = textAnchorOf(getAnchorType());
  label.setAlignment(anchor.hAlign, anchor.vAlign);
  label.setAnchorPoint(anchor.anchorPoint);
  label.setPosition(0, 0);
}

}  // namespace moq
