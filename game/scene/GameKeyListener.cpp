/*
 * Passes each key event down a chain: the control mapping first, then on release the back key,
 * then the developer keys while debugKeys is on. A key taken by one link goes no further, so a key
 * mapped to a control cannot also trigger a developer action. The handler made by attach carries
 * only the fight flag and no pointer to the scene.
 */
#include "game/scene/GameKeyListener.h"

#include "component/camera/CameraManager.h"
#include "component/control/ControlKeyboard.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/InputRouter.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/object/ShadowFightObject.h"
#include "game/runData/PlatformBridge.h"

namespace moq {

namespace {

using engine::Key;

constexpr int kThrownActorID = 5;
// Counted in frames: 3 seconds at 60 frames per second.
constexpr int kSlowMotionFrames = 180;
// A shadow clone of the hero repeats its moves this many frames later, for a minute.
constexpr int kCloneLifeFrames = 3600;
// 0.2 seconds at 60 frames per second; the longer delay below is 0.4 seconds.
constexpr int kCloneDelayFrames = 12;
constexpr int kLongCloneDelayFrames = 24;

// Does nothing while the camera has no world node, as before a level is shown.
void setWorldScale(float scale) {
  if (engine::Node* world = kx::CameraManager::getInstance().worldNode.get()) world->setScale(scale);
}

void throwPlacedFighter() {
  // The cast gives null both when no object has this actor id and when the object is not a
  // fighter; either way the key does nothing.
  auto* fighter =
      dynamic_cast<FightObject*>(kx::GameObjectManager::getInstance().getSrcObjectByActorID(kThrownActorID));
  if (!fighter) return;
  fighter->setToAir(true, -5.0f, 5.0f, 0.0f);
  fighter->setObjectProperty(kx::AirState, 2.0f);
  fighter->changeAIGroup("landHurt3");
}

void debugKeyPressed(Key key, bool fight) {
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  switch (key) {
    case Key::Num3:
      camera.startShake(10, 10);
      break;
    case Key::Num4:
      camera.setCameraScaleTo(2.0f, 30, 50, 70);
      break;
    case Key::Num5:
      camera.setCameraScaleTo(0.5f, 30, 50, 70);
      break;
    case Key::Num6:
      setWorldScale(1.5f);
      break;
    case Key::Num7:
      setWorldScale(1.0f);
      break;
    case Key::Z:
      if (fight) throwPlacedFighter();
      break;
    case Key::Num0:
    case Key::Num1:
      if (fight) ShadowFightObject::createOf(GameManager::getInstance().getHero(), kCloneLifeFrames, kCloneDelayFrames);
      break;
    case Key::Num2:
      if (fight)
        ShadowFightObject::createOf(GameManager::getInstance().getHero(), kCloneLifeFrames, kLongCloneDelayFrames);
      break;
    default:
      break;
  }
}

// Takes no fight flag, because both keys work in the hub as well.
void debugKeyReleased(Key key) {
  if (key == Key::Num8) GameManager::getInstance().setSlowMotion(0, kSlowMotionFrames, 0.2f);
  if (key == Key::Num9) GameManager::getInstance().setSlowMotion(0, kSlowMotionFrames, 0.0f);
}

}  // namespace

// The caller must keep the returned handler and remove it from the router when the scene goes, as
// the scene's destructor does.
engine::RefPtr<engine::KeyHandler> GameKeyListener::attach(engine::Node* scene, bool fight) {
  engine::RefPtr<engine::KeyHandler> handler = engine::KeyHandler::create();
  handler->onPressed = [fight](Key key, engine::InputEvent&) { keyPressed(key, fight); };
  handler->onReleased = [fight](Key key, engine::InputEvent&) { keyReleased(key, fight); };
  engine::InputRouter::shared().add(scene, handler);
  return handler;
}

void GameKeyListener::keyPressed(Key key, bool fight) {
  // True means the key belongs to a control and has been dealt with.
  if (kx::ControlKeyboard::keyPressed(key)) return;
  if (debugKeys) debugKeyPressed(key, fight);
}

void GameKeyListener::keyReleased(Key key, bool fight) {
  if (kx::ControlKeyboard::keyReleased(key)) return;
  // Checked before debugKeys, so the back key works in release builds too.
  if (key == Key::Back) {
    PlatformBridge::get().onQuit();
    return;
  }
  if (debugKeys) debugKeyReleased(key);
}

}  // namespace moq
