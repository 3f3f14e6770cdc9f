/*
 * Builds a text field from a record and holds its content to the input mode. The engine's field
 * owns the text and no copy is kept here. Typed text arrives through onTextChanged and text from
 * code through setText, and both end in keepToMode.
 */
#include "game/ui/UIEditBox.h"

#include <algorithm>

#include "component/ui/UIManager.h"
#include "engine/widgets/NineSlice.h"
#include "game/ui/UIPlacement.h"

namespace moq {

engine::RefPtr<kx::UIBase> UIEditBox::create(const std::string& form, const std::string& element,
                                             const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  const std::string& background = ui.fieldString(record, Background);
  if (background.empty()) return nullptr;
  engine::RefPtr<UIEditBox> control = engine::makeRef<UIEditBox>();
  control->setUIElementName(form, element);
  UIPlacement::placeOnBlock(*control);
  engine::RefPtr<engine::ui::TextField> field =
      engine::ui::TextField::create(control->contentSize(), std::string(), float(ui.fieldInt(record, FontSize)));
  // If the picture cannot be made, the field goes without a background and the control is still
  // built.
  if (engine::RefPtr<engine::ui::NineSlice> picture =
          engine::ui::NineSlice::create(UIPlacement::picturePath(background))) {
    // Stretched over the whole field.
    picture->setContentSize(control->contentSize());
    field->setBackground(picture);
  }
  field->setTextColor(UIPlacement::colorOf(ui.fieldUInt(record, TextColour)));
  field->setPlaceholder(ui.fieldString(record, Placeholder));
  field->setPlaceholderColor(UIPlacement::colorOf(ui.fieldUInt(record, PlaceholderColour)));
  field->setPlaceholderFontSize(float(ui.fieldInt(record, PlaceholderFontSize)));
  // Zero or a negative length leaves the field's own limit in place.
  if (const int most = ui.fieldInt(record, MaxLength); most > 0) field->setMaxLength(size_t(most));
  field->setPasswordMode(ui.fieldInt(record, InputFlag) == Password);
  control->mode_ = ui.fieldInt(record, InputMode);
  control->returnType_ = ui.fieldInt(record, ReturnType);
  control->field_ = field;
  control->addChild(field);
  // The control owns the field and the field owns this callback, so a strong reference here would
  // form a cycle that keeps both alive.
  field->onTextChanged = [owner = engine::WeakRef<UIEditBox>(control.get())](const std::string&) {
    if (UIEditBox* box = owner.get()) box->keepToMode();
  };
  // Needs field_ and mode_ set above: it writes to the one and filters by the other.
  control->setText(ui.fieldString(record, Text));
  UIPlacement::readCommonFields(*control, record);
  return control;
}

void UIEditBox::keepToMode() {
  if (mode_ != Digits) return;
  std::string digits = field_->text();
  std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
  // Turns "12a-3" into "123". Writing only on a difference ends the round trip: if the write
  // reports a change, the second pass finds nothing to strip.
  if (digits != field_->text()) field_->setText(digits);
}

void UIEditBox::setText(const std::string& text) {
  field_->setText(text);
  keepToMode();
}

void UIEditBox::setEnableUserTouch(bool enable) {
  kx::UIBase::setEnableUserTouch(enable);
  // Needs the field to exist, unlike setAnchorType, which also works before it is built.
  field_->setTouchEnabled(enable);
}

void UIEditBox::setAnchorType(kx::UIAnchorType type) {
  kx::UIBase::setAnchorType(type);
  UIPlacement::moveToAnchor(*this);
  if (!field_) return;
  const engine::Size size = contentSize();
  const engine::Vec2 centre = UIPlacement::anchorOffset(type, size);
  // The field is placed by its corner, half its size back from the centre: for 200 by 40, a centre
  // at (100, 20) gives (0, 0).
  field_->setPosition(centre.x - size.width / 2, centre.y - size.height / 2);
}

}  // namespace moq
