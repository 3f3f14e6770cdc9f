// The zoom echo frame by frame: when the appear steps come and how many copies they show, where the copies
// stand and how big they are, the hold that follows the live picture, the fade from the outermost copy in
// and its loss per step, the close, a run refused while another is under way, what reset lets go of, the
// still drawn into its own target without the copies and without moving what animates as it is drawn,
// the target made again for a new renderer, and the phases running with no renderer at all.
#include "game/effect/GameEffectManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "component/camera/CameraManager.h"
#include "component/editorData/AniPlayer.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/FillNode.h"
#include "engine/render/RecordingRenderer.h"
#include "game/object/GameObject.h"
#include "tests/component/editorData/AniPlayerFixture.h"

namespace {

using moq::GameEffectManager;

class GameEffectManagerTest : public ani_test::AniPlayerFixture {
 protected:
  GameEffectManagerTest() {
    resetManagers();
    world_ = engine::Node::create();
    scene().addChild(world_);
    kx::GameObjectManager::getInstance().setRootNode(world_.get());
  }
  ~GameEffectManagerTest() override {
    engine::TaskQueue::main().clear();
    resetManagers();
  }
  static void resetManagers() {
    GameEffectManager::resetInstance();
    kx::GameObjectManager::resetInstance();
    kx::CameraManager::resetInstance();
  }

  static GameEffectManager& echo() { return GameEffectManager::getInstance(); }
  // A run centred on a fixed offset, its copies on the world at z-order -2. The copies and the driver
  // join on the next main-thread turn, run here; no frame runs, so the tests call the effect's frames.
  void start(int copies, int appear, int appearInterval, int hold, int fade, int fadeInterval, float step = 0.1f) {
    echo().setBlurEffectToScreenPoint({0, 0}, world_.get());
    echo().showSceneBlurEffect(copies, appear, appearInterval, step, hold, fade, fadeInterval, 0.0f, -2, world_.get());
    engine::TaskQueue::main().drain();
  }
  static void calls(int n) {
    for (int i = 0; i < n; ++i) echo().showScreenBlurEffect();
  }
  static int visibleCopies() {
    const auto& copies = echo().copySprites;
    return static_cast<int>(std::count_if(copies.begin(), copies.end(), [](const auto& c) { return c->isVisible(); }));
  }
  engine::RecordingRenderer& recorder() { return static_cast<engine::RecordingRenderer&>(app_.renderer()); }

  engine::RefPtr<engine::Node> world_;
};

TEST_F(GameEffectManagerTest, AppearStepsComeEveryIntervalButNoCloserThanEveryOtherFrame) {
  struct Case {
    int interval, appear, copies, calls, visible, phase;
  };
  const Case cases[] = {
      // The level end's appear: a step every second frame, the first copy after step 6.
      {1, 60, 10, 10, 0, GameEffectManager::Appear},
      {1, 60, 10, 11, 1, GameEffectManager::Appear},
      {1, 60, 10, 118, 9, GameEffectManager::Appear},
      {1, 60, 10, 119, 10, GameEffectManager::Hold},
      // Interval 0 steps every frame.
      {0, 4, 4, 1, 1, GameEffectManager::Appear},
      {0, 4, 4, 4, 4, GameEffectManager::Hold},
      // Interval 3: steps at calls 1, 4, 7, ...
      {3, 6, 3, 3, 0, GameEffectManager::Appear},
      {3, 6, 3, 4, 1, GameEffectManager::Appear},
      {3, 6, 3, 15, 2, GameEffectManager::Appear},
      {3, 6, 3, 16, 3, GameEffectManager::Hold},
  };
  for (const Case& c : cases) {
    echo().reset();
    start(c.copies, c.appear, c.interval, 100, 10, 1);
    ASSERT_EQ(echo().phase, GameEffectManager::Appear);
    EXPECT_EQ(visibleCopies(), 0);
    calls(c.calls);
    EXPECT_EQ(visibleCopies(), c.visible) << "interval " << c.interval << " after " << c.calls;
    EXPECT_EQ(echo().phase, c.phase) << "interval " << c.interval << " after " << c.calls;
  }
}

TEST_F(GameEffectManagerTest, TheCopiesAreFlippedStillsScaledAboutTheFocusObject) {
  engine::RefPtr<moq::GameObject> hero = moq::GameObject::create();
  hero->engine::Node::setPosition(600, 300);
  hero->height = -40;
  world_->addChild(hero);
  kx::CameraManager::getInstance().scale = 1.25f;
  echo().setBlurEffectToObj(hero.get(), world_.get());
  EXPECT_EQ(echo().focusPoint, engine::Vec2(-1, -1));
  echo().showSceneBlurEffect(3, 3, 0, 0.04f, 10, 10, 0, 0.0f, -2, world_.get());
  EXPECT_TRUE(
      std::all_of(echo().copySprites.begin(), echo().copySprites.end(), [](const auto& c) { return !c->parent(); }));
  engine::TaskQueue::main().drain();
  ASSERT_EQ(echo().copySprites.size(), 3u);
  ASSERT_TRUE(echo().renderTarget);
  for (const auto& copy : echo().copySprites) {
    EXPECT_EQ(copy->parent(), world_.get());
    EXPECT_EQ(copy->localZOrder(), -2);
    EXPECT_TRUE(copy->isFlippedY());
    EXPECT_EQ(copy->texture(), echo().renderTarget->texture());
  }
  EXPECT_EQ(echo().driver->parent(), &scene());

  calls(3);
  ASSERT_EQ(visibleCopies(), 3);
  // Focus offset (600 - 427, 50 + 40 + 300 - 240) = (173, 150); copy 2 is scaled 1.12, and with the camera
  // zoom 1.25 stands at (427 - (1.25 x 1.12 x 173 - 173), 240 - (1.25 x 1.12 x 150 - 150)).
  const engine::ImageNode& outer = *echo().copySprites[2];
  EXPECT_FLOAT_EQ(outer.scaleX(), 1.12f);
  EXPECT_NEAR(outer.position().x, 357.8f, 0.01f);
  EXPECT_NEAR(outer.position().y, 180.0f, 0.01f);
  EXPECT_FLOAT_EQ(echo().copySprites[0]->scaleX(), 1.04f);

  // A focus point is the offset itself.
  echo().setBlurEffectToScreenPoint({100, -20}, nullptr);
  EXPECT_EQ(echo().captureNode.get(), world_.get());
  kx::CameraManager::getInstance().scale = 1.0f;
  calls(1);
  EXPECT_NEAR(echo().copySprites[1]->position().x, 427.0f - 8.0f, 0.01f);
  EXPECT_NEAR(echo().copySprites[1]->position().y, 240.0f + 1.6f, 0.01f);
}

TEST_F(GameEffectManagerTest, WithoutAFocusTheRunStandsButStillCloses) {
  echo().setBlurEffectToScreenPoint({-1, 5}, world_.get());
  echo().showSceneBlurEffect(2, 2, 0, 0.1f, 5, 5, 0, 0.0f, 0, world_.get());
  calls(5);
  EXPECT_EQ(echo().frameCounter, 0);
  EXPECT_FALSE(echo().stillTaken);

  // An object that is gone is no focus either.
  {
    engine::RefPtr<moq::GameObject> gone = moq::GameObject::create();
    echo().setBlurEffectToObj(gone.get(), world_.get());
  }
  calls(5);
  EXPECT_EQ(echo().frameCounter, 0);
  echo().closeScreenBlurEffect();
  calls(1);
  EXPECT_TRUE(echo().isIdle());
}

TEST_F(GameEffectManagerTest, TheHoldFollowsThePictureThenTheOuterCopiesFadeFirstAndTheRunCloses) {
  // No appear: all three copies hold at once.
  start(3, 0, 0, 2, 30, 0);
  ASSERT_EQ(echo().phase, GameEffectManager::Hold);
  calls(1);
  EXPECT_EQ(visibleCopies(), 3);
  calls(1);
  EXPECT_EQ(echo().phase, GameEffectManager::Fade);

  // A share of 30 / 3 = 10 frames a copy: the outermost loses 60 / 10 = 6 a step, the next 3, the first 2.
  calls(1);
  EXPECT_EQ(echo().copySprites[2]->opacity(), 249);
  EXPECT_EQ(echo().copySprites[1]->opacity(), 252);
  EXPECT_EQ(echo().copySprites[0]->opacity(), 253);
  calls(28);
  EXPECT_EQ(echo().phase, GameEffectManager::Fade);
  EXPECT_EQ(echo().copySprites[2]->opacity(), 255 - 29 * 6);
  calls(1);
  EXPECT_EQ(echo().phase, GameEffectManager::Close);
  EXPECT_EQ(visibleCopies(), 3);
  calls(1);
  EXPECT_TRUE(echo().isIdle());
  EXPECT_FALSE(echo().stillTaken);
  EXPECT_EQ(visibleCopies(), 0);

  // A copy whose opacity would fall below 1 is hidden: ten copies over five fade steps lose 60, 30, 20, ...
  // a step from the outermost in.
  start(10, 0, 0, 1, 5, 0);
  calls(1);
  calls(4);
  EXPECT_EQ(echo().copySprites[9]->opacity(), 255 - 4 * 60);
  calls(1);
  EXPECT_FALSE(echo().copySprites[9]->isVisible());
  EXPECT_TRUE(echo().copySprites[8]->isVisible());
  EXPECT_EQ(echo().copySprites[8]->opacity(), 255 - 5 * 30);
  EXPECT_EQ(echo().copySprites[0]->opacity(), 255 - 5 * 6);
  // A new run shows its copies at full opacity again.
  calls(1);
  start(2, 1, 0, 1, 1, 0);
  calls(1);
  EXPECT_EQ(echo().copySprites[0]->opacity(), 255);
}

TEST_F(GameEffectManagerTest, TheFadeLossNeverDividesByZero) {
  struct Case {
    int fade, copies, k, loss;
  };
  const Case cases[] = {
      {60, 10, 1, 10},
      {60, 10, 2, 5},
      {60, 10, 10, 1},
      // Fewer fade frames than copies: the share is one frame, not none.
      {5, 10, 1, 60},
      {0, 3, 2, 30},
      // No copies: nothing to fade.
      {60, 0, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameEffectManager::fadeLoss(c.fade, c.copies, c.k), c.loss) << c.fade << " " << c.copies << " " << c.k;

  // Such a run fades and closes like any other.
  start(10, 0, 0, 0, 5, 0);
  ASSERT_EQ(echo().phase, GameEffectManager::Fade);
  calls(6);
  EXPECT_TRUE(echo().isIdle());
  start(0, 0, 0, 0, 5, 0);
  calls(2);
  EXPECT_TRUE(echo().isIdle());
}

TEST_F(GameEffectManagerTest, ARunUnderWayRefusesAnotherAndResetLetsGoOfEverything) {
  start(4, 8, 1, 10, 10, 1);
  calls(3);
  echo().showSceneBlurEffect(2, 1, 0, 0.5f, 1, 1, 0, 0.0f, 7, nullptr);
  EXPECT_EQ(echo().copies, 4);
  EXPECT_EQ(echo().appearFrames, 8);
  EXPECT_FLOAT_EQ(echo().scaleStep, 0.1f);
  EXPECT_EQ(echo().frameCounter, 2);
  EXPECT_TRUE(echo().stillTaken);

  engine::WeakRef<engine::ImageNode> copy(echo().copySprites[0].get());
  engine::WeakRef<engine::Node> driver(echo().driver.get());
  echo().reset();
  EXPECT_TRUE(echo().isIdle());
  EXPECT_FALSE(echo().stillTaken);
  EXPECT_FALSE(echo().renderTarget);
  EXPECT_TRUE(echo().copySprites.empty());
  EXPECT_FALSE(echo().captureNode.get());
  EXPECT_EQ(echo().focusPoint, engine::Vec2(-1, -1));
  // Off the old scene, so that nothing of the old run runs on into the next.
  EXPECT_TRUE(copy.expired());
  EXPECT_TRUE(driver.expired());

  // A parent gone before the copies join it: they go on the running scene.
  {
    engine::RefPtr<engine::Node> brief = engine::Node::create();
    echo().showSceneBlurEffect(1, 1, 0, 0.1f, 1, 1, 0, 0.0f, 3, brief.get());
  }
  engine::TaskQueue::main().drain();
  EXPECT_EQ(echo().copySprites[0]->parent(), &scene());
}

TEST_F(GameEffectManagerTest, TheDriverRunsItOnceAFrameAndTheStillLeavesOutTheCopiesAndMovesNothing) {
  // A self-updating player of four one-tick entries: it moves one entry per drawing.
  content::ActorFile ticking;
  ticking.addImage("dot.png");
  ticking.addClip(0, 0, 0, 4, 4);
  const int box = ticking.addCollisionBox(0, 0, 1, 1);
  content::ActorFile::Part part;
  ticking.addFrame({part}, box, ticking.addAttackBox(0, 0, -1, 0));
  ticking.addAction({ani_test::entry(1), ani_test::entry(1), ani_test::entry(1), ani_test::entry(1)});
  addAnimation("ticking", ticking);
  addPicture("dot.png", 4, 4);
  setScenes({"ticking"});
  engine::RefPtr<kx::AniPlayer> player =
      kx::AniPlayer::create(0, 0, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward);
  ASSERT_TRUE(player);
  world_->addChild(player);
  world_->addChild(engine::FillNode::create({255, 0, 0, 255}, {20, 20}));

  echo().setBlurEffectToScreenPoint({0, 0}, world_.get());
  echo().showSceneBlurEffect(2, 0, 0, 0.1f, 50, 10, 0, 0.0f, -2, world_.get());
  frame();  // the copies and the driver join
  const int sequenceBefore = player->getInnerPlayer()->getSequenceID();
  const int heldBefore = echo().frameCounter;
  for (int i = 0; i < 5; ++i) frame();
  // Five frames of hold: five stills, and the player moved five entries, not ten.
  EXPECT_EQ(echo().frameCounter - heldBefore, 5);
  EXPECT_EQ(player->getInnerPlayer()->getSequenceID(), (sequenceBefore + 5) % 4);

  const engine::TargetId target = echo().renderTarget->target();
  const engine::TextureId still = recorder().targets().at(target).texture;
  EXPECT_EQ(recorder().targets().at(target).width, 854);
  EXPECT_EQ(recorder().targets().at(target).height, 480);
  size_t targetPass = engine::RecordingRenderer::kNoPass;
  for (size_t i = 0; i < recorder().passes().size(); ++i)
    if (recorder().passes()[i].desc.target == target) targetPass = i;
  ASSERT_NE(targetPass, engine::RecordingRenderer::kNoPass);
  int drawnIntoStill = 0;
  int copiesOnScreen = 0;
  for (const engine::RecordingRenderer::Draw& draw : recorder().draws()) {
    if (draw.pass == targetPass) {
      ++drawnIntoStill;
      EXPECT_NE(draw.command.texture, still) << "a copy was drawn into the picture it shows";
    } else if (draw.command.texture == still) {
      ++copiesOnScreen;
    }
  }
  EXPECT_EQ(drawnIntoStill, 2);  // the player and the red square
  EXPECT_EQ(copiesOnScreen, 2);
}

TEST_F(GameEffectManagerTest, ANewRendererGetsANewTargetAndTheCopiesShowIt) {
  start(2, 0, 0, 10, 10, 0);
  calls(1);
  ASSERT_TRUE(echo().renderTarget);
  const engine::Texture* first = echo().renderTarget->texture();
  EXPECT_EQ(recorder().targets().size(), 1u);

  // The GL context was lost and made again: the old renderer and every id it gave are gone.
  app_.setRenderer(std::make_unique<engine::RecordingRenderer>());
  EXPECT_FALSE(first->liveRenderer());
  calls(1);
  ASSERT_TRUE(echo().renderTarget);
  EXPECT_NE(echo().renderTarget->texture(), first);
  EXPECT_TRUE(echo().renderTarget->texture()->belongsTo(app_.renderer()));
  EXPECT_EQ(recorder().targets().size(), 1u);
  for (const auto& copy : echo().copySprites) EXPECT_EQ(copy->texture(), echo().renderTarget->texture());
}

TEST(GameEffectManagerHeadless, WithoutARendererThePhasesRunAllTheSame) {
  ASSERT_EQ(engine::Application::instance(), nullptr);
  GameEffectManager::resetInstance();
  GameEffectManager& echo = GameEffectManager::getInstance();
  engine::RefPtr<engine::Node> world = engine::Node::create();
  echo.setBlurEffectToScreenPoint({10, 10}, world.get());
  echo.showSceneBlurEffect(2, 2, 0, 0.1f, 1, 2, 0, 0.0f, 0, world.get());
  engine::TaskQueue::main().drain();
  EXPECT_FALSE(echo.renderTarget);
  ASSERT_EQ(world->children().size(), 2u);
  echo.showScreenBlurEffect();
  echo.showScreenBlurEffect();
  EXPECT_EQ(echo.phase, GameEffectManager::Hold);
  EXPECT_TRUE(world->children()[1]->isVisible());
  for (int i = 0; i < 4; ++i) echo.showScreenBlurEffect();
  EXPECT_TRUE(echo.isIdle());
  GameEffectManager::resetInstance();
  engine::TaskQueue::main().clear();
}

}  // namespace
