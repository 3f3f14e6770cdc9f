// The edit box in a running scene: focus by injected taps, typed text through TextInput with the maximum
// length, placeholder and password display, the return key.
#include "engine/widgets/TextField.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/InputRouter.h"
#include "engine/text/FontLibrary.h"
#include "engine/widgets/TextInput.h"

namespace engine::ui {
namespace {

// Each test gets one 200 x 40 field in a scene that is already running. The hooks stand in for the
// platform's text input: they log when it starts and stops and keep the area it was started with,
// so focus changes can be checked from outside the field.
class TextFieldTest : public testing::Test {
 protected:
  void SetUp() override {
    // The font library and text input are shared by the whole process, so they are reset before
    // the hooks go in; resetting afterwards could undo the setup.
    FontLibrary::shared().reset();
    TextInput::shared().reset();
    TextInput::shared().setHooks({[this](const Rect& area) {
                                    log.push_back("start");
                                    started = area;
                                  },
                                  [this] { log.push_back("stop"); }});
    scene = Scene::create();
    app.runWithScene(scene);
    app.step();
    field = TextField::create({200, 40});
    field->setPosition(100, 300);  // engine space: y up
    field->setPlaceholder("name");
    scene->addChild(field);
  }
  void TearDown() override {
    // The hooks captured this fixture, so the shared input is reset before the fixture is
    // destroyed.
    TextInput::shared().reset();
    FontLibrary::shared().reset();
  }

  // A tap at an engine-space point (the router takes view points, y down).
  void tap(Vec2 at) {
    // The view is 480 high: engine point (150, 320), inside the field, becomes view point (150,
    // 160).
    const Vec2 view{at.x, 480 - at.y};
    InputRouter::shared().inject(TouchPhase::Began, 1, view);
    InputRouter::shared().inject(TouchPhase::Ended, 1, view);
  }

  Application app;
  RefPtr<Scene> scene;
  RefPtr<TextField> field;
  std::vector<std::string> log;
  Rect started;
};

TEST_F(TextFieldTest, TapFocusesTypingFillsUpToMaxLengthTapElsewhereBlurs) {
  std::vector<std::string> changes;
  field->onTextChanged = [&](const std::string& text) { changes.push_back(text); };
  field->setMaxLength(5);
  TextInput::shared().insertText("ignored");  // nobody has the focus yet
  EXPECT_EQ(field->text(), "");

  tap({150, 320});
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  EXPECT_EQ(started, Rect(100, 300, 200, 40));
  TextInput::shared().insertText("abc");
  // Three of the five characters are taken, so the first two of these fit and the third is
  // dropped; the insert is cut, not refused whole.
  TextInput::shared().insertText("日本語");
  EXPECT_EQ(field->text(), "abc日本");
  TextInput::shared().insertText("x");
  EXPECT_EQ(field->text(), "abc日本");
  TextInput::shared().deleteBackward();
  // Three entries for four inserts and one delete: neither the text typed without focus nor the
  // "x" that found no room reports a change.
  EXPECT_EQ(changes, (std::vector<std::string>{"abc", "abc日本", "abc日"}));

  tap({10, 10});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(log, (std::vector<std::string>{"start", "stop"}));
}

TEST_F(TextFieldTest, HiddenFieldTakesNoTap) {
  field->setVisible(false);
  tap({150, 320});
  EXPECT_FALSE(field->isFocused());
  field->setVisible(true);
  scene->setVisible(false);  // an ancestor hidden hides it too
  tap({150, 320});
  EXPECT_FALSE(field->isFocused());
}

TEST_F(TextFieldTest, PlaceholderPasswordAndReturn) {
  field->setPlaceholderColor({1, 2, 3, 255});
  EXPECT_EQ(field->label()->getString(), "name");
  EXPECT_EQ(field->label()->textColor(), Color4B(1, 2, 3, 255));
  field->setPasswordMode(true);
  field->setText("secret");
  // One bullet for each of the six letters. Only the label is masked, as the return callback below
  // still gets the plain text.
  EXPECT_EQ(field->label()->getString(), "\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF");
  // Real text drops the placeholder colour and shows in white.
  EXPECT_EQ(field->label()->textColor(), Color4B(255, 255, 255, 255));

  std::string returned;
  field->onReturn = [&](const std::string& text) { returned = text; };
  field->focus();
  EXPECT_TRUE(field->isCaretShown());
  app.step(30);  // half a second: the caret blinks off
  EXPECT_FALSE(field->isCaretShown());
  TextInput::shared().submit();
  EXPECT_EQ(returned, "secret");
  EXPECT_FALSE(field->isFocused());
}

TEST_F(TextFieldTest, LongTextScrollsToKeepTheCaretInside) {
  field->focus();
  TextInput::shared().insertText("a rather long name that does not fit");
  const float labelX = field->label()->position().x;
  EXPECT_LT(labelX, 0);
  // The caret stands after the last inserted character, so the label's right end must meet the
  // box's inner edge, give or take one unit.
  EXPECT_NEAR(labelX + field->label()->contentSize().width, 200 - TextField::kPadding, 1);
}

}  // namespace
}  // namespace engine::ui
