/*
 * Shows text in a TrueType label, or in a system-font twin while a translated language is active.
 * The record is read into style_ once and applied to both labels, so the twin can be made later
 * without the record. setString decides on each call which label is visible, and getString reads
 * from that one. A language change therefore reaches the control with its next setString.
 */
#include "game/ui/UILabelTTF.h"

#include <cmath>

#include "component/editorData/MultiLanguageManager.h"
#include "component/ui/UIManager.h"
#include "game/ui/UIPlacement.h"

namespace moq {

namespace {

// Strips blanks and line ends from both ends and keeps those inside; text made up only of them
// becomes empty.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool translatedLanguage() {
  return kx::MultiLanguageManager::getInstance().getCurrentLanguageIndex() >= 1;
}

}  // namespace

engine::RefPtr<kx::UIBase> UILabelTTF::create(const std::string& form, const std::string& element,
                                              const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  engine::RefPtr<UILabelTTF> control = engine::makeRef<UILabelTTF>();
  control->setUIElementName(form, element);
  // Needs the element names for the wrap width, and must come before the label, which is created
  // with style_.size.
  control->readStyle(record);
  engine::RefPtr<engine::TrueTypeLabel> label =
      engine::TrueTypeLabel::create("", trimmed(ui.fieldString(record, FontFile)), control->style_.size);
  control->applyStyle(*label);
  control->setLabel(label);
  UIPlacement::placeOnBlock(*control);
  UIPlacement::readCommonFields(*control, record);
  control->setString(ui.fieldString(record, Text));
  return control;
}

void UILabelTTF::readStyle(const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  auto on = [&](int field) { return ui.fieldInt(record, field) == 1; };
  auto colour = [&](int field) { return UIPlacement::colorOf(ui.fieldUInt(record, field)); };
  Style& s = style_;
  s.size = float(ui.fieldInt(record, FontSize));
  s.colour = colour(Colour);
  s.bold = on(Bold);
  s.italic = on(Italic);
  s.glow = on(Glow);
  s.glowColour = colour(GlowColour);
  // One number serves as switch and width: 0 means no outline, and applyStyle tests for it.
  s.outline = on(Outline) ? ui.fieldInt(record, OutlineSize) : 0;
  s.outlineColour = colour(OutlineColour);
  s.shadow = on(Shadow);
  s.shadowColour = colour(ShadowColour);
  s.shadowOffset = {float(ui.fieldInt(record, ShadowX)), float(ui.fieldInt(record, ShadowY))};
  s.shadowBlur = ui.fieldInt(record, ShadowBlur);
  s.underline = on(Underline);
  s.strike = on(Strike) && !s.underline;
  const std::string& form = getFormName();
  s.wrapWidth = on(Wrap) ? float(ui.getBlockDataByType(form, getElementName(), kx::FormDataType::Width)) : 0.0f;
  // Fractions are cut towards zero: 2.7 becomes 2 and -1.5 becomes -1.
  s.kerning = std::trunc(ui.fieldFloat(record, Kerning));
  s.lineSpacing = std::trunc(ui.fieldFloat(record, LineSpacing));
}

void UILabelTTF::applyStyle(engine::TrueTypeLabel& label) const {
  const Style& s = style_;
  label.setFontSize(s.size);
  label.setTextColor(s.colour);
  label.enableBold(s.bold);
  label.enableItalic(s.italic);
  // Glow, outline and shadow are only ever turned on here, so this expects a freshly created
  // label.
  if (s.glow) label.enableGlow(s.glowColour);
  if (s.outline > 0) label.enableOutline(s.outlineColour, s.outline);
  if (s.shadow) label.enableShadow(s.shadowColour, s.shadowOffset, s.shadowBlur);
  label.enableUnderline(s.underline);
  label.enableStrikethrough(s.strike);
  label.setWrapWidth(s.wrapWidth);
  label.setAdditionalKerning(s.kerning);
  label.setLineSpacing(s.lineSpacing);
}

// Creates the twin on first use, styled and aligned to the current anchor type, and returns the
// same one afterwards.
engine::SystemFontLabel& UILabelTTF::twin() {
  if (!twin_) {
    twin_ = engine::SystemFontLabel::create("", "", style_.size);
    applyStyle(*twin_);
    addChild(twin_);
    alignLabel(*twin_);
  }
  return *twin_;
}

void UILabelTTF::alignLabels() {
  UILabelBase::alignLabels();
  // A hidden twin is realigned too, so it sits correctly when a later setString shows it.
  if (twin_) alignLabel(*twin_);
}

// Numbers also arrive here, since the base class turns them into text and calls this override; in
// a translated language they are looked up as keys like any other text.
void UILabelTTF::setString(const std::string& text) {
  if (!label_) return;
  if (!translatedLanguage()) {
    label_->setString(text);
    label_->setVisible(true);
    if (twin_) twin_->setVisible(false);
    return;
  }
  const kx::MultiLanguageManager& texts = kx::MultiLanguageManager::getInstance();
  const std::string shown =
      texts.isStringExists(text) ? texts.getString(text, kx::MultiLanguageManager::UIText, true) : text;
  label_->setVisible(false);
  // This call creates the twin if needed, which is what makes the use of twin_ on the next line
  // valid.
  twin().setString(shown);
  twin_->setVisible(true);
}

std::string UILabelTTF::getString() const {
  // Returns what is on screen, so for a translated key this is the translation and not the key.
  if (twin_ && twin_->isVisible()) return twin_->getString();
  return UILabelBase::getString();
}

}  // namespace moq
