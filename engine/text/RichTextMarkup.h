// The rich-text markup: XML-like tags around text, parsed with pugixml into a flat list of elements, each
// text run carrying the style in force. Tags: <font face="" color="#RRGGBB" size="">, <b>, <i>, <u>,
// <s> (strike-through), <br/>, <img src="" width="" height=""/>, plus custom inline elements whose tag
// names the caller registers (the game's "aniplayer"); other tags are transparent. Text that comes from
// players or the network never goes through here: plain() makes it one literal run.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct RichTextStyle {
  std::string face;           // font file; empty: the system default
  uint32_t color = 0xFFFFFF;  // 0xRRGGBB
  uint8_t opacity = 255;
  float size = 20;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;

  bool operator==(const RichTextStyle&) const = default;
};

struct RichElement {
  enum class Kind : uint8_t { Text, Picture, NewLine, Custom };

  Kind kind = Kind::Text;
  RichTextStyle style;
  std::string text;                                             // Text: UTF-8
  std::string source;                                           // Picture: file
  float width = 0, height = 0;                                  // Picture: size asked for, 0 for the picture's own
  std::string name;                                             // Custom: the tag
  std::vector<std::pair<std::string, std::string>> attributes;  // Custom: as written

  // A Custom element's attribute, or the fallback when it is absent.
  std::string attribute(const std::string& key, const std::string& fallback = std::string()) const;
};

class RichTextMarkup {
 public:
  // Markup that is not well formed is shown as it is, as plain text, and the error is logged.
  static std::vector<RichElement> parse(std::string_view markup, const RichTextStyle& base,
                                        const std::set<std::string>& customTags = {});
  static std::vector<RichElement> plain(std::string_view text, const RichTextStyle& base);
  // "#RRGGBB" or "#RRGGBBAA"; false (and nothing changed) for anything else.
  static bool parseColor(std::string_view text, uint32_t& color, uint8_t& opacity);
};

}  // namespace engine
