// The screen effects drawn by the GLES2 renderer on the headless context: the blur sprite with the
// content's shader next to the sharp picture, and the zoom echo of a small world part way through its fade
// (copies scaled about a point off centre, the outer ones fainter), each compared with a golden picture.
#include <gtest/gtest.h>

#include "component/camera/CameraManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/FillNode.h"
#include "engine/render/TextureStore.h"
#include "game/effect/GameEffectManager.h"
#include "game/effect/SpriteBlur.h"
#include "tests/support/GoldenScene.h"
#include "tests/support/TestFiles.h"

namespace {

using moq::GameEffectManager;

class SpriteBlurGolden : public golden::GoldenScene {};

TEST_F(SpriteBlurGolden, TheBlurSpriteSoftensItsPictureAndNothingElse) {
  engine::Assets::shared().setSearchPaths({(testing_support::sourceDir() / "engine/render/resources").string()});
  engine::LogCapture log;
  engine::RefPtr<moq::SpriteBlur> blurred = moq::SpriteBlur::createWithTexture(arrowTexture(), 3.0f, 3.0f);
  ASSERT_TRUE(blurred);
  blurred->setScale(2.0f);
  blurred->setPosition(44, 48);
  scene().addChild(blurred);
  engine::RefPtr<engine::ImageNode> sharp = engine::ImageNode::createWithTexture(arrowTexture());
  sharp->setScale(2.0f);
  sharp->setPosition(116, 48);
  scene().addChild(sharp);
  const engine::Image image = frame();
  EXPECT_TRUE(log.lines().empty()) << log.lines().at(0);
  // Where yellow meets red the blurred picture mixes them; the sharp one keeps both.
  const engine::Color4B mixed = pixelAt(image, 44 - 32 + 16, 48 + 24 - 16);
  EXPECT_GT(mixed.g, 60);
  EXPECT_LT(mixed.g, 200);
  const engine::Color4B sharpRed = pixelAt(image, 116 - 32 + 18, 48 + 24 - 18);
  EXPECT_LT(sharpRed.g, 40);
  golden::expectMatchesGolden(image, "sprite_blur");
  engine::Assets::shared().reset();
}

TEST(ZoomEchoGolden, CopiesOfTheWorldScaleAboutTheFocusAndFadeFromTheOutside) {
  golden::DemoScreen screen;
  ASSERT_TRUE(screen.open());
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  screen.app().runWithScene(scene);
  engine::RefPtr<engine::Node> world = kx::CameraManager::createWorldNode();
  scene->addChild(world);
  world->addChild(engine::FillNode::create({20, 30, 70, 255}), -5);
  engine::RefPtr<engine::FillNode> block = engine::FillNode::create({220, 60, 40, 255}, {120, 90});
  block->setPosition(360, 150);
  world->addChild(block);
  engine::RefPtr<engine::FillNode> post = engine::FillNode::create({240, 210, 60, 255}, {40, 160});
  post->setPosition(620, 220);
  world->addChild(post);

  GameEffectManager::resetInstance();
  GameEffectManager& echo = GameEffectManager::getInstance();
  echo.setBlurEffectToScreenPoint({60, -30}, world.get());
  // Four copies 0.1 apart, appearing over four frames, held two frames, fading over forty.
  echo.showSceneBlurEffect(4, 4, 0, 0.1f, 2, 40, 0, 0.0f, -2, world.get());
  engine::Image image;
  for (int i = 0; i < 20; ++i) image = screen.frame();
  EXPECT_EQ(echo.phase, GameEffectManager::Fade);
  EXPECT_LT(echo.copySprites[3]->opacity(), echo.copySprites[0]->opacity());
  golden::expectMatchesGolden(image, "zoom_echo");

  GameEffectManager::resetInstance();
  engine::TaskQueue::main().clear();
  engine::TextureStore::shared().clear();
  scene.reset();
  world.reset();
  screen.close();
}

}  // namespace
