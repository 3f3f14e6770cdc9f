// A text field (type index 13) of its block's size over a nine-slice background, with its initial and
// placeholder texts, their colours and sizes and a maximum length. A record without a background makes
// no control at all. The field's codes are our own: input mode 0 takes any text, 1 digits only; input
// flag 1 masks the text (passwords); the return-key type is kept for the form's code to read.
#pragma once

#include <string>

#include "component/ui/UIBase.h"
#include "component/ui/UIControlData.h"
#include "engine/widgets/TextField.h"

namespace moq {

class UIEditBox : public kx::UIBase {
 public:
  enum Field {
    Background = 3,
    Text = 4,
    Placeholder = 5,
    TextColour = 6,
    PlaceholderColour = 7,
    FontSize = 8,
    PlaceholderFontSize = 9,
    MaxLength = 10,
    InputMode = 11,
    InputFlag = 12,
    ReturnType = 13,
  };
  enum Mode { AnyText = 0, Digits = 1 };
  enum Flag { Plain = 0, Password = 1 };

  // Null when the record names no background.
  static engine::RefPtr<kx::UIBase> create(const std::string& form, const std::string& element,
                                           const kx::UISourceControlData& record);

  const std::string& getText() const { return field_->text(); }
  void setText(const std::string& text);
  engine::ui::TextField* getTextField() const { return field_.get(); }
  int getInputMode() const { return mode_; }
  int getReturnType() const { return returnType_; }
  void setEnableUserTouch(bool enable) override;
  void setAnchorType(kx::UIAnchorType type) override;

 private:
  void keepToMode();

  engine::RefPtr<engine::ui::TextField> field_;
  int mode_ = AnyText;
  int returnType_ = 0;
};

}  // namespace moq
