// Rich text (type index 12): markup in the engine's tags laid out in its block, wrapped at the block's
// width or on one line (horizontal), optionally in a list that scrolls along that direction. Besides
// the engine's tags it knows "aniplayer", an animation in the flow of the text. Text from players or
// the network goes in through escapeMarkup, so it can never add tags.
#pragma once

#include <string>

#include "component/ui/UIControlData.h"
#include "engine/text/RichText.h"
#include "engine/widgets/ScrollList.h"
#include "game/ui/UILabelBase.h"

namespace moq {

class UIRichTextSimple : public UILabelBase {
 public:
  enum Field { Markup = 3, Horizontal = 4, Face = 5, Colour = 6, FontSize = 7, LineSpace = 8, Scrollable = 9 };
  // The face a translated text is shown in.
  static constexpr const char* kTranslatedFace = "adf.ttf";
  static constexpr const char* kAniPlayerTag = "aniplayer";

  static engine::RefPtr<kx::UIBase> create(const std::string& form, const std::string& element,
                                           const kx::UISourceControlData& record);
  // Made in code: the block is a rectangle in editor coordinates (y down); vertical, wrapped at its width.
  static engine::RefPtr<UIRichTextSimple> createWith(const std::string& markup, const engine::Rect& rect,
                                                     bool scrollable, float fontSize);
  // The text with "<", ">" and "&" written as entities: shown exactly as it is inside markup.
  static std::string escapeMarkup(const std::string& text);
  // Makes "aniplayer" tags show their animation: attributes "name" (the animation), "action",
  // "color" ("#RRGGBB"), "scaleX" and "scaleY" (1 when left out). An animation that cannot be loaded
  // is left out of the text.
  static void registerAniPlayerTag();

  using UILabelBase::setString;
  // With a translated language, the text is translated first and shown in the translated face; the
  // markup is then laid out anew and placed by the anchor type again.
  void setString(const std::string& markup) override;
  std::string getString() const override { return source_; }
  engine::Size getRealSize();
  size_t getRenderElementsRowCount();

  engine::RichText* getRichText() const { return text_.get(); }
  // Null unless the text scrolls.
  engine::ui::ScrollList* getScrollList() const { return list_.get(); }

 protected:
  void alignLabels() override;

 private:
  void build(bool scrollable);
  void layoutText();

  engine::RefPtr<engine::RichText> text_;
  engine::RefPtr<engine::ui::ScrollList> list_;
  engine::RichTextStyle style_;
  std::string face_;
  bool horizontal_ = false;
  std::string source_;
};

}  // namespace moq
