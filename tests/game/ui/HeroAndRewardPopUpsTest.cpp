// The star-reward list, the missions page's badges, the hero showcase and trial offer, and the pop-ups
// with one button, with injected taps on the rules fixture's game: each reward taken once under two taps,
// the hero unlocked for its price once, the trial lending its hero, and each button's way on.
#include <gtest/gtest.h>

#include "game/runData/AchievementManager.h"
#include "game/runData/RDHeroData.h"
#include "game/runData/RDStageData.h"
#include "game/ui/FormGameStarReward.h"
#include "game/ui/FormMission.h"
#include "game/ui/FormOpening1.h"
#include "game/ui/PopUpFormATKNotEnough.h"
#include "game/ui/PopUpFormHeroCount.h"
#include "game/ui/PopUpFormHeroShowUI.h"
#include "game/ui/PopUpFormHeroTryUI.h"
#include "game/ui/PopUpFormRate.h"
#include "game/ui/PopUpFormSuperGift.h"
#include "tests/game/ui/GameFormFixture.h"

namespace {

using form_test::box;
using form_test::button;
using form_test::label;
using moq::MT_Diamond;
using moq::MT_Gold;

// The list's item lines up ("tb1", 8: direction 1 vertical, no bounce, gravity centre, margin 10).
ui_test::Layout::BlockSpec list(const std::string& name, engine::Rect rect) {
  // The margin element is held in hundredths, so 1000 here gives the margin of 10 named above; a
  // plain 10 would mean a gap of 0.1.
  return {name, "", rect, 1, -1, -1, 1, true, 0, 8, false, ui_test::numbers({1, 0, 1, 1000, 0, 0, 0, 0, 0})};
}

// The constructor puts the forms of every test into one layout, loads it and starts the run data,
// so a test only adjusts the account and opens its pop-up. The layout fixes where the buttons
// stand, and the taps at fixed points below depend on those rects.
class HeroAndRewardPopUpsTest : public form_test::GameFormTest {
 protected:
  HeroAndRewardPopUpsTest() {
    ui_test::Layout layout = form_test::gameLayout();
    // "or1" with its children is the template of a row. The rows it yields are reached through
    // getRow(), while a lookup of "or1" on the form finds the template itself.
    layout.form("star")
        .block(list("tb1", {227, 40, 400, 400}))
        .block(box("or1", {227, 40, 400, 100}))
        .block(label("tb2", {237, 60, 80, 30}, "or1"))
        .block(label("tb3", {337, 60, 80, 30}, "or1"))
        .block(button("bt1", {517, 60, 100, 50}, "or1"))
        .block(box("or5", {517, 60, 40, 40}, "or1"));
    layout.form("trophy").block(box("or2", {0, 0, 20, 20})).block(box("or3", {30, 0, 20, 20}));
    layout.form("heroshow").block(box("tb1", {100, 100, 100, 100}));
    for (const char* value : {"tb9", "tb3", "tb10", "tb4", "tb11", "tb5", "tb16"}) layout.block(label(value));
    layout.block(button("bt2", {227, 400, 100, 50})).block(button("bt3", {527, 400, 100, 50}));
    layout.form("openhero1").block(button("bt1", {227, 400, 100, 50})).block(button("bt2", {527, 400, 100, 50}));
    layout.form("noattack").block(button("bt3", {227, 400, 100, 50})).block(button("bt4", {527, 400, 100, 50}));
    layout.form("rate").block(button("bt2", {377, 400, 100, 50}));
    // The gift's panel closes the pop-up at the end of its out action (0.1 s), as the content's do.
    ui_test::Layout::BlockSpec panel = box("or1", {227, 100, 400, 250});
    // box() leaves this at -1, no action; 0 picks the first entry of the actions list added below,
    // the delay followed by the removal of the pop-up.
    panel.out = 0;
    layout.form("supergift").block(panel).block(button("bt1", {377, 400, 100, 50}));
    layout.actions(
        {ui_test::act(ui_test::Sequence, {},
                      {ui_test::act(ui_test::Delay, {ui_test::seconds(0.1)}), ui_test::act(ui_test::RemovePopUp)})});
    layout.form("opening1").block(button("bt1", {377, 400, 100, 50}));
    layout.form("herocount").block(box("or2", {327, 100, 200, 200})).block(button("bt1", {377, 400, 100, 50}));
    // These two stay empty because they only have to open: "mainmenu" is where the upgrade button
    // leads, and "poptips" is there for the tips that FormHooks passes on to the real hooks.
    layout.form("mainmenu");
    layout.form("poptips");
    load(layout);
    startRunData();
  }

  // A tap on the middle of the control where it stands now (inside a list too).
  void tapControl(kx::UIBase* control) {
    ASSERT_NE(control, nullptr);
    const engine::Rect world = control->boundsInWorld();
    // World bounds count y upwards from the bottom while a tap counts it downwards from the top,
    // so the middle is mirrored on the design height.
    tap(world.midX(), kx::GlobleConfig::getInstance().designSize.height - world.midY());
  }
  // The middle of the left button rect {227, 400, 100, 50}: 227 + 50 = 277 and 400 + 25 = 425. The
  // right one starts at 527, which gives 577. Moving those buttons in the layout means moving
  // these points too.
  void tapLeft() { tap(277, 425); }
  void tapRight() { tap(577, 425); }
};

TEST_F(HeroAndRewardPopUpsTest, TheStarListTakesEachRewardOnceAndInOrder) {
  // 2 stars pay 300 gold, 4 stars 10 diamonds; the player has 3.
  account().changeStageStarCount(3 - account().getStageStarCount());
  auto* form = popUp<moq::FormGameStarReward>("star");
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->getRow(1), nullptr);
  EXPECT_EQ(form->getRow(2), nullptr);
  EXPECT_FALSE(shown(form, "or1")) << "the template itself is hidden";
  kx::UIBase* first = form->getRow(0);
  kx::UIBase* second = form->getRow(1);
  // Both rows hold children of the same names, so the search starts from the row and not from the
  // form.
  auto child = [](kx::UIBase* row, const char* name) { return row->findChildByName("star", name); };
  EXPECT_EQ(dynamic_cast<moq::UILabelBase*>(child(second, "tb2"))->getString(), "4");
  EXPECT_EQ(dynamic_cast<moq::UILabelBase*>(child(first, "tb3"))->getString(), "300");
  EXPECT_TRUE(child(first, "bt1")->isVisible());
  EXPECT_FALSE(child(second, "bt1")->isVisible()) << "4 stars needed";

  const int gold = money(MT_Gold);
  tapControl(child(first, "bt1"));
  // The second tap comes with no step() in between, so the row may still look unclaimed; the gold
  // must rise by 300 and not by 600.
  tapControl(child(first, "bt1"));
  step();
  EXPECT_EQ(money(MT_Gold), gold + 300);
  EXPECT_FALSE(child(first, "bt1")->isVisible());
  EXPECT_TRUE(child(first, "or5")->isVisible());
  // The direct call is refused as well: the player has 3 stars and this reward needs 4, so the
  // rule does not hang on the hidden button alone.
  EXPECT_FALSE(form->takeReward(1));
  // One more star makes 3 + 1 = 4. The refresh and the step let the second row follow before its
  // button is tapped.
  account().changeStageStarCount(1);
  ui().callUIRefreshFunctions();
  step();
  const int diamonds = money(MT_Diamond);
  tapControl(child(second, "bt1"));
  EXPECT_EQ(money(MT_Diamond), diamonds + 10);
}

TEST_F(HeroAndRewardPopUpsTest, TheMissionsPageShowsWhereARewardWaits) {
  auto* form = popUp<moq::FormMission>("trophy");
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(shown(form, "or2"));
  EXPECT_FALSE(shown(form, "or3"));
  moq::AchievementManager::getInstance().updateAchievementValue(5, 1, false);  // the first stage won
  ui().callUIRefreshFunctions();
  step();
  EXPECT_TRUE(shown(form, "or3"));
}

TEST_F(HeroAndRewardPopUpsTest, TheShowcaseUnlocksItsHeroOnceAndPlaysItsTrialStage) {
  // Hero 1 opens with stage 2 for 100 diamonds; stage 3 lends it for a trial.
  account().setHeroToShow(1);
  // 150 pays the price of 100 once and leaves the 50 checked below. As the money already suffices,
  // the first tap can only fail on the closed stage.
  setMoney(MT_Diamond, 150);
  auto* form = popUp<moq::PopUpFormHeroShowUI>("heroshow");
  ASSERT_NE(form, nullptr);
  // The expected text is taken from the hero's own values, so a change to the fixture's numbers
  // does not break this check.
  EXPECT_EQ(text(form, "tb9"), std::to_string(hero(1).getFightValues().maxHp));
  EXPECT_EQ(text(form, "tb16"), "1");
  EXPECT_EQ(text(form, "tb11").back(), '%');
  EXPECT_TRUE(shown(form, "bt2"));
  tapLeft();
  EXPECT_FALSE(hero(1).isUnlock()) << "stage 2 is not open yet";
  EXPECT_EQ(money(MT_Diamond), 150);

  moq::RunDataManager::getInstance().getStageDatas()[2].setUnlock(true, false);
  tapLeft();
  tapLeft();
  EXPECT_TRUE(hero(1).isUnlock());
  EXPECT_EQ(money(MT_Diamond), 50);
  EXPECT_EQ(account().get<moq::RDGameTrait::curHeroIndex>(), 1);
  // The unlock and the payment are done within the tap, but the button is checked only after a
  // step, when the form has had its turn to refresh.
  step();
  EXPECT_FALSE(shown(form, "bt2"));

  EXPECT_EQ(moq::PopUpFormHeroShowUI::trialStageOf(1), 3);
  tapRight();
  EXPECT_TRUE(account().isHeroTrialRunning());
  EXPECT_EQ(account().getTrialHeroIndex(), 1);
  EXPECT_EQ(account().get<moq::RDGameTrait::curStageIndex>(), 3);
  EXPECT_FALSE(hooks->levels.empty()) << "the trial stage loads";
}

TEST_F(HeroAndRewardPopUpsTest, TheTrialOfferLendsTheStagesHeroAndPlaysTheStageAgain) {
  account().setCurrentStageIndex(3);
  auto* form = popUp<moq::PopUpFormHeroTryUI>("openhero1");
  ASSERT_NE(form, nullptr);
  tapLeft();
  tapLeft();
  EXPECT_EQ(account().getTrialHeroIndex(), 1);
  EXPECT_TRUE(hooks->levels.empty()) << "the stage starts on the engine's next turn";
  step();
  EXPECT_EQ(hooks->levels.size(), 1u);
  // Two taps count as one replay, just as they queue one level start.
  EXPECT_EQ(account().getReplayCount(), 1);
  step(2);
  // Despite its name, isPopUpFormExit is true while the pop-up is open, as the hero count test
  // shows at its end; false here means it has closed.
  EXPECT_FALSE(ui().isPopUpFormExit("openhero1"));

  // The trial from the first half is ended first, otherwise the last check could not tell whether
  // the right button had started one.
  account().endHeroTrial();
  form = popUp<moq::PopUpFormHeroTryUI>("openhero1");
  tapRight();
  step(2);
  EXPECT_FALSE(ui().isPopUpFormExit("openhero1"));
  EXPECT_FALSE(account().isHeroTrialRunning());
}

TEST_F(HeroAndRewardPopUpsTest, EachOneButtonPopUpGoesItsWayOnce) {
  // Too little attack: to the upgrade tab, or on to the stage.
  auto* noAttack = popUp<moq::PopUpFormATKNotEnough>("noattack");
  tapLeft();
  EXPECT_EQ(account().getRequestedHubTab(), 3);
  EXPECT_EQ(ui().getCurrentForm()->getFormName(), "mainmenu");
  // The first tap has led away to the main menu, so the pop-up is opened afresh and the pointer
  // replaced before the callback is set on it.
  noAttack = popUp<moq::PopUpFormATKNotEnough>("noattack");
  int goneOn = 0;
  noAttack->setGoOn([&goneOn] { ++goneOn; });
  tapRight();
  tapRight();
  EXPECT_EQ(goneOn, 1);

  popUp<moq::PopUpFormRate>("rate");
  tap(427, 425);
  EXPECT_TRUE(account().get<moq::RDGameTrait::rated>());
  step(2);
  EXPECT_FALSE(ui().isPopUpFormExit("rate"));

  auto* gift = popUp<moq::PopUpFormSuperGift>("supergift");
  int given = 0;
  gift->setOnClosed([&given] { ++given; });
  tap(427, 425);
  tap(427, 425);
  EXPECT_FALSE(gift->isTouchEnable());
  // Three steps are too short for the 0.1 s delay and thirteen in all are enough, so the callback
  // is seen to wait for the closing and not for the tap. The form is gone by then and its pointer
  // must not be used again.
  step(3);
  EXPECT_EQ(given, 0) << "the out action runs";
  step(10);
  EXPECT_EQ(given, 1);
  EXPECT_FALSE(ui().isPopUpFormExit("supergift"));

  source->values[{0, 0, moq::FormOpening1::kIntroLevelValue}] = 4;
  popUp<moq::FormOpening1>("opening1");
  tap(427, 425);
  tap(427, 425);
  // The whole record is compared, so this proves both that two taps start one level and that none
  // of the pop-ups before it in this test started any.
  EXPECT_EQ(hooks->levels, std::vector<int>{4});
  EXPECT_EQ(hooks->states, std::vector<int>{3});
}

TEST_F(HeroAndRewardPopUpsTest, TheHeroCountShowsItsPictureAndLeadsToTheShowcase) {
  // The picture is written before the count is set, and its width of 40 is what later shows that
  // this file was the one loaded.
  dir.write(moq::PopUpFormHeroCount::picturePath(3), picture(40, 20));
  auto* form = popUp<moq::PopUpFormHeroCount>("herocount");
  ASSERT_NE(form, nullptr);
  form->setCount(3);
  ASSERT_NE(form->getPicture(), nullptr);
  EXPECT_EQ(form->getPicture()->contentSize().width, 40);
  form->setCount(7);  // no such picture: the one shown stays
  EXPECT_NE(form->getPicture()->texture(), nullptr);
  // The hero set on this pop-up is handed to the account by the tap, which is where the showcase
  // tests set it before they open theirs.
  form->setHero(2);
  tap(427, 425);
  step();
  EXPECT_EQ(account().getHeroToShow(), 2);
  EXPECT_TRUE(ui().isPopUpFormExit("heroshow"));
}

}  // namespace
