// The stage selection on a small game: which stages the list shows, choosing stages and difficulties by
// taps, the go button's checks of energy and attack, the energy copies that fly before the stage starts,
// and the show of a newly unlocked stage.
#include "game/ui/FormGameStageUI.h"

#include <gtest/gtest.h>

#include "game/ui/UICheckBox.h"
#include "game/ui/UILabelBase.h"
#include "game/ui/UIListView.h"
#include "game/ui/UIProgressBar.h"
#include "tests/game/ui/MenuFormFixture.h"

namespace {

using menu_test::bar;
using menu_test::box;
using menu_test::button;
using menu_test::check;
using menu_test::group;
using menu_test::label;
using menu_test::list;
using moq::FormGameStageUI;
using moq::GameStageSelectItem;

// The state the go button asks for when a stage starts. The hooks record the requests in
// hooks->states, so an empty list means that the stage did not start.
constexpr int kLoadState = 3;

// Many tests change source->values before load(), so that the forms are built on the changed data.
// Those that loop over cases call restart() at the end of each, which lets the next load() begin
// afresh.
class FormGameStageUITest : public menu_test::MenuFormTest {
 protected:
  // "stage" with its list in the given direction (2 a row, 1 a column), the difficulty boxes in a group,
  // the energy icon (animated unless asked otherwise) and the labels the refresh fills; the pop-ups the
  // go button opens.
  void load(int direction = 2, bool animatedEnergy = true) {
    ui_test::Layout::BlockSpec energy = box("or4", {300, 20, 40, 40});
    // The animation file decides whether energy copies fly before a stage starts. Without it the
    // start follows the tap at once, which the tests of the go button's checks rely on.
    if (animatedEnergy) energy.aniFile = 0;
    ui_test::Layout layout = menu_test::menuLayout();
    // The box or14 covers the same rectangle as bt12, the Normal difficulty, and shows while that
    // is locked. The pop-ups' parts lie away from bt8 at the lower right, so each tap has one
    // target.
    layout.form("stage")
        .block(box("or1", {0, 0, 854, 480}))
        .block(direction == 2 ? list("tb12", {50, 100, 600, 120}, 2) : list("tb12", {50, 60, 200, 360}, 1))
        .block(label("tb13", {50, 190, 120, 30}))
        .block(button("bt8", {700, 380, 120, 60}))
        .block(bar("or3", {50, 20, 200, 20}))
        .block(energy)
        .block(label("tb8", {600, 20, 60, 30}))
        .block(label("tb6", {700, 100, 60, 30}))
        .block(label("tb7", {700, 140, 60, 30}))
        .block(label("tb11", {700, 180, 60, 30}))
        .block(label("tb9", {700, 220, 60, 30}))
        .block(label("tb23", {700, 260, 100, 30}))
        .block(group("or22", {50, 300, 400, 60}, "bt11|bt12|bt13"))
        .block(check("bt11", {50, 300, 100, 60}, "or22"))
        .block(check("bt12", {200, 300, 100, 60}, "or22"))
        .block(check("bt13", {350, 300, 100, 60}, "or22"))
        .block(box("or14", {200, 300, 100, 60}))
        .form("noattack")
        .block(button("bt4", {300, 200, 200, 60}))
        .form("adEnergy")
        .block(box("or1", {300, 200, 200, 60}))
        .form("poptips")
        .block(box("or1", {300, 200, 200, 60}));
    start(layout);
  }
  FormGameStageUI* showStage() { return show<FormGameStageUI>("stage"); }
  // An item of another type is listed as -100, which is no stage index, so it shows up in the
  // comparison and is not skipped. A form without a list gives an empty result.
  std::vector<int> listedStages(FormGameStageUI& form) {
    std::vector<int> stages;
    moq::UIListView* view = form.getList();
    for (size_t i = 0; view && i < view->getItemCount(); ++i) {
      auto* item = dynamic_cast<GameStageSelectItem*>(view->getItem(i)->children().front().get());
      stages.push_back(item ? item->getStageIndex() : -100);
    }
    return stages;
  }
  // A tap on the middle of the list's item at that place.
  void tapItem(FormGameStageUI& form, size_t index) {
    engine::Node* holder = form.getList()->getItem(index);
    // The middle is taken in the holder's own space and then converted, so the tap follows the
    // list wherever it has scrolled. The y is turned round because touches count it downward.
    const engine::Size size = holder->contentSize();
    const engine::Vec2 world = holder->toWorld({size.width / 2, size.height / 2});
    tap(world.x, 480 - world.y);
    step();
  }
  std::string text(FormGameStageUI& form, const std::string& element) {
    auto* control = form.getChildByName<moq::UILabelBase>(element);
    return control ? control->getString() : "<none>";
  }
  // A missing box counts as unchecked, so a false result proves something only together with a
  // check that another box is checked.
  bool checked(FormGameStageUI& form, const std::string& element) {
    auto* control = form.getChildByName<moq::UICheckBox>(element);
    return control && control->isChecked();
  }
  // Half a frame is added before the cut to int, so a product slightly below a whole number, as
  // 1.3 times 60 may be in float, does not lose a frame.
  void frames(float seconds) { step(int(seconds * 60.0f + 0.5f)); }
};

TEST_F(FormGameStageUITest, TheListKeepsTheEndStagesOutOfTheListAndLeavesOutTheOthers) {
  // Stages 0, 2 and 3 are kept out of the list; the first and the last still get an item, without a name.
  source->values[{11, 0, 7}] = 1;
  // A 1 under the key {11, stage, 7} keeps that stage out of the list. It is set here for stages 0
  // and 3, while stage 2 is out without it.
  source->values[{11, 3, 7}] = 1;
  const struct {
    int direction;
    std::vector<int> order;
  } cases[] = {{2, {0, 1, 3}}, {1, {3, 1, 0}}};
  // The column lists the stages in the opposite order to the row, so its last stage comes first.
  // The positions checked below stay the same in both directions.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    load(c.direction);
    FormGameStageUI* form = showStage();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(listedStages(*form), c.order);
    EXPECT_EQ(form->getList()->tag(), FormGameStageUI::kListTag);
    // Positions count the real entries only: the items at the two ends have -1, and stage 1 is
    // number 0 although it is the second item in the list.
    EXPECT_EQ(form->getItemByStage(0)->getListPosition(), -1);
    EXPECT_EQ(form->getItemByStage(1)->getListPosition(), 0);
    EXPECT_EQ(form->getItemByStage(3)->getListPosition(), -1);
    EXPECT_FALSE(form->getItemByStage(0)->getNameControl()->isVisible());
    EXPECT_TRUE(form->getItemByStage(1)->getNameControl()->isVisible());
    EXPECT_EQ(dynamic_cast<moq::UILabelBase*>(form->getItemByStage(1)->getNameControl())->getString(), "stage1");
    restart();
  }
}

TEST_F(FormGameStageUITest, TappingAnItemChoosesItsStageUnlessItIsLockedOrAnEndOfTheList) {
  // The list: stage 0 (an end of the list), stage 1, stage 3 (locked); stage 2 is kept out.
  source->values[{11, 0, 7}] = 1;
  load();
  // The current stage has an item here, but an end of the list cannot be the current item, so the
  // form starts with none chosen.
  account().setCurrentStageIndex(0);
  FormGameStageUI* form = showStage();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(listedStages(*form), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(form->getCurrentItem(), nullptr) << "the current stage is an end of the list";
  // Normal is set first, so the Easy found after the tap must come from the tap itself.
  stageData(1).setCurrentDifficult(moq::SDT_Normal);
  tapItem(*form, 1);
  GameStageSelectItem* first = form->getItemByStage(1);
  ASSERT_EQ(form->getCurrentItem(), first);
  EXPECT_EQ(account().get<moq::RDGameTrait::curStageIndex>(), 1);
  EXPECT_EQ(stageData(1).getCurrentDifficult(), moq::SDT_Easy) << "a tap starts on Easy";
  EXPECT_EQ(first->getLook(), GameStageSelectItem::Selected);

  tapItem(*form, 1);
  EXPECT_EQ(first->getLook(), GameStageSelectItem::Selected) << "the current item again keeps its look";

  // These are places in the list, not stage numbers: place 0 is the end item of stage 0, and place
  // 2 is the locked stage 3. A refused tap must leave both the form's choice and the saved stage
  // alone.
  for (size_t refused : {0u, 2u}) {
    SCOPED_TRACE(refused);
    tapItem(*form, refused);
    EXPECT_EQ(form->getCurrentItem(), first);
    EXPECT_EQ(account().get<moq::RDGameTrait::curStageIndex>(), 1);
  }
  EXPECT_EQ(form->getItemByStage(3)->getLook(), GameStageSelectItem::Locked);
  // The second argument is false, so the stage is open without being marked as newly unlocked, and
  // no unlock show takes part. The tap finds it open without a refresh in between, and the item
  // chosen before goes back to Normal.
  stageData(3).setUnlock(true, false);
  tapItem(*form, 2);
  EXPECT_EQ(form->getCurrentItem(), form->getItemByStage(3));
  EXPECT_EQ(form->getItemByStage(3)->getLook(), GameStageSelectItem::Selected);
  EXPECT_EQ(first->getLook(), GameStageSelectItem::Normal);
}

TEST_F(FormGameStageUITest, AHarderDifficultyIsChosenOnlyOnceEasyWasCompleted) {
  load();
  account().setCurrentStageIndex(1);
  FormGameStageUI* form = showStage();
  ASSERT_NE(form, nullptr);
  step();
  EXPECT_TRUE(checked(*form, "bt11"));
  EXPECT_TRUE(form->getChildByName<kx::UIBase>("or14")->isVisible());

  // The tap checks the box for a moment even though the choice is refused, so the form has to put
  // the boxes back to match the stored difficulty.
  tapBlock("stage", "bt12");
  step(2);
  EXPECT_EQ(stageData(1).getCurrentDifficult(), moq::SDT_Easy) << "Normal is locked";
  EXPECT_TRUE(checked(*form, "bt11")) << "the box of the real difficulty is checked again";
  EXPECT_FALSE(checked(*form, "bt12"));

  // Completing Easy opens both harder levels: Hard is chosen next although Normal was never
  // completed.
  stageData(1).setResult(moq::SDT_Easy, moq::RDStageData::kResultCompleted, 1);
  ui().callUIRefreshFunctions();
  step();
  EXPECT_FALSE(form->getChildByName<kx::UIBase>("or14")->isVisible());
  tapBlock("stage", "bt13");
  step(2);
  EXPECT_EQ(stageData(1).getCurrentDifficult(), moq::SDT_Hard);
  EXPECT_TRUE(checked(*form, "bt13"));
  EXPECT_FALSE(checked(*form, "bt11"));
  // The labels follow the new difficulty: the cost goes from 2 on Easy to 4, and the recommended
  // attack from 100 to 300.
  EXPECT_EQ(text(*form, "tb11"), "4") << "the energy cost of Hard";
  EXPECT_EQ(text(*form, "tb7"), "300") << "the recommended attack of Hard";
}

TEST_F(FormGameStageUITest, GoChecksEnergyFirstThenAttack) {
  // Stage 1 on Easy costs 2 energy and recommends 100 attack; the heroes have 50 unless raised.
  const struct {
    const char* name;
    int energy;
    int attack;
    const char* popUp;  // nullptr: the stage starts
  } cases[] = {
      {"exactly the recommended attack", 10, 100, nullptr},
      {"one point short", 10, 99, "noattack"},
      {"too little energy", 1, 100, "adEnergy"},
      {"both short: energy first", 1, 99, "adEnergy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The attack is written for all three heroes, so the result does not depend on which one is
    // current. It must be done before load().
    for (int h = 0; h < 3; ++h) source->values[{1, h, 4}] = c.attack;
    load(2, false);
    account().setCurrentStageIndex(1);
    account().set<moq::RDGameTrait::energy>(c.energy);
    hooks->states.clear();
    FormGameStageUI* form = showStage();
    ASSERT_NE(form, nullptr);
    tapBlock("stage", "bt8");
    step();
    // A refused start shows the matching pop-up and asks for no state, and a start asks for the
    // load state once and opens no pop-up.
    if (c.popUp) {
      EXPECT_TRUE(ui().isPopUpFormExit(c.popUp));
      EXPECT_TRUE(hooks->states.empty());
    } else {
      EXPECT_EQ(ui().getPopUpFormCount(), 0u);
      EXPECT_EQ(hooks->states, std::vector<int>{kLoadState});
    }
    restart();
  }
}

TEST_F(FormGameStageUITest, TheAttackWarningGoesOnOnlyWithEnoughEnergy) {
  // The heroes keep their attack of 50, below the recommended 100, so with enough energy the
  // warning is what stops the start.
  load(2, false);
  account().setCurrentStageIndex(1);
  account().set<moq::RDGameTrait::energy>(10);
  FormGameStageUI* form = showStage();
  ASSERT_NE(form, nullptr);
  tapBlock("stage", "bt8");
  step();
  ASSERT_TRUE(ui().isPopUpFormExit("noattack"));
  // The energy is spent elsewhere while the warning shows.
  account().set<moq::RDGameTrait::energy>(1);
  // Going on from the warning checks the energy again and does not trust the check made before it
  // opened. With 1 left of the 2 needed, the warning closes and the energy pop-up takes its place.
  tapBlock("noattack", "bt4");
  step(2);
  EXPECT_FALSE(ui().isPopUpFormExit("noattack"));
  EXPECT_TRUE(ui().isPopUpFormExit("adEnergy"));
  EXPECT_TRUE(hooks->states.empty());

  // The pop-up is removed first so that the next tap reaches the stage form. With 10 energy again
  // the same way now leads to the start, and the cost is taken once: 10 - 2 = 8.
  ui().removePopUpFormByName("adEnergy");
  account().set<moq::RDGameTrait::energy>(10);
  tapBlock("stage", "bt8");
  step();
  tapBlock("noattack", "bt4");
  step(2);
  EXPECT_EQ(hooks->states, std::vector<int>{kLoadState});
  EXPECT_EQ(account().getMoneyValueByType(moq::MT_Energy), 8);
}

TEST_F(FormGameStageUITest, TheEnergyFliesBeforeTheStageStartsOnceHoweverOftenGoIsTapped) {
  // The attack is raised to the recommended 100, otherwise the warning would open and nothing
  // would fly.
  for (int h = 0; h < 3; ++h) source->values[{1, h, 4}] = 100;
  load();
  account().setCurrentStageIndex(1);
  account().set<moq::RDGameTrait::energy>(10);
  FormGameStageUI* form = showStage();
  ASSERT_NE(form, nullptr);
  tapBlock("stage", "bt8");
  step();
  // This tap comes while the copies are in the air and must neither start a second flight nor pay
  // again.
  tapBlock("stage", "bt8");
  step();
  EXPECT_TRUE(form->isGoing());
  EXPECT_FALSE(form->isTouchEnable()) << "the form takes no touches while the energy flies";
  EXPECT_TRUE(hooks->states.empty()) << "the copies are still flying";
  // Two copies, 0.2 s apart, each 1 s in flight and 0.5 s fading.
  frames(1.3f);
  // The copies arrive after 1.0 and 1.2 seconds, so both have landed by now and the bar shows 8 of
  // 10. The second one fades until 1.7 seconds, so the stage has not been asked for yet.
  EXPECT_FLOAT_EQ(form->getChildByName<moq::UIProgressBar>("or3")->getPercent(), 80.0f)
      << "the bar drops as each copy arrives";
  EXPECT_TRUE(hooks->states.empty());
  // About 1.8 seconds have now passed, just beyond the end of the last fade, and the start
  // follows.
  frames(0.5f);
  EXPECT_EQ(hooks->states, std::vector<int>{kLoadState});
  EXPECT_EQ(hooks->levels, std::vector<int>{10}) << "stage 1 on Easy";
  EXPECT_EQ(account().getMoneyValueByType(moq::MT_Energy), 8) << "paid once";
  // Two more seconds give a late second start the time to show itself.
  frames(2.0f);
  EXPECT_EQ(hooks->states.size(), 1u);
}

TEST_F(FormGameStageUITest, WithNothingToFlyTheStageStartsAtOnce) {
  for (int h = 0; h < 3; ++h) source->values[{1, h, 4}] = 100;
  const struct {
    const char* name;
    int cost;
    bool animatedEnergy;
  } cases[] = {{"no energy icon animation", 2, false}, {"a free stage", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the energy cost of stage 1 on Easy, the stage chosen below. Both cases write it, so
    // neither depends on the other.
    source->values[{run_data_test::fixture::kDifficultyType, 3, 1}] = c.cost;
    load(2, c.animatedEnergy);
    account().setCurrentStageIndex(1);
    hooks->states.clear();
    ASSERT_NE(showStage(), nullptr);
    tapBlock("stage", "bt8");
    step();
    EXPECT_EQ(hooks->states, std::vector<int>{kLoadState});
    restart();
  }
}

TEST_F(FormGameStageUITest, ANewlyUnlockedStageIsShownOnceTheTipsAreClosed) {
  load();
  // The second argument marks the unlock as new, which is what makes the form run its show. The
  // tips are opened before the stage form, so the show has to wait from its first frame.
  stageData(3).setUnlock(true, true);
  ui().popUpFormByName("poptips", true);
  FormGameStageUI* form = showStage();
  ASSERT_NE(form, nullptr);
  GameStageSelectItem* item = form->getItemByStage(3);
  ASSERT_NE(item, nullptr);
  // The data already says unlocked, but the item keeps its locked look until the show reaches it,
  // and the form takes no touches until then.
  EXPECT_EQ(item->getLook(), GameStageSelectItem::Locked);
  EXPECT_FALSE(form->isTouchEnable());
  // Three seconds are more than the show itself needs, as the 2.5 seconds below prove, so it is
  // the tips that hold it back.
  frames(3.0f);
  EXPECT_TRUE(form->isUnlockShowRunning()) << "waiting for the tips";
  ui().removePopUpFormByName("poptips");
  frames(1.5f);
  // The mark is cleared late in the show, not when it begins, so after 1.5 seconds it is still
  // set.
  EXPECT_TRUE(stageData(3).isNewUnlock()) << "the list scrolls to it first";
  frames(1.0f);
  EXPECT_FALSE(form->isUnlockShowRunning());
  EXPECT_FALSE(stageData(3).isNewUnlock());
  EXPECT_TRUE(form->isTouchEnable());
  // The show also chooses the stage: the item becomes current and the saved stage index moves from
  // its old value to 3.
  EXPECT_EQ(form->getCurrentItem(), item);
  EXPECT_EQ(item->getLook(), GameStageSelectItem::Selected);
  EXPECT_EQ(account().get<moq::RDGameTrait::curStageIndex>(), 3);
}

TEST_F(FormGameStageUITest, TheRefreshShowsTheStageTheHeroAndTheEnergy) {
  load();
  account().setCurrentStageIndex(1);
  // Half of the full 10, so the bar shows 50 percent and tb23 counts down the time to the next
  // energy, five minutes here.
  account().set<moq::RDGameTrait::energy>(5);
  FormGameStageUI* form = showStage();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(text(*form, "tb6"), "50");
  EXPECT_EQ(text(*form, "tb7"), "100");
  EXPECT_EQ(text(*form, "tb11"), "2");
  EXPECT_EQ(text(*form, "tb9"), "0/2") << "no stars of the 2 the first star reward needs";
  EXPECT_FLOAT_EQ(form->getChildByName<moq::UIProgressBar>("or3")->getPercent(), 50.0f);
  EXPECT_EQ(text(*form, "tb23"), "00:05:00");
  // No refresh is called after this write: the form has to notice the full energy by itself within
  // a second and replace the countdown with "Max".
  account().set<moq::RDGameTrait::energy>(10);
  frames(1.0f);
  EXPECT_EQ(text(*form, "tb23"), "Max");
}

}  // namespace
