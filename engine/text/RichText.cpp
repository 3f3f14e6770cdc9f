// Rich-text node: parse, make the inline nodes, lay out, place them, and mesh the text runs.
#include "engine/text/RichText.h"

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/ImageNode.h"
#include "engine/text/TextLabel.h"

namespace engine {

namespace {

// Turns markup or plain text into elements, child nodes, a layout and finally a mesh. New content
// or a new default style goes through rebuild, which remakes the elements and their nodes; width,
// spacing and single-line changes need only relayout. boxes_ runs parallel to elements_, with null
// where an element has no node. The mesh is built at the next draw after a layout, while the
// factories are shared by every instance and read during rebuild.
std::map<std::string, RichText::ElementFactory>& factories() {
  static std::map<std::string, RichText::ElementFactory> map;
  return map;
}

// The picture of an <img> from the texture store; a missing one keeps its box and shows nothing.
RefPtr<Node> defaultPicture(const RichElement& element) {
  RefPtr<ImageNode> picture = ImageNode::create(element.source);
  if (!picture) {
    log("moqLog:Image Cant Find - %s", element.source.c_str());
    return nullptr;
  }
  return picture;
}

RichText::ElementFactory& pictureFactory() {
  static RichText::ElementFactory factory = defaultPicture;
  return factory;
}

std::set<std::string> customTags() {
  std::set<std::string> tags;
  for (const auto& [tag, factory] : factories()) tags.insert(tag);
  return tags;
}

Color4B colorOf(const RichTextStyle& style) {
  // The colour is packed as 0xRRGGBB and each cast keeps the low byte: 0xFF8000 gives 255, 128, 0.
  return {static_cast<uint8_t>(style.color >> 16), static_cast<uint8_t>(style.color >> 8),
          static_cast<uint8_t>(style.color), style.opacity};
}

}  // namespace

RefPtr<RichText> RichText::create() {
  return makeRef<RichText>();
}

RichText::RichText() = default;

void RichText::registerElement(const std::string& tag, ElementFactory factory) {
  factories()[tag] = std::move(factory);
}

void RichText::setPictureFactory(ElementFactory factory) {
  pictureFactory() = std::move(factory);
}

// Nodes already made stay in place until their text is rebuilt.
void RichText::resetFactories() {
  factories().clear();
  pictureFactory() = defaultPicture;
}

void RichText::setDefaultStyle(const RichTextStyle& style) {
  if (style == style_) return;
  style_ = style;
  rebuild();
}

void RichText::setMarkup(const std::string& markup) {
  // The same string means different things as markup and as plain text, so the mode is compared
  // too. The layout count lets the first call through even if the string equals the initial
  // source_.
  if (markup == source_ && !plain_ && layouts_ > 0) return;
  source_ = markup;
  plain_ = false;
  rebuild();
}

void RichText::setPlainText(const std::string& text) {
  if (text == source_ && plain_ && layouts_ > 0) return;
  source_ = text;
  plain_ = true;
  rebuild();
}

void RichText::setWrapWidth(float width) {
  if (width == params_.width) return;
  params_.width = width;
  relayout();
}

void RichText::setSingleLine(bool on) {
  if (on == params_.singleLine) return;
  params_.singleLine = on;
  relayout();
}

void RichText::setLineSpacing(float spacing) {
  if (spacing == params_.lineSpacing) return;
  params_.lineSpacing = spacing;
  relayout();
}

void RichText::rebuild() {
  // The old nodes must leave the tree before boxes_ is overwritten, or they would stay as children
  // nobody positions.
  for (const RefPtr<Node>& box : boxes_) {
    if (box) box->removeFromParent();
  }
  elements_ = plain_ ? RichTextMarkup::plain(source_, style_) : RichTextMarkup::parse(source_, style_, customTags());
  boxes_.assign(elements_.size(), nullptr);
  for (size_t e = 0; e < elements_.size(); ++e) {
    const RichElement& element = elements_[e];
    ElementFactory factory;
    if (element.kind == RichElement::Kind::Picture) factory = pictureFactory();
    if (element.kind == RichElement::Kind::Custom) factory = factories()[element.name];
    // Text elements, and pictures when the factory was set empty, keep their null slot.
    if (!factory) continue;
    boxes_[e] = factory(element);
    if (boxes_[e]) addChild(boxes_[e]);
  }
  relayout();
}

void RichText::relayout() {
  const auto sizer = [this](const RichElement& element, float& width, float& height) {
    // The index comes from the element's address, so the layout has to pass references into
    // elements_ itself, not copies.
    const size_t index = static_cast<size_t>(&element - elements_.data());
    const Node* node = index < boxes_.size() ? boxes_[index].get() : nullptr;
    if (node == nullptr) return;
    // An <img> with a size asked for keeps it; everything else is as big as its node.
    if (width <= 0) width = node->contentSize().width * std::fabs(node->scaleX());
    // The absolute value keeps a mirrored node's size positive: scale -1 on a height of 40 still
    // takes 40.
    if (height <= 0) height = node->contentSize().height * std::fabs(node->scaleY());
  };
  layout_ = RichTextLayout::layout(elements_, params_, sizer);
  // Noted so that laidOut can tell when the fonts behind this layout have changed.
  generation_ = FontLibrary::shared().generation();
  ++layouts_;
  meshDirty_ = true;
  for (const RichTextItem& item : layout_.items) {
    Node* node = elementNode(item.element);
    if (node == nullptr) continue;
    const RichElement& element = elements_[item.element];
    // A picture asked to be a size is scaled to it.
    if (element.kind == RichElement::Kind::Picture && node->contentSize().width > 0 && node->contentSize().height > 0) {
      // A 64 x 64 picture asked to be 32 x 16 gets scales 0.5 and 0.25; the check above avoids
      // dividing by zero.
      node->setScale(item.width / node->contentSize().width, item.height / node->contentSize().height);
    }
    const Vec2 anchor = node->anchorPoint();
    // A node's position is where its anchor sits, not its corner: x 10, width 40 and anchor 0.5
    // give 30.
    node->setPosition(item.x + anchor.x * item.width, item.y + anchor.y * item.height);
  }
  setContentSize({layout_.width, layout_.height});
}

Size RichText::realSize() {
  return {laidOut().width, laidOut().height};
}

size_t RichText::rowCount() {
  return laidOut().rows.size();
}

// Size, row count and drawing all come through here, so a language or fallback font change is
// picked up on the next use, without a notification.
const RichTextLayoutResult& RichText::laidOut() {
  if (generation_ != FontLibrary::shared().generation()) relayout();
  return layout_;
}

Node* RichText::elementNode(size_t element) const {
  return element < boxes_.size() ? boxes_[element].get() : nullptr;
}

// Reads layout_ directly and does not check the font generation, so draw calls laidOut first.
void RichText::buildMesh() {
  mesh_.clear();
  meshDirty_ = false;
  for (const RichTextItem& item : layout_.items) {
    const RichElement& element = elements_[item.element];
    if (element.kind != RichElement::Kind::Text) continue;
    const ShapedText& shaped = layout_.shaped[item.element];
    const Color4B color = colorOf(element.style);
    const float shear = element.style.italic ? TextLabel::kItalicShear : 0.0f;
    const GlyphStyle style = GlyphStyle::make(element.style.bold, 0, 0);
    // Each item covers a run in the layout's common glyph array: first 10 and count 5 mean glyphs
    // 10 to 14.
    for (uint32_t g = item.firstGlyph; g < item.firstGlyph + item.glyphCount; ++g) {
      const PlacedGlyph& glyph = layout_.glyphs[g];
      SizedFont* font = shaped.fonts[glyph.font];
      mesh_.addGlyph(font->atlas(), font->glyph(glyph.glyph, style), glyph.x, glyph.y, color, shear);
    }
    if (!shaped.fonts.empty()) {
      // The element's first font sets the line heights, so underlines stay level where single
      // characters come from a fallback font.
      mesh_.addTextLines(TextLineMetrics::of(*shaped.fonts[0]), item.x, item.y, item.width, element.style.underline,
                         element.style.strike, color);
    }
  }
}

void RichText::draw(DrawContext& context) {
  // Must come before the dirty check, because a relayout here marks the mesh dirty.
  laidOut();
  if (meshDirty_) buildMesh();
  // Transform, colour and opacity are applied now, so changing them needs no new mesh.
  mesh_.draw(context, worldTransform(), displayedColor(), displayedOpacity());
}

}  // namespace engine
