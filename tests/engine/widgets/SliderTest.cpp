// The slider in a running scene: values from injected touches along the bar, the maximum percent,
// touch switched off, hidden sliders.
#include "engine/widgets/Slider.h"

#include <gtest/gtest.h>

#include "tests/engine/widgets/TestPictures.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/InputRouter.h"

namespace engine::ui {
namespace {

class SliderTest : public testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    app.runWithScene(scene);
    app.step();
    slider = makeRef<Slider>();
    slider->setBarTexture(picture(200, 20));
    slider->setProgressTexture(picture(200, 20));
    slider->setThumbTexture(picture(16, 30));
    slider->setPosition(100, 100);
    slider->onValueChanged = [this](int value) { values.push_back(value); };
    scene->addChild(slider);
  }

  RefPtr<Texture> picture(int width, int height) { return whitePicture(app.renderer(), width, height); }

  // Engine-space points; the router takes view points (y down).
  static void touch(TouchPhase phase, float x, float y) { InputRouter::shared().inject(phase, 1, {x, 480 - y}); }

  Application app;
  RefPtr<Scene> scene;
  RefPtr<Slider> slider;
  std::vector<int> values;
};

TEST_F(SliderTest, TouchesAlongTheBarSetTheValue) {
  touch(TouchPhase::Began, 150, 110);  // a quarter along
  touch(TouchPhase::Moved, 200, 150);  // off the bar vertically still follows x
  touch(TouchPhase::Moved, 900, 110);  // past the end: the maximum
  touch(TouchPhase::Ended, 900, 110);
  EXPECT_EQ(values, (std::vector<int>{25, 50, 100}));
  EXPECT_EQ(slider->percent(), 100);
  EXPECT_EQ(slider->thumb()->position(), Vec2(200, 10));
  EXPECT_FLOAT_EQ(slider->progress()->percent(), 100);

  touch(TouchPhase::Began, 50, 110);  // beside the bar: not taken
  touch(TouchPhase::Ended, 50, 110);
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(SliderTest, MaximumPercentIsTheRangeOverTheBar) {
  slider->setMaxPercent(4);
  touch(TouchPhase::Began, 100 + 120, 110);  // 0.6 of the way: 2.4 rounds to 2
  touch(TouchPhase::Ended, 100 + 130, 110);  // 0.65: 2.6 rounds to 3
  EXPECT_EQ(values, (std::vector<int>{2, 3}));
  EXPECT_FLOAT_EQ(slider->progress()->percent(), 75);
  slider->setPercent(9);
  EXPECT_EQ(slider->percent(), 4);
  slider->setMaxPercent(0);
  EXPECT_EQ(slider->maxPercent(), 1);
  EXPECT_EQ(slider->percent(), 1);
  EXPECT_EQ(values.size(), 2u);  // values set from code are not reported
}

TEST_F(SliderTest, NoValueWhenTouchIsOffOrTheSliderIsHidden) {
  slider->setTouchEnabled(false);
  touch(TouchPhase::Began, 150, 110);
  touch(TouchPhase::Ended, 150, 110);
  slider->setTouchEnabled(true);
  scene->setVisible(false);
  touch(TouchPhase::Began, 150, 110);
  touch(TouchPhase::Ended, 150, 110);
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(slider->percent(), 0);
}

TEST_F(SliderTest, TheThumbStandingOutOfTheBarTakesTouches) {
  slider->setPercent(50);
  touch(TouchPhase::Began, 200, 123);  // above the bar (20 high), on the 30-high thumb
  touch(TouchPhase::Moved, 240, 123);
  EXPECT_EQ(values, std::vector<int>{70});
}

}  // namespace
}  // namespace engine::ui
