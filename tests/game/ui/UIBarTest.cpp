// Bars and sliders from their records: the percent kept in range, the trail that follows the bar, the
// radial form, a missing picture, the block animation's side; the slider's pictures, its maximum and
// its touch switched with the user's.
#include "game/ui/UIProgressBar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Image.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/RadialBar.h"
#include "game/scene/RuntimeConfigManager.h"
#include "game/ui/UISlider.h"
#include "tests/component/ui/UIFixture.h"
#include "tests/support/ContentFixtures.h"

namespace {

using Field = content::UIControlSource::Field;
using moq::UIProgressBar;
using moq::UISlider;
using ui_test::Layout;

const std::vector<int> kBarElements = {2, 2, 2, 1, 2, 4, 2, 2, 2, 2, 1, 4, 2, 2, 2, 5, 5};
const std::vector<int> kSliderElements = {2, 2, 2, 1, 4, 1, 1, 2, 2};

std::vector<Field> fieldsOf(std::vector<Field> fields) {
  return fields;
}
Field n(int64_t value) {
  return Field::of(value);
}
Field t(std::string text) {
  return Field::of(std::move(text));
}

class UIBarTest : public ui_test::UITest {
 protected:
  UIBarTest() {
    // vfs/bar.png, 100 x 10.
    engine::Image image;
    image.width = 100;
    image.height = 10;
    image.rgba.assign(100 * 10 * 4, 255);
    dir.write("vfs/bar.png", image.encodePng());
  }
  void load(std::vector<Layout::BlockSpec> blocks) {
    Layout layout;
    testing_support::writeAnimation(dir, ".", "lamp");
    layout.aniFiles({"lamp"});
    layout.type(4, "UIProgressBar", kBarElements).type(11, "UISlider", kSliderElements).form("bars");
    for (Layout::BlockSpec& block : blocks) layout.block(std::move(block));
    layout.load(dir);
    moq::RuntimeConfigManager::registerUI();
    form_ = ui().createFormByName("bars", false);
    ui().getFormLayer()->addChild(form_.get());
  }
  template <class T>
  T* find(const std::string& name) {
    return form_->getChildByName<T>(name);
  }
  static Layout::BlockSpec bar(const std::string& name, std::vector<Field> fields) {
    return {name, "", {100, 100, 100, 10}, 0, -1, -1, 1, true, 0, 4, false, std::move(fields)};
  }

  engine::RefPtr<kx::UIBase> form_;
};

TEST_F(UIBarTest, APercentIsKeptWithinTheBar) {
  load({bar("or1", fieldsOf({t("bar.png"), n(50), n(0xFFFFFFFF)}))});
  UIProgressBar* control = find<UIProgressBar>("or1");
  ASSERT_NE(control, nullptr);
  ASSERT_NE(control->getBar(), nullptr);
  EXPECT_NE(dynamic_cast<engine::ui::LoadingBar*>(control->getBar()), nullptr);
  EXPECT_EQ(control->getBar()->percent(), 50);
  const struct {
    float set;
    float shown;
  } cases[] = {{0, 0}, {50, 50}, {100, 100}, {-5, 0}, {150, 100}, {std::nanf(""), 0}};
  for (const auto& c : cases) {
    control->setPercent(c.set);
    EXPECT_EQ(control->getPercent(), c.shown) << c.set;
    EXPECT_EQ(control->getBar()->percent(), c.shown) << c.set;
  }
}

TEST_F(UIBarTest, TheTrailFollowsTheBarOverItsDelay) {
  // Trail delay 20; a second bar with a trail of no delay.
  load({bar("or1",
            fieldsOf({t("bar.png"), n(80), n(0xFFFFFFFF), n(1), n(0), n(0), n(1), t("bar.png"), n(0x80FF0000), n(20)})),
        bar("or2", fieldsOf({t("bar.png"), n(80), n(0xFFFFFFFF), n(0), n(0), n(0), n(1), t("bar.png"), n(0xFFFF0000),
                             n(0)}))});
  UIProgressBar* slow = find<UIProgressBar>("or1");
  ASSERT_NE(slow->getTrail(), nullptr);
  EXPECT_EQ(slow->getTrail()->localZOrder(), UIProgressBar::kTrailZOrder);
  EXPECT_EQ(slow->getTrail()->opacity(), 0x80);
  EXPECT_EQ(slow->getDirection(), 1);
  EXPECT_EQ(static_cast<engine::ui::LoadingBar*>(slow->getBar())->direction(), engine::ui::BarDirection::RightToLeft);
  EXPECT_EQ(slow->getTrailPercent(), 80);
  slow->setPercent(50);
  EXPECT_EQ(slow->getPercent(), 50);
  EXPECT_EQ(slow->getTrailPercent(), 80);
  slow->update(0);
  EXPECT_FLOAT_EQ(slow->getTrailPercent(), 78.5f);
  for (int i = 1; i < 20; ++i) slow->update(0);
  EXPECT_FLOAT_EQ(slow->getTrailPercent(), 50);
  slow->update(0);
  EXPECT_FLOAT_EQ(slow->getTrailPercent(), 50);

  // A bar from the data does not step by itself; no delay means the trail jumps with the bar.
  slow->setPercent(10);
  step(30);
  EXPECT_EQ(slow->getTrailPercent(), 50);
  UIProgressBar* jump = find<UIProgressBar>("or2");
  jump->setPercent(30);
  EXPECT_EQ(jump->getTrailPercent(), 30);

  // The update function runs before the trail's step; a bar made in code steps every frame.
  engine::RefPtr<UIProgressBar> coded = UIProgressBar::createWith("bar.png", 4, 100, 0xFFFFFFFF, 0xFFFF0000, 0);
  form_->addChild(coded.get());
  std::vector<float> seen;
  coded->setUpdateFunction([&] { seen.push_back(coded->getTrailPercent()); });
  coded->setPercent(0);
  step(5);
  EXPECT_EQ(seen, (std::vector<float>{100, 75, 50, 25, 0}));
}

TEST_F(UIBarTest, RadialBarsMissingPicturesAndTheAnimationsSide) {
  // or1: radial, its animation behind the bar; or2: no picture, the animation in front; or3: a picture
  // the content lacks.
  Layout::BlockSpec radial = bar(
      "or1", fieldsOf({t("bar.png"), n(30), n(0xFFFFFFFF), n(0), n(5), n(-2), n(0), t(""), n(0), n(0), n(1), n(1)}));
  radial.aniFile = 0;
  Layout::BlockSpec bare =
      bar("or2", fieldsOf({t(""), n(30), n(0), n(0), n(0), n(0), n(0), t(""), n(0), n(0), n(0), n(1)}));
  bare.aniFile = 0;
  load({radial, bare, bar("or3", fieldsOf({t("missing.png"), n(30)}))});
  UIProgressBar* round = find<UIProgressBar>("or1");
  EXPECT_NE(dynamic_cast<engine::ui::RadialBar*>(round->getBar()), nullptr);
  EXPECT_EQ(round->getBar()->percent(), 30);
  EXPECT_EQ(round->getBar()->position(), engine::Vec2(5, -2));  // its place within the control
  ASSERT_NE(round->getAniPlayer(), nullptr);
  EXPECT_EQ(round->getAniPlayer()->localZOrder(), UIProgressBar::kAnimationBehindZOrder);
  EXPECT_EQ(round->getAniPlayer()->getInnerPlayer()->getPlayState(),
            kx::AniPlayStateStop);  // AniFrame -1: frame 0, still
  ASSERT_NE(find<UIProgressBar>("or2")->getAniPlayer(), nullptr);
  EXPECT_EQ(find<UIProgressBar>("or2")->getAniPlayer()->localZOrder(), UIProgressBar::kAnimationInFrontZOrder);

  // No picture: no bar, and the percent is still kept.
  for (const char* name : {"or2", "or3"}) {
    UIProgressBar* control = find<UIProgressBar>(name);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_EQ(control->getBar(), nullptr) << name;
    control->setPercent(70);
    EXPECT_EQ(control->getPercent(), 70) << name;
  }
}

TEST_F(UIBarTest, ASliderTakesItsPicturesAndItsTouchGoesWithTheUsers) {
  load({{"sl1",
         "",
         {100, 100, 100, 10},
         0,
         -1,
         -1,
         1,
         true,
         0,
         11,
         false,
         fieldsOf({t("bar.png"), n(0xFF808080), t("bar.png"), t("bar.png"), n(150), n(200)})},
        {"sl2",
         "",
         {100, 300, 100, 10},
         0,
         -1,
         -1,
         1,
         true,
         0,
         11,
         false,
         fieldsOf({t("bar.png"), n(0), t(""), t(""), n(40), n(0)})}});
  UISlider* slider = find<UISlider>("sl1");
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->getSlider()->maxPercent(), 200);
  EXPECT_EQ(slider->getPercent(), 150);
  EXPECT_TRUE(slider->getSlider()->bar()->isVisible());
  EXPECT_EQ(slider->getSlider()->bar()->color(), engine::Color3B(0x80, 0x80, 0x80));
  // Colour 0 hides the bar picture; a maximum of 0 still makes a slider.
  UISlider* plain = find<UISlider>("sl2");
  EXPECT_FALSE(plain->getSlider()->bar()->isVisible());
  EXPECT_GE(plain->getSlider()->maxPercent(), 1);

  // A drag to three quarters of the bar (block 100..200 across, 375 from the top of the view).
  auto drag = [](float x) {
    engine::InputRouter::shared().inject(engine::TouchPhase::Began, 1, {x, 105});
    engine::InputRouter::shared().inject(engine::TouchPhase::Ended, 1, {x, 105});
  };
  drag(175);
  EXPECT_EQ(slider->getPercent(), 150);
  slider->setEnableUserTouch(false);
  drag(125);
  EXPECT_EQ(slider->getPercent(), 150);
  slider->setEnableUserTouch(true);
  drag(125);
  EXPECT_EQ(slider->getPercent(), 50);
}

}  // namespace
