// System-font label: the name goes through the table before the chain is built.
#include "engine/text/SystemFontLabel.h"

namespace engine {

// Builds a label whose font name is turned into a font chain through the shared system-font table,
// with the initial settings applied inside one batchSettings call.
RefPtr<SystemFontLabel> SystemFontLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                                                Size dimensions, TextHAlign hAlign, TextVAlign vAlign) {
  RefPtr<SystemFontLabel> label = makeRef<SystemFontLabel>();
  label->batchSettings([&] {
    label->setFontName(fontName);
    label->configure(text, fontSize, dimensions, hAlign, vAlign);
  });
  return label;
}

void SystemFontLabel::setFontName(const std::string& name) {
  // An unchanged name returns early, so fontChanged runs only for a real change.
  if (name == fontName_) return;
  fontName_ = name;
  fontChanged();
}

FontChain SystemFontLabel::resolveChain(FontLibrary& library) {
  return SystemFontTable::shared().chain(fontName_, library);
}

}  // namespace engine
