// The end of a level and the screen overlays of the fight driver: key objects, the win, the level-end
// flash, its zoom echo and its pause, the black fade layer and the cinematic bars.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/FillNode.h"
#include "engine/render/ImageNode.h"
#include "game/effect/GameEffectManager.h"
#include "game/object/GameManager.h"
#include "tests/game/object/FightDriverFixture.h"

namespace {

using fight_test::FightDriverFixture;
using fight_test::RecordingFighter;
using moq::GameManager;

// A second and a bit over: a node action of 1 s added in one frame ends within this many frames.
constexpr int kOneSecondOfFrames = 62;

// Where the object's node stands (the object's own `position` is its map point).
engine::Vec2 onScreen(const engine::Node& node) {
  return node.position();
}

class GameManagerLevelEndTest : public FightDriverFixture {
 protected:
  engine::RefPtr<RecordingFighter> activeFighter(int actorID) {
    engine::RefPtr<RecordingFighter> fighter = placeFighter(actorID);
    fighter->setObjectProperty(kx::Hp, 100.0f);
    kx::GameObjectManager::getInstance().registerActivedGameObject(fighter.get());
    return fighter;
  }
  // Children of the scene that are plain colour layers of that colour.
  int layersColoured(engine::Color3B colour) {
    return static_cast<int>(std::count_if(scene().children().begin(), scene().children().end(), [&](const auto& child) {
      return dynamic_cast<engine::FillNode*>(child.get()) && child->color() == colour;
    }));
  }
  // Pictures on the scene other than the copies of the zoom echo.
  int lights() {
    const auto& copies = moq::GameEffectManager::getInstance().copySprites;
    return static_cast<int>(std::count_if(scene().children().begin(), scene().children().end(), [&](const auto& child) {
      return dynamic_cast<engine::ImageNode*>(child.get()) != nullptr &&
             std::find(copies.begin(), copies.end(), child) == copies.end();
    }));
  }
  // The echo's copies standing on the scene at the z-order the level end gives them.
  int echoCopies() {
    const auto& copies = moq::GameEffectManager::getInstance().copySprites;
    return static_cast<int>(std::count_if(copies.begin(), copies.end(), [&](const auto& copy) {
      return copy->parent() == &scene() && copy->localZOrder() == -2;
    }));
  }
};

TEST_F(GameManagerLevelEndTest, KillingTheLastKeyObjectWinsAndTheSurvivorIsForcedToDie) {
  addPicture("lvEndLight.png", 4, 4);
  kx::MapManager::getInstance().createMapLayer();
  scene().addChild(kx::MapManager::getInstance().getBackRoot());
  GameManager& gm = driver();
  engine::RefPtr<RecordingFighter> hero = activeFighter(0);
  gm.setHero(hero.get());
  engine::RefPtr<RecordingFighter> firstKey = activeFighter(1);
  engine::RefPtr<RecordingFighter> lastKey = activeFighter(2);
  engine::RefPtr<RecordingFighter> survivor = activeFighter(3);
  // Only fighters fall: a plain object in the active set is left alone.
  engine::RefPtr<moq::GameObject> lantern = placeObject(4);
  kx::GameObjectManager::getInstance().registerActivedGameObject(lantern.get());
  gm.registKeyObject(firstKey.get());
  gm.registKeyObject(lastKey.get());
  startDriver();

  EXPECT_FALSE(gm.onLethalBlow(firstKey.get(), {300, 200}));
  EXPECT_FALSE(gm.fightOver);
  EXPECT_EQ(survivor->forced, 0);
  EXPECT_EQ(gm.keyObjectCount(), 1u);

  EXPECT_TRUE(gm.onLethalBlow(lastKey.get(), {300, 200}));
  EXPECT_TRUE(gm.fightOver);
  EXPECT_EQ(survivor->forced, 1);
  EXPECT_EQ(survivor->getObjectProperty(kx::Hp), 0.0f);
  EXPECT_EQ(hero->forced, 0);
  EXPECT_EQ(hero->getObjectProperty(kx::Hp), 100.0f);
  EXPECT_EQ(lantern->getObjectProperty(kx::Hp), -1.0f);
  // The flash starts on the next main-thread turn.
  EXPECT_FALSE(gm.isPaused());

  frame();
  EXPECT_TRUE(gm.isPaused());
  EXPECT_EQ(gm.pauseTag, -1);
  EXPECT_EQ(layersColoured({147, 20, 20}), 1);
  EXPECT_FALSE(kx::MapManager::getInstance().getBackRoot()->isVisible());
  EXPECT_EQ(effects(), std::vector<std::string>{"sounds/win.mp3"});
  // The zoom echo runs on the hero (actor 0), its copies just behind the objects.
  const moq::GameEffectManager& echo = moq::GameEffectManager::getInstance();
  EXPECT_EQ(echo.focusObject.get(), hero.get());
  EXPECT_EQ(echo.phase, moq::GameEffectManager::Appear);
  frame();
  EXPECT_EQ(echoCopies(), 10);

  // Four bursts at half-second steps; the objects stand still meanwhile.
  const engine::Vec2 shownAt = onScreen(*hero);
  hero->position = {123, 50};
  frames(99);
  EXPECT_EQ(lights(), 4);
  EXPECT_EQ(onScreen(*hero), shownAt);
  frames(30);
  EXPECT_TRUE(gm.isPaused());
  // The echo never gets to fade: the level end closes it while it holds.
  EXPECT_EQ(echo.phase, moq::GameEffectManager::Hold);
  frames(12);
  EXPECT_FALSE(gm.isPaused());
  EXPECT_EQ(gm.pauseTag, 0);
  frame();
  EXPECT_TRUE(echo.isIdle());
  EXPECT_TRUE(std::none_of(echo.copySprites.begin(), echo.copySprites.end(),
                           [](const auto& copy) { return copy->isVisible(); }));
  EXPECT_EQ(onScreen(*hero), engine::Vec2(123, 430));
  EXPECT_TRUE(kx::MapManager::getInstance().getBackRoot()->isVisible());
  frames(10);
  EXPECT_EQ(layersColoured({147, 20, 20}), 0);
}

TEST_F(GameManagerLevelEndTest, TheChallengerWinsAloneAndAKeyObjectThatWentIsNoLongerCounted) {
  GameManager& gm = driver();
  engine::RefPtr<RecordingFighter> key = activeFighter(1);
  gm.registKeyObject(key.get());
  engine::RefPtr<RecordingFighter> challenger = activeFighter(2);
  challenger->actorID = -3;
  EXPECT_TRUE(gm.onLethalBlow(challenger.get(), {0, 0}));
  EXPECT_EQ(key->forced, 1);

  {
    engine::RefPtr<RecordingFighter> gone = RecordingFighter::create();
    gm.registKeyObject(gone.get());
    EXPECT_EQ(gm.keyObjectCount(), 2u);
  }
  EXPECT_EQ(gm.keyObjectCount(), 1u);
  EXPECT_TRUE(gm.unRegistKeyObject(key.get()));
  EXPECT_FALSE(gm.unRegistKeyObject(key.get()));
  EXPECT_FALSE(gm.onLethalBlow(nullptr, {0, 0}));

  gm.initWhenSceneCreate();
  EXPECT_FALSE(gm.fightOver);
  EXPECT_EQ(gm.getHero(), nullptr);
}

TEST_F(GameManagerLevelEndTest, TheCinematicBarsCoverThePercentOfTheScreen) {
  GameManager& gm = driver();
  engine::RefPtr<engine::FillNode> top = engine::FillNode::create({0, 0, 0, 255}, {1708, 480});
  top->setPosition(0, 480);
  engine::RefPtr<engine::FillNode> bottom = engine::FillNode::create({0, 0, 0, 255}, {1708, 480});
  bottom->setPosition(0, -480);
  scene().addChild(top);
  scene().addChild(bottom);
  gm.topBar = top.get();
  gm.bottomBar = bottom.get();

  gm.setCloseSceenEffect(20);
  frames(kOneSecondOfFrames);
  EXPECT_FLOAT_EQ(top->position().y, 432.0f);
  EXPECT_FLOAT_EQ(bottom->position().y, -432.0f);
  EXPECT_FLOAT_EQ(top->position().x, 0.0f);

  // Opening starts from closed: both bars meet in the middle, then part to the percent.
  gm.setOpenScreenEffect(50);
  EXPECT_FLOAT_EQ(top->position().y, 240.0f);
  EXPECT_FLOAT_EQ(bottom->position().y, -240.0f);
  frames(kOneSecondOfFrames);
  EXPECT_FLOAT_EQ(top->position().y, 360.0f);
  gm.setCloseSceenEffect(0);
  frames(kOneSecondOfFrames);
  EXPECT_FLOAT_EQ(top->position().y, 480.0f);
  EXPECT_FLOAT_EQ(bottom->position().y, -480.0f);
}

TEST_F(GameManagerLevelEndTest, TheFadeLayerFadesInToAnOpacityAndOutToHidden) {
  GameManager& gm = driver();
  engine::RefPtr<engine::FillNode> layer = engine::FillNode::create({0, 0, 0, 0});
  scene().addChild(layer);
  gm.fadeLayer = layer.get();
  gm.setSceneTopLayerOpcity(200, 1);
  frames(kOneSecondOfFrames);
  EXPECT_EQ(layer->opacity(), 200);
  EXPECT_TRUE(layer->isVisible());
  gm.setSceneTopLayerOpcity(0, 1);
  frames(kOneSecondOfFrames);
  EXPECT_EQ(layer->opacity(), 0);
  EXPECT_FALSE(layer->isVisible());
  // No seconds: at once, on the next action step.
  gm.setSceneTopLayerOpcity(255, 0);
  frame();
  EXPECT_EQ(layer->opacity(), 255);
  EXPECT_TRUE(layer->isVisible());
}

}  // namespace
