// The name table. Built in: the usual sans-serif names and the empty name map to DejaVu Sans, which the
// setup script installs on every machine, and the Noto CJK faces have their family names; everything
// else falls to the default entry.
#include "engine/text/SystemFontTable.h"

#include <cctype>

namespace engine {

SystemFontTable& SystemFontTable::shared() {
  static SystemFontTable table;
  return table;
}

SystemFontTable::SystemFontTable() {
  reset();
}

std::string SystemFontTable::fold(const std::string& name) {
  std::string out = name;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void SystemFontTable::set(const std::string& name, const SystemFontEntry& entry) {
  entries_[fold(name)] = entry;
}

SystemFontEntry SystemFontTable::resolve(const std::string& name) const {
  const auto it = entries_.find(fold(name));
  return it == entries_.end() ? default_ : it->second;
}

FontChain SystemFontTable::chain(const std::string& name, FontLibrary& library) const {
  const SystemFontEntry entry = resolve(name);
  return library.chain(entry.path, entry.faceIndex);
}

void SystemFontTable::reset() {
  entries_.clear();
  const std::string sans = FallbackFonts().latinPath;
  default_ = {sans, 0};
  for (const char* name : {"", "sans-serif", "sans", "arial", "helvetica", "dejavu sans"}) set(name, {sans, 0});
  set("dejavu sans bold", {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0});
  set("dejavu sans mono", {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 0});
  const FallbackFonts fonts;
  set("noto sans cjk sc", {fonts.cjkPath, fonts.cjkSimplifiedFace});
  set("noto sans cjk tc", {fonts.cjkPath, fonts.cjkTraditionalFace});
  set("noto sans cjk jp", {fonts.cjkPath, fonts.cjkJapaneseFace});
}

}  // namespace engine
