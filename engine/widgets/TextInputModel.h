// What an edit box holds, apart from drawing: the text, the caret, a maximum length in characters (not
// bytes, so a CJK name is not cut inside a character), and what is shown (the text, its password mask,
// or the placeholder when empty). Typed text arrives as UTF-8 from SDL's text-input events.
#pragma once

#include <cstddef>
#include <string>

namespace engine::ui {

class TextInputModel {
 public:
  static constexpr char32_t kMaskCharacter = U'\u25CF';  // black circle

  void setText(const std::string& utf8);
  const std::string& text() const { return text_; }
  size_t length() const { return length_; }

  // 0: no limit. Text already longer is cut to the limit.
  void setMaxLength(size_t characters);
  size_t maxLength() const { return maxLength_; }

  // Inserts at the caret as much of the text as the limit allows; control characters (newlines, tabs)
  // are dropped. Returns the number of characters inserted.
  size_t insert(const std::string& utf8);
  // Removes the character before the caret; false when there is none.
  bool backspace();
  // Removes the character after the caret.
  bool deleteForward();

  size_t caret() const { return caret_; }  // in characters
  void setCaret(size_t position);
  void moveCaret(int characters);

  void setPasswordMode(bool on) { password_ = on; }
  bool passwordMode() const { return password_; }
  // The text as the box shows it: masked in password mode.
  std::string displayText() const;

 private:
  void recount();

  std::u32string chars_;
  std::string text_;
  size_t length_ = 0;
  size_t maxLength_ = 0;
  size_t caret_ = 0;
  bool password_ = false;
};

}  // namespace engine::ui
