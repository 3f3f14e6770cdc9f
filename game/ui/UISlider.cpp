/*
 * Wraps the engine's slider widget in a form control, filling it from a record and keeping it
 * aligned with the control's anchor. The widget is created partway through create, after the
 * control has been placed on its block.
 */
#include "game/ui/UISlider.h"

#include "component/ui/UIManager.h"
#include "game/ui/UIPlacement.h"

namespace moq {

engine::RefPtr<kx::UIBase> UISlider::create(const std::string& form, const std::string& element,
                                            const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  engine::RefPtr<UISlider> control = engine::makeRef<UISlider>();
  control->setUIElementName(form, element);
  UIPlacement::placeOnBlock(*control);
  control->slider_ = engine::ui::Slider::create(UIPlacement::picturePath(ui.fieldString(record, BarImage)),
                                                UIPlacement::picturePath(ui.fieldString(record, ProgressImage)),
                                                UIPlacement::picturePath(ui.fieldString(record, ThumbImage)));
  control->slider_->setAnchorPoint({0.5f, 0.5f});
  const uint32_t barColour = ui.fieldUInt(record, BarColour);
  // Colour 0 hides the bar picture instead of tinting it; the progress and thumb pictures are
  // unaffected.
  if (barColour == 0) {
    control->slider_->bar()->setVisible(false);
  } else {
    UIPlacement::tint(*control->slider_->bar(), barColour);
  }
  control->addChild(control->slider_);
  // The maximum first, so the percent is kept within it.
  control->slider_->setMaxPercent(ui.fieldInt(record, MaxPercent));
  control->slider_->setPercent(ui.fieldInt(record, Percent));
  UIPlacement::readCommonFields(*control, record);
  return control;
}

// Needs the widget to exist: slider_ is used here without a check.
void UISlider::setEnableUserTouch(bool enable) {
  kx::UIBase::setEnableUserTouch(enable);
  slider_->setTouchEnabled(enable);
}

void UISlider::setAnchorType(kx::UIAnchorType type) {
  kx::UIBase::setAnchorType(type);
  UIPlacement::moveToAnchor(*this);
  // The widget's own anchor is its middle, so this offset places its centre. Before create has
  // made the widget, only the control itself moves.
  if (slider_) slider_->setPosition(UIPlacement::anchorOffset(type, contentSize()));
}

}  // namespace moq
