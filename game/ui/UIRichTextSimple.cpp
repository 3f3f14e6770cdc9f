/*
 * Shows markup as rich text, translated when a language other than the first is chosen. Both ways
 * of making the control set size and style, call build to create the text node and perhaps a list
 * around it, and then call setString. That keeps the markup as given, picks the text and face to
 * show, and passes through layoutText to alignLabels. The size and horizontal_ must be known
 * before build, because a list takes its view and direction there.
 */
#include "game/ui/UIRichTextSimple.h"

#include "component/common/GlobleConfig.h"
#include "component/common/Tools.h"
#include "component/editorData/AniPlayer.h"
#include "component/editorData/MultiLanguageManager.h"
#include "component/ui/UIManager.h"
#include "engine/text/RichTextMarkup.h"
#include "game/ui/UIPlacement.h"

namespace moq {

namespace {

// A missing attribute and an empty one both give the fallback.
float attributeFloat(const engine::RichElement& element, const char* key, float fallback) {
  const std::string text = element.attribute(key);
  return text.empty() ? fallback : kx::Tools::toFloat(text);
}

// The animation of an "aniplayer" tag in a holder the size of its collision box, so the text flows
// around the box.
engine::RefPtr<engine::Node> makeAniPlayer(const engine::RichElement& element) {
  engine::RefPtr<kx::AniPlayer> player =
      kx::AniPlayer::create(element.attribute("name"), kx::Tools::toInt(element.attribute("action")), 0, true,
                            kx::AniPlayStateLoop, kx::AniPlayTypeForward);
  if (!player) return nullptr;
  uint32_t color = 0xFFFFFF;
  uint8_t opacity = 255;
  // Without a readable colour the player keeps its own.
  if (engine::RichTextMarkup::parseColor(element.attribute("color"), color, opacity)) {
    player->setColor({uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color)});
  }
  const engine::Rect box = player->getCollisionBox();
  engine::RefPtr<engine::Node> holder = engine::Node::create();
  holder->setContentSize(box.size);
  // The box need not begin at the player's origin. With a box origin of (-20, -10) the player goes
  // to (20, 10), which puts the box's corner on the holder's origin.
  player->setPosition(-box.origin.x, -box.origin.y);
  holder->addChild(player);
  // Scaling the holder instead of the player keeps the picture and its box in step.
  holder->setScale(attributeFloat(element, "scaleX", 1.0f), attributeFloat(element, "scaleY", 1.0f));
  return holder;
}

}  // namespace

void UIRichTextSimple::registerAniPlayerTag() {
  engine::RichText::registerElement(kAniPlayerTag, makeAniPlayer);
}

// Goes over the input once, so the ampersands it writes are not escaped again. Text already
// escaped would be changed a second time and show its entities, so call it once per text. Bytes of
// multi-byte UTF-8 characters match none of the cases and pass unchanged.
std::string UIRichTextSimple::escapeMarkup(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

engine::RefPtr<kx::UIBase> UIRichTextSimple::create(const std::string& form, const std::string& element,
                                                    const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  engine::RefPtr<UIRichTextSimple> control = engine::makeRef<UIRichTextSimple>();
  control->setUIElementName(form, element);
  UIPlacement::placeOnBlock(*control);
  control->horizontal_ = ui.fieldInt(record, Horizontal) == 1;
  control->face_ = ui.fieldString(record, Face);
  // The style's colour is plain RGB, so the record's top byte is dropped.
  control->style_.color = ui.fieldUInt(record, Colour) & 0xFFFFFFu;
  control->style_.size = ui.fieldFloat(record, FontSize);
  control->build(ui.fieldInt(record, Scrollable) == 1);
  // text_ exists only after build.
  control->text_->setLineSpacing(ui.fieldFloat(record, LineSpace));
  // Read before setString, whose last step places the text by the anchor type.
  UIPlacement::readCommonFields(*control, record);
  control->setString(ui.fieldString(record, Markup));
  return control;
}

engine::RefPtr<UIRichTextSimple> UIRichTextSimple::createWith(const std::string& markup, const engine::Rect& rect,
                                                              bool scrollable, float fontSize) {
  engine::RefPtr<UIRichTextSimple> control = engine::makeRef<UIRichTextSimple>();
  const float height = kx::GlobleConfig::getInstance().designSize.height;
  control->setBlockRect(rect);
  // The rectangle counts y downwards, so its middle is flipped: with a design height of 640, a
  // middle at 120 becomes 520.
  control->setPosition(rect.midX(), height - rect.midY());
  control->setHomePosition(control->position());
  control->setContentSize(rect.size);
  control->style_.size = fontSize;
  control->build(scrollable);
  control->setString(markup);
  return control;
}

void UIRichTextSimple::build(bool scrollable) {
  text_ = engine::RichText::create();
  if (!scrollable) {
    addChild(text_);
    return;
  }
  // Taken once: the list keeps this view size unless it is told otherwise, so the content size
  // must already be the block's.
  const engine::Size view = contentSize();
  list_ = engine::ui::ScrollList::create(
      view, horizontal_ ? engine::ui::ScrollDirection::Horizontal : engine::ui::ScrollDirection::Vertical);
  addChild(list_);
  list_->pushBackItem(text_);
}

void UIRichTextSimple::setString(const std::string& markup) {
  // getString returns this, so callers get back the markup they gave and not its translation.
  source_ = markup;
  std::string shown = markup;
  // A copy, so the translated face does not overwrite the control's own; a later setString in the
  // first language uses face_ again.
  engine::RichTextStyle style = style_;
  style.face = face_;
  const kx::MultiLanguageManager& texts = kx::MultiLanguageManager::getInstance();
  // Index 0 and anything below show the markup as given.
  if (texts.getCurrentLanguageIndex() >= 1) {
    shown = texts.getString(markup, kx::MultiLanguageManager::UIText, true);
    style.face = kTranslatedFace;
  }
  text_->setDefaultStyle(style);
  text_->setMarkup(shown);
  layoutText();
}

void UIRichTextSimple::layoutText() {
  // One line for a horizontal text; otherwise wrapped at the block's width.
  text_->setSingleLine(horizontal_);
  text_->setWrapWidth(horizontal_ ? 0.0f : contentSize().width);
  // The wrapping above can change the text's size, so the list has to arrange its content again
  // before it is placed.
  if (list_) list_->forceDoLayout();
  alignLabels();
}

void UIRichTextSimple::alignLabels() {
  // Nothing can be placed until build has made the text.
  if (!text_) return;
  const engine::Size size = contentSize();
  if (list_) {
    // The list covers the block; the text starts at the list's start.
    const engine::Vec2 centre = UIPlacement::anchorOffset(getAnchorType(), size);
    // From the block's centre to its lower left corner. A 200 x 100 block anchored TopLeft has its
    // centre at (100, -50), so the list goes to (0, -100).
    list_->setPosition(centre.x - size.width / 2, centre.y - size.height / 2);
    return;
  }
  // The control already stands on its block's anchor point, so the text needs no offset, only the
  // matching anchor point of its own.
  text_->setAnchorPoint(textAnchorOf(getAnchorType()).anchorPoint);
  text_->setPosition(0, 0);
}

engine::Size UIRichTextSimple::getRealSize() {
  // Like the row count below, this needs build to have run; both ways of making the control do
  // that.
  return text_->realSize();
}

size_t UIRichTextSimple::getRenderElementsRowCount() {
  return text_->rowCount();
}

}  // namespace moq
