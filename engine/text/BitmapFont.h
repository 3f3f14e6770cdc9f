// A bitmap font in the text .fnt layout (lines "info", "common", "page", "char", "kerning" of key=value
// pairs): where each character's image sits on which page picture, how it is offset and how far it
// advances, plus kerning pairs. Parsed whole or not at all.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/ShapedText.h"

namespace engine {

struct BitmapFontChar {
  int x = 0, y = 0, width = 0, height = 0;  // image rectangle on its page, pixels from the top-left
  int xoffset = 0, yoffset = 0;             // from the pen position and from the line's top
  int xadvance = 0;
  int page = 0;
};

class BitmapFont {
 public:
  static constexpr int kMaxPages = 64;

  // Through the asset search paths; page paths are made relative to the .fnt file's folder. Null (and
  // "LoadFile :<path> Failed!" logged with the reason) when missing or malformed.
  static std::unique_ptr<BitmapFont> load(const std::string& path);
  // Null with the reason in *error when the text is not a usable font.
  static std::unique_ptr<BitmapFont> parse(std::string_view text, const std::string& folder, std::string* error);

  const std::string& face() const { return face_; }
  int size() const { return size_; }  // the size it was drawn at: a font size asked for scales by size / this
  int lineHeight() const { return lineHeight_; }
  int base() const { return base_; }  // from the line's top to the baseline
  int scaleW() const { return scaleW_; }
  int scaleH() const { return scaleH_; }
  const std::vector<std::string>& pages() const { return pages_; }
  size_t charCount() const { return chars_.size(); }

  const BitmapFontChar* find(uint32_t id) const;
  int kerning(uint32_t first, uint32_t second) const;

  // Glyphs at a scale, kerning folded into the advance of the first glyph of each pair. Characters the
  // font lacks count as missing and are left out; a tab without its own image advances like a space.
  ShapedText shape(std::u32string_view text, float scale) const;
  // The same into an existing result, reusing its storage (labels that change every frame).
  void shapeInto(std::u32string_view text, float scale, ShapedText& out) const;

 private:
  BitmapFont() = default;

  std::string face_;
  int size_ = 0;
  int lineHeight_ = 0;
  int base_ = 0;
  int scaleW_ = 0;
  int scaleH_ = 0;
  std::vector<std::string> pages_;
  std::unordered_map<uint32_t, BitmapFontChar> chars_;
  // The first 256 characters looked up directly: digits and Latin text, every frame for damage numbers.
  std::array<const BitmapFontChar*, 256> latin_{};
  std::array<bool, 256> kernsAfter_{};  // first characters below 256 that have any kerning pair
  std::unordered_map<uint64_t, int> kernings_;
};

}  // namespace engine
