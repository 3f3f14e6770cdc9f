// Pictures by URL: the placeholder, the platform layer's two ways of caching (a path at once, or later
// through the picture hook), fetching without the platform layer from the local leaderboard server's
// pictures, the fade over to the picture, the caps on peer pictures and URLs, and the account's weak
// list of live sprites.
#include "game/ui/UrlSprite.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/TextureStore.h"
#include "tests/game/runData/LeaderBoardFixture.h"
#include "tests/support/TestFiles.h"

namespace {

using engine::RefPtr;
using leaderboard::Endpoint;
using leaderboard::Fault;
using moq::PlatformCallbacks;
using moq::UrlSprite;

std::vector<uint8_t> png(int width, int height) {
  engine::Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(size_t(width) * size_t(height) * 4, 200);
  return image.encodePng();
}

constexpr int kFadeOutFrames = 180;  // 3 s at 60 frames a second
constexpr int kFadeInFrames = 24;    // 0.4 s

class UrlSpriteTest : public leaderboard_test::LeaderBoardTest {
 protected:
  void SetUp() override {
    LeaderBoardTest::SetUp();
    PlatformCallbacks::resetInstance();
    moq::RunDataManager::getInstance().init<moq::RDManagerTrait::gameData>(1);
    app.runWithScene(scene);
    placeholder = dir.write("placeholder.png", png(40, 20));
    picture = dir.write("cache/picture.png", png(80, 80));
    account().registerUrlCacheCallback(&UrlSprite::onPictureCached);
  }
  void TearDown() override {
    scene->removeAllChildren();
    app.step(1);
    moq::RunDataManager::getInstance().init<moq::RDManagerTrait::gameData>(0);
    PlatformCallbacks::resetInstance();
    engine::TextureStore::shared().clear();
    LeaderBoardTest::TearDown();
  }

  static moq::RDGameData& account() { return *moq::RunDataManager::getInstance().getGameData(); }

  RefPtr<UrlSprite> show(RefPtr<UrlSprite> sprite) {
    EXPECT_TRUE(sprite);
    if (sprite) scene->addChild(sprite);
    return sprite;
  }

  // Runs frames until the sprite's fade over to the picture has ended.
  void fadeOver() { app.step(kFadeOutFrames + kFadeInFrames + 2); }

  testing_support::TempDir dir;
  engine::Application app;
  RefPtr<engine::Scene> scene = engine::Scene::create();
  std::string placeholder;
  std::string picture;
};

TEST_F(UrlSpriteTest, ATaggedPictureArrivesThroughThePictureHookAndFadesInAtTheWantedSize) {
  RefPtr<UrlSprite> sprite = show(UrlSprite::create(placeholder, "https://pictures.test/u1.png", 11111));
  ASSERT_TRUE(sprite);
  sprite->setContentSize({60, 60});
  EXPECT_EQ(bridge->tagged, (std::vector<std::pair<int, std::string>>{{11111, "https://pictures.test/u1.png"}}));
  EXPECT_EQ(account().getUrlSprite("11111"), sprite.get());
  engine::Texture* shown = sprite->texture();

  // The platform answers from a thread of its own; the sprite changes on the main thread.
  std::thread platform([&] { PlatformCallbacks::url(11111, true, picture); });
  platform.join();
  app.step(kFadeOutFrames / 2);
  EXPECT_EQ(sprite->texture(), shown);
  EXPECT_LT(sprite->opacity(), 200) << "fading out";
  fadeOver();
  EXPECT_NE(sprite->texture(), shown);
  EXPECT_EQ(sprite->texture()->width(), 80);
  EXPECT_FLOAT_EQ(sprite->scaleX(), 60.0f / 80.0f);
  EXPECT_FLOAT_EQ(sprite->scaleY(), 60.0f / 80.0f);
  EXPECT_EQ(sprite->opacity(), 255);
  EXPECT_EQ(sprite->getLocalPath(), picture);
}

TEST_F(UrlSpriteTest, AnUntaggedPictureTakesThePathThePlatformAnswersAtOnce) {
  bridge->localCopies["http://pictures.test/cached.png"] = picture;
  RefPtr<UrlSprite> cached = show(UrlSprite::create(placeholder, "http://pictures.test/cached.png"));
  EXPECT_EQ(account().getUrlSprite(picture), cached.get());
  fadeOver();
  EXPECT_EQ(cached->texture()->width(), 80);
  // Placeholder size is the wanted size unless set otherwise.
  EXPECT_FLOAT_EQ(cached->scaleX(), 40.0f / 80.0f);
  EXPECT_FLOAT_EQ(cached->scaleY(), 20.0f / 80.0f);

  // Not cached yet ("{}"): nothing is listed and the placeholder stays.
  RefPtr<UrlSprite> pending = show(UrlSprite::create(placeholder, "http://pictures.test/later.png"));
  EXPECT_EQ(pending->getLocalPath(), "");
  fadeOver();
  EXPECT_EQ(pending->texture()->width(), 40);
  EXPECT_EQ(bridge->cached.size(), 2u);
}

TEST_F(UrlSpriteTest, WithoutThePlatformATaggedSpriteFetchesThePictureItself) {
  startServer();
  RefPtr<UrlSprite> sprite = show(UrlSprite::create(placeholder, ""));
  RefPtr<UrlSprite> tagged = show(UrlSprite::create(placeholder, "", 3));
  sprite->cacheImage(server.baseUrl() + "/pic/untagged.png", false);
  tagged->cacheImage(server.baseUrl() + "/pic/u3.png", false);
  ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == 1; }));
  for (int i = 0; i < 50 && tagged->texture()->width() == 40; ++i) fadeOver();
  EXPECT_EQ(tagged->texture()->width(), 8) << "the server's pictures are 8 by 8";
  EXPECT_EQ(server.requests()[0].path, "/pic/u3.png");
  EXPECT_EQ(sprite->texture()->width(), 40);

  // A picture that is too large, or no picture, changes nothing.
  server.queueFault(Endpoint::Picture, Fault::reply(200, std::string(3 * 1024 * 1024, 'x'), "image/png"));
  server.queueFault(Endpoint::Picture, Fault::reply(200, "<html>", "text/html"));
  RefPtr<UrlSprite> big = show(UrlSprite::create(placeholder, "", 4));
  RefPtr<UrlSprite> html = show(UrlSprite::create(placeholder, "", 5));
  big->cacheImage(server.baseUrl() + "/pic/big.png", false);
  html->cacheImage(server.baseUrl() + "/pic/html.png", false);
  ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == 3; }));
  app.step(60);
  fadeOver();
  EXPECT_EQ(big->texture()->width(), 40);
  EXPECT_EQ(html->texture()->width(), 40);
}

TEST_F(UrlSpriteTest, PeerUrlsOtherThanHttpAndHttpsAreNeverHandedOn) {
  startServer();
  for (const char* url :
       {"file:///etc/passwd", "dict://127.0.0.1:11211/", "gopher://127.0.0.1/", "ftp://x/y.png", "/local/file.png"}) {
    show(UrlSprite::create(placeholder, url, 9));
    show(UrlSprite::create(placeholder, url));
    show(UrlSprite::create(placeholder, "", 10))->cacheImage(url, false);
  }
  app.step(10);
  EXPECT_TRUE(bridge->tagged.empty());
  EXPECT_TRUE(bridge->cached.empty());
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(account().getUrlSprite("9"), nullptr);
}

TEST_F(UrlSpriteTest, PicturesBeyondTheCapsAreRefused) {
  RefPtr<UrlSprite> sprite = show(UrlSprite::create(placeholder, ""));
  const std::vector<uint8_t> wide = png(UrlSprite::kMaxPictureSide + 1, 1);
  EXPECT_FALSE(sprite->changeImage(wide.data(), wide.size()));
  const std::string bomb = dir.write("cache/bomb.png", png(2000, 2000));
  EXPECT_FALSE(sprite->changeImage(bomb));
  EXPECT_FALSE(sprite->changeImage(dir.str() + "/cache/missing.png"));
  const std::vector<uint8_t> junk = {'G', 'I', 'F', '8'};
  EXPECT_FALSE(sprite->changeImage(junk.data(), junk.size()));
  const std::vector<uint8_t> edge = png(UrlSprite::kMaxPictureSide, 2);
  EXPECT_TRUE(sprite->changeImage(edge.data(), edge.size()));
  fadeOver();
  EXPECT_EQ(sprite->texture()->width(), UrlSprite::kMaxPictureSide);
}

TEST_F(UrlSpriteTest, TheListHoldsSpritesWeaklyAndEachTakesOutOnlyItsOwnEntry) {
  // Two rows with the same rank: the later sprite is listed; the earlier one going leaves it listed.
  RefPtr<UrlSprite> first = UrlSprite::create(placeholder, "http://pictures.test/a.png", 2);
  RefPtr<UrlSprite> second = UrlSprite::create(placeholder, "http://pictures.test/b.png", 2);
  EXPECT_EQ(account().getUrlSprite("2"), second.get());
  first.reset();
  EXPECT_EQ(account().getUrlSprite("2"), second.get());
  account().removeUrlSprite("2", nullptr);
  EXPECT_EQ(account().getUrlSprite("2"), second.get());
  second.reset();
  EXPECT_EQ(account().getUrlSprite("2"), nullptr);

  // A row without a rank is listed under "-1", apart from untagged sprites.
  RefPtr<UrlSprite> unranked = show(UrlSprite::create(placeholder, "http://pictures.test/c.png", -1));
  EXPECT_TRUE(unranked->isTagged());
  EXPECT_EQ(account().getUrlSprite("-1"), unranked.get());

  // Answers for unknown or expired tags, failed answers and empty paths change nothing.
  RefPtr<UrlSprite> gone = UrlSprite::create(placeholder, "http://pictures.test/d.png", 5);
  gone.reset();
  PlatformCallbacks::url(5, true, picture);
  PlatformCallbacks::url(77, true, picture);
  PlatformCallbacks::url(-1, false, picture);
  PlatformCallbacks::url(-1, true, "");
  fadeOver();
  EXPECT_EQ(unranked->texture()->width(), 40);
  PlatformCallbacks::url(-1, true, picture);
  fadeOver();
  EXPECT_EQ(unranked->texture()->width(), 80);
}

}  // namespace
