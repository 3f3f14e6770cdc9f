// Edit-box text: the maximum length in characters, caret editing, password mask, dropped control text.
#include "engine/widgets/TextInputModel.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

TEST(TextInputModel, MaxLengthCountsCharactersNotBytes) {
  TextInputModel model;
  model.setMaxLength(4);
  EXPECT_EQ(model.insert("ab"), 2u);
  // The return value is the number of characters accepted: 2 already there plus 2 reach the limit
  // of 4.
  EXPECT_EQ(model.insert("中文字"), 2u);  // three bytes each, two still fit
  EXPECT_EQ(model.text(), "ab中文");
  EXPECT_EQ(model.insert("x"), 0u);
  EXPECT_EQ(model.length(), 4u);
  model.setText("abcdefg");
  EXPECT_EQ(model.text(), "abcd");
  // Lowering the limit trims text already held and pulls the caret back to the new end.
  model.setMaxLength(2);
  EXPECT_EQ(model.text(), "ab");
  EXPECT_EQ(model.caret(), 2u);
  // Zero lifts the limit, so all six characters go in after the two kept.
  model.setMaxLength(0);
  EXPECT_EQ(model.insert("cdefgh"), 6u);
}

TEST(TextInputModel, EditsAtTheCaret) {
  TextInputModel model;
  model.setText("héllo");
  // After setText the caret is at the end, 5; three back is 2, just after the two-byte "é", which
  // backspace then removes whole.
  model.moveCaret(-3);
  EXPECT_EQ(model.caret(), 2u);
  EXPECT_TRUE(model.backspace());
  EXPECT_EQ(model.text(), "hllo");
  model.insert("ë");
  EXPECT_EQ(model.text(), "hëllo");
  // The insert left the caret after "ë", so this takes the first "l".
  EXPECT_TRUE(model.deleteForward());
  EXPECT_EQ(model.text(), "hëlo");
  model.setCaret(0);
  EXPECT_FALSE(model.backspace());
  model.moveCaret(100);
  // The move is clamped to the length of "hëlo".
  EXPECT_EQ(model.caret(), 4u);
  EXPECT_FALSE(model.deleteForward());
}

TEST(TextInputModel, ControlCharactersAndBrokenBytesAreNotText) {
  TextInputModel model;
  model.insert("a\nb\tc\x7f");
  EXPECT_EQ(model.text(), "abc");
  model.insert("\xff");
  EXPECT_EQ(model.text(), "abc\xEF\xBF\xBD");  // a replacement character, never raw bytes
}

TEST(TextInputModel, PasswordModeMasksEachCharacter) {
  TextInputModel model;
  model.setText("pa中");
  model.setPasswordMode(true);
  // Three characters in five bytes give three bullets.
  EXPECT_EQ(model.displayText(), "\u25CF\u25CF\u25CF");
  EXPECT_EQ(model.text(), "pa中");
}

}  // namespace
}  // namespace engine::ui
