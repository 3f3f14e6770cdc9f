// The hero upgrade screens with injected taps on the rules fixture's game: the hub's badges, each page's
// rows, its selected row and its raise with the price paid and the money checked, the skill page's icons,
// lock marks and hub hint, and the level purchase with its slider, its price in red when nothing is
// affordable, and a double tap that buys once.
#include <gtest/gtest.h>

#include "component/editorData/EditorDataManager.h"
#include "game/runData/RDHeroData.h"
#include "game/skill/SkillBase.h"
#include "game/ui/FormHeroPropertyUpgradeUI.h"
#include "game/ui/FormHeroSkillUpgradeUI.h"
#include "game/ui/FormPassiveSkillUpgradeUI.h"
#include "game/ui/FormUpgradeUI.h"
#include "game/ui/PopUpFormLevelUp.h"
#include "game/ui/UICheckBox.h"
#include "game/ui/UISlider.h"
#include "tests/game/skill/SkillFixture.h"
#include "tests/game/ui/GameFormFixture.h"
#include "tools/content/formats/QuestVarWriter.h"

namespace {

using form_test::box;
using form_test::button;
using form_test::check;
using form_test::label;
using moq::MT_Diamond;
using moq::MT_Gold;

// Row i's check box stands at x = 20 + 100 i, y 40; the raise button at (700, 400).
void addPage(ui_test::Layout& layout, const std::string& name) {
  // The group lists its six check boxes by name, and the boxes name the group as their parent
  // below, so renaming a row means changing both.
  layout.form(name).block({"gr1",
                           "",
                           {0, 0, 854, 100},
                           1,
                           -1,
                           -1,
                           1,
                           true,
                           0,
                           6,
                           false,
                           {content::UIControlSource::Field::of("bt1|bt2|bt3|bt4|bt5|bt6")}});
  // Row i takes bt(i+1), or(4+i), or(10+i) and tb(13+i): row 2 is bt3, or6, or12 and tb15, the
  // names the tests look for. Six rows end at or9, or15 and tb18, so the runs do not overlap.
  for (int i = 0; i < 6; ++i) {
    const float x = 20.0f + 100.0f * float(i);
    layout.block(check("bt" + std::to_string(i + 1), {x, 40, 80, 40}, "gr1"))
        .block(box("or" + std::to_string(4 + i), {x, 100, 40, 40}))
        .block(box("or" + std::to_string(10 + i), {x, 150, 20, 20}))
        .block(label("tb" + std::to_string(13 + i), {x, 200, 80, 30}));
  }
  for (const char* text : {"tb19", "tb20", "tb23", "tb25"}) layout.block(label(text));
  layout.block(button("bt7", {700, 400, 100, 50}));
}

// Sets up what the hub, the three pages and the level purchase share. The constructor fills the
// tables, strings and picture, then loads the layout, and starts the run data last; a test adds
// the money and hero level it needs.
class UpgradeFormsTest : public form_test::GameFormTest {
 protected:
  UpgradeFormsTest() {
    // Skill 1 (row 7) costs 200 gold for its second level (row 9) and unlocks at skill variate 2;
    // skill 2 (row 8) has one level only.
    skill_test::SkillTable table(skills_);
    table.row(7, moq::SkillBase::KindNormal);
    table.set(7, moq::SkillBase::SF_LevelUpGold, 200);
    table.set(7, moq::SkillBase::SF_UnlockValue, 2);
    table.next(7, 9);
    table.row(8, moq::SkillBase::KindNormal);
    table.row(9, moq::SkillBase::KindNormal);
    skills_.load();
    content::QuestVarSource variates;
    // The variates start at 0, below skill 1's unlock value of 2, so its row opens locked until a
    // test raises the variate.
    for (int i = 0; i < 5; ++i) variates.entries.push_back({i, 0});
    kx::InputStream in(content::writeQuestVar(variates));
    kx::EditorDataManager::getInstance().initSystemVariatesAndQuestVarWithStream(in, "Scene/questvar.bin");
    // Property k has its name at string 5k and its description at 5k + 1: property 2 uses 10 and
    // 11.
    for (int k = 0; k < 6; ++k) {
      source->strings[{14, 0, 5 * k}] = "property" + std::to_string(k);
      source->strings[{14, 0, 5 * k + 1}] = "raises property " + std::to_string(k);
    }

    writePicture("track.png", 400, 30);
    ui_test::Layout layout = form_test::gameLayout();
    layout.form("upgrade")
        .block(box("or2", {0, 0, 20, 20}))
        .block(box("or3", {0, 0, 20, 20}))
        .block(box("or4", {0, 0, 20, 20}));
    addPage(layout, "upgrade1");
    addPage(layout, "upgrade2");
    addPage(layout, "upgrade3");
    layout.form("levelup")
        .block(label("tb3"))
        .block(label("tb4"))
        .block(label("tb8"))
        .block(label("tb9"))
        .block(form_test::slider("or4", {227, 200, 400, 30}, "track.png"))
        .block(button("bt2", {377, 400, 100, 50}));
    layout.form("mainmenu").block(box("tb30", {0, 0, 50, 50}));
    layout.form("poptips");
    load(layout);
    startRunData();
  }
  // The variates loaded into the shared editor data would otherwise carry over into the next test.
  ~UpgradeFormsTest() override { kx::EditorDataManager::resetInstance(); }

  // Aims at the middle of the row's check box: 20 + 80 / 2 = 60 across and 40 + 40 / 2 = 60 down,
  // so row 2 is hit at x = 260.
  void tapRow(int row) { tap(60.0f + 100.0f * float(row), 60); }
  void tapRaise() { tap(750, 425); }

  fighter_test::FightData skills_;
};

TEST_F(UpgradeFormsTest, ThePropertyPageRaisesTheSelectedRowForGoldWithinTheHeroLevel) {
  hero(0).levelUp(3);
  // 260 pays two raises of one row, 100 and 150, and leaves 10, too little for the first raise of
  // another.
  setMoney(MT_Gold, 260);
  auto* page = popUp<moq::FormHeroPropertyUpgradeUI>("upgrade1");
  ASSERT_NE(page, nullptr);
  // Row 0 selected, and its box checked, from the start.
  EXPECT_EQ(page->getSelectedRow(), 0);
  EXPECT_TRUE(page->getChildByName<moq::UICheckBox>("bt1")->isChecked());
  EXPECT_EQ(text(page, "tb20"), "property0");
  EXPECT_EQ(text(page, "tb25"), "raises property 0");
  EXPECT_EQ(text(page, "tb23"), "1");
  EXPECT_EQ(text(page, "tb19"), "100");
  EXPECT_TRUE(shown(page, "or4")) << "260 gold pays for the first level";

  tapRow(2);
  step();
  EXPECT_EQ(page->getSelectedRow(), 2);
  EXPECT_EQ(text(page, "tb20"), "property2");
  tapRaise();
  step();
  EXPECT_EQ(hero(0).getHeroPropertyLv(2), 2);
  EXPECT_EQ(money(MT_Gold), 160);
  // tb15 is row 2's own label, 13 + 2, while tb23 belongs to whichever row is selected; both must
  // follow the raise.
  EXPECT_EQ(text(page, "tb15"), "2");
  EXPECT_EQ(text(page, "tb23"), "2");
  EXPECT_EQ(text(page, "tb19"), "150");
  EXPECT_EQ(account().getUpgradeMarker(), moq::RDGameData::UM_HeroBaseProperty);

  // 160 gold pays 150 once; then the gold is missing: nothing is spent and the tips say so.
  tapRaise();
  step();
  EXPECT_EQ(money(MT_Gold), 10);
  EXPECT_EQ(hero(0).getHeroPropertyLv(2), 3);
  EXPECT_FALSE(shown(page, "or6")) << "row 2 stands at the hero's level";
  tapRaise();
  step();
  EXPECT_EQ(hero(0).getHeroPropertyLv(2), 3) << "a property stays below the hero's level";
  EXPECT_EQ(money(MT_Gold), 10);
  // Row 0 is still at level 1, so here it is the 10 gold left that refuses the raise, not the
  // hero's level. Together with the refusal before, that makes the two tips counted below.
  tapRow(0);
  step();
  tapRaise();
  step();
  EXPECT_EQ(hero(0).getHeroPropertyLv(0), 1);
  EXPECT_EQ(money(MT_Gold), 10);
  ASSERT_EQ(hooks->tips.size(), 2u);
  EXPECT_TRUE(ui().isPopUpFormExit("poptips"));
}

TEST_F(UpgradeFormsTest, TheSkillPageRaisesSkillsOneToSixOnRowsZeroToFive) {
  // The main menu runs first because opening the page reaches into it. Its hint is registered and
  // hidden by hand, so the checks after the pop-up show that the page undid both.
  ui().runWithFormByName("mainmenu");
  ui().registerSkipEnterActionElement("mainmenu", "tb30");
  kx::UIBase* hint = ui().getFormByName("mainmenu")->findChildByName("mainmenu", "tb30");
  hint->setVisible(false);
  setMoney(MT_Gold, 300);
  auto* page = popUp<moq::FormHeroSkillUpgradeUI>("upgrade2");
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(ui().isElementSkipEnterAction("mainmenu", "tb30"));
  EXPECT_TRUE(hint->isVisible());

  // Rows 0 and 1 are the hero's skills 1 and 2; the other rows show nothing.
  EXPECT_TRUE(shown(page, "or4"));
  EXPECT_TRUE(shown(page, "or5"));
  EXPECT_FALSE(shown(page, "or6"));
  // Skills are titled by table row: skill 1 is row 7 here and row 9 once raised, so the title
  // changes with the level.
  EXPECT_EQ(text(page, "tb20"), "skill7");
  EXPECT_EQ(text(page, "tb19"), "200");
  EXPECT_TRUE(shown(page, "or10")) << "skill 1 is locked until the variate reaches 2";
  EXPECT_FALSE(shown(page, "or11"));

  kx::EditorDataManager::getInstance().setSystemVariateValue(moq::SV_SkillUnlock, 2);
  // The variate is set behind the open page, so a refresh is requested before the lock mark is
  // checked again.
  ui().callUIRefreshFunctions();
  step();
  EXPECT_FALSE(shown(page, "or10"));
  tapRaise();
  step();
  EXPECT_EQ(moq::FormHeroSkillUpgradeUI::skillOfRow(0)->getHeroSkillLv(), 2);
  EXPECT_EQ(money(MT_Gold), 100);
  EXPECT_EQ(text(page, "tb23"), "2");
  EXPECT_EQ(text(page, "tb20"), "skill9");

  tapRow(1);  // skill 2 has no next level
  step();
  tapRaise();
  step();
  EXPECT_EQ(moq::FormHeroSkillUpgradeUI::skillOfRow(1)->getHeroSkillLv(), 1);
  EXPECT_EQ(money(MT_Gold), 100);

  page->runOutAction();
  EXPECT_TRUE(hint->isVisible()) << "the hint plays its out action; the content's action hides it";
}

TEST_F(UpgradeFormsTest, ThePassivePageRaisesForDiamondsAndTheHubBadgesFollow) {
  setMoney(MT_Diamond, 80);
  setMoney(MT_Gold, 0);
  // The hub stays open beneath the page, so its badge can be checked after the raise without
  // opening it anew.
  auto* hub = popUp<moq::FormUpgradeUI>("upgrade");
  ASSERT_NE(hub, nullptr);
  EXPECT_FALSE(shown(hub, "or2")) << "no gold, and the properties stand at the hero's level";
  EXPECT_FALSE(shown(hub, "or3"));
  EXPECT_TRUE(shown(hub, "or4")) << "80 diamonds pay for a passive skill";
  auto* page = popUp<moq::FormPassiveSkillUpgradeUI>("upgrade3");
  ASSERT_NE(page, nullptr);
  tapRow(3);
  step();
  EXPECT_EQ(text(page, "tb20"), "skill3");
  // The first raise costs 50 and the next 75: 80 - 50 leaves 30, which is why the second tap on
  // the button changes nothing.
  EXPECT_EQ(text(page, "tb19"), "50");
  tapRaise();
  step();
  EXPECT_EQ(account().getPassiveSkillLv(3), 2);
  EXPECT_EQ(money(MT_Diamond), 30);
  EXPECT_EQ(text(page, "tb16"), "2");
  EXPECT_EQ(text(page, "tb19"), "75");
  EXPECT_FALSE(shown(page, "or7"));
  EXPECT_FALSE(shown(hub, "or4")) << "30 diamonds pay for none";
  tapRaise();
  step();
  EXPECT_EQ(account().getPassiveSkillLv(3), 2);
  EXPECT_EQ(money(MT_Diamond), 30);
}

TEST_F(UpgradeFormsTest, TheLevelPurchaseSellsWhatTheDiamondsPayFor) {
  // From level 1 a level costs 10, then 15, 20, ...: 30 diamonds pay for two.
  setMoney(MT_Diamond, 30);
  auto* form = popUp<moq::PopUpFormLevelUp>("levelup");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(bridge->calls.front(), "EnterLevelUpShop");
  auto* slider = form->getChildByName<moq::UISlider>("or4");
  // 10 + 15 = 25 fits into 30, but a third level at 20 would make 45, so the slider ends at 2 and
  // starts there. The labels follow: level 1 to 3, 25 to pay, 5 left.
  EXPECT_EQ(slider->getSlider()->maxPercent(), 2);
  EXPECT_EQ(slider->getPercent(), 2);
  EXPECT_EQ(text(form, "tb8"), "1");
  EXPECT_EQ(text(form, "tb9"), "3");
  EXPECT_EQ(text(form, "tb3"), "25");
  EXPECT_EQ(text(form, "tb4"), "5");

  // Dragged to the left end: no level chosen, "bt2" grey and deaf.
  tap(228, 215);
  // The slider is 400 wide from x = 227, so the tap at 228 is 1 / 400 of the way; over two levels
  // that is 0.005, which comes to no level.
  EXPECT_EQ(form->getChosenLevels(), 0);
  EXPECT_EQ(text(form, "tb9"), "1");
  EXPECT_FALSE(form->getChildByName<kx::UIBase>("bt2")->getEnableUserTouch());
  EXPECT_EQ(form->getChildByName<kx::UIBase>("bt2")->color(), moq::GameFormBase::kGrey);
  slider->getSlider()->onValueChanged(1);
  EXPECT_EQ(text(form, "tb9"), "2");
  EXPECT_EQ(text(form, "tb3"), "10");
  EXPECT_EQ(text(form, "tb4"), "20");
  EXPECT_EQ(form->getChildByName<kx::UIBase>("bt2")->color(), engine::Color3B::white());

  // Two taps in a row buy once.
  tap(427, 425);
  // No frame runs between the taps. The first leaves 20 diamonds and the next level costs 15, so
  // money would not stop a second purchase; the form, already closing, has to.
  tap(427, 425);
  EXPECT_EQ(hero(0).getLevel(), 2);
  EXPECT_EQ(money(MT_Diamond), 20);
  EXPECT_EQ(account().getUpgradeMarker(), moq::RDGameData::UM_HeroLevelByDiamond);
  EXPECT_EQ(bridge->calls.back(), "EnterLevelUpShopUseDiamond");
  EXPECT_TRUE(form->isClosing());
  step(3);
  EXPECT_FALSE(ui().isPopUpFormExit("levelup"));
}

TEST_F(UpgradeFormsTest, WithNoAffordableLevelThePriceShowsInRedAndNothingIsBought) {
  setMoney(MT_Diamond, 9);
  auto* form = popUp<moq::PopUpFormLevelUp>("levelup");
  ASSERT_NE(form, nullptr);
  auto* slider = form->getChildByName<moq::UISlider>("or4");
  // The range is 1 and not 0 although nothing is affordable, so the form can show what one level
  // costs: 10, with 9 - 10 = -1 left. The slider is locked instead.
  EXPECT_EQ(slider->getSlider()->maxPercent(), 1);
  EXPECT_EQ(slider->getPercent(), 1);
  EXPECT_FALSE(slider->getEnableUserTouch());
  EXPECT_EQ(text(form, "tb9"), "2");
  EXPECT_EQ(text(form, "tb3"), "10");
  EXPECT_EQ(text(form, "tb4"), "-1");
  EXPECT_EQ(form->getChildByName<kx::UIBase>("tb4")->color(), moq::GameFormBase::kRed);
  EXPECT_FALSE(form->getChildByName<kx::UIBase>("bt2")->getEnableUserTouch());
  tap(427, 425);
  // Called directly, past the disabled button, so the purchase itself has to check the money.
  EXPECT_FALSE(form->buy());
  EXPECT_EQ(hero(0).getLevel(), 1);
  EXPECT_EQ(money(MT_Diamond), 9);
  EXPECT_TRUE(ui().isPopUpFormExit("levelup"));
}

}  // namespace
