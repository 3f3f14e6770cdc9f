// The hub's main menu on a small game: the hero panel, the money and the badges, the way to the stage
// selection that opens once the form is in, the requested tab, the upgrade effect that runs although it
// skips its entrance, and the hero list: which of an item's buttons show, and choosing a hero.
#include "game/ui/FormGameMainUI.h"

#include <gtest/gtest.h>

#include "game/ui/GameMainUIHeroSelectItem.h"
#include "game/ui/UIButton.h"
#include "game/ui/UICheckBox.h"
#include "game/ui/UILabelBase.h"
#include "game/ui/UIListView.h"
#include "tests/game/ui/MenuFormFixture.h"

namespace {

using menu_test::box;
using menu_test::button;
using menu_test::check;
using menu_test::label;
using menu_test::list;
using moq::FormGameMainUI;
using moq::GameMainUIHeroSelectItem;

// The tests change the account and hero data through the fixture and then read the controls. Data
// written directly is followed by callUIRefreshFunctions() where a test needs the forms to take it
// over.
class FormGameMainUITest : public menu_test::MenuFormTest {
 protected:
  void load() {
    // The upgrade effect gets enter = 0 and so counts as an element that skips its entrance. The
    // MoveBy at the end of the layout, 100 to the right in half a second, is the movement its test
    // looks for.
    ui_test::Layout::BlockSpec effect = label("tb33", {600, 20, 100, 30});
    effect.enter = 0;
    ui_test::Layout layout = menu_test::menuLayout();
    // Element names are unique only within a form: "tb2" is a label in "mainmenu" and a list in
    // "hero". In "hero" the blocks with the parent "or2" are the parts that each hero item shows.
    layout.form("mainmenu")
        .block(box("tb1", {50, 100, 200, 250}))
        .block(label("tb2", {50, 360, 200, 30}))
        .block(button("bt5", {700, 380, 120, 60}));
    const char* panel[] = {"tb20", "tb21", "tb22", "tb23", "tb24", "tb25", "tb26", "tb27", "tb28", "tb37"};
    float y = 20;
    // The comma keeps the step of y inside the loop body, so the ten labels stand 35 apart, from
    // 20 down to 335.
    for (const char* name : panel) layout.block(label(name, {300, y, 100, 30})), y += 35;
    layout.block(effect)
        .block(box("or11", {420, 335, 30, 30}))
        .block(box("or10", {460, 20, 30, 30}))
        .block(check("bt1", {500, 420, 60, 50}))
        .block(check("bt2", {570, 420, 60, 50}))
        .block(box("bt10", {800, 20, 30, 30}))
        .form("hero")
        .block(list("tb2", {50, 100, 700, 200}, 2))
        .block(box("or2", {50, 100, 150, 200}))
        .block(label("tb4", {50, 260, 150, 30}, "or2"))
        .block(label("tb5", {50, 230, 150, 30}, "or2"))
        .block(button("bt1", {60, 110, 60, 40}, "or2"))
        .block(button("bt2", {130, 110, 60, 40}, "or2"))
        .block(box("or4", {60, 160, 60, 40}, "or2", 1))
        .form("heroshow")
        .block(box("or1", {0, 0, 854, 480}))
        .form("poptips")
        .block(box("or1", {0, 0, 854, 480}))
        .actions({ui_test::act(ui_test::MoveBy, {ui_test::seconds(0.5), ui_test::point(100, 0)})});
    start(layout);
  }
  std::string text(kx::UIBase& form, const std::string& element) {
    auto* control = form.getChildByName<moq::UILabelBase>(element);
    return control ? control->getString() : "<none>";
  }
};

TEST_F(FormGameMainUITest, ThePanelShowsTheCurrentHeroTheMoneyAndTheLockedHeroes) {
  load();
  account().changeMoneyValueByType(moq::MT_Gold, 1234);
  account().changeMoneyValueByType(moq::MT_Diamond, 56);
  FormGameMainUI* hub = show<FormGameMainUI>("mainmenu");
  ASSERT_NE(hub, nullptr);
  step();
  // Hero 0 of the small game: 1000 hp, 100 sp, 3 sp regeneration, 50 attack, crit 5 and 150.
  const struct {
    const char* element;
    const char* shows;
  } cases[] = {{"tb2", "hero0"}, {"tb20", "1234"},  {"tb21", "56"},  {"tb22", "1000"}, {"tb23", "1"}, {"tb24", "0.03"},
               {"tb25", "50"},   {"tb26", "0.05%"}, {"tb27", "15%"}, {"tb28", "1"},    {"tb37", "2"}};
  // The labels scale some raw values: a regeneration of 3 shows as 0.03 and a crit value of 150 as
  // 15%, while 1000 hp and 50 attack appear as they are. The 2 in tb37 counts heroes 1 and 2,
  // which are still locked.
  for (const auto& c : cases) EXPECT_EQ(text(*hub, c.element), c.shows) << c.element;
  EXPECT_TRUE(hub->getChildByName<kx::UIBase>("or11")->isVisible());
  EXPECT_FALSE(hub->getChildByName<kx::UIBase>("or10")->isVisible()) << "the free gold counts down first";
  EXPECT_FALSE(hub->getChildByName<kx::UIBase>("bt10")->isVisible());

  // Two changes are checked with one refresh: the free gold is due once its time is 0, which shows
  // or10, and with no hero left to unlock both the count in tb37 and the mark or11 hide.
  account().set<moq::RDGameTrait::freeGoldTime>(0);
  hero(1).set<moq::RDHeroTrait::locked>(false);
  hero(2).set<moq::RDHeroTrait::locked>(false);
  ui().callUIRefreshFunctions();
  step();
  EXPECT_FALSE(hub->getChildByName<kx::UIBase>("tb37")->isVisible());
  EXPECT_FALSE(hub->getChildByName<kx::UIBase>("or11")->isVisible());
  EXPECT_TRUE(hub->getChildByName<kx::UIBase>("or10")->isVisible());
}

TEST_F(FormGameMainUITest, TheWayToTheStagesOpensOnceTheFormIsInAndTheRequestedTabIsChecked) {
  load();
  // The tab is requested before the form runs, because the form takes the request as it comes in.
  account().setRequestedHubTab(2);
  // The form is started directly, so that the button can be checked before the first step has
  // ended the entrance.
  ui().runWithFormByName("mainmenu");
  FormGameMainUI* hub = ui().getFormByName<FormGameMainUI>("mainmenu");
  ASSERT_NE(hub, nullptr);
  auto* go = hub->getChildByName<moq::UIButton>("bt5");
  EXPECT_FALSE(go->getEnableUserTouch()) << "not before the entrance ends";
  step(2);
  EXPECT_TRUE(go->getEnableUserTouch()) << "a form without an enter action still ends its entrance";
  EXPECT_TRUE(hub->getChildByName<moq::UICheckBox>("bt2")->isChecked());
  EXPECT_FALSE(hub->getChildByName<moq::UICheckBox>("bt1")->isChecked());
  // The request is used up: it reads 0 again, and so does variate 9 in the data source, so a later
  // visit does not jump to this tab.
  EXPECT_EQ(account().getRequestedHubTab(), 0);
  EXPECT_EQ(source->variates[9], 0);

  // The button refuses touches after the first tap, so the way to the stages cannot be taken a
  // second time while it is under way.
  tapBlock("mainmenu", "bt5");
  step();
  EXPECT_FALSE(go->getEnableUserTouch()) << "taken once";
}

TEST_F(FormGameMainUITest, AnUpgradeEffectRunsItsActionAlthoughItSkipsItsEntrance) {
  load();
  FormGameMainUI* hub = show<FormGameMainUI>("mainmenu");
  ASSERT_NE(hub, nullptr);
  auto* effect = hub->getChildByName<kx::UIBase>("tb33");
  EXPECT_TRUE(ui().isElementSkipEnterAction("mainmenu", "tb33"));
  // The position is recorded only after 40 frames, so no movement from the form's arrival is
  // mistaken for the effect.
  step(40);
  const engine::Vec2 home = effect->position();
  account().setUpgradeMarker(moq::RDGameData::UM_HeroBaseProperty);
  ui().callUIRefreshFunctions();
  // 40 frames are about 0.67 seconds, longer than the action's half second, so nearly all of the
  // 100 should be done. The limit of 50 leaves room and still proves that the action ran.
  step(40);
  EXPECT_GT(effect->position().x, home.x + 50) << "the effect moved";
  EXPECT_EQ(account().getUpgradeMarker(), moq::RDGameData::UM_None) << "once per upgrade";
}

TEST_F(FormGameMainUITest, HeroItemsShowTheirButtonsByTheHeroesStateAndChooseTheCurrentHero) {
  load();
  FormGameMainUI* hub = show<FormGameMainUI>("mainmenu");
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->getShownHeroIndex(), 0);
  kx::UIBase* page = ui().popUpFormByName("hero", true);
  ASSERT_NE(page, nullptr);
  step();
  auto* heroes = page->getChildByName<moq::UIListView>("hero", "tb2");
  ASSERT_NE(heroes, nullptr);
  ASSERT_EQ(heroes->getItemCount(), 3u);
  // A list item is a holder whose first child is the hero item. It is looked up at each call, so
  // nothing is kept across a refresh that might change the list.
  auto item = [&](size_t i) {
    return dynamic_cast<GameMainUIHeroSelectItem*>(heroes->getItem(i)->children().front().get());
  };
  // Each item has its own copy of the parts, so the search starts at that item's body. A search
  // from the page could not tell the three "bt1" apart.
  auto shown = [&](size_t i, const char* element) {
    return item(i)->getBody()->findChildByName("hero", element)->isVisible();
  };
  // Hero 0 is current; hero 1 opens with stage 2, which is still locked; hero 2 has a rule of its own.
  const struct {
    // At most one of the three parts shows for a hero, and none for hero 0: he is unlocked and
    // already current, so there is nothing to choose.
    size_t hero;
    bool choose, showHero, lock;
  } before[] = {{0, false, false, false}, {1, false, false, true}, {2, false, false, true}};
  for (const auto& c : before) {
    SCOPED_TRACE(c.hero);
    EXPECT_EQ(shown(c.hero, "bt1"), c.choose);
    EXPECT_EQ(shown(c.hero, "bt2"), c.showHero);
    EXPECT_EQ(shown(c.hero, "or4"), c.lock);
  }
  EXPECT_EQ(text(*item(1)->getBody(), "tb4"), "hero1");
  EXPECT_EQ(text(*item(1)->getBody(), "tb5"), "100");

  // Stage 2 opens: hero 1 can be unlocked (bt2 shows it); once unlocked, bt1 chooses it.
  stageData(2).setUnlock(true, false);
  ui().callUIRefreshFunctions();
  step();
  EXPECT_TRUE(shown(1, "bt2"));
  EXPECT_FALSE(shown(1, "bt1"));
  // The stage only made hero 1 available. Unlocking him is a second step, and it replaces bt2 with
  // bt1 and removes the lock.
  hero(1).set<moq::RDHeroTrait::locked>(false);
  ui().callUIRefreshFunctions();
  step();
  EXPECT_TRUE(shown(1, "bt1"));
  EXPECT_FALSE(shown(1, "or4"));

  const engine::Node* choose = item(1)->getBody()->findChildByName("hero", "bt1");
  // A node's position is given in its parent's space, so the parent converts it. The tap then
  // needs y counted downward on a screen 480 high.
  const engine::Vec2 world = choose->parent()->toWorld(choose->position());
  tap(world.x, 480 - world.y);
  step(3);
  EXPECT_EQ(account().get<moq::RDGameTrait::curHeroIndex>(), 1);
  EXPECT_EQ(text(*hub, "tb2"), "hero1");
  EXPECT_EQ(hub->getShownHeroIndex(), 1) << "the hero's animation follows the choice";
  // The choice swaps the buttons: hero 1 is now current and loses his, and hero 0 can be chosen
  // again.
  EXPECT_FALSE(shown(1, "bt1"));
  EXPECT_TRUE(shown(0, "bt1"));
}

}  // namespace
