// Check boxes alone and in groups, with injected taps: toggling and its delegate, the two display modes,
// the touch switch of the record, touches waiting for the check action, one checked member of many,
// and tabs that make their pages on first choice, keep them, and keep the pages not shown quiet.
#include "game/ui/UICheckBox.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/scene/RuntimeConfigManager.h"
#include "game/ui/UICheckBoxGroup.h"
#include "game/ui/UIMultiLayerCheckBoxGroup.h"
#include "tests/component/ui/UIFixture.h"
#include "tests/support/ContentFixtures.h"

namespace {

using engine::Vec2;
using Field = content::UIControlSource::Field;
using moq::UICheckBox;
using moq::UICheckBoxGroup;
using moq::UIMultiLayerCheckBoxGroup;
using ui_test::act;
using ui_test::Layout;
using ui_test::seconds;

const std::vector<int> kCheckElements = {2, 2, 2, 2, 2, 2, 2, 2};
const std::vector<int> kGroupElements = {2, 2, 2, 1};
const std::vector<int> kTabsElements = {2, 2, 2, 1, 1, 2, 2};

// Fields 3..7 of a check box: checked, check action, uncheck action, touch enabled, display mode.
std::vector<Field> box(int checked, int checkAction, int touch, int display) {
  return {Field::of(checked), Field::of(checkAction), Field::of(-1), Field::of(touch), Field::of(display)};
}

class UICheckBoxTest : public ui_test::UITest {
 protected:
  UICheckBoxTest() { testing_support::writeAnimation(dir, ".", "lamp"); }

  Layout::BlockSpec check(const std::string& name, const std::string& father, float x, std::vector<Field> fields) {
    Layout::BlockSpec spec{name, father, {x, 100, 80, 40}, 1, -1, -1, 1, true, 0, 5, false, std::move(fields)};
    spec.aniFile = 0;
    return spec;
  }
  // "boxes": cb1 (unchecked, toggles, action 0), cb2 (checked, over its unchecked look), cb3 (touch off).
  // "group": members a, b, c in gr1. "tabs": members t1, t2 (checked) and t3 in tb1, pages p1, p2 and
  // "nopage" (no such form).
  void load() {
    Layout()
        .aniFiles({"lamp"})
        .type(5, "UICheckBox", kCheckElements)
        .type(6, "UICheckBoxGroup", kGroupElements)
        .type(7, "UIMultiLayerCheckBoxGroup", kTabsElements)
        .form("boxes")
        .block(check("cb1", "", 100, box(0, 0, 1, 0)))
        .block(check("cb2", "", 200, box(1, -1, 1, 1)))
        .block(check("cb3", "", 300, box(0, -1, 0, 0)))
        .form("group")
        .block({"gr1", "", {0, 0, 854, 480}, 1, -1, -1, 1, true, 0, 6, false, {Field::of("a|b|c")}})
        .block(check("a", "gr1", 100, box(1, -1, 1, 0)))
        .block(check("b", "gr1", 200, box(0, -1, 1, 0)))
        .block(check("c", "gr1", 300, box(0, -1, 1, 0)))
        .form("tabs")
        .block({"tb1",
                "",
                {0, 0, 854, 480},
                5,
                -1,
                -1,
                1,
                true,
                0,
                7,
                false,
                {Field::of("t1|t2|t3"), Field::of("p1|p2|nopage"), Field::of(1), Field::of(10)}})
        .block(check("t1", "tb1", 100, box(0, -1, 1, 0)))
        .block(check("t2", "tb1", 200, box(1, -1, 1, 0)))
        .block(check("t3", "tb1", 300, box(0, -1, 1, 0)))
        .form("p1")
        .block({"bt1", "", {100, 300, 80, 40}})
        .form("p2")
        .block({"bt1", "", {100, 300, 80, 40}})
        .actions({act(ui_test::Delay, {seconds(0.2)})})
        .load(dir);
    moq::RuntimeConfigManager::registerUI();
    ui().registerUIControlCreateFunc(0, ui_test::TestControl::make);
  }
  kx::UIBase* show(const std::string& form) {
    kx::UIBase* shown = ui().popUpFormByName(form, true);
    step();  // groups wire their members on the next turn
    return shown;
  }
  // A tap on the box at x (boxes are 80 x 40 at y 100).
  void tapBox(float x) { tap(x + 40, 120); }
};

TEST_F(UICheckBoxTest, ABoxAloneTogglesAndItsLooksFollowTheDisplayMode) {
  load();
  kx::UIBase* form = show("boxes");
  UICheckBox* cb1 = form->getChildByName<UICheckBox>("cb1");
  UICheckBox* cb2 = form->getChildByName<UICheckBox>("cb2");
  ASSERT_TRUE(cb1 && cb2);
  ASSERT_NE(cb1->getLook(0), nullptr);
  EXPECT_EQ(cb1->getLook(0)->getInnerPlayer()->getPlayState(), kx::AniPlayStateLoop);  // no frame: loops
  EXPECT_EQ(cb1->getLook(1), nullptr);  // the block names no second animation
  EXPECT_FALSE(cb1->isChecked());
  EXPECT_TRUE(cb2->isChecked());
  EXPECT_TRUE(cb2->getLook(0)->isVisible());      // the checked look over a permanent unchecked one
  EXPECT_FALSE(cb1->isSelectionActionRunning());  // the record's state is applied without its action

  int changes = 0;
  cb1->getChangedDelegate().add([&changes](kx::UIBase*) { ++changes; });
  const engine::LogCapture log;
  tapBox(100);
  EXPECT_TRUE(cb1->isChecked());
  EXPECT_FALSE(cb1->getLook(0)->isVisible());
  EXPECT_EQ(changes, 1);
  // While its check action runs, the box takes no touch.
  EXPECT_TRUE(cb1->isSelectionActionRunning());
  tapBox(100);
  EXPECT_TRUE(cb1->isChecked());
  step(15);
  EXPECT_TRUE(log.contains("RunSelectionActionBlock= boxes  cb1")) << testing::PrintToString(log.lines());
  tapBox(100);
  EXPECT_FALSE(cb1->isChecked());
  EXPECT_EQ(changes, 2);

  // Silent and forced changes.
  cb1->setCheckedWithoutChangeCallFunc(true);
  cb1->setChecked(true);
  EXPECT_EQ(changes, 2);
  cb1->setCheckedForce(true);
  EXPECT_EQ(changes, 3);

  // A box whose record leaves touch off does not react.
  UICheckBox* cb3 = form->getChildByName<UICheckBox>("cb3");
  tapBox(300);
  EXPECT_FALSE(cb3->isChecked());
}

TEST_F(UICheckBoxTest, AGroupKeepsExactlyOneMemberChecked) {
  load();
  const engine::LogCapture log;
  kx::UIBase* form = show("group");
  EXPECT_TRUE(log.contains("RunEnterAction= group  gr1"));
  UICheckBoxGroup* group = form->getChildByName<UICheckBoxGroup>("gr1");
  ASSERT_NE(group, nullptr);
  UICheckBox* a = form->getChildByName<UICheckBox>("a");
  UICheckBox* b = form->getChildByName<UICheckBox>("b");
  ASSERT_EQ(group->getCurrentCheckBox(), a);
  EXPECT_EQ(b->getCheckMode(), UICheckBox::CheckOnly);
  int changes = 0;
  b->getChangedDelegate().add([&changes](kx::UIBase*) { ++changes; });

  tapBox(200);
  EXPECT_TRUE(b->isChecked());
  EXPECT_FALSE(a->isChecked());
  EXPECT_EQ(group->getCurrentCheckBox(), b);
  EXPECT_EQ(changes, 1);
  tapBox(200);  // the checked member: nothing
  EXPECT_TRUE(b->isChecked());
  EXPECT_EQ(changes, 1);

  group->runOutAction();
  EXPECT_FALSE(b->isChecked());
  EXPECT_TRUE(log.contains("RunOutAction= group  gr1"));
  group->runEnterAction();
  EXPECT_TRUE(b->isChecked());
  EXPECT_FALSE(a->isChecked());
}

TEST_F(UICheckBoxTest, TabsMakeEachPageOnFirstChoiceAndKeepThePagesNotShownQuiet) {
  load();
  kx::UIBase* form = show("tabs");
  auto* tabs = form->getChildByName<UIMultiLayerCheckBoxGroup>("tb1");
  ASSERT_NE(tabs, nullptr);
  // t2 was checked in the data: its page is made and shown.
  EXPECT_EQ(tabs->getCurrentLayerIndex(), 1);
  kx::UIBase* p2 = tabs->getPage(1);
  ASSERT_NE(p2, nullptr);
  EXPECT_EQ(tabs->getPage(0), nullptr);
  EXPECT_EQ(p2->localZOrder(), 5 + 10);
  EXPECT_TRUE(ui().isElementSkipEnterAction("p1", "p1"));
  EXPECT_FALSE(ui().isElementSkipEnterAction("p2", "p2"));

  tapBox(100);  // t1
  kx::UIBase* p1 = tabs->getPage(0);
  ASSERT_NE(p1, nullptr);
  EXPECT_EQ(tabs->getCurrentLayerIndex(), 0);
  EXPECT_EQ(p2->localZOrder(), 5 - 1 + 10);  // pushed behind: the stacking field is not 0
  EXPECT_EQ(p1->localZOrder(), 5 + 10);
  EXPECT_TRUE(ui().isElementSkipEnterAction("p2", "p2"));
  EXPECT_FALSE(form->getChildByName<UICheckBox>("t2")->isChecked());

  tapBox(200);  // back to t2: the same page again
  EXPECT_EQ(tabs->getPage(1), p2);
  EXPECT_EQ(tabs->getCurrentLayerIndex(), 1);
  tabs->setCurrentLayerByCheckBoxName("t2");  // the page shown: nothing
  EXPECT_EQ(tabs->getCurrentLayerIndex(), 1);
  // A page whose form cannot be made leaves the tabs as they are.
  tabs->setCurrentLayerByCheckBoxName("t3");
  EXPECT_EQ(tabs->getCurrentLayerIndex(), 1);
  EXPECT_EQ(tabs->getPage(2), nullptr);

  // Leaving the scene forgets the quiet pages.
  ui().removePopUpForm();
  step();
  EXPECT_FALSE(ui().isElementSkipEnterAction("p1", "p1"));
}

TEST_F(UICheckBoxTest, APageMadeWhileTheTabsComeInMovesWithThemAndIsHomeWhenTheyAre) {
  load();
  kx::UIBase* form = show("tabs");
  auto* tabs = form->getChildByName<UIMultiLayerCheckBoxGroup>("tb1");
  ASSERT_NE(tabs, nullptr);
  const Vec2 home = tabs->getHomePosition();
  tabs->setPosition(home + Vec2(0, -200));  // still coming in from below
  tabs->setCurrentLayerByCheckBoxName("t1");
  kx::UIBase* p1 = tabs->getPage(0);
  ASSERT_NE(p1, nullptr);
  kx::UIBase* button = p1->getChildByName<kx::UIBase>("bt1");
  ASSERT_NE(button, nullptr);
  // bt1 of p1 is drawn at (140, 160) of the screen.
  EXPECT_EQ(button->toWorld({0, 0}), Vec2(140, -40));
  tabs->setPosition(home);
  EXPECT_EQ(button->toWorld({0, 0}), Vec2(140, 160));
  p1->runEnterAction();  // the page's own entrance starts from its home
  EXPECT_EQ(button->toWorld({0, 0}), Vec2(140, 160));
}

}  // namespace
