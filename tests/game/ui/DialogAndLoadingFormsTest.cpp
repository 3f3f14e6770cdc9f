// The dialog form and the loading form with injected taps: a line on the panel its portrait and layout
// pick, "or16" away while the panel comes in, taps ignored for half a second, the scripts going on when
// the panel's out action ends and the form closing itself; content without a panel for the line or
// without "or16"; and the loading bar following the load, moving on once at 100.
#include <gtest/gtest.h>

#include "game/object/FightServices.h"
#include "game/object/GameManager.h"
#include "game/ui/FormDialogUI.h"
#include "game/ui/FormGameLoadingUI.h"
#include "game/ui/UIProgressBar.h"
#include "tests/game/ui/GameFormFixture.h"

namespace {

using form_test::box;
using form_test::button;
using form_test::label;
using moq::scriptAction::DialogInfo;

ui_test::Layout::BlockSpec panel(const std::string& name) {
  ui_test::Layout::BlockSpec spec = box(name, {0, 0, 854, 150});
  spec.enter = 0;
  spec.out = 0;
  return spec;
}

class DialogAndLoadingFormsTest : public form_test::GameFormTest {
 protected:
  DialogAndLoadingFormsTest() {
    ui_test::Layout layout = form_test::gameLayout();
    // Panels come in and go out in 0.2 s; "dialog2" has no "or16" and no panel for portraits.
    layout.actions({ui_test::act(ui_test::Delay, {ui_test::seconds(0.2)})});
    layout.form("dialog")
        .block(panel("or13"))
        .block(label("tb8", {0, 0, 100, 30}, "or13"))
        .block(label("tb2", {0, 40, 400, 30}, "or13"))
        .block(box("or7", {700, 0, 100, 100}, "or13"))
        .block(panel("or14"))
        .block(label("tb7", {0, 0, 100, 30}, "or14"))
        .block(label("tb3", {0, 40, 400, 30}, "or14"))
        .block(button("or16", {700, 400, 100, 50}));
    layout.form("dialog2").block(panel("or14")).block(label("tb7", {}, "or14")).block(label("tb3", {}, "or14"));
    layout.form("loading")
        .block(box("or1", {227, 300, 400, 40}))
        .block(form_test::bar("or3", {227, 300, 400, 40}, "or1"))
        .block(button("bt1", {377, 400, 100, 50}));
    load(layout);
    ui().registUICustomControlCreateFunc("dialog2", "dialog2", [](const kx::CustomControlCreateFuncParameters& p) {
      engine::makeRef<moq::FormDialogUI>()->initWith(p);
    });
    startRunData();
    moq::GameManager::getInstance().scriptHold = true;
  }
  ~DialogAndLoadingFormsTest() override { moq::GameManager::getInstance().scriptHold = false; }

  static DialogInfo line(bool portrait, bool layout) {
    DialogInfo info;
    info.name = "Mei";
    info.text = "The lanterns are out.";
    info.layout = layout;
    if (portrait) info.portrait = {0, 0, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
    return info;
  }
  bool holding() { return moq::GameManager::getInstance().scriptHold; }
};

TEST_F(DialogAndLoadingFormsTest, ALineShowsOnItsPanelAndTheScriptsGoOnWhenItHasBeenRead) {
  engine::Node* root = moq::FightServices::openDialogForm();
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(moq::FightServices::refreshDialogForm(root, line(false, false)));
  auto* form = ui().getPopUpForm<moq::FormDialogUI>("dialog");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(shown(form, "or14"));
  EXPECT_FALSE(shown(form, "or13"));
  EXPECT_EQ(text(form, "tb7"), "Mei");
  EXPECT_EQ(text(form, "tb3"), "The lanterns are out.");
  step();
  EXPECT_FALSE(shown(form, "or16")) << "away while the panel comes in";
  step(15);
  EXPECT_TRUE(shown(form, "or16"));
  tap(750, 425);  // within half a second of the line: not taken
  step();
  EXPECT_TRUE(holding());
  step(20);
  tap(750, 425);
  tap(750, 425);
  EXPECT_FALSE(shown(form, "or16"));
  EXPECT_TRUE(holding()) << "the panel goes out first";
  step(15);
  EXPECT_FALSE(holding());
  step();
  EXPECT_FALSE(ui().isPopUpFormExit("dialog"));
}

TEST_F(DialogAndLoadingFormsTest, PortraitAndLayoutPickThePanelAndAMissingOneLetsTheScriptsGo) {
  const struct {
    bool portrait;
    bool layout;
    const char* panel;
  } cases[] = {{true, true, "or13"}, {true, false, "or12"}, {false, true, "or15"}, {false, false, "or14"}};
  for (const auto& c : cases) EXPECT_STREQ(moq::FormDialogUI::panelOf(line(c.portrait, c.layout)), c.panel);

  engine::Node* root = moq::FightServices::openDialogForm();
  EXPECT_TRUE(moq::FightServices::refreshDialogForm(root, line(true, true)));
  auto* form = ui().getPopUpForm<moq::FormDialogUI>("dialog");
  EXPECT_TRUE(shown(form, "or13"));
  EXPECT_EQ(text(form, "tb8"), "Mei");

  // The form has no "or12": the line cannot be shown, so nothing must hold the scripts.
  EXPECT_FALSE(moq::FightServices::refreshDialogForm(root, line(true, false)));
  EXPECT_FALSE(holding());
  step(20);  // the form's out action, then it leaves
  EXPECT_FALSE(ui().isPopUpFormExit("dialog"));
}

TEST_F(DialogAndLoadingFormsTest, WithoutTheNextButtonATapAnywhereEndsTheLine) {
  auto* form = popUp<moq::FormDialogUI>("dialog2");
  ASSERT_NE(form, nullptr);
  DialogInfo kept = line(false, false);
  kept.keepOpen = true;
  ASSERT_TRUE(form->refreshByDialogInfo(kept));
  step(31);
  tap(100, 300);
  step(15);
  EXPECT_FALSE(holding());
  step(2);
  EXPECT_TRUE(ui().isPopUpFormExit("dialog2")) << "the line keeps the form open";
}

TEST_F(DialogAndLoadingFormsTest, TheLoadingBarFollowsTheLoadAndMovesOnOnceAtTheEnd) {
  account().setStageLoadProgress(40);
  auto* form = popUp<moq::FormGameLoadingUI>("loading");
  ASSERT_NE(form, nullptr);
  step();
  EXPECT_FLOAT_EQ(form->getChildByName<moq::UIProgressBar>("or3")->getPercent(), 40.0f);
  tap(427, 425);
  EXPECT_FALSE(form->hasMovedOn()) << "\"bt1\" waits for the end of the load";
  account().setStageLoadProgress(100);
  step();
  EXPECT_TRUE(form->hasMovedOn());
  EXPECT_FALSE(form->moveOn());
  EXPECT_FLOAT_EQ(form->getChildByName<moq::UIProgressBar>("or3")->getPercent(), 100.0f);
}

}  // namespace
