// The edit box: a field of a given size with an optional background node (a nine-slice picture), the
// text or, while it is empty, the placeholder in its own colour and size, a blinking caret while it has
// the keyboard, a maximum length and a password mask. A tap on the field takes the keyboard focus
// through TextInput; a tap elsewhere gives it up. Text longer than the field scrolls to keep the caret
// in view and is clipped to the field.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Input.h"
#include "engine/text/QuadMesh.h"
#include "engine/text/TrueTypeLabel.h"
#include "engine/widgets/TextInputModel.h"

namespace engine::ui {

class TextField : public Node {
 public:
  static constexpr float kPadding = 6;
  static constexpr float kBlinkSeconds = 0.5f;

  static RefPtr<TextField> create(Size size, const std::string& fontFile = std::string(), float fontSize = 20);
  TextField();
  ~TextField() override;

  void setBackground(const RefPtr<Node>& background);
  Node* background() const { return background_.get(); }

  void setText(const std::string& text);
  const std::string& text() const { return model_.text(); }
  void setPlaceholder(const std::string& text);
  const std::string& placeholder() const { return placeholder_; }
  void setFontFile(const std::string& path);
  void setTextColor(Color4B color);
  void setFontSize(float size);
  void setPlaceholderColor(Color4B color);
  void setPlaceholderFontSize(float size);
  // 0: no limit. In characters.
  void setMaxLength(size_t characters) {
    model_.setMaxLength(characters);
    refresh();
  }
  size_t maxLength() const { return model_.maxLength(); }
  void setPasswordMode(bool on) {
    model_.setPasswordMode(on);
    refresh();
  }
  bool passwordMode() const { return model_.passwordMode(); }
  void setTouchEnabled(bool on) { touchEnabled_ = on; }

  void focus();
  void blur();
  bool isFocused() const { return focused_; }
  size_t caret() const { return model_.caret(); }
  bool isCaretShown() const { return focused_ && caretOn_; }

  // The label that shows the text or the placeholder.
  TrueTypeLabel* label() const { return label_.get(); }

  std::function<void(const std::string& text)> onTextChanged;
  std::function<void(const std::string& text)> onReturn;

  void setContentSize(Size size) override;
  void update(float dt) override;
  void visit(DrawContext& context, const Mat4& parentTransform) override;
  void draw(DrawContext& context) override;

 private:
  friend class TextInput;
  void focusChanged(bool focused);
  void insertText(const std::string& utf8);
  void deleteBackward();
  void deleteForward();
  void moveCaret(int characters);
  void changed();
  void refresh();
  float caretX();

  TextInputModel model_;
  std::string placeholder_;
  Color4B textColor_{255, 255, 255, 255};
  Color4B placeholderColor_{160, 160, 160, 255};
  float fontSize_ = 20;
  float placeholderFontSize_ = 20;
  RefPtr<Node> background_;
  RefPtr<TrueTypeLabel> label_;
  RefPtr<TouchOneByOneHandler> touch_;
  QuadMesh caretMesh_;
  bool touchEnabled_ = true;
  bool focused_ = false;
  bool caretOn_ = true;
  float blink_ = 0;
};

}  // namespace engine::ui
