// The joystick and the skill button with injected touches: the angle and strength table, the rim, what a
// release reports in each touch mode, double taps counted in update steps, touches outside the circle
// passing on, the control table one frame later, deactivation while held, and two fingers at once; the
// skill button's cover, number and first icon from its show-data function, and the skill buttons made in
// code.
#include "game/ui/UIJoyStick.h"

#include <gtest/gtest.h>

#include "component/control/ControlManager.h"
#include "game/scene/RuntimeConfigManager.h"
#include "game/ui/UISkillButton.h"
#include "tests/component/ui/UIFixture.h"
#include "tests/support/ContentFixtures.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using Field = content::UIControlSource::Field;
using kx::ControlManager;
using moq::UIJoyStick;
using moq::UISkillButton;
using ui_test::Layout;
using ui_test::numbers;
using ui_test::touchLog;

class UIJoyStickTest : public ui_test::UITest {
 protected:
  UIJoyStickTest() {
    testing_support::writeAnimation(dir, ".", "lamp");
    engine::Assets::shared().addSearchPath((testing_support::sourceDir() / "tests/fixtures/text").string());
    ControlManager::resetInstance();
    ControlManager::getInstance().initJoyControlCount(2);
    ControlManager::getInstance().initButtonControlCount(2);
  }
  ~UIJoyStickTest() override { ControlManager::resetInstance(); }

  // "fight": js1, a single-touch joystick of radius 60 centred at (160, 360) of the view, key 0, over
  // the test control under1; js2 multi-touch at (500, 360), key 1; bt1 a multi-touch button, key 1;
  // sk1 a skill button with the digits font.
  void load() {
    Layout::BlockSpec single{"js1", "", {100, 300, 120, 120}, 2, -1, -1, 1, true, 0, 10, false, numbers({0})};
    single.aniFile = 0;
    single.altAniFile = 0;
    Layout::BlockSpec skill{"sk1",
                            "",
                            {700, 100, 100, 100},
                            1,
                            -1,
                            -1,
                            1,
                            true,
                            0,
                            9,
                            false,
                            {Field::of(-1), Field::of(-1), Field::of(0), Field::of(0), Field::of(-1), Field::of(1),
                             Field::of("digits.fnt"), Field::of(0), Field::of(0xFFFFFFFF), Field::of(3)}};
    skill.altAniFile = 0;
    Layout::BlockSpec multi{"js2", "", {440, 300, 120, 120}, 2, -1, -1, 1, true, 0, 10, false, numbers({1, 1})};
    Layout()
        .aniFiles({"lamp"})
        .type(1, "UIButton", std::vector<int>(10, 2))
        .type(9, "UISkillButton", {2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2, 4, 2})
        .type(10, "UIJoyStick", {2, 2, 2, 2, 2})
        .form("fight")
        .block({"under1", "", {100, 300, 20, 20}, 1})
        .block(single)
        .block(multi)
        .block({"bt1", "", {700, 300, 100, 100}, 1, -1, -1, 1, true, 0, 1, false, numbers({-1, -1, 1, 1, -1, 0})})
        .block(skill)
        .load(dir);
    moq::RuntimeConfigManager::registerUI();
    ui().registerUIControlCreateFunc(0, ui_test::TestControl::make);
    ui().runWithFormByName("fight");
    form_ = ui().getCurrentForm();
  }
  // A point dx right of and dy above the centre of js1, as the view reports it.
  static Vec2 js1(float dx, float dy) { return {160 + dx, 360 - dy}; }
  void touch(TouchPhase phase, Vec2 view, int id = 1) { engine::InputRouter::shared().inject(phase, id, view); }

  kx::UIBase* form_ = nullptr;
};

TEST_F(UIJoyStickTest, TheTargetGivesTheAngleClockwiseFromUpAndTheStrengthOfTheRadius) {
  load();
  UIJoyStick* stick = form_->getChildByName<UIJoyStick>("js1");
  ASSERT_NE(stick, nullptr);
  EXPECT_TRUE(stick->isActive());
  EXPECT_EQ(stick->getRadius(), 60);
  EXPECT_EQ(stick->getDegree(), 0);  // at the centre
  EXPECT_EQ(stick->getStrength(), 0);
  EXPECT_EQ(stick->getDirection(), Vec2(0, 0));
  const struct {
    float dx, dy;
    float degree;
    int strength;
  } cases[] = {{0, 30, 0, 25},   {30, 0, 90, 25},   {0, -30, 180, 25},  {-30, 0, 270, 25},
               {60, 0, 90, 100}, {120, 0, 90, 100}, {0, -90, 180, 100}, {30, 30, 45, 50}};
  touch(TouchPhase::Began, js1(0, 0));
  for (const auto& c : cases) {
    touch(TouchPhase::Moved, js1(c.dx, c.dy));
    EXPECT_NEAR(stick->getDegree(), c.degree, 0.01) << c.dx << ", " << c.dy;
    EXPECT_EQ(stick->getStrength(), c.strength) << c.dx << ", " << c.dy;
  }
  // The thumb follows half-way each update step.
  const Vec2 before = stick->getThumb()->position();
  step(4);
  EXPECT_NE(stick->getThumb()->position(), before);

  // A single-touch release reports at the centre.
  int endStrength = -1;
  stick->setTouchEndCallback([&](kx::UIBase*) { endStrength = stick->getStrength(); });
  touch(TouchPhase::Ended, js1(0, -90));
  EXPECT_EQ(endStrength, 0);
  EXPECT_FALSE(stick->isTouching());
}

TEST_F(UIJoyStickTest, OutsideTheCircleTheTouchPassesToTheControlsBelow) {
  load();
  // (105, 305) is in js1's square but 78 from its centre.
  tap(105, 305);
  EXPECT_EQ(touchLog(), (std::vector<std::string>{"under1 began", "under1 ended"}));
  EXPECT_FALSE(form_->getChildByName<UIJoyStick>("js1")->isTouching());
}

TEST_F(UIJoyStickTest, DoubleTapsAreCountedInUpdateSteps) {
  load();
  const kx::UIDataIndex index = ui().getUIDataIndexByName("fight", "js1");
  engine::RefPtr<UIJoyStick> stick = UIJoyStick::createWith(index.formIndex, index.blockIndex, 0);
  ASSERT_TRUE(stick);
  form_->removeChild(form_->getChildByName<UIJoyStick>("js1"));
  form_->addElement(stick.get());
  int doubles = 0;
  stick->setTouchDoubleCallback([&doubles](kx::UIBase*) { ++doubles; });
  auto tapStick = [&] {
    touch(TouchPhase::Began, js1(0, 0));
    touch(TouchPhase::Ended, js1(0, 0));
  };
  tapStick();
  step(7);  // a joystick made in code steps every frame
  tapStick();
  EXPECT_EQ(doubles, 1);
  step(3);
  tapStick();
  step(8);
  tapStick();
  EXPECT_EQ(doubles, 1);
}

TEST_F(UIJoyStickTest, TheControlTableHearsTheStickAFrameLaterAndLettingGoIsNotLost) {
  load();
  UIJoyStick* stick = form_->getChildByName<UIJoyStick>("js1");
  const ControlManager& controls = ControlManager::getInstance();
  touch(TouchPhase::Began, js1(30, 0));
  step();
  EXPECT_TRUE(controls.testJoyState(0, ControlManager::Pressed));
  EXPECT_EQ(controls.getJoyState(0, ControlManager::Held).angle, 90);
  EXPECT_EQ(controls.getJoyState(0, ControlManager::Held).strength, 25);
  // Switched off while held: it lets go first.
  stick->InActive();
  EXPECT_FALSE(stick->isTouching());
  step(2);
  EXPECT_FALSE(controls.testJoyState(0, ControlManager::Held));
  touch(TouchPhase::Ended, js1(30, 0));
  touch(TouchPhase::Began, js1(0, 30), 2);
  EXPECT_FALSE(stick->isTouching());
  // On again, it listens and steps.
  stick->Active();
  touch(TouchPhase::Began, js1(0, 30), 3);
  EXPECT_TRUE(stick->isTouching());
}

TEST_F(UIJoyStickTest, AMultiTouchStickAndAButtonAreHeldAtOnce) {
  load();
  UIJoyStick* stick = form_->getChildByName<UIJoyStick>("js2");
  auto* button = form_->getChildByName<moq::UIButton>("bt1");
  int endStrength = -1;
  stick->setTouchEndCallback([&](kx::UIBase*) { endStrength = stick->getStrength(); });
  engine::InputRouter& input = engine::InputRouter::shared();
  input.dispatchTouches(TouchPhase::Began, {{1, {500, 330}}, {2, {750, 350}}});
  step(2);
  EXPECT_TRUE(stick->isTouching());
  EXPECT_TRUE(button->isPressed());
  const ControlManager& controls = ControlManager::getInstance();
  EXPECT_TRUE(controls.testJoyState(1, ControlManager::Held));
  EXPECT_TRUE(controls.testButtonState(1, ControlManager::Held));
  // A multi-touch release reports where the stick was.
  input.dispatchTouches(TouchPhase::Ended, {{1, {500, 330}}});
  EXPECT_EQ(endStrength, 25);
  EXPECT_TRUE(button->isPressed());
}

TEST_F(UIJoyStickTest, ASkillButtonShowsItsCoverNumberAndFirstIconFromItsData) {
  load();
  sceneClasses({"lamp"});  // class 0, the icon's
  UISkillButton* skill = form_->getChildByName<UISkillButton>("sk1");
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->getSkillIndex(), 3);
  ASSERT_NE(skill->getButton(), nullptr);
  EXPECT_EQ(skill->getButton()->getPressLookMode(), moq::UIButton::ScaleLook);  // field 9 is the font
  ASSERT_NE(skill->getNumberLabel(), nullptr);
  EXPECT_FALSE(skill->getNumberLabel()->isVisible());
  ASSERT_NE(skill->getCover(), nullptr);
  EXPECT_FALSE(skill->getCover()->isVisible());

  moq::UISkillShowData data;
  int asked = 0;
  skill->setShowDataFunction([&](UISkillButton*, moq::UISkillShowData& wanted, int index) {
    EXPECT_EQ(index, 3);
    ++asked;
    wanted = data;
  });
  // 150 frames of cool-down: "3" seconds; not ready.
  data.ready = false;
  data.number = 150;
  data.icon = {0, 0, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
  step();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(skill->getNumberLabel()->getString(), "3");
  EXPECT_TRUE(skill->getNumberLabel()->isVisible());
  EXPECT_TRUE(skill->getCover()->isVisible());
  // The icon is attached on the engine's next turn, to the button, below the cover and the number.
  step();
  kx::AniPlayer* icon = skill->getIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->parent(), skill->getButton());
  EXPECT_LT(icon->localZOrder(), UISkillButton::kCoverZOrder);
  EXPECT_EQ(icon->getInnerPlayer()->getClassID(), 0);
  data.number = 0;
  data.ready = true;
  data.icon.actionID = 5;  // noted, not shown
  step(2);
  EXPECT_FALSE(skill->getNumberLabel()->isVisible());
  EXPECT_FALSE(skill->getCover()->isVisible());
  EXPECT_EQ(skill->getShownData().icon.actionID, 5);
  EXPECT_EQ(skill->getIcon(), icon);
  EXPECT_EQ(icon->getInnerPlayer()->getActionID(), 0);

  // Touches go to the button inside.
  bool ended = false;
  skill->setTouchEndCallback([&ended](kx::UIBase*) { ended = true; });
  tap(750, 150);
  EXPECT_TRUE(ended);
}

TEST_F(UIJoyStickTest, SkillButtonsMadeInCodeFromABlockOrFromAnimations) {
  load();
  sceneClasses({"lamp"});
  UISkillButton* data = form_->getChildByName<UISkillButton>("sk1");
  ASSERT_NE(data, nullptr);
  data->setVisible(false);  // the ones made here stand on its block
  int shownFor = -2;
  auto showData = [&shownFor](UISkillButton*, moq::UISkillShowData& wanted, int index) {
    shownFor = index;
    wanted.number = 60;  // one second
    wanted.ready = false;
    wanted.icon = {0, 3, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
  };

  // From sk1's block: its place, size and cover, the number in the font given, no skill index.
  engine::RefPtr<UISkillButton> fromBlock =
      UISkillButton::createWith(data->getFormIndex(), data->getBlockIndex(), "digits.fnt", 0);
  ASSERT_TRUE(fromBlock);
  EXPECT_EQ(fromBlock->position(), Vec2(750, 330));
  EXPECT_EQ(fromBlock->getButton()->contentSize(), engine::Size(100, 100));
  EXPECT_FALSE(fromBlock->getButton()->isMultiTouch());
  EXPECT_EQ(fromBlock->getSkillIndex(), -1);
  ASSERT_NE(fromBlock->getCover(), nullptr);
  ASSERT_NE(fromBlock->getNumberLabel(), nullptr);
  EXPECT_EQ(fromBlock->getIcon(), nullptr);
  form_->addElement(fromBlock.get());
  fromBlock->setShowDataFunction(showData);
  step(2);
  EXPECT_EQ(shownFor, -1);
  EXPECT_EQ(fromBlock->getNumberLabel()->getString(), "1");
  EXPECT_TRUE(fromBlock->getCover()->isVisible());
  ASSERT_NE(fromBlock->getIcon(), nullptr);
  EXPECT_EQ(fromBlock->getIcon()->getInnerPlayer()->getActionID(), 3);
  bool ended = false;
  fromBlock->setTouchEndCallback([&ended](kx::UIBase*) { ended = true; });
  tap(750, 150);
  EXPECT_TRUE(ended);
  fromBlock->removeFromParent();

  // From animations: the icon at once, and it stays; the cover of its id; the second font when the
  // first is not given; multi-touch; placed and sized by the code that makes it.
  const kx::AnimationID icon{0, 0, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
  engine::RefPtr<UISkillButton> fromIds = UISkillButton::createWith("", 4, icon, icon, "digits.fnt", 1);
  ASSERT_TRUE(fromIds);
  kx::AniPlayer* shownIcon = fromIds->getIcon();
  ASSERT_NE(shownIcon, nullptr);
  EXPECT_EQ(shownIcon->parent(), fromIds->getButton());
  ASSERT_NE(fromIds->getCover(), nullptr);
  EXPECT_FALSE(fromIds->getCover()->isVisible());
  ASSERT_NE(fromIds->getNumberLabel(), nullptr);
  EXPECT_TRUE(fromIds->getButton()->isMultiTouch());
  fromIds->setPosition(400, 100);
  fromIds->setContentSize({60, 60});
  EXPECT_EQ(fromIds->getButton()->contentSize(), engine::Size(60, 60));
  form_->addElement(fromIds.get());
  fromIds->setShowDataFunction(showData);
  step(2);
  EXPECT_EQ(shownFor, 4);
  EXPECT_TRUE(fromIds->getCover()->isVisible());
  EXPECT_EQ(fromIds->getIcon(), shownIcon);
  EXPECT_EQ(shownIcon->getInnerPlayer()->getActionID(), 0);
  ended = false;
  fromIds->setTouchEndCallback([&ended](kx::UIBase*) { ended = true; });
  engine::InputRouter::shared().dispatchTouches(TouchPhase::Began, {{5, {420, 390}}});
  engine::InputRouter::shared().dispatchTouches(TouchPhase::Ended, {{5, {420, 390}}});
  EXPECT_TRUE(ended);
}

}  // namespace
