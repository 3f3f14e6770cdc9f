// List views and edit boxes from their records: the list's settings, items wrapped and centred, the
// scroll percent as the form code reads it, a drag and a tap on an item; the edit box's texts, its
// limits and modes, and no control without a background.
#include "game/ui/UIListView.h"

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/widgets/TextInput.h"
#include "game/scene/RuntimeConfigManager.h"
#include "game/ui/UIEditBox.h"
#include "tests/component/ui/UIFixture.h"

namespace {

using engine::Vec2;
using Field = content::UIControlSource::Field;
using moq::UIEditBox;
using moq::UIListView;
using ui_test::Layout;
using ui_test::numbers;
using ui_test::touchLog;

const std::vector<int> kListElements = {2, 2, 2, 2, 2, 2, 5, 2, 2, 2, 2, 2};
const std::vector<int> kEditElements = {2, 2, 2, 1, 1, 1, 4, 4, 2, 2, 2, 2, 2, 2};

class UIListTest : public ui_test::UITest {
 protected:
  UIListTest() {
    engine::Image image;
    image.width = image.height = 12;
    image.rgba.assign(12 * 12 * 4, 255);
    dir.write("vfs/field.png", image.encodePng());
  }
  ~UIListTest() override { engine::ui::TextInput::shared().reset(); }

  // "lists": ls1 a column 200 x 100 at (100, 100) with margin 10, bounce, inertia, centre snapping, a
  // scroll bar; ls2 a row. "items": the template control "it1", 180 x 40. "edits": edit boxes.
  void load() {
    auto edit = [](std::string background, int maxLength, int mode, int flag) {
      return std::vector<Field>{Field::of(std::move(background)),
                                Field::of("start"),
                                Field::of("your name"),
                                Field::of(0xFFFFFFFF),
                                Field::of(0x80FFFFFF),
                                Field::of(18),
                                Field::of(14),
                                Field::of(maxLength),
                                Field::of(mode),
                                Field::of(flag),
                                Field::of(3)};
    };
    Layout()
        .type(8, "UIListView", kListElements)
        .type(13, "UIEditBox", kEditElements)
        .form("lists")
        .block(
            {"ls1", "", {100, 100, 200, 100}, 0, -1, -1, 1, true, 0, 8, false, numbers({1, 1, 1, 1000, 1, 2, 1, 3, 4})})
        .block({"ls2", "", {400, 100, 300, 50}, 0, -1, -1, 1, true, 0, 8, false, numbers({2, 0, 0, 0, 0, 0, 0})})
        .form("items")
        .block({"it1", "", {0, 0, 180, 40}})
        .form("edits")
        .block({"ed1", "", {100, 300, 200, 40}, 0, -1, -1, 1, true, 0, 13, false, edit("field.png", 8, 0, 0)})
        .block({"ed2", "", {100, 360, 200, 40}, 0, -1, -1, 1, true, 0, 13, false, edit("field.png", 0, 1, 1)})
        .block({"ed3", "", {100, 420, 200, 40}, 0, -1, -1, 1, true, 0, 13, false, edit("", 0, 0, 0)})
        .load(dir);
    moq::RuntimeConfigManager::registerUI();
    // The item template is the tests' own touchable control, not the game's animation box.
    ui().registerUIControlCreateFunc(0, ui_test::TestControl::make);
  }
  kx::UIBase* show(const std::string& name) {
    kx::UIBase* form = ui().popUpFormByName(name, true);
    EXPECT_NE(form, nullptr) << name;
    return form;
  }
};

TEST_F(UIListTest, AListTakesItsSettingsAndReportsItsScrollPercent) {
  load();
  UIListView* column = show("lists")->getChildByName<UIListView>("ls1");
  ASSERT_NE(column, nullptr);
  engine::ui::ScrollList* list = column->getScrollList();
  EXPECT_EQ(list->direction(), engine::ui::ScrollDirection::Vertical);
  EXPECT_TRUE(list->isBounceEnabled());
  EXPECT_TRUE(list->isInertiaEnabled());
  EXPECT_EQ(list->itemsMargin(), 10);
  EXPECT_EQ(list->snapType(), engine::ui::SnapType::Center);
  EXPECT_EQ(list->contentSize(), engine::Size(200, 100));
  EXPECT_EQ(list->toWorld({0, 0}), Vec2(100, 280));  // the view covers the block
  UIListView* row = ui().getTopPopUpForm()->getChildByName<UIListView>("ls2");
  EXPECT_EQ(row->getScrollList()->direction(), engine::ui::ScrollDirection::Horizontal);
  EXPECT_FALSE(row->getScrollList()->isBounceEnabled());

  // Nothing to scroll yet.
  EXPECT_EQ(column->getCurrentScrollPercent(), 0);
  // Five copies of the item template: 5 x 40 + 4 x 10 = 240 high in a view of 100.
  for (int i = 0; i < 5; ++i) {
    engine::RefPtr<kx::UIBase> item = ui().createUIControlByName("items", "it1", true);
    ASSERT_TRUE(item);
    column->pushBackCustomItem(item.get());
  }
  column->forceDoLayout();
  EXPECT_EQ(column->getItemCount(), 5u);
  EXPECT_EQ(column->getInnerContainer()->contentSize().height, 240);
  engine::Node* holder = column->getItem(0);
  EXPECT_EQ(holder->contentSize(), engine::Size(180, 40));
  EXPECT_EQ(holder->children().at(0)->position(), Vec2(90, 20));  // the item centred in its holder
  const struct {
    float jumped;
    float reported;
  } cases[] = {{0, 0}, {50, 50}, {100, 100}};
  for (const auto& c : cases) {
    column->jumpToPercent(c.jumped);
    EXPECT_NEAR(column->getCurrentScrollPercent(), c.reported, 0.01) << c.jumped;
  }
}

TEST_F(UIListTest, ADragScrollsTheListAndATapReachesTheItemUnderIt) {
  load();
  UIListView* column = show("lists")->getChildByName<UIListView>("ls1");
  for (int i = 0; i < 5; ++i) {
    engine::RefPtr<kx::UIBase> item = ui().createUIControlByName("items", "it1", true);
    column->pushBackCustomItem(item.get());
  }
  column->forceDoLayout();
  step();
  // A tap on the first item, at the top of the view (view y 100..200 from the top).
  tap(200, 120);
  EXPECT_EQ(touchLog(), (std::vector<std::string>{"it1 began", "it1 ended"}));

  // A drag upward on the margin between the first two items (view y 140..150) scrolls the content.
  engine::InputRouter& input = engine::InputRouter::shared();
  input.inject(engine::TouchPhase::Began, 2, {200, 145});
  for (int y = 140; y >= 100; y -= 10) input.inject(engine::TouchPhase::Moved, 2, {200, float(y)});
  input.inject(engine::TouchPhase::Ended, 2, {200, 100});
  step(60);
  EXPECT_GT(column->getCurrentScrollPercent(), 0);

  // With user touch off the list no longer follows a finger.
  column->jumpToPercent(0);
  column->setEnableUserTouch(false);
  input.inject(engine::TouchPhase::Began, 3, {200, 145});
  input.inject(engine::TouchPhase::Moved, 3, {200, 100});
  input.inject(engine::TouchPhase::Ended, 3, {200, 100});
  step(60);
  EXPECT_EQ(column->getCurrentScrollPercent(), 0);
}

TEST_F(UIListTest, AnEditBoxTakesTypingWithinItsLimitsAndNoneIsMadeWithoutABackground) {
  load();
  kx::UIBase* form = show("edits");
  UIEditBox* name = form->getChildByName<UIEditBox>("ed1");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(form->getChildByName<UIEditBox>("ed3"), nullptr);  // no background: no control
  EXPECT_EQ(name->getText(), "start");
  EXPECT_EQ(name->getTextField()->placeholder(), "your name");
  EXPECT_EQ(name->getTextField()->maxLength(), 8u);
  EXPECT_NE(name->getTextField()->background(), nullptr);
  EXPECT_EQ(name->getReturnType(), 3);

  // A tap gives it the keyboard; typing stops at eight characters, CJK counted as one each.
  tap(150, 320);
  ASSERT_TRUE(name->getTextField()->isFocused());
  engine::ui::TextInput& keyboard = engine::ui::TextInput::shared();
  keyboard.insertText("龍王x12345");
  EXPECT_EQ(name->getText(), "start龍王x");
  keyboard.deleteBackward();
  EXPECT_EQ(name->getText(), "start龍王");

  // Digits only, masked.
  UIEditBox* pin = form->getChildByName<UIEditBox>("ed2");
  EXPECT_EQ(pin->getText(), "");  // "start" holds no digit
  EXPECT_TRUE(pin->getTextField()->passwordMode());
  tap(150, 380);
  ASSERT_TRUE(pin->getTextField()->isFocused());
  EXPECT_FALSE(name->getTextField()->isFocused());
  keyboard.insertText("4a2-7");
  EXPECT_EQ(pin->getText(), "427");

  // With user touch off a tap no longer takes the keyboard.
  keyboard.reset();
  name->setEnableUserTouch(false);
  tap(150, 320);
  EXPECT_FALSE(name->getTextField()->isFocused());
}

}  // namespace
