// The list view in a running scene with injected touches and stepped frames: layout, dragging, flings,
// bounce, snapping, selection, timed scrolls and scissor clipping.
#include "engine/widgets/ScrollList.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/InputRouter.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TrueTypeLabel.h"
#include "tests/engine/text/DrawOnce.h"

namespace engine::ui {
namespace {

class ScrollListTest : public testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    app.runWithScene(scene);
    app.step();
  }

  // A 200 x 200 column at (100, 100) of ten 100 x 50 items, 10 apart: 590 of content, 390 to scroll.
  RefPtr<ScrollList> column(SnapType snap = SnapType::None) {
    RefPtr<ScrollList> list = ScrollList::create({200, 200});
    list->setPosition(100, 100);
    list->setItemsMargin(10);
    list->setSnapType(snap);
    for (int i = 0; i < 10; ++i) {
      RefPtr<Node> item = Node::create();
      item->setContentSize({100, 50});
      list->pushBackItem(item);
    }
    scene->addChild(list);
    list->forceDoLayout();
    return list;
  }

  // Engine-space points; the router takes view points (y down).
  static void touch(TouchPhase phase, Vec2 at) { InputRouter::shared().inject(phase, 1, {at.x, 480 - at.y}); }

  // A finger that moves by step every frame for frames frames and lifts.
  void drag(Vec2 from, Vec2 step, int frames) {
    touch(TouchPhase::Began, from);
    Vec2 at = from;
    for (int i = 0; i < frames; ++i) {
      at += step;
      touch(TouchPhase::Moved, at);
      app.step();
    }
    touch(TouchPhase::Ended, at);
  }

  // Runs frames until the list rests.
  void settle(ScrollList& list) {
    for (int i = 0; i < 600 && list.isScrolling(); ++i) app.step();
  }

  static float offset(ScrollList& list) {
    return list.innerContainerPosition().y - (200 - list.innerContainerSize().height);
  }

  Application app;
  RefPtr<Scene> scene;
};

TEST_F(ScrollListTest, LaysOutItemsTopDownWithGravityAndMargin) {
  RefPtr<ScrollList> list = column();
  EXPECT_EQ(list->innerContainerSize(), Size(200, 590));
  EXPECT_EQ(list->innerContainerPosition(), Vec2(0, -390));
  EXPECT_EQ(list->item(0)->position(), Vec2(50, 540));  // centred across, at the top
  EXPECT_EQ(list->item(1)->position(), Vec2(50, 480));
  list->setItemGravity(ItemGravity::End);
  list->forceDoLayout();
  EXPECT_EQ(list->item(9)->position(), Vec2(100, 0));
  EXPECT_FLOAT_EQ(list->scrollPercent(), 0);
  list->setInnerContainerSize({200, 1000});
  list->forceDoLayout();
  EXPECT_EQ(list->innerContainerSize().height, 1000);
}

TEST_F(ScrollListTest, DragMovesTheContentAndAFlingCarriesOn) {
  RefPtr<ScrollList> list = column();
  drag({150, 150}, {0, 6}, 10);  // 60 up, the first 8 taken as the drag threshold
  EXPECT_NEAR(offset(*list), 60, 0.01);
  settle(*list);
  EXPECT_GT(offset(*list), 100);
  EXPECT_LE(offset(*list), 390);

  RefPtr<ScrollList> still = column();
  still->setInertiaEnabled(false);
  still->setPosition(400, 100);
  drag({450, 150}, {0, 6}, 10);
  settle(*still);
  EXPECT_NEAR(offset(*still), 60, 0.01);
}

TEST_F(ScrollListTest, BouncesBackFromTheStartOrHoldsWithoutBounce) {
  for (const bool bounce : {true, false}) {
    RefPtr<ScrollList> list = column();
    list->setBounceEnabled(bounce);
    touch(TouchPhase::Began, {150, 150});
    touch(TouchPhase::Moved, {150, 140});
    touch(TouchPhase::Moved, {150, 100});
    app.step();
    EXPECT_FLOAT_EQ(offset(*list), bounce ? -25 : 0);  // past the start at half speed
    touch(TouchPhase::Ended, {150, 100});
    settle(*list);
    EXPECT_FLOAT_EQ(offset(*list), 0);
    list->removeFromParent();
  }
}

TEST_F(ScrollListTest, SnapsAnItemCentreOntoTheViewCentre) {
  RefPtr<ScrollList> list = column(SnapType::Center);
  list->setInertiaEnabled(false);
  drag({150, 150}, {0, 7}, 10);
  settle(*list);
  // Item k's centre is 60k + 25 from the top; the view's centre is 100 down.
  const float k = (offset(*list) + 75) / 60;
  EXPECT_NEAR(k, std::round(k), 0.01);
  EXPECT_GE(k, 1);
  // A snap point beyond the end is not taken: the last item centred would need 390 + 75.
  list->jumpToPercent(100);
  app.step();
  settle(*list);
  EXPECT_FLOAT_EQ(offset(*list), 390);
}

TEST_F(ScrollListTest, TapSelectsTheItemUnderItButADragDoesNot) {
  RefPtr<ScrollList> list = column();
  std::vector<size_t> selected;
  list->onItemSelected = [&](size_t index) { selected.push_back(index); };
  touch(TouchPhase::Began, {170, 230});  // item 1: 60 to 110 below the view's top at 300
  touch(TouchPhase::Ended, {172, 232});
  EXPECT_EQ(selected, std::vector<size_t>{1});
  drag({170, 230}, {0, 10}, 3);
  EXPECT_EQ(selected, std::vector<size_t>{1});
  touch(TouchPhase::Began, {105, 230});  // beside the item (gravity centres it), inside the list
  touch(TouchPhase::Ended, {105, 230});
  EXPECT_EQ(selected, std::vector<size_t>{1});
}

TEST_F(ScrollListTest, HiddenListTakesNoTouches) {
  RefPtr<ScrollList> list = column();
  scene->setVisible(false);
  drag({150, 150}, {0, 10}, 5);
  settle(*list);
  EXPECT_FLOAT_EQ(offset(*list), 0);
}

TEST_F(ScrollListTest, HorizontalListScrollsToPercentsAndItems) {
  RefPtr<ScrollList> list = ScrollList::create({300, 100}, ScrollDirection::Horizontal);
  for (int i = 0; i < 6; ++i) {
    RefPtr<Node> item = Node::create();
    item->setContentSize({100, 40});
    list->pushBackItem(item);
  }
  scene->addChild(list);
  list->forceDoLayout();
  EXPECT_EQ(list->innerContainerSize(), Size(600, 100));
  EXPECT_EQ(list->item(2)->position(), Vec2(200, 30));
  list->jumpToPercent(50);
  EXPECT_EQ(list->innerContainerPosition(), Vec2(-150, 0));
  list->scrollToPercent(100, 0.5f, true);
  app.step(31);
  EXPECT_EQ(list->innerContainerPosition(), Vec2(-300, 0));
  EXPECT_FLOAT_EQ(list->scrollPercent(), 100);
  list->scrollToItem(1, 0);  // item 1's centre (150) onto the view's centre (150)
  EXPECT_EQ(list->innerContainerPosition(), Vec2(0, 0));
  list->insertItem(Node::create(), 0);
  list->removeItem(0);
  list->removeAllItems();
  list->forceDoLayout();
  EXPECT_EQ(list->innerContainerSize(), Size(300, 100));
  EXPECT_FLOAT_EQ(list->scrollPercent(), 0);
}

TEST_F(ScrollListTest, ItemsDrawClippedToTheView) {
  FontLibrary::shared().reset();
  RefPtr<ScrollList> list = ScrollList::create({200, 100});
  list->setPosition(50, 60);
  list->setScrollBarEnabled(true);
  for (int i = 0; i < 5; ++i) list->pushBackItem(TrueTypeLabel::create("row", "", 30));
  scene->addChild(list);
  // A sibling drawn after the list is not clipped: the list puts the outer scissor back.
  scene->addChild(TrueTypeLabel::create("after", "", 20), 5);
  RecordingRenderer renderer;
  const auto draws = drawOnce(renderer, *scene);
  ASSERT_GE(draws.size(), 6u);
  for (size_t i = 0; i + 1 < draws.size(); ++i) {
    EXPECT_TRUE(draws[i].command.scissor.enabled);
    EXPECT_EQ(draws[i].command.scissor.rect, Rect(50, 60, 200, 100));
  }
  EXPECT_FALSE(draws.back().command.scissor.enabled);
  FontLibrary::shared().reset();
}

}  // namespace
}  // namespace engine::ui
