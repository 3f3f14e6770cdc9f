// The tips, language and option forms with injected taps: a tip filled from its row, its confirm leading
// to the shop of the missing money once; the language buttons switching the texts (Latin and CJK), the
// account keeping the tag and the menus starting again; the volumes shown and set by the sliders.
#include <gtest/gtest.h>

#include "component/editorData/MultiLanguageManager.h"
#include "component/editorData/SoundManager.h"
#include "game/scene/GamePreloadScene.h"
#include "game/scene/GameStateManager.h"
#include "game/ui/FormGameOptionUI.h"
#include "game/ui/FormPopTipsUI.h"
#include "game/ui/PopUpFormLanguageSelectUI.h"
#include "game/ui/UISlider.h"
#include "tests/game/ui/GameFormFixture.h"
#include "tools/content/formats/I18nIndexWriter.h"
#include "tools/content/formats/LanguageDataWriter.h"

namespace {

using form_test::button;
using form_test::label;
using moq::MT_Gold;

// Drives the tips, language and option forms through a real layout with injected taps, then reads
// the results back from the account, the sound and language managers and the recorded hooks. The
// constructor writes the table rows, the track picture and the layout before loading it and
// starting the run data. The language tests must call the language loader before opening their
// form, because the buttons follow the languages of the index. The managers are process-wide
// instances, so the destructor resets the two whose state these tests change.
class SettingsFormsTest : public form_test::GameFormTest {
 protected:
  SettingsFormsTest() {
    // Table 19 gets seven rows, 0 to 6, and only row 5 has texts: column 1 ends up in "tb1" and
    // column 2 in "tb3". A test can therefore ask for row 40 as one the table lacks.
    source->counts[19] = 7;
    source->strings[{19, 5, 1}] = "Locked";
    source->strings[{19, 5, 2}] = "Win Easy first";
    writePicture("track.png", 400, 30);
    ui_test::Layout layout = form_test::gameLayout();
    layout.form("poptips")
        .block(label("tb1"))
        .block(label("tb3"))
        .block(form_test::richText("tb2", {227, 100, 400, 100}))
        .block(button("bt2", {227, 400, 100, 50}))
        .block(button("bt3", {527, 400, 100, 50}));
    // The two shops need no blocks, since the tests only ask whether they are open.
    layout.form("adDollar");
    layout.form("adGold");
    // Language buttons in index order at x = 20 + 120 i, the way out at the right.
    layout.form("language");
    // The names don't follow the index: language 1 sits on "bt4", 2 on "bt2", 3 on "bt5" and 4 on
    // "bt3".
    const char* buttons[] = {"bt1", "bt4", "bt2", "bt5", "bt3"};
    for (int i = 0; i < 5; ++i) layout.block(button(buttons[i], {20.0f + 120.0f * float(i), 200, 100, 50}));
    layout.block(button("bt6", {700, 400, 100, 50}));
    layout.form("sample").block(label("tb1"));
    // Both bars start at x = 227 and are 400 wide, like the track picture, so a tap at 227 + 4p
    // stands for p percent.
    layout.form("option")
        .block(form_test::slider("or3", {227, 100, 400, 30}, "track.png"))
        .block(form_test::slider("or4", {227, 200, 400, 30}, "track.png"))
        .block(button("tb10", {377, 400, 100, 50}));
    load(layout);
    startRunData();
  }
  // Without this the chosen language and the volumes would carry over into the next test of the
  // same process.
  ~SettingsFormsTest() override {
    kx::MultiLanguageManager::resetInstance();
    kx::SoundManager::resetInstance();
  }

  // The languages of the index, each translating "Health".
  void loadLanguages(const std::vector<std::string>& tags) {
    const std::map<std::string, std::string> health = {
        {"EN", "Health"}, {"Scn", "生命"}, {"Tcn", "生命值"}, {"JP", "体力"}, {"KO", "체력"}};
    content::I18nIndexSource index;
    index.languages = tags;
    // The lookup has two steps: the index turns "Health" into id 1, and each language's data turns
    // id 1 into its own text.
    index.texts[kx::MultiLanguageManager::UIText] = {{"Health", 1}};
    dir.write("i18n/i18n.bin", content::writeI18nIndex(index));
    // Data is written for all five languages even when the index lists fewer, so the index alone
    // decides which are offered.
    for (const auto& [tag, text] : health) {
      content::LanguageDataSource language;
      language.texts[kx::MultiLanguageManager::UIText] = {{1, text}};
      dir.write("i18n/" + tag + "/data.bin", content::writeLanguageData(language));
    }
    kx::MultiLanguageManager& texts = kx::MultiLanguageManager::getInstance();
    texts.initWithFile("i18n/i18n.bin");
    texts.changeLanguageByTag("EN");
  }
  // "Health" on a label made now.
  std::string healthLabel() {
    // A form left from an earlier call goes first, so the label is built under the language
    // current now rather than reused.
    ui().removePopUpFormByName("sample");
    step();
    auto* form = ui().popUpFormByName("sample", true);
    auto* text = form->getChildByName<moq::UILabelBase>("sample", "tb1");
    text->setString(std::string("Health"));
    return text->getString();
  }
  // Buttons are 100 by 50 from y = 200, so this hits their centres: index 3 gives x = 430, inside
  // 380 to 480.
  void tapLanguage(int index) { tap(70.0f + 120.0f * float(index), 225); }
};

TEST_F(SettingsFormsTest, ATipShowsItsRowAndItsConfirmOpensTheShopOnce) {
  auto* tips = popUp<moq::FormPopTipsUI>("poptips");
  ASSERT_NE(tips, nullptr);
  // The title and heading come from row 5, while "tb2" takes the text passed in.
  tips->initWithEditorTipsIndex(5, "Normal opens after Easy");
  EXPECT_EQ(text(tips, "tb1"), "Locked");
  EXPECT_EQ(text(tips, "tb3"), "Win Easy first");
  EXPECT_EQ(text(tips, "tb2"), "Normal opens after Easy");
  tips->initWithEditorTipsIndex(40, "no such row");
  EXPECT_EQ(text(tips, "tb1"), "Locked") << "a row the table lacks leaves the texts";
  EXPECT_EQ(text(tips, "tb2"), "no such row");
  // "bt3" dismisses the tips without opening a shop, unlike "bt2" below.
  tapOn(tips, "bt3");
  step(2);
  EXPECT_FALSE(ui().isPopUpFormExit("poptips"));
  EXPECT_FALSE(ui().isPopUpFormExit("adDollar"));

  // Missing gold: the rules open the tips with the gold shop behind the confirm.
  setMoney(MT_Gold, 0);
  EXPECT_FALSE(account().checkMoneyValueByType(MT_Gold, 100, true));
  tips = ui().getPopUpForm<moq::FormPopTipsUI>("poptips");
  ASSERT_NE(tips, nullptr);
  step();
  tapOn(tips, "bt2");
  // No step comes between the taps, so the second arrives before the first one's closing has run
  // its course.
  tapOn(tips, "bt2");
  step(2);
  EXPECT_FALSE(ui().isPopUpFormExit("poptips"));
  EXPECT_EQ(ui().getPopUpFormCount(), 1u) << "one shop for two taps";
  EXPECT_TRUE(ui().isPopUpFormExit("adDollar")) << "\"adDollar\" sells gold";
  EXPECT_STREQ(moq::FormPopTipsUI::shopOf(moq::RunDataGameHooks::TipsConfirm::DiamondShop), "adGold");
}

TEST_F(SettingsFormsTest, ChoosingALanguageSwitchesTheTextsKeepsTheTagAndRestartsTheMenus) {
  loadLanguages({"EN", "Scn", "Tcn", "JP"});
  EXPECT_EQ(healthLabel(), "Health");
  auto* form = popUp<moq::PopUpFormLanguageSelectUI>("language");
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->getChildByName<kx::UIBase>("bt1")->getEnableUserTouch()) << "the current language";
  EXPECT_TRUE(form->getChildByName<kx::UIBase>("bt4")->getEnableUserTouch());
  EXPECT_FALSE(shown(form, "bt3")) << "the index lists four languages";
  EXPECT_TRUE(shown(form, "bt6"));
  // Tapping the current language does nothing: its button takes no touches, so the form stays
  // open.
  tapLanguage(0);
  EXPECT_FALSE(form->isClosing());

  tapLanguage(1);
  tapLanguage(2);  // the form is closing: no second switch
  kx::MultiLanguageManager& texts = kx::MultiLanguageManager::getInstance();
  EXPECT_EQ(texts.getCurrentLanguageTag(), "Scn");
  EXPECT_EQ(account().get<moq::RDGameTrait::languageTag>(), "Scn");
  EXPECT_EQ(hooks->levels, std::vector<int>{0}) << "the hub is loaded again";
  EXPECT_EQ(hooks->states, std::vector<int>{3});
  step(3);
  EXPECT_FALSE(ui().isPopUpFormExit("language"));
  EXPECT_EQ(healthLabel(), "生命");

  form = popUp<moq::PopUpFormLanguageSelectUI>("language");
  EXPECT_FALSE(form->getChildByName<kx::UIBase>("bt4")->getEnableUserTouch());
  // Index 3 is "bt5", the Japanese button.
  tapLanguage(3);
  EXPECT_EQ(texts.getCurrentLanguageTag(), "JP");
  step(3);
  EXPECT_EQ(healthLabel(), "体力");
  form = popUp<moq::PopUpFormLanguageSelectUI>("language");
  tapLanguage(0);
  step(3);
  EXPECT_EQ(healthLabel(), "Health");
  EXPECT_EQ(account().get<moq::RDGameTrait::languageTag>(), "EN");
}

TEST_F(SettingsFormsTest, AFifthLanguageOfTheIndexGetsTheFifthButton) {
  loadLanguages({"EN", "Scn", "Tcn", "JP", "KO"});
  auto* form = popUp<moq::PopUpFormLanguageSelectUI>("language");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(shown(form, "bt3"));
  tapLanguage(4);
  EXPECT_EQ(kx::MultiLanguageManager::getInstance().getCurrentLanguageTag(), "KO");
  // Five languages make 0 to 4 the valid indices, so 5 is refused.
  EXPECT_FALSE(form->selectLanguage(5));
}

TEST_F(SettingsFormsTest, FromThePreloadSceneTheFirstLanguageIsAppliedAndTheCoverFollows) {
  loadLanguages({"EN", "Scn"});
  // The preload stops at its first file, which this folder lacks; its scene stays the running one.
  engine::RefPtr<moq::GamePreloadScene> preload = moq::GamePreloadScene::create();
  // The form behaves differently when the preload scene is the running one, so the scene must run
  // before the form opens.
  stage.app.runWithScene(preload);
  step(3);
  // The UI is attached to the new scene, so that the form appears there and receives the taps.
  ui().initUISystem(preload.get());
  auto* form = popUp<moq::PopUpFormLanguageSelectUI>("language");
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(moq::PopUpFormLanguageSelectUI::isInPreloadScene());
  EXPECT_FALSE(shown(form, "bt6")) << "no way out without choosing while the first language is current";
  // Here even the current language can be tapped, since confirming it is the only way forward.
  EXPECT_TRUE(form->getChildByName<kx::UIBase>("bt1")->getEnableUserTouch());
  tapLanguage(0);
  EXPECT_EQ(hooks->states, std::vector<int>{2}) << "the cover";
  // Unlike a switch from the menus, this moves on to the cover without loading the hub.
  EXPECT_TRUE(hooks->levels.empty());
  EXPECT_EQ(account().get<moq::RDGameTrait::languageTag>(), "EN");
  // The forms go before the scene that holds them, and the flow problem is cleared because the
  // state manager is shared with later tests.
  ui().clear();
  preload->removeAllChildren();
  moq::GameStateManager::getInstance().clearFlowProblem();
}

TEST_F(SettingsFormsTest, TheOptionSlidersShowAndSetTheVolumes) {
  kx::SoundManager& sound = kx::SoundManager::getInstance();
  // Set before the form opens, so its sliders start from them: 0.4 shows as 40 percent.
  sound.setMusicVolume(0.4f);
  sound.setSoundVolume(1.0f);
  auto* form = popUp<moq::FormGameOptionUI>("option");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->getChildByName<moq::UISlider>("or3")->getPercent(), 40);
  EXPECT_EQ(form->getChildByName<moq::UISlider>("or4")->getPercent(), 100);
  // The bar runs from 227 to 627, so x = 527 gives 300 / 400 = 0.75.
  tap(227 + 300, 115);  // three quarters along the music bar
  tap(227, 215);        // the left end of the effects bar
  EXPECT_FLOAT_EQ(sound.getMusicVolume(), 0.75f);
  EXPECT_FLOAT_EQ(sound.getSoundVolume(), 0.0f);
  tapOn(form, "tb10");
  EXPECT_TRUE(ui().isPopUpFormExit("language"));
}

}  // namespace
