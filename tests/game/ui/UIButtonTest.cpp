// Animation boxes and buttons with injected touches: the box's dimmer, tap and modal modes, its scale
// and anchor; the button's callbacks and click action, the 40-pixel rule, the press look, double taps,
// touches refused during an entrance, the control key as the fight reads it one frame later, two
// buttons held at once by two fingers, and buttons made in code from an animation file alone.
#include "game/ui/UIButton.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "component/control/ControlManager.h"
#include "game/scene/RuntimeConfigManager.h"
#include "tests/component/ui/UIFixture.h"
#include "tests/support/ContentFixtures.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using Field = content::UIControlSource::Field;
using kx::ControlManager;
using moq::UIAniBox;
using moq::UIButton;
using ui_test::act;
using ui_test::Layout;
using ui_test::numbers;
using ui_test::point;
using ui_test::seconds;

const std::vector<int> kBoxElements = {2, 2, 2, 4, 2, 2, 2};
const std::vector<int> kButtonElements = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2};

class UIButtonTest : public ui_test::UITest {
 protected:
  UIButtonTest() {
    testing_support::writeAnimation(dir, ".", "lamp");
    kx::ControlManager::resetInstance();
    kx::ControlManager::getInstance().initButtonControlCount(4);
  }
  ~UIButtonTest() override { kx::ControlManager::resetInstance(); }

  // Form "pad": bt1 (the lamp, control key 2, click action 0), bt2 (no animation, a 9-field record),
  // bt3 and bt4 (multi-touch, keys 0 and 1), or1 a tap box, or2 a modal dimmer whose outside end runs
  // action 1, or3 an anchor-8 box at half scale. Action 0 moves by (10, 0) at once; 1 waits 0.1 s.
  void load(int bt1Enter = -1) {
    Layout::BlockSpec bt1{
        "bt1", "", {100, 100, 100, 60}, 1, bt1Enter, -1, 1, true, 0, 1, false, numbers({-1, -1, 0, 2, 0, 1, 0})};
    bt1.aniFile = 0;
    Layout::BlockSpec or3{"or3", "", {600, 100, 100, 40}, 1, -1, -1, 1, true, 8, 0, false, numbers({0, 0, -1, 0})};
    or3.aniFile = 0;
    Layout layout;
    layout.aniFiles({"lamp"})
        .type(0, "UIAniBox", kBoxElements)
        .type(1, "UIButton", kButtonElements)
        .form("pad")
        .block(bt1)
        .block({"bt2", "", {300, 100, 100, 60}, 1, -1, -1, 1, true, 0, 1, false, numbers({-1, -1, 0, -1, -1, 1})})
        .block({"bt3", "", {100, 300, 100, 60}, 1, -1, -1, 1, true, 0, 1, false, numbers({-1, -1, 1, 0, -1, 0})})
        .block({"bt4", "", {300, 300, 100, 60}, 1, -1, -1, 1, true, 0, 1, false, numbers({-1, -1, 1, 1, -1, 0})})
        .block({"or1", "", {500, 300, 100, 60}, 1, -1, -1, 1, true, 0, 0, false, numbers({0, 1, -1, 0})})
        .block(or3)
        .form("modal")
        .block({"or2", "", {200, 200, 200, 100}, 1, -1, -1, 1, true, 0, 0, false, numbers({0x80000000, 2, 1, 0})})
        .actions({act(ui_test::MoveBy, {seconds(0), point(10, 0)}), act(ui_test::Delay, {seconds(0.1)})})
        .load(dir);
    moq::RuntimeConfigManager::registerUI();
    ui().runWithFormByName("pad");
    form_ = ui().getCurrentForm();
    step();
  }
  template <class T>
  T* find(const std::string& name) {
    return form_->getChildByName<T>(name);
  }
  void touch(TouchPhase phase, float x, float y, int id = 1) {
    engine::InputRouter::shared().inject(phase, id, {x, y});
  }
  // What a button's callbacks report, in order.
  void listen(kx::UIBase* control) {
    control->setTouchEnterCallback([this](kx::UIBase* c) { calls.push_back(c->getElementName() + " enter"); });
    control->setTouchEndCallback([this](kx::UIBase* c) { calls.push_back(c->getElementName() + " end"); });
    control->setTouchCancelCallback([this](kx::UIBase* c) { calls.push_back(c->getElementName() + " cancel"); });
  }

  kx::UIBase* form_ = nullptr;
  std::vector<std::string> calls;
};

TEST_F(UIButtonTest, AReleaseWithinFortyPixelsClicksAndOneFartherDoesNot) {
  load();
  UIButton* bt1 = find<UIButton>("bt1");
  ASSERT_NE(bt1, nullptr);
  listen(bt1);
  const struct {
    float dx, dy;
    bool click;
  } cases[] = {{0, 0, true}, {39, 0, true}, {-39, 20, true}, {40, 0, false}, {0, 40, false}, {-40, -5, false}};
  // The button is 100 x 60 (each click moves it 10 to the right); the presses start 40 left of its
  // centre, and the release point may leave the button without passing a move.
  for (const auto& c : cases) {
    calls.clear();
    const float x = bt1->position().x;
    touch(TouchPhase::Began, x - 40, 130);
    touch(TouchPhase::Ended, x - 40 + c.dx, 130 + c.dy);
    step();
    const std::vector<std::string> expected =
        c.click ? std::vector<std::string>{"bt1 enter", "bt1 end"} : std::vector<std::string>{"bt1 enter"};
    EXPECT_EQ(calls, expected) << c.dx << ", " << c.dy;
    EXPECT_EQ(bt1->position().x, x + (c.click ? 10 : 0)) << "the click action moves it";
    step(10);
  }

  // A move out of the button cancels: no end, no click, however it ends.
  calls.clear();
  const float x = bt1->position().x;
  touch(TouchPhase::Began, x, 130);
  touch(TouchPhase::Moved, x + 60, 130);
  touch(TouchPhase::Ended, x, 130);
  EXPECT_EQ(calls, (std::vector<std::string>{"bt1 enter", "bt1 cancel"}));
}

TEST_F(UIButtonTest, ThePressLookShrinksTheButtonAndOneWithoutAnimationHasNone) {
  load();
  UIButton* bt1 = find<UIButton>("bt1");
  UIButton* bt2 = find<UIButton>("bt2");
  EXPECT_EQ(bt2->getPressLookMode(), UIButton::ScaleLook);  // a record of nine fields
  ASSERT_NE(bt1->getAniPlayer(), nullptr);
  ASSERT_EQ(bt2->getAniPlayer(), nullptr);
  touch(TouchPhase::Began, 110, 110);
  touch(TouchPhase::Began, 310, 110, 2);
  step(6);
  EXPECT_FLOAT_EQ(bt1->scaleX(), UIButton::kPressScale);
  EXPECT_FLOAT_EQ(bt2->scaleX(), 1);
  EXPECT_TRUE(bt1->isPressed());
  EXPECT_TRUE(bt2->isPressed());
  touch(TouchPhase::Ended, 110, 110);
  touch(TouchPhase::Ended, 310, 110, 2);
  step(6);
  EXPECT_FLOAT_EQ(bt1->scaleX(), 1);
  EXPECT_FALSE(bt2->isPressed());
}

TEST_F(UIButtonTest, TwoPressesFourFramesApartAreOneDoubleTap) {
  load();
  UIButton* bt1 = find<UIButton>("bt1");
  int doubles = 0;
  bt1->setTouchDoubleCallback([&doubles](kx::UIBase*) { ++doubles; });
  // At the button's centre, wherever its clicks have moved it.
  auto tapAt = [&] {
    touch(TouchPhase::Began, bt1->position().x, 130);
    touch(TouchPhase::Ended, bt1->position().x, 130);
  };
  tapAt();  // the first press after creation is never a double
  EXPECT_EQ(doubles, 0);
  step(4);
  tapAt();
  EXPECT_EQ(doubles, 1);
  tapAt();  // right after a double: not another
  EXPECT_EQ(doubles, 1);
  step(2);
  tapAt();  // a new pair
  EXPECT_EQ(doubles, 2);
  tapAt();
  EXPECT_EQ(doubles, 2);
  step(5);
  tapAt();  // five frames on: too late
  EXPECT_EQ(doubles, 2);
}

TEST_F(UIButtonTest, ABusyEntranceHiddenButtonOrUserTouchOffRefusesTheTouch) {
  load(1);  // bt1's enter action waits 0.1 s
  UIButton* bt1 = find<UIButton>("bt1");
  listen(bt1);
  bt1->runEnterAction();
  touch(TouchPhase::Began, 110, 110);
  touch(TouchPhase::Ended, 110, 110);
  EXPECT_TRUE(calls.empty());
  step(10);
  bt1->setEnableUserTouch(false);
  touch(TouchPhase::Began, 110, 110);
  touch(TouchPhase::Ended, 110, 110);
  bt1->setEnableUserTouch(true);
  form_->setVisible(false);  // hidden with its form
  touch(TouchPhase::Began, 110, 110);
  touch(TouchPhase::Ended, 110, 110);
  EXPECT_TRUE(calls.empty());
  form_->setVisible(true);
  touch(TouchPhase::Began, 110, 110);
  touch(TouchPhase::Ended, 110, 110);
  EXPECT_EQ(calls, (std::vector<std::string>{"bt1 enter", "bt1 end"}));
}

TEST_F(UIButtonTest, TheControlKeyReachesTheControlTableAFrameLaterAndIsReleasedOnEveryEnd) {
  load();
  const ControlManager& controls = ControlManager::getInstance();
  touch(TouchPhase::Began, 110, 110);
  step();  // the press edge lands at the end of this frame
  EXPECT_TRUE(controls.testButtonState(2, ControlManager::Pressed));
  step();
  EXPECT_TRUE(controls.testButtonState(2, ControlManager::Held));
  EXPECT_FALSE(controls.testButtonState(2, ControlManager::Pressed));
  // Released 60 pixels away, still on the button: no click, but the key lets go.
  touch(TouchPhase::Ended, 170, 110);
  step();
  EXPECT_TRUE(controls.testButtonState(2, ControlManager::Released));
  step();
  EXPECT_FALSE(controls.testButtonState(2, ControlManager::Held));
  EXPECT_TRUE(controls.testButtonState(2, ControlManager::Idle));
}

TEST_F(UIButtonTest, TwoMultiTouchButtonsAreHeldAtOnceByTwoFingers) {
  load();
  UIButton* bt3 = find<UIButton>("bt3");
  UIButton* bt4 = find<UIButton>("bt4");
  ASSERT_TRUE(bt3->isMultiTouch());
  listen(bt3);
  listen(bt4);
  engine::InputRouter& input = engine::InputRouter::shared();
  input.dispatchTouches(TouchPhase::Began, {{1, {110, 310}}, {2, {310, 310}}});
  step(2);
  EXPECT_TRUE(bt3->isPressed());
  EXPECT_TRUE(bt4->isPressed());
  const ControlManager& controls = ControlManager::getInstance();
  EXPECT_TRUE(controls.testButtonState(0, ControlManager::Held));
  EXPECT_TRUE(controls.testButtonState(1, ControlManager::Held));
  // A second finger on a button already held is not taken; the first slides off bt3 and frees it.
  input.dispatchTouches(TouchPhase::Began, {{3, {120, 320}}});
  input.dispatchTouches(TouchPhase::Moved, {{1, {250, 310}}});
  EXPECT_FALSE(bt3->isPressed());
  input.dispatchTouches(TouchPhase::Ended, {{2, {310, 310}}, {1, {250, 310}}, {3, {120, 320}}});
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"bt3 cancel", "bt3 enter", "bt4 end", "bt4 enter"}));
  // Touch switched off on a multi-touch button: it takes no finger.
  bt4->setTouchEnable(false);
  input.dispatchTouches(TouchPhase::Began, {{4, {310, 310}}});
  EXPECT_FALSE(bt4->isPressed());
}

TEST_F(UIButtonTest, BoxesTakeTapsOrEveryTouchAndStandOnTheirAnchor) {
  load();
  UIAniBox* tapBox = find<UIAniBox>("or1");
  listen(tapBox);
  touch(TouchPhase::Began, 510, 310);
  touch(TouchPhase::Ended, 510, 310);
  touch(TouchPhase::Began, 490, 310);  // outside
  EXPECT_EQ(calls, std::vector<std::string>{"or1 enter"});

  // Anchor 8: at the right-centre of its block, the animation half a width to the left.
  UIAniBox* right = find<UIAniBox>("or3");
  EXPECT_EQ(right->position(), Vec2(700, 360));
  ASSERT_NE(right->getAniPlayer(), nullptr);
  EXPECT_EQ(right->getAniPlayer()->position(), Vec2(-50, 0));

  // A modal dimmer takes every touch while it shows, and an end outside it runs its action.
  calls.clear();
  kx::UIBase* modal = ui().popUpFormByName("modal", true);
  UIAniBox* dimmer = modal->getChildByName<UIAniBox>("or2");
  ASSERT_NE(dimmer->getBackdrop(), nullptr);
  EXPECT_EQ(dimmer->getBackdrop()->localZOrder(), UIAniBox::kBackdropZOrder);
  EXPECT_EQ(dimmer->getBackdrop()->opacity(), 0x80);
  listen(dimmer);
  touch(TouchPhase::Began, 110, 110);  // over bt1, which the dimmer covers
  touch(TouchPhase::Ended, 110, 110);
  EXPECT_EQ(calls, std::vector<std::string>{"or2 enter"});
  EXPECT_EQ(dimmer->runningActionCount(), 1u);
  step(10);
  EXPECT_EQ(dimmer->runningActionCount(), 0u);
  touch(TouchPhase::Began, 250, 250);
  touch(TouchPhase::Ended, 250, 250);  // inside: no action
  EXPECT_EQ(dimmer->runningActionCount(), 0u);
}

TEST_F(UIButtonTest, AButtonFromAFileAloneTakesTouchesOnceItIsSized) {
  load();
  // A single-touch button shrinks itself, a multi-touch one its animation; one without a file shows no
  // press look and still clicks.
  const struct {
    const char* file;
    int mode;
  } cases[] = {{"lamp", 0}, {"lamp", UIButton::kMultiTouch}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.mode));
    calls.clear();
    engine::RefPtr<UIButton> button = UIButton::createWith(c.file, 0, kx::AniPlayStateLoop, c.mode);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getAniPlayer() != nullptr, *c.file != 0);
    EXPECT_EQ(button->isMultiTouch(), c.mode == UIButton::kMultiTouch);
    EXPECT_EQ(button->getPressLookMode(), UIButton::ScaleLook);
    button->setUIElementName("pad", "code");
    button->setPosition(600, 100);  // on the design screen: the view's (600, 380)
    form_->addElement(button.get());
    listen(button.get());
    touch(TouchPhase::Began, 630, 390);
    touch(TouchPhase::Ended, 630, 390);
    EXPECT_TRUE(calls.empty()) << "no size, no touch rectangle";

    button->setContentSize({80, 40});
    touch(TouchPhase::Began, 630, 390, 2);
    step(6);
    engine::Node* looks = c.mode == UIButton::kMultiTouch ? static_cast<engine::Node*>(button->getAniPlayer())
                                                          : static_cast<engine::Node*>(button.get());
    EXPECT_FLOAT_EQ(looks->scaleX(), *c.file ? UIButton::kPressScale : 1);
    touch(TouchPhase::Ended, 630, 390, 2);
    step(6);
    EXPECT_FLOAT_EQ(looks->scaleX(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"code enter", "code end"}));
    button->removeFromParent();
  }
}

}  // namespace
