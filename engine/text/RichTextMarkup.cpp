// Markup parsing with pugixml in fragment mode, walking the tree with a style stack.
#include "engine/text/RichTextMarkup.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Parses rich-text markup into a flat element list. pugixml builds a tree and Walker visits it
// depth-first, handing each child the style its parent ended up with, so a style change ends with
// its tag and needs no undoing. Markup that fails to parse becomes one literal run in the base
// style. The number and colour parsers leave their outputs untouched on failure, which keeps
// inherited or default values in force.
bool parseFloat(const char* text, float& out) {
  const std::string_view view(text);
  float value = 0;
  // Parsing stops at the first character that does not fit and the rest is ignored, so "12px"
  // gives 12, while an empty string or "abc" fails.
  const auto result = std::from_chars(view.data(), view.data() + view.size(), value);
  // from_chars also accepts "inf" and "nan", which would spoil every later position sum.
  if (result.ec != std::errc() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

class Walker {
 public:
  Walker(std::vector<RichElement>& out, const std::set<std::string>& customTags) : out_(out), custom_(customTags) {}

  void children(const pugi::xml_node& node, const RichTextStyle& style) {
    for (const pugi::xml_node& child : node.children()) visit(child, style);
  }

 private:
  void visit(const pugi::xml_node& node, const RichTextStyle& inherited) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      text(node.value(), inherited);
      return;
    }
    if (node.type() != pugi::node_element) return;
    const std::string name = node.name();
    // A copy, so changes made for this tag reach its children but not its siblings.
    RichTextStyle style = inherited;
    // Tested before the built-in tags, so a registered "img" or "b" overrides the built-in
    // meaning. The children of a custom element are not visited.
    if (custom_.count(name) != 0) {
      RichElement element;
      element.kind = RichElement::Kind::Custom;
      element.style = style;
      element.name = name;
      for (const pugi::xml_attribute& a : node.attributes()) element.attributes.emplace_back(a.name(), a.value());
      out_.push_back(std::move(element));
      return;
    }
    if (name == "br") {
      RichElement element;
      element.kind = RichElement::Kind::NewLine;
      element.style = style;
      out_.push_back(std::move(element));
      return;
    }
    if (name == "img") {
      RichElement element;
      element.kind = RichElement::Kind::Picture;
      element.style = style;
      // A missing attribute reads as an empty string in pugixml, so the source stays empty and a
      // missing width or height keeps its default of 0.
      element.source = node.attribute("src").value();
      parseFloat(node.attribute("width").value(), element.width);
      parseFloat(node.attribute("height").value(), element.height);
      // A negative size becomes 0, which stands for the picture's own size.
      element.width = std::max(0.0f, element.width);
      element.height = std::max(0.0f, element.height);
      out_.push_back(std::move(element));
      return;
    }
    if (name == "font") {
      if (const pugi::xml_attribute face = node.attribute("face")) style.face = face.value();
      if (const pugi::xml_attribute color = node.attribute("color")) {
        // A six-digit colour also sets the opacity to 255, so it cancels a translucent colour
        // inherited from an outer tag.
        RichTextMarkup::parseColor(color.value(), style.color, style.opacity);
      }
      float size = 0;
      // Zero, negative or unreadable sizes keep the inherited one.
      if (parseFloat(node.attribute("size").value(), size) && size > 0) style.size = size;
    } else if (name == "b") {
      style.bold = true;
    } else if (name == "i") {
      style.italic = true;
    } else if (name == "u") {
      style.underline = true;
    } else if (name == "s") {
      style.strike = true;
    }
    // Unknown tags arrive here with the style unchanged, which is what makes them transparent.
    children(node, style);
  }

  void text(const char* value, const RichTextStyle& style) {
    if (*value == '\0') return;
    // Adjacent runs of one style (text split by a transparent tag) stay one run, so shaping sees them whole.
    if (!out_.empty() && out_.back().kind == RichElement::Kind::Text && out_.back().style == style) {
      out_.back().text += value;
      return;
    }
    RichElement element;
    element.style = style;
    element.text = value;
    out_.push_back(std::move(element));
  }

  std::vector<RichElement>& out_;
  const std::set<std::string>& custom_;
};

}  // namespace

std::string RichElement::attribute(const std::string& key, const std::string& fallback) const {
  // When an attribute is repeated, the first one written wins.
  for (const auto& [k, v] : attributes) {
    if (k == key) return v;
  }
  return fallback;
}

bool RichTextMarkup::parseColor(std::string_view text, uint32_t& color, uint8_t& opacity) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  uint32_t value = 0;
  const auto result = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
  // The end check rejects strings such as "#12345G", where parsing stops early without an error.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  if (text.size() == 7) {
    color = value;
    opacity = 255;
  } else {
    // For "#FF800040" the value is 0xFF800040: the shift leaves the colour 0xFF8000 and the low
    // byte gives opacity 0x40, or 64.
    color = value >> 8;
    opacity = static_cast<uint8_t>(value & 0xFF);
  }
  return true;
}

std::vector<RichElement> RichTextMarkup::plain(std::string_view text, const RichTextStyle& base) {
  std::vector<RichElement> out;
  // Empty text gives no element at all, rather than an empty run.
  if (text.empty()) return out;
  RichElement element;
  element.style = base;
  element.text = std::string(text);
  out.push_back(std::move(element));
  return out;
}

std::vector<RichElement> RichTextMarkup::parse(std::string_view markup, const RichTextStyle& base,
                                               const std::set<std::string>& customTags) {
  pugi::xml_document document;
  // parse_fragment allows bare text and several tags at the top level without a single root.
  // parse_ws_pcdata keeps text made only of spaces, so the gap in "<b>a</b> <i>b</i>" survives.
  const unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_fragment;
  const pugi::xml_parse_result result = document.load_buffer(markup.data(), markup.size(), flags, pugi::encoding_utf8);
  if (!result) {
    log("RichText markup error at offset %ld: %s", static_cast<long>(result.offset), result.description());
    return plain(markup, base);
  }
  std::vector<RichElement> out;
  Walker(out, customTags).children(document, base);
  return out;
}

}  // namespace engine
