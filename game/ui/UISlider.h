// A slider (type index 11): bar, progress and thumb pictures from the record, the percent and its
// maximum; dragging it changes the percent. Switching user touch off also stops the slider's own
// touch handling.
#pragma once

#include <string>

#include "component/ui/UIBase.h"
#include "component/ui/UIControlData.h"
#include "engine/widgets/Slider.h"

namespace moq {

class UISlider : public kx::UIBase {
 public:
  enum Field { BarImage = 3, BarColour = 4, ProgressImage = 5, ThumbImage = 6, Percent = 7, MaxPercent = 8 };

  static engine::RefPtr<kx::UIBase> create(const std::string& form, const std::string& element,
                                           const kx::UISourceControlData& record);

  engine::ui::Slider* getSlider() const { return slider_.get(); }
  void setPercent(int percent) { slider_->setPercent(percent); }
  int getPercent() const { return slider_->percent(); }
  void setEnableUserTouch(bool enable) override;
  void setAnchorType(kx::UIAnchorType type) override;

 private:
  engine::RefPtr<engine::ui::Slider> slider_;
};

}  // namespace moq
