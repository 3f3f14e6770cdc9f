// A rich-text node: markup (or plain text, never parsed) laid out by width or on one line, its text runs
// drawn from their own fonts with colour, bold, italic, underline and strike-through, and its pictures and
// custom inline elements as child nodes placed in the flow. Custom elements are made by factories
// registered by tag name (the game registers "aniplayer"); a factory's node is sized by its content size
// times its scale.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/text/QuadMesh.h"
#include "engine/text/RichTextLayout.h"

namespace engine {

class RichText : public Node {
 public:
  using ElementFactory = std::function<RefPtr<Node>(const RichElement& element)>;

  static RefPtr<RichText> create();
  RichText();

  // Tags with a factory become custom elements when markup is parsed. The picture factory makes the
  // node of an <img>; by default a picture node of the file from the texture store.
  static void registerElement(const std::string& tag, ElementFactory factory);
  static void setPictureFactory(ElementFactory factory);
  static void resetFactories();

  // The style of text outside any tag.
  void setDefaultStyle(const RichTextStyle& style);
  const RichTextStyle& defaultStyle() const { return style_; }
  void setMarkup(const std::string& markup);
  // Text from players or the network: shown exactly as it is.
  void setPlainText(const std::string& text);
  const std::vector<RichElement>& elements() const { return elements_; }

  void setWrapWidth(float width);
  float wrapWidth() const { return params_.width; }
  void setSingleLine(bool on);
  bool isSingleLine() const { return params_.singleLine; }
  void setLineSpacing(float spacing);

  // The laid-out size and number of rows; the content size is the real size.
  Size realSize();
  size_t rowCount();
  const RichTextLayoutResult& laidOut();
  // The child made for an element (pictures, custom elements), or null.
  Node* elementNode(size_t element) const;
  size_t layoutCount() const { return layouts_; }

  void draw(DrawContext& context) override;

 private:
  void rebuild();
  void relayout();
  void buildMesh();

  RichTextStyle style_;
  std::string source_;
  bool plain_ = false;
  std::vector<RichElement> elements_;
  std::vector<RefPtr<Node>> boxes_;  // per element; null for text and breaks
  RichTextLayoutParams params_;
  RichTextLayoutResult layout_;
  QuadMesh mesh_;
  bool meshDirty_ = true;
  uint32_t generation_ = 0;
  size_t layouts_ = 0;
};

}  // namespace engine
