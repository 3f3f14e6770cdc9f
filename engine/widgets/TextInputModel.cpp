// Editing on code points; the UTF-8 form is rebuilt after each change.
#include "engine/widgets/TextInputModel.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine::ui {

// Edits text as code points in chars_, from which text_ and length_ are derived here. Each change
// to chars_ or to the limit must end in this call, which cuts the text to the limit, encodes it
// again and keeps the caret within 0..length.
void TextInputModel::recount() {
  if (maxLength_ > 0 && chars_.size() > maxLength_) chars_.resize(maxLength_);
  text_ = encodeUtf8(chars_);
  length_ = chars_.size();
  caret_ = std::min(caret_, length_);
}

void TextInputModel::setText(const std::string& utf8) {
  chars_.clear();
  for (char32_t c : decodeUtf8(utf8)) {
    if (c >= 0x20 && c != 0x7F) chars_.push_back(c);
  }
  // May lie past the limit until recount() pulls it back: 8 characters with a limit of 5 leave the
  // caret at 5.
  caret_ = chars_.size();
  recount();
}

void TextInputModel::setMaxLength(size_t characters) {
  maxLength_ = characters;
  recount();
}

size_t TextInputModel::insert(const std::string& utf8) {
  size_t inserted = 0;
  for (char32_t c : decodeUtf8(utf8)) {
    if (c < 0x20 || c == 0x7F) continue;
    // With a limit of 5 and the caret at 2 in "abcd", inserting x, a newline and y gives "abxcd"
    // and returns 1: the newline is skipped and y finds no room.
    if (maxLength_ > 0 && chars_.size() >= maxLength_) break;
    chars_.insert(chars_.begin() + static_cast<ptrdiff_t>(caret_), c);
    ++caret_;
    ++inserted;
  }
  recount();
  return inserted;
}

bool TextInputModel::backspace() {
  if (caret_ == 0) return false;
  chars_.erase(chars_.begin() + static_cast<ptrdiff_t>(caret_ - 1));
  --caret_;
  recount();
  return true;
}

bool TextInputModel::deleteForward() {
  if (caret_ >= chars_.size()) return false;
  chars_.erase(chars_.begin() + static_cast<ptrdiff_t>(caret_));
  recount();
  return true;
}

void TextInputModel::setCaret(size_t position) {
  caret_ = std::min(position, chars_.size());
}

void TextInputModel::moveCaret(int characters) {
  // Signed, so a move past the start does not wrap: caret 1 moved by -3 gives -2, clamped to 0.
  const long target = static_cast<long>(caret_) + characters;
  caret_ = static_cast<size_t>(std::clamp(target, 0L, static_cast<long>(chars_.size())));
}

std::string TextInputModel::displayText() const {
  if (!password_) return text_;
  std::string masked;
  // One mask per character, so caret positions fit the masked text too.
  for (size_t i = 0; i < chars_.size(); ++i) appendUtf8(masked, kMaskCharacter);
  return masked;
}

}  // namespace engine::ui
