// Edit box: label refresh, caret placement and blinking, focus by touch.
#include "engine/widgets/TextField.h"

#include "engine/core/InputRouter.h"
#include "engine/widgets/ClipScope.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/WidgetTouch.h"

namespace engine::ui {

// Shows an editable line of text by copying the state of model_ into one label. Typed text and
// editing keys arrive from TextInput, change the model and, if it really changed, go through
// changed() to refresh() and then onTextChanged. Setters call refresh() alone, so text set from
// code makes no callback. The caret is not part of the label: update() blinks it and draw() places
// it from the label's layout.
RefPtr<TextField> TextField::create(Size size, const std::string& fontFile, float fontSize) {
  RefPtr<TextField> field = makeRef<TextField>();
  field->fontSize_ = fontSize;
  field->placeholderFontSize_ = fontSize;
  field->setFontFile(fontFile);
  field->setContentSize(size);
  field->refresh();
  return field;
}

TextField::TextField() : label_(TrueTypeLabel::create("", "", 20)), touch_(TouchOneByOneHandler::create()) {
  // Anchored at its left edge, so the label's x is where the text starts; refresh() and draw()
  // count on that.
  label_->setAnchorPoint({0, 0.5f});
  addChild(label_);
  touch_->swallowTouches = true;
  touch_->onBegan = [this](const Touch& touch, InputEvent&) {
    const bool inside = touchEnabled_ && isVisibleInTree(*this) && hitTest(*this, touch.location);
    // A touch elsewhere drops the focus but is not claimed.
    if (!inside && focused_) blur();
    return inside;
  };
  touch_->onEnded = [this](const Touch& touch, InputEvent&) {
    // The focus comes only when the finger lifts inside the field.
    if (hitTest(*this, touch.location)) focus();
  };
  InputRouter::shared().add(this, touch_);
  scheduleUpdate();
}

TextField::~TextField() {
  InputRouter::shared().remove(touch_.get());
}

void TextField::setBackground(const RefPtr<Node>& background) {
  if (background_) background_->removeFromParent();
  background_ = background;
  if (background_) addChild(background_, -1);
}

void TextField::setText(const std::string& text) {
  model_.setText(text);
  refresh();
}

void TextField::setPlaceholder(const std::string& text) {
  placeholder_ = text;
  refresh();
}

void TextField::setFontFile(const std::string& path) {
  label_->setFontFile(path);
  refresh();
}

void TextField::setTextColor(Color4B color) {
  textColor_ = color;
  refresh();
}

void TextField::setFontSize(float size) {
  fontSize_ = size;
  refresh();
}

void TextField::setPlaceholderColor(Color4B color) {
  placeholderColor_ = color;
  refresh();
}

void TextField::setPlaceholderFontSize(float size) {
  placeholderFontSize_ = size;
  refresh();
}

void TextField::setContentSize(Size size) {
  Node::setContentSize(size);
  refresh();
}

void TextField::focus() {
  // focused_ is not set here: TextInput calls focusChanged() back once it has recorded the field.
  TextInput::shared().focus(this, boundsInWorld());
}

void TextField::blur() {
  TextInput::shared().blur(this);
}

void TextField::focusChanged(bool focused) {
  focused_ = focused;
  caretOn_ = true;
  blink_ = 0;
  refresh();
}

void TextField::insertText(const std::string& utf8) {
  // Nothing is inserted when the field is full or the text holds only control characters; then
  // there is no callback.
  if (model_.insert(utf8) > 0) changed();
}

void TextField::deleteBackward() {
  if (model_.backspace()) changed();
}

void TextField::deleteForward() {
  if (model_.deleteForward()) changed();
}

void TextField::moveCaret(int characters) {
  model_.moveCaret(characters);
  caretOn_ = true;
  blink_ = 0;
  // The text is the same, but it may have to slide to keep the caret in view.
  refresh();
}

void TextField::changed() {
  caretOn_ = true;
  blink_ = 0;
  refresh();
  if (onTextChanged) onTextChanged(model_.text());
}

void TextField::refresh() {
  if (!label_) return;
  const bool empty = model_.length() == 0;
  label_->setString(empty ? placeholder_ : model_.displayText());
  label_->setTextColor(empty ? placeholderColor_ : textColor_);
  label_->setFontSize(empty ? placeholderFontSize_ : fontSize_);
  // Keep the caret in view: the text slides left once it is longer than the field.
  const float room = contentSize().width - 2 * kPadding;
  // caretX() reads the label's layout, so the string and font size must be set first. In a field
  // 200 wide the room is 188; a caret at 250 gives a shift of -62, the label lands at -56 and the
  // caret shows at 194, just inside the right padding.
  const float shift = empty ? 0.0f : std::min(0.0f, room - caretX());
  label_->setPosition(kPadding + shift, contentSize().height / 2);
}

float TextField::caretX() {
  if (model_.length() == 0) return 0;
  const LaidOutText& laid = label_->laidOut();
  for (const PlacedGlyph& glyph : laid.glyphs) {
    // A caret inside a cluster of several characters has no glyph of its own and stands at the
    // next one.
    if (glyph.cluster >= model_.caret()) return glyph.x;
  }
  // The caret is after the last glyph. The first line is enough, since the model drops newlines.
  return laid.lines.empty() ? 0.0f : laid.lines[0].left + laid.lines[0].width;
}

void TextField::update(float dt) {
  if (!focused_) return;
  blink_ += dt;
  if (blink_ >= kBlinkSeconds) {
    // Subtracting keeps the remainder, so the blink does not drift: 0.53 leaves 0.03, not 0.
    blink_ -= kBlinkSeconds;
    caretOn_ = !caretOn_;
  }
}

void TextField::visit(DrawContext& context, const Mat4& parentTransform) {
  if (!isVisible()) return;
  // Text that scrolled past the edges (and the background with it) stays inside the field.
  ClipScope clip(context, parentTransform * nodeToParentTransform(), contentSize());
  Node::visit(context, parentTransform);
}

void TextField::draw(DrawContext& context) {
  if (!isCaretShown()) return;
  caretMesh_.clear();
  const float height = std::min(contentSize().height - 4, fontSize_ * 1.2f);
  // The label's position includes the slide from refresh(), so the caret moves with the text.
  const float x = label_->position().x + caretX();
  caretMesh_.addRect({x, (contentSize().height - height) / 2, 2, height}, textColor_);
  caretMesh_.draw(context, worldTransform(), displayedColor(), displayedOpacity());
}

}  // namespace engine::ui
