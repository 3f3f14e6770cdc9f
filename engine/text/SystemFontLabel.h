// A TrueType label whose font is a system-font name ("aa", "Arial") looked up in the system-font table,
// with the same fallback chain. Used for translated (CJK) text and for content that names fonts.
#pragma once

#include "engine/text/SystemFontTable.h"
#include "engine/text/TrueTypeLabel.h"

namespace engine {

class SystemFontLabel : public TrueTypeLabel {
 public:
  static RefPtr<SystemFontLabel> create(const std::string& text, const std::string& fontName, float fontSize,
                                        Size dimensions = {}, TextHAlign hAlign = TextHAlign::Left,
                                        TextVAlign vAlign = TextVAlign::Top);

  void setFontName(const std::string& name);
  const std::string& fontName() const { return fontName_; }

 protected:
  FontChain resolveChain(FontLibrary& library) override;

 private:
  std::string fontName_;
};

}  // namespace engine
