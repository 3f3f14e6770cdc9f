// The hub's free rewards, the three advert shops and the sign-in, with injected taps, the fixed clock and
// the platform's advert answers: the countdowns running and starting again on a new day, each reward paid once for a
// watched advert and not at all for a failed one (also when the answer comes after the form has gone), two taps in a
// row asking for one advert, the reward flying to its counter, and signing in once a day.
#include <gtest/gtest.h>

#include "engine/particles/Emitter.h"
#include "game/ui/FormADShopBase.h"
#include "game/ui/FormHomeUI.h"
#include "game/ui/FormSign.h"
#include "tests/game/ui/GameFormFixture.h"

namespace {

using form_test::box;
using form_test::button;
using form_test::label;
using moq::MT_Diamond;
using moq::MT_Energy;
using moq::MT_Gold;

class ShopFormsTest : public form_test::GameFormTest {
 protected:
  ShopFormsTest() {
    ui_test::Layout layout = form_test::gameLayout();
    layout.form("home")
        .block(label("tb6"))
        .block(label("tb7"))
        .block(button("bt1", {100, 300, 100, 50}))
        .block(box("or5", {100, 300, 100, 50}))
        .block(label("tb8", {100, 360, 100, 30}))
        .block(button("bt2", {500, 300, 100, 50}))
        .block(box("or6", {500, 300, 100, 50}))
        .block(label("tb9", {500, 360, 100, 30}));
    for (const char* shop : {"adGold", "adDollar", "adEnergy"}) {
      layout.form(shop)
          .block(button("bt1", {377, 300, 100, 50}))
          .block(box("or4", {377, 200, 50, 50}))
          .block(label("tb4"));
    }
    layout.form("sign").block(button("bt1", {377, 300, 100, 50})).block(box("or4", {377, 200, 50, 50}));
    layout.form("mainmenu").block(label("tb31", {700, 20, 100, 30})).block(label("tb32", {700, 60, 100, 30}));
    load(layout);
    // The reward effect of the menus.
    for (const char* file : {"spark.plist", "spark.png"}) {
      const std::string to = std::string("CodeUse/") + (file == std::string("spark.plist") ? "reward.plist" : file);
      dir.write(to, testing_support::readBytes(testing_support::sourceDir() / "tests/fixtures/particles" / file));
    }
    startRunData();
  }

  // Seconds of play: the account's frames with the engine's.
  void play(int seconds) {
    for (int frame = 0; frame < seconds * run_data_test::fixture::kFps; ++frame) {
      account().doLogic(false);
      step();
    }
  }
  int advertsAsked() {
    int asked = 0;
    for (const std::string& call : bridge->calls) asked += call == "showRewardAd:0";
    return asked;
  }
  // The platform's answer to the pending advert, as it arrives on the main thread.
  void answerAdvert(bool watched) {
    moq::PlatformCallbacks::rr(watched, 0);
    step();
  }
  void tapMiddle() { tap(427, 325); }
  int effectsInScene() {
    int effects = 0;
    for (const auto& child : stage.scene->children()) effects += dynamic_cast<engine::Emitter*>(child.get()) != nullptr;
    return effects;
  }
};

TEST_F(ShopFormsTest, TheHomeCountdownsRunAndEachFreeRewardIsPaidOnceForAWatchedAdvert) {
  // Free gold comes after 60 s, free diamonds after 120 s.
  auto* home = popUp<moq::FormHomeUI>("home");
  ASSERT_NE(home, nullptr);
  const std::string goldAtStart = text(home, "tb6");
  EXPECT_EQ(goldAtStart, account().getFreeGoldTime());
  EXPECT_EQ(text(home, "tb7"), account().getFreeDiamondTime());
  EXPECT_FALSE(shown(home, "bt1"));
  EXPECT_TRUE(shown(home, "or5"));
  EXPECT_TRUE(shown(home, "tb8"));
  play(2);
  EXPECT_NE(text(home, "tb6"), goldAtStart) << "updated every second";
  EXPECT_EQ(text(home, "tb6"), account().getFreeGoldTime());
  play(59);
  EXPECT_TRUE(shown(home, "bt1"));
  EXPECT_FALSE(shown(home, "or5"));
  EXPECT_FALSE(shown(home, "bt2"));

  // Two taps ask for one advert; a failed one pays nothing and the button asks again.
  const int gold = money(MT_Gold);
  tap(150, 325);
  tap(150, 325);
  step();
  EXPECT_EQ(advertsAsked(), 1);
  answerAdvert(false);
  EXPECT_EQ(money(MT_Gold), gold);
  EXPECT_FALSE(home->isAdvertPending());
  tap(150, 325);
  step();
  EXPECT_EQ(advertsAsked(), 2);
  answerAdvert(true);
  answerAdvert(true);  // a repeated answer pays nothing more
  EXPECT_EQ(money(MT_Gold), gold + 100);
  step();
  EXPECT_FALSE(shown(home, "bt1")) << "the next free gold counts down again";

  // A new day starts both chains again from their first rows, counting down from 60 s and 120 s.
  setNow(2024, 3, 11, 12, 0, 0);
  account().checkTimeThenRefreshData(false);
  play(1);
  EXPECT_FALSE(shown(home, "bt1"));
  EXPECT_FALSE(shown(home, "bt2"));
  EXPECT_EQ(text(home, "tb6"), account().getFreeGoldTime());
  play(122);  // the page looks again every second
  EXPECT_TRUE(shown(home, "bt1"));
  EXPECT_TRUE(shown(home, "bt2"));
  const int diamonds = money(MT_Diamond);
  const int goldBefore = money(MT_Gold);
  tap(550, 325);
  step();
  answerAdvert(true);
  EXPECT_EQ(money(MT_Diamond), diamonds + 5);
  tap(150, 325);
  step();
  answerAdvert(true);
  EXPECT_EQ(money(MT_Gold), goldBefore + 100) << "the first row's gold again";
}

TEST_F(ShopFormsTest, EachShopPaysItsOwnRewardForAWatchedAdvertOnly) {
  ui().runWithFormByName("mainmenu");
  struct Case {
    const char* form;
    const char* enterEvent;
    const char* advertEvent;
    moq::MoneyType money;
    int least;
    int most;
    bool flies;
  };
  // "adGold" pays 1 diamond at level 1, "adDollar" 1 to 3 gold, "adEnergy" 5 energy.
  const Case cases[] = {{"adGold", "EnterDiamondShop", "EnterDiamondShopUseAD", MT_Diamond, 1, 1, true},
                        {"adDollar", "EnterGoldShop", "EnterGoldShopUseAD", MT_Gold, 1, 3, true},
                        {"adEnergy", "EnterStageEnergyShop", "EnterStageEnergyShopUseAD", MT_Energy, 5, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    setMoney(c.money, 0);
    bridge->calls.clear();
    auto* shop = popUp<moq::FormADShopBase>(c.form);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(bridge->calls, std::vector<std::string>{c.enterEvent});
    tapMiddle();
    tapMiddle();
    step();
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{c.enterEvent, c.advertEvent, "showRewardAd:0"}));
    answerAdvert(false);
    EXPECT_EQ(money(c.money), 0);
    const int effects = effectsInScene();
    tapMiddle();
    step();
    answerAdvert(true);
    EXPECT_GE(money(c.money), c.least);
    EXPECT_LE(money(c.money), c.most);
    EXPECT_EQ(effectsInScene(), effects + (c.flies ? 1 : 0)) << "the reward flies to its counter";
    ui().removePopUpForm(shop->getFormRoot());
    step();
  }
  auto* energy = popUp<moq::FormADShopBase>("adEnergy");
  EXPECT_EQ(text(energy, "tb4"), "5");
}

TEST_F(ShopFormsTest, AnAdvertAnsweredAfterTheShopHasGoneStillPays) {
  auto* shop = popUp<moq::FormADShopBase>("adGold");
  ASSERT_NE(shop, nullptr);
  setMoney(MT_Diamond, 0);
  tapMiddle();
  step();
  ui().removePopUpForm(shop->getFormRoot());
  step(2);
  EXPECT_FALSE(ui().isPopUpFormExit("adGold"));
  answerAdvert(true);
  EXPECT_EQ(money(MT_Diamond), 1);
}

TEST_F(ShopFormsTest, SigningInPaysOnceADay) {
  const int diamonds = money(MT_Diamond);
  auto* sign = popUp<moq::FormSign>("sign");
  ASSERT_NE(sign, nullptr);
  tapMiddle();
  tapMiddle();
  EXPECT_EQ(money(MT_Diamond), diamonds + run_data_test::fixture::kSignInDiamonds);
  EXPECT_TRUE(sign->isClosing());
  EXPECT_EQ(effectsInScene(), 1) << "the reward bursts at \"or4\"";
  step(3);
  EXPECT_FALSE(ui().isPopUpFormExit("sign"));

  sign = popUp<moq::FormSign>("sign");
  EXPECT_FALSE(sign->signIn()) << "signed in today";
  EXPECT_EQ(money(MT_Diamond), diamonds + run_data_test::fixture::kSignInDiamonds);

  setNow(2024, 3, 11, 9, 0, 0);
  account().checkDateTimeThenRefreshData();
  tapMiddle();
  EXPECT_EQ(money(MT_Diamond), diamonds + 2 * run_data_test::fixture::kSignInDiamonds);
  EXPECT_EQ(account().get<moq::RDGameTrait::achievementValues>()[moq::AT_SignInStreak], 1);
}

}  // namespace
