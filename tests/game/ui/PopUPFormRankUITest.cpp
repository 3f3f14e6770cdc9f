// The rank pop-up, the showcase it opens and the pop-up that loads again, on a small game against the
// local leaderboard server: the boards with the player's own row and the others' rows, medals and
// pictures, a hero's showcase at another player's levels, and the ways a board does not arrive (no
// profile, a failing server, a board the player left, a pop-up that is gone) and comes back from the cache.
#include "game/ui/PopUPFormRankUI.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/net/CurlHttpClient.h"
#include "game/runData/LeaderBoard.h"
#include "game/ui/PopUPFormRankShowUI.h"
#include "game/ui/UICheckBox.h"
#include "game/ui/UILabelBase.h"
#include "game/ui/UIListView.h"
#include "game/ui/UrlSprite.h"
#include "tests/game/runData/LeaderBoardFixture.h"
#include "tests/game/ui/MenuFormFixture.h"

namespace {

using namespace std::chrono_literals;
using leaderboard::Endpoint;
using leaderboard::Fault;
using menu_test::box;
using menu_test::button;
using menu_test::check;
using menu_test::label;
using moq::PopUPFormRankUI;
using moq::RankItem;

constexpr const char* kAppId = "ruckwerk.test";

class PopUPFormRankUITest : public menu_test::MenuFormTest {
 protected:
  PopUPFormRankUITest() {
    http = std::make_shared<engine::CurlHttpClient>();
    engine::HttpClient::install(http);
    profiles->profile = leaderboard_test::profileJson("u1", "Nadja", "http://127.0.0.1/pic/u1.png");
    moq::PlatformBridge::install(profiles);
  }
  ~PopUPFormRankUITest() override {
    server.stop();
    engine::HttpClient::install(nullptr);
  }

  void load() {
    ui_test::Layout layout = menu_test::menuLayout();
    ui_test::Layout::BlockSpec list = menu_test::list("tb14", {100, 150, 600, 300}, 1);
    layout.form("rank")
        .block(check("bt1", {100, 40, 80, 40}))
        .block(check("bt5", {200, 40, 80, 40}))
        .block(check("bt4", {300, 40, 80, 40}))
        .block(check("bt3", {400, 40, 80, 40}))
        .block(check("bt2", {500, 40, 80, 40}))
        .block(label("tb9", {100, 100, 60, 40}))
        .block(box("or3", {170, 100, 40, 40}))
        .block(label("tb11", {220, 100, 200, 40}))
        .block(label("tb12", {430, 100, 100, 40}))
        .block(button("bt7", {720, 100, 100, 40}))
        .block(box("or9", {380, 280, 60, 60}))
        .block(list)
        .block(box("or5", {100, 150, 600, 60}, "tb14"))
        .block(box("or6", {100, 150, 40, 60}, "or5"))
        .block(box("or10", {100, 150, 40, 60}, "or5"))
        .block(box("or11", {100, 150, 40, 60}, "or5"))
        .block(label("tb15", {150, 150, 50, 60}, "or5"))
        .block(box("or7", {210, 160, 40, 40}, "or5"))
        .block(label("tb17", {260, 150, 200, 60}, "or5"))
        .block(label("tb18", {470, 150, 100, 60}, "or5"))
        .block(button("bt8", {600, 160, 80, 40}, "or5"))
        .form("rankshow");
    for (const char* name : {"tb5", "tb3", "tb9", "tb13", "tb11", "tb7", "tb16"})
      layout.block(label(name, {400, 100, 100, 30}));
    layout.block(label("tb15", {400, 300, 100, 30}))
        .block(box("tb1", {100, 100, 200, 250}))
        .form("rankreload")
        .block(button("bt1", {300, 300, 100, 50}))
        .block(button("bt2", {450, 300, 100, 50}))
        .form("mainmenu")
        .block(box("or1", {0, 0, 854, 480}));
    start(layout);
    dir.write(PopUPFormRankUI::kPlaceholder, testing_support::tinyPng());
    ASSERT_TRUE(server.start({}));
    profiles->config[moq::PlatformBridge::ConfigLeaderBoardBaseUrl] = server.baseUrl();
    profiles->config[moq::PlatformBridge::ConfigAppId] = kAppId;
    ASSERT_TRUE(net().init());
  }

  // Another player on the server, with a profile that lists hero 0 at the levels given (hp, atk, sp, spR,
  // cri, criD) and scores on boards.
  void seed(const std::string& uid, const std::vector<std::pair<std::string, int>>& scores,
            const std::string& levels = R"("hp":1,"atk":1,"sp":1,"spR":1,"cri":1,"criD":1)") {
    httplib::Client client("127.0.0.1", server.port());
    const std::string info = R"({"nick":")" + uid + R"(","id":")" + uid + R"(","picUrl":"http://127.0.0.1/pic/)" + uid +
                             R"(.png","herosTotalLv":6,"herosData":[{"index":0,)" + levels + "}]}";
    const std::string who = "?uid=" + uid + "&appid=" + kAppId;
    ASSERT_EQ(client.Post("/index/commit_info" + who + "&info=" + moq::LeaderBoard::urlEncode(info), "", "text/plain")
                  ->status,
              200);
    for (const auto& [tag, score] : scores) {
      ASSERT_EQ(
          client.Post("/index/commit" + who + "&tag=" + tag + "&score=" + std::to_string(score), "", "text/plain")
              ->status,
          200);
    }
    server.clearRequests();
  }

  PopUPFormRankUI* open() {
    ui().popUpFormByName(PopUPFormRankUI::kFormName, true);
    return ui().getPopUpForm<PopUPFormRankUI>(PopUPFormRankUI::kFormName);
  }
  // Frames run until done() holds, or ten seconds passed.
  template <class Done>
  bool runUntil(Done&& done) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      step();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  bool loaded(PopUPFormRankUI* form) {
    return form->getChildByName<kx::UIBase>("or9") && !form->getChildByName<kx::UIBase>("or9")->isVisible();
  }
  std::vector<std::string> endpoints() {
    std::vector<std::string> paths;
    for (const auto& request : server.requests()) paths.push_back(request.path.substr(7));  // after "/index/"
    server.clearRequests();
    return paths;
  }
  static std::string text(kx::UIBase* control) {
    auto* label = dynamic_cast<moq::UILabelBase*>(control);
    return label ? label->getString() : "(no label)";
  }
  static bool shown(kx::UIBase* control) { return control && control->isVisible(); }
  // A tap on the middle of a control inside a list.
  void tapControl(const kx::UIBase* control) {
    const engine::Vec2 world = control->parent()->toWorld(control->position());
    tap(world.x, 480 - world.y);
  }
  static moq::RDNetWorkData& net() { return *moq::RunDataManager::getInstance().getNetWorkData(); }

  leaderboard::LeaderBoardServer server;
  std::shared_ptr<engine::CurlHttpClient> http;
  std::shared_ptr<leaderboard_test::ProfileBridge> profiles = std::make_shared<leaderboard_test::ProfileBridge>();
};

TEST_F(PopUPFormRankUITest, BoardsShowThePlayersOwnRowAboveTheOthersWithMedalsPicturesAndTheHeroShowcase) {
  load();
  seed("ann", {{"all", 40}, {"hero1", 30}}, R"("hp":4,"atk":3,"sp":2,"spR":5,"cri":6,"criD":7)");
  seed("bob", {{"all", 5}});
  PopUPFormRankUI* rank = open();
  ASSERT_NE(rank, nullptr);
  // Until the board is there: the loading indicator, no own row, no way on.
  EXPECT_TRUE(shown(rank->getChildByName<kx::UIBase>("or9")));
  EXPECT_FALSE(shown(rank->getChildByName<kx::UIBase>("tb11")));
  EXPECT_FALSE(shown(rank->getChildByName<kx::UIBase>("bt7")));
  ASSERT_TRUE(runUntil([&] { return loaded(rank); }));
  // The player's three heroes at level 1 in all six properties count 18 on the board of everyone.
  EXPECT_EQ(endpoints(), (std::vector<std::string>{"commit_info", "commit", "mobile_sv"}));
  EXPECT_EQ(rank->getCurrentBoard(), 0);
  EXPECT_EQ(text(rank->getChildByName<kx::UIBase>("tb9")), "2");
  EXPECT_EQ(text(rank->getChildByName<kx::UIBase>("tb11")), "Nadja");
  EXPECT_EQ(text(rank->getChildByName<kx::UIBase>("tb12")), "18");
  EXPECT_TRUE(shown(rank->getChildByName<kx::UIBase>("tb11")));
  EXPECT_TRUE(shown(rank->getChildByName<kx::UIBase>("bt7")));
  EXPECT_EQ(profiles->tagged.front(),
            (std::pair<int, std::string>{PopUPFormRankUI::kPlayerPictureTag, "http://127.0.0.1/pic/u1.png"}));

  struct Row {
    std::string rank, nick, score;
    const char* medal;
  };
  const std::vector<Row> rows = {{"1", "ann", "40", "or6"}, {"2", "Nadja", "18", "or10"}, {"3", "bob", "5", "or11"}};
  ASSERT_EQ(rank->getItems().size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].nick);
    RankItem* item = rank->getItems()[i].get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(text(item->part("tb15")), rows[i].rank);
    EXPECT_EQ(text(item->part("tb17")), rows[i].nick);
    EXPECT_EQ(text(item->part("tb18")), rows[i].score);
    for (const char* medal : RankItem::kMedals) EXPECT_EQ(shown(item->part(medal)), medal == rows[i].medal) << medal;
    // Only the heroes' boards open a showcase.
    EXPECT_FALSE(shown(item->part("bt8")));
    EXPECT_NE(account().getUrlSprite(rows[i].rank), nullptr);
  }
  auto* list = rank->getChildByName<moq::UIListView>("tb14");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getItemCount(), rows.size());

  // The first hero's board: only ann and the player have scores there.
  tapBlock("rank", "bt5");
  step();
  EXPECT_EQ(rank->getCurrentBoard(), 1);
  EXPECT_TRUE(rank->getItems().empty());
  EXPECT_FALSE(shown(rank->getChildByName<kx::UIBase>("tb11")));
  EXPECT_FALSE(rank->getChildByName<moq::UICheckBox>("bt1")->isChecked());
  ASSERT_TRUE(runUntil([&] { return loaded(rank); }));
  EXPECT_EQ(text(rank->getChildByName<kx::UIBase>("tb12")), "6");
  ASSERT_EQ(rank->getItems().size(), 2u);
  RankItem* ann = rank->getItems()[0].get();
  ASSERT_TRUE(shown(ann->part("bt8")));

  // Ann's first hero at her levels: each property's base value raised by its step per level above 1.
  tapControl(ann->part("bt8"));
  step();
  auto* show = ui().getPopUpForm<moq::PopUPFormRankShowUI>(moq::PopUPFormRankShowUI::kFormName);
  ASSERT_NE(show, nullptr);
  ASSERT_TRUE(account().getRankShowPlayer().has_value());
  EXPECT_EQ(account().getRankShowPlayer()->showHeroIndex, 0);
  const std::vector<std::pair<const char*, std::string>> values = {{"tb5", "1300"},  {"tb3", "60"},    {"tb9", "1.1"},
                                                                   {"tb13", "0.07"}, {"tb11", "0.1%"}, {"tb7", "21%"},
                                                                   {"tb16", "ann"},  {"tb15", "30"}};
  for (const auto& [element, value] : values)
    EXPECT_EQ(text(show->getChildByName<kx::UIBase>(element)), value) << element;
  // "Lv " stands against the left edge of the score's text.
  auto* score = show->getChildByName<moq::UILabelBase>("tb15");
  const engine::TextLabel* scoreText = score->getLabel();
  const engine::TextLabel* level = nullptr;
  for (const auto& child : score->children()) {
    auto* candidate = dynamic_cast<const engine::TextLabel*>(child.get());
    if (candidate && candidate != scoreText) level = candidate;
  }
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->getString(), "Lv ");
  EXPECT_FLOAT_EQ(level->position().x,
                  scoreText->position().x - scoreText->anchorPoint().x * scoreText->contentSize().width);
  EXPECT_FLOAT_EQ(level->anchorPoint().x, 1.0f);

  // The way back closes the boards and brings the hub.
  tapBlock("rank", "bt7");
  step(3);
  EXPECT_FALSE(ui().isPopUpFormExit(PopUPFormRankUI::kFormName));
  ASSERT_NE(ui().getCurrentForm(), nullptr);
  EXPECT_EQ(ui().getCurrentForm()->getFormName(), "mainmenu");
}

TEST_F(PopUPFormRankUITest, ARowWithoutARankHasNoMedalAndItsPictureIsListedUnderMinusOne) {
  load();
  server.queueFault(
      Endpoint::Board,
      Fault::reply(200, R"([{"r":4,"s":9,"i":"{\"nick\":\"Nadja\"}"},)"
                        R"({"s":3,"i":"{\"nick\":\"eve\",\"picUrl\":\"http://127.0.0.1/pic/eve.png\"}"}])"));
  PopUPFormRankUI* rank = open();
  ASSERT_TRUE(runUntil([&] { return loaded(rank); }));
  ASSERT_EQ(rank->getItems().size(), 1u);
  RankItem* eve = rank->getItems()[0].get();
  EXPECT_EQ(text(eve->part("tb15")), "-1");
  for (const char* medal : RankItem::kMedals) EXPECT_FALSE(shown(eve->part(medal))) << medal;
  ASSERT_NE(account().getUrlSprite("-1"), nullptr);
  EXPECT_EQ(account().getUrlSprite("-1")->getUrl(), "http://127.0.0.1/pic/eve.png");
}

TEST_F(PopUPFormRankUITest, ABoardThatDoesNotArriveOffersToLoadAgainAndOneLoadedOnceComesFromTheCache) {
  load();
  // Without a profile id the registration fails at once, with nothing sent.
  profiles->profile = leaderboard_test::profileJson("", "", "");
  PopUPFormRankUI* rank = open();
  step(2);
  EXPECT_TRUE(ui().isPopUpFormExit(PopUPFormRankUI::kReloadForm));
  EXPECT_TRUE(endpoints().empty());

  // Logged in since: loading again gets the board, a second after the tap.
  profiles->profile = leaderboard_test::profileJson("u1", "Nadja", "");
  tapBlock("rankreload", "bt1");
  step(30);
  EXPECT_TRUE(endpoints().empty());
  ASSERT_TRUE(runUntil([&] { return loaded(rank); }));
  EXPECT_EQ(text(rank->getChildByName<kx::UIBase>("tb11")), "Nadja");
  tapBlock("rankreload", "bt2");
  step(2);
  EXPECT_FALSE(ui().isPopUpFormExit(PopUPFormRankUI::kReloadForm));

  // A failing server: the reload pop-up again, once however many failures come.
  server.queueFault(Endpoint::CommitInfo, Fault::reply(500, R"({"status":1})"));
  tapBlock("rank", "bt4");
  ASSERT_TRUE(runUntil([&] { return ui().isPopUpFormExit(PopUPFormRankUI::kReloadForm); }));
  EXPECT_FALSE(loaded(rank));
  endpoints();
  server.queueFault(Endpoint::CommitInfo, Fault::reply(500, R"({"status":1})"));
  tapBlock("rankreload", "bt1");
  ASSERT_TRUE(runUntil([&] { return !server.requests().empty(); }));
  std::this_thread::sleep_for(200ms);
  step(2);
  EXPECT_EQ(endpoints(), (std::vector<std::string>{"commit_info"}));
  EXPECT_EQ(ui().getPopUpFormCount(), 2u);

  // A board the player left while it loaded goes to the cache but not on screen.
  tapBlock("rankreload", "bt2");
  server.queueFault(Endpoint::Board, Fault::late(300ms));
  tapBlock("rank", "bt5");
  step();
  tapBlock("rank", "bt2");
  ASSERT_TRUE(runUntil([&] { return net().getCachedPlayerData(1) && loaded(rank); }));
  EXPECT_EQ(rank->getCurrentBoard(), 4);
  for (const auto& item : rank->getItems()) EXPECT_EQ(item.get()->getBoardKind(), 4);

  // Open again with the server failing: the boards loaded once come from the cache, with nothing sent.
  ui().removePopUpForm(ui().getTopPopUpForm());
  step(2);
  endpoints();
  for (int i = 0; i < 3; ++i) server.queueFault(Endpoint::Board, Fault::reply(500, ""));
  rank = open();
  step();
  EXPECT_TRUE(loaded(rank));
  EXPECT_EQ(text(rank->getChildByName<kx::UIBase>("tb11")), "Nadja");
  EXPECT_TRUE(endpoints().empty());
  EXPECT_FALSE(ui().isPopUpFormExit(PopUPFormRankUI::kReloadForm));

  // Answers for a pop-up that is gone change nothing.
  server.clearFaults();
  tapBlock("rank", "bt3");
  step();
  ui().removePopUpForm(ui().getTopPopUpForm());
  ASSERT_TRUE(runUntil([&] { return net().getCachedPlayerData(3) != nullptr; }));
  step(2);
  EXPECT_EQ(ui().getPopUpFormCount(), 0u);
}

}  // namespace
