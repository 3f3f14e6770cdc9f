// The control base: delegates, anchors and touch rectangles, the element tree and its searches, enter
// and out actions with their tags, wraps and skips, the touch-block layer, and what a control leaving
// the scene takes with it.
#include "component/ui/UIBase.h"

#include <gtest/gtest.h>

#include "component/ui/Delegate.h"
#include "component/ui/UICustomBase.h"
#include "engine/core/actions/Containers.h"
#include "tests/component/ui/UIFixture.h"

namespace {

using engine::Rect;
using engine::RefPtr;
using engine::Vec2;
using kx::UIAnchorType;
using kx::UIBase;
using ui_test::act;
using ui_test::Layout;
using ui_test::point;
using ui_test::seconds;
using ui_test::touchLog;

TEST(Delegate, CallsKeysInAscendingOrderAndWithinAKeyInTheOrderAdded) {
  kx::Delegate<int> delegate;
  std::vector<std::string> calls;
  auto note = [&calls](std::string name) {
    return [&calls, name](int v) { calls.push_back(name + std::to_string(v)); };
  };
  delegate.setCurrentKey(2);
  delegate.add(note("a"));
  delegate.setCurrentKey(-1);
  delegate.add(note("b"));
  delegate.setCurrentKey(2);
  delegate.add(note("c"));
  delegate.setCurrentKey(0);
  delegate.add(note("d"));
  delegate.add(nullptr);
  delegate.invoke(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"b7", "d7", "a7", "c7"}));

  // A function that adds another while the delegate runs: the new one runs from the next invoke.
  calls.clear();
  kx::Delegate<> growing;
  growing.add([&] {
    calls.push_back("first");
    growing.add([&] { calls.push_back("added"); });
  });
  growing.invoke();
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  growing.invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(UIBaseAnchor, TouchRectanglesFollowTheAnchorTableWhicheverIsSetFirst) {
  const struct {
    int anchor;
    Rect rect;
  } cases[] = {
      {0, {-20, -10, 40, 20}}, {1, {0, -20, 40, 20}},   {2, {0, 0, 40, 20}},   {3, {-40, -20, 40, 20}},
      {4, {-40, 0, 40, 20}},   {5, {-20, -20, 40, 20}}, {6, {-20, 0, 40, 20}}, {7, {0, -10, 40, 20}},
      {8, {-40, -10, 40, 20}}, {9, {-20, -10, 40, 20}},  // outside the table: Center
  };
  for (const auto& c : cases) {
    RefPtr<UIBase> sizeFirst = UIBase::create();
    sizeFirst->setContentSize({40, 20});
    sizeFirst->setAnchorType(kx::anchorTypeOf(c.anchor));
    RefPtr<UIBase> anchorFirst = UIBase::create();
    anchorFirst->setAnchorType(kx::anchorTypeOf(c.anchor));
    anchorFirst->setContentSize({40, 20});
    EXPECT_EQ(sizeFirst->getTouchRect(), c.rect) << c.anchor;
    EXPECT_EQ(anchorFirst->getTouchRect(), c.rect) << c.anchor;
  }

  // The hit test is in the control's node space, around its position, edges included.
  RefPtr<UIBase> corner = UIBase::create();
  corner->setPosition(100, 100);
  corner->setAnchorType(UIAnchorType::TopRight);
  corner->setContentSize({40, 20});
  EXPECT_TRUE(corner->isTouchRectHit({60, 80}));
  EXPECT_TRUE(corner->isTouchRectHit({99, 99}));
  EXPECT_FALSE(corner->isTouchRectHit({101, 90}));
  EXPECT_FALSE(corner->isTouchRectHit({80, 79}));
}

class UIBaseTest : public ui_test::UITest {
 protected:
  // Form "menu": bt1 (with tb1 inside it) and bt2, each a test control.
  void loadMenu(std::vector<ui_test::GameActionSource::Node> actions = {}, int bt1Enter = -1, int bt1Out = -1) {
    Layout()
        .form("menu")
        .block({"bt1", "", {100, 100, 200, 60}, 1, bt1Enter, bt1Out})
        .block({"tb1", "bt1", {120, 110, 100, 20}, 2})
        .block({"bt2", "", {100, 300, 200, 60}, 3})
        .actions(std::move(actions))
        .load(dir);
  }
  RefPtr<UIBase> menu(bool runEnter = false) { return ui().createFormByName("menu", runEnter); }
};

TEST_F(UIBaseTest, ElementsAreFoundDepthFirstAndCastByClass) {
  loadMenu();
  RefPtr<UIBase> form = menu();
  ASSERT_TRUE(form);
  UIBase* bt1 = form->getChildByName<UIBase>("bt1");
  UIBase* tb1 = form->getChildByName<UIBase>("tb1");
  ASSERT_TRUE(bt1 && tb1);
  EXPECT_EQ(tb1->parent(), bt1);
  EXPECT_EQ(form->getChildByName<ui_test::TestControl>("menu", "bt2")->getElementName(), "bt2");
  EXPECT_EQ(form->findChildByName("menu", "menu"), form.get());  // the form itself is searched first
  EXPECT_EQ(form->findChildByIndex(bt1->getFormIndex(), bt1->getBlockIndex()), bt1);
  EXPECT_EQ(form->findChildByIndex(-1, 0), nullptr);
  EXPECT_EQ(form->findChildByName("menu", "nope"), nullptr);
  EXPECT_EQ(form->getChildByName<kx::UICustomBase>("bt1"), nullptr);  // a control of another class
  EXPECT_EQ(bt1->findChildByName("menu", "bt2"), nullptr);            // only below the control searched

  // Positions set on the design screen become positions in the parent's space, recorded as home.
  EXPECT_EQ(bt1->position(), Vec2(200, 350));
  EXPECT_EQ(tb1->position(), Vec2(-30, 10));
  EXPECT_EQ(tb1->getHomePosition(), tb1->position());
  EXPECT_EQ(tb1->toWorld({0, 0}), Vec2(170, 360));
  // A control that hangs somewhere already is not taken.
  form->addElement(tb1);
  EXPECT_EQ(tb1->parent(), bt1);
  EXPECT_EQ(form->getElements().size(), 2u);
}

TEST_F(UIBaseTest, AChildTakenAwayByAnyPathIsNoLongerAnElement) {
  loadMenu();
  RefPtr<UIBase> form = menu();
  UIBase* bt1 = form->getChildByName<UIBase>("bt1");
  UIBase* bt2 = form->getChildByName<UIBase>("bt2");
  const int bt2Block = bt2->getBlockIndex();
  bt1->removeFromParent();
  form->removeChild(bt2);  // the node's own removal, which knows nothing of elements
  step();                  // the removed controls are released
  EXPECT_EQ(form->getElements().size(), 0u);
  EXPECT_EQ(form->findChildByIndex(form->getFormIndex(), bt2Block), nullptr);
  EXPECT_EQ(form->getChildByName<UIBase>("tb1"), nullptr);

  RefPtr<UIBase> again = menu();
  again->removeAllChildren();
  step();
  EXPECT_EQ(again->getChildByName<UIBase>("bt2"), nullptr);
}

TEST_F(UIBaseTest, EnterActionsStartAtHomeCascadeAndSkipMarkedSubtrees) {
  // Action 0 moves by (50, 0) over 0.5 s.
  loadMenu({act(ui_test::MoveBy, {seconds(0.5), point(50, 0)})}, 0, 0);
  RefPtr<UIBase> form = menu();
  ui().getFormLayer()->addChild(form.get());
  UIBase* bt1 = form->getChildByName<UIBase>("bt1");
  std::vector<std::string> order;
  bt1->getEnterActionDelegate().add([&](UIBase* c) { order.push_back("enter " + c->getElementName()); });
  form->getEnterActionDelegate().add([&](UIBase* c) { order.push_back("enter " + c->getElementName()); });
  bt1->getOutActionDelegate().add([&](UIBase* c) { order.push_back("out " + c->getElementName()); });

  form->runEnterAction();
  EXPECT_EQ(order, (std::vector<std::string>{"enter bt1", "enter menu"}));  // elements before the form
  EXPECT_TRUE(bt1->isRunningActionWithTag(UIBase::kEnterActionTag));
  step(15);
  bt1->runEnterAction();  // again: from home, the first one stopped
  EXPECT_EQ(bt1->position(), Vec2(200, 350));
  step(40);
  EXPECT_NEAR(bt1->position().x, 250, 0.01);
  EXPECT_FALSE(bt1->isRunningActionWithTag(UIBase::kEnterActionTag));

  // The out action starts where the control stands.
  bt1->runOutAction();
  EXPECT_TRUE(bt1->isRunningActionWithTag(UIBase::kOutActionTag));
  step(40);
  EXPECT_NEAR(bt1->position().x, 300, 0.01);
  EXPECT_EQ(order.back(), "out bt1");

  // A marked element runs nothing: not its action, not its subtree's, not its delegate.
  order.clear();
  ui().registerSkipEnterActionElement("menu", "bt1");
  UIBase* tb1 = form->getChildByName<UIBase>("tb1");
  bool tb1Entered = false;
  tb1->getEnterActionDelegate().add([&](UIBase*) { tb1Entered = true; });
  form->runEnterAction();
  EXPECT_EQ(order, std::vector<std::string>{"enter menu"});
  EXPECT_FALSE(tb1Entered);
  EXPECT_EQ(bt1->position().x, 300);
  ui().unRegisterSkipEnterActionElement("menu", "bt1");
  form->runEnterAction();
  EXPECT_TRUE(tb1Entered);
  EXPECT_EQ(bt1->position(), Vec2(200, 350));
}

TEST_F(UIBaseTest, AWrapIsRunAloneWhenThereIsNoActionSoWhatWaitsForTheEndStillRuns) {
  loadMenu({act(ui_test::Delay, {seconds(0.25)})});
  RefPtr<UIBase> form = menu();
  ui().getFormLayer()->addChild(form.get());
  UIBase* bt1 = form->getChildByName<UIBase>("bt1");
  int ended = 0;
  const kx::ActionWrap wrap = [&ended](std::unique_ptr<engine::Action> action) -> std::unique_ptr<engine::Action> {
    return engine::Sequence::of(std::move(action), engine::CallFunc::create([&ended] { ++ended; }));
  };
  for (int id : {-1, 7}) {  // none, and one the content lacks
    bt1->setEnterActionId(id);
    bt1->runEnterActionBy(wrap);
    step();
  }
  EXPECT_EQ(ended, 2);
  bt1->setEnterActionId(0);
  bt1->runEnterActionBy(wrap);
  step(10);
  EXPECT_EQ(ended, 2);
  step(10);
  EXPECT_EQ(ended, 3);
  bt1->setEnterActionId(-1);
  bt1->runEnterAction();  // without a wrap, nothing runs
  EXPECT_FALSE(bt1->isRunningActionWithTag(UIBase::kEnterActionTag));
}

TEST_F(UIBaseTest, AControlWithTouchDisabledTakesEveryTouchOnItsAreaAndAFormTheWholeScreen) {
  loadMenu();
  RefPtr<UIBase> form = menu();
  ui().getFormLayer()->addChild(form.get());
  UIBase* bt1 = form->getChildByName<UIBase>("bt1");
  UIBase* tb1 = form->getChildByName<UIBase>("tb1");
  tap(140, 120);  // on tb1, which is on bt1: the front-most claims it and swallows
  EXPECT_EQ(touchLog(), (std::vector<std::string>{"tb1 began", "tb1 ended"}));

  // bt1 disabled: its own area is blocked even where tb1, its child, would react; bt2 is not.
  touchLog().clear();
  bt1->setTouchEnable(false);
  EXPECT_FALSE(bt1->isTouchEnable());
  tap(140, 120);
  tap(290, 150);  // on bt1 only
  tap(150, 320);  // bt2
  EXPECT_EQ(touchLog(), (std::vector<std::string>{"bt2 began", "bt2 ended"}));
  EXPECT_NE(tb1->parent(), nullptr);

  // Enabled again: the next touch passes; the layer leaves the scene on the next turn.
  touchLog().clear();
  bt1->setTouchEnable(true);
  EXPECT_EQ(bt1->children().size(), 2u);
  tap(290, 150);
  EXPECT_EQ(touchLog(), (std::vector<std::string>{"bt1 began", "bt1 ended"}));
  step();
  EXPECT_EQ(bt1->children().size(), 1u);

  // A form has no size: disabled, it blocks the whole screen.
  touchLog().clear();
  form->setTouchEnable(false);
  tap(150, 320);
  tap(5, 5);
  EXPECT_TRUE(touchLog().empty());
  form->setTouchEnable(true);
  tap(150, 320);
  EXPECT_EQ(touchLog().size(), 2u);
}

TEST_F(UIBaseTest, InScreenIsTheTouchRectangleMeetingTheDesignScreen) {
  RefPtr<UIBase> control = UIBase::create();
  control->setContentSize({40, 20});
  const struct {
    Vec2 position;
    bool inScreen;
  } cases[] = {{{400, 200}, true}, {{-19, 200}, true},  {{-21, 200}, false},
               {{873, 489}, true}, {{875, 200}, false}, {{400, -11}, false}};
  for (const auto& c : cases) {
    control->setPosition(c.position);
    EXPECT_EQ(control->isInScreen(), c.inScreen) << c.position.x << ", " << c.position.y;
  }
}

TEST_F(UIBaseTest, LeavingTheSceneOrDyingDropsTheControlsRefreshFunctions) {
  loadMenu();
  RefPtr<UIBase> form = menu();
  ui().getFormLayer()->addChild(form.get());
  UIBase* bt1 = form->getChildByName<UIBase>("bt1");
  UIBase* bt2 = form->getChildByName<UIBase>("bt2");
  int calls = 0;
  ui().registerUIRefreshFunction(bt1, [&calls] { ++calls; });
  ui().registerSpecialUIRefreshFunction(bt1, [&calls] { ++calls; });
  ui().registerSpecialUIRefreshFunction("menu", "bt2", [&calls] { ++calls; });
  ui().registerSpecialUIRefreshFunction(bt2, [&calls] { calls += 10; });  // replaces the unowned entry
  std::vector<std::string> exits;
  bt1->getOnExitDelegate().add([&](UIBase* c) { exits.push_back(c->getElementName()); });
  bt1->removeFromParent();
  EXPECT_EQ(exits, std::vector<std::string>{"bt1"});
  EXPECT_FALSE(ui().hasUIRefreshFunction(bt1));
  EXPECT_FALSE(ui().hasSpecialUIRefreshFunction("menu", "bt1"));
  ui().callSpecialUIRefreshFunctions("menu", "bt2");
  EXPECT_EQ(calls, 10);

  // A template copy that never enters the scene takes its entry with it when it goes.
  {
    RefPtr<UIBase> copy = ui().createUIControlByName("menu", "bt2", false);
    ASSERT_TRUE(copy);
    ui().registerUIRefreshFunction(copy.get(), [&calls] { ++calls; });
    EXPECT_TRUE(ui().hasUIRefreshFunction(copy.get()));
    ui().removeUIRefreshFunction(copy.get());
    ui().registerUIRefreshFunction(copy.get(), [&calls] { ++calls; });
  }
  step();  // releases what the steps kept
  ui().callUIRefreshFunctions();
  step();
  EXPECT_EQ(calls, 10);
}

}  // namespace
