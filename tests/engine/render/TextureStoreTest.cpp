#include "engine/render/TextureStore.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/RecordingRenderer.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace engine;

std::vector<uint8_t> png(int w, int h) {
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(size_t(w * h) * 4, 255);
  return image.encodePng();
}

class TextureStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("vfs/hero.png", png(12, 7));
    dir_.write("vfs/bad.png", std::string("\x89PNG\r\n\x1a\nbroken"));
    Assets::shared().setSearchPaths({dir_.str()});
  }
  void TearDown() override {
    store_.clear();
    Assets::shared().reset();
  }
  RecordingRenderer& recorder() { return static_cast<RecordingRenderer&>(app_->renderer()); }

  testing_support::TempDir dir_;
  std::unique_ptr<Application> app_ = std::make_unique<Application>();
  TextureStore& store_ = TextureStore::shared();
};

TEST_F(TextureStoreTest, CachesByFullPathAndKnowsTheSize) {
  RefPtr<Texture> hero = store_.get("vfs/hero.png");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->size(), Size(12, 7));
  EXPECT_EQ(store_.get("vfs/hero.png"), hero);
  EXPECT_EQ(store_.get(dir_.str() + "/vfs/hero.png"), hero);
  EXPECT_EQ(store_.find("vfs/hero.png"), hero);
  EXPECT_EQ(recorder().textures().size(), 1u);
  EXPECT_TRUE(recorder().textures().at(hero->id()).hasPixels);
}

// Where a path was found is remembered, but only until the search paths change.
TEST_F(TextureStoreTest, APathIsFoundAgainAfterTheSearchPathsChange) {
  testing_support::TempDir other;
  other.write("vfs/hero.png", png(3, 5));
  RefPtr<Texture> first = store_.get("vfs/hero.png");
  ASSERT_TRUE(first);
  Assets::shared().setSearchPaths({other.str(), dir_.str()});
  RefPtr<Texture> second = store_.get("vfs/hero.png");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->size(), Size(3, 5));
  // A file that was missing is looked for again.
  EXPECT_FALSE(store_.get("vfs/late.png"));
  other.write("vfs/late.png", png(2, 2));
  EXPECT_TRUE(store_.get("vfs/late.png"));
}

TEST_F(TextureStoreTest, MissingFilesAreQuietAndDamagedOnesLogged) {
  LogCapture log;
  EXPECT_FALSE(store_.get("vfs/none.png"));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(store_.get("vfs/bad.png"));
  EXPECT_TRUE(log.contains("bad.png"));
  EXPECT_FALSE(store_.fromBytes("http://example.invalid/a.jpg", {1, 2, 3}));
  EXPECT_EQ(store_.size(), 0u);
}

// Pictures are asked for every frame: a damaged one is decoded and logged once, and a caller reporting a
// missing one hears "first" once, until the cache is cleared or the search paths change.
TEST_F(TextureStoreTest, ABadPictureIsReportedOnceNotEveryFrame) {
  LogCapture log;
  int firsts = 0;
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_FALSE(store_.get("vfs/bad.png"));
    EXPECT_FALSE(store_.get("vfs/none.png"));
    firsts += store_.firstMiss("vfs/none.png");
  }
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(firsts, 1);
  Assets::shared().setSearchPaths({dir_.str()});
  EXPECT_FALSE(store_.get("vfs/bad.png"));
  EXPECT_EQ(log.lines().size(), 2u);
  store_.clear();
  EXPECT_TRUE(store_.firstMiss("vfs/none.png"));
}

TEST_F(TextureStoreTest, RemoveUnusedFreesOnlyWhatNobodyHolds) {
  RefPtr<Texture> held = store_.get("vfs/hero.png");
  ASSERT_TRUE(store_.fromBytes("https://pictures/avatar/7", png(3, 3)));
  EXPECT_EQ(store_.size(), 2u);
  EXPECT_EQ(store_.removeUnused(), 1u);
  EXPECT_EQ(store_.size(), 1u);
  EXPECT_FALSE(store_.find("https://pictures/avatar/7"));
  EXPECT_EQ(recorder().textures().size(), 1u);  // the dropped texture was destroyed in the renderer
  held.reset();
  EXPECT_EQ(store_.removeUnused(), 1u);
  EXPECT_TRUE(recorder().textures().empty());
}

TEST_F(TextureStoreTest, TexturesOfAReplacedRendererAreNotReusedNorDestroyedThroughIt) {
  RefPtr<Texture> old = store_.get("vfs/hero.png");
  const TextureId oldId = old->id();
  app_.reset();  // the renderer goes with its application
  EXPECT_EQ(old->id(), 0u);
  app_ = std::make_unique<Application>();
  recorder().createTexture(1, 1, nullptr);  // the new renderer hands out the old id again
  ASSERT_EQ(recorder().textures().count(oldId), 1u);
  RefPtr<Texture> fresh = store_.get("vfs/hero.png");
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, old);
  old.reset();  // must not destroy the new renderer's texture with the same id
  EXPECT_EQ(recorder().textures().count(oldId), 1u);
}

}  // namespace
