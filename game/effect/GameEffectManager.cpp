#include "game/effect/GameEffectManager.h"

#include <algorithm>

#include "component/camera/CameraManager.h"
#include "component/common/GlobleConfig.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "game/object/GameObject.h"

namespace moq {

namespace {

// The echo centres a little above an object's feet.
constexpr float kObjectCentreLift = 50.0f;
constexpr int kFadeBudget = 60;
constexpr int kLevelEndCopies = 10;
constexpr int kLevelEndAppearFrames = 60;
constexpr float kLevelEndScaleStep = 0.04f;
constexpr int kLevelEndHoldFrames = 120;
constexpr int kLevelEndFadeFrames = 60;
constexpr int kLevelEndZOrder = -2;

engine::Size designSize() {
  return kx::GlobleConfig::getInstance().designSize;
}

engine::Node* runningScene() {
  engine::Application* app = engine::Application::instance();
  return app ? app->runningScene() : nullptr;
}

}  // namespace

int GameEffectManager::fadeLoss(int fadeFrames, int copies, int k) {
  if (copies < 1 || k < 1) return 0;
  // Fewer fade frames than copies would make the share 0 and the loss a division by it.
  const int share = std::max(1, fadeFrames / copies);
  return std::max(1, kFadeBudget / (share * k));
}

void GameEffectManager::showSceneBlurEffect(int count, int appear, int appearStep, float step, int hold, int fade,
                                            int fadeStep, float, int zOrder, engine::Node* parent) {
  if (phase != Idle) return;
  copies = std::max(0, count);
  appearFrames = appear;
  appearInterval = appearStep;
  scaleStep = step;
  holdFrames = hold;
  fadeFrames = fade;
  fadeInterval = fadeStep;
  parent_ = parent;
  zOrder_ = zOrder;
  ensureRenderTarget();

  while (static_cast<int>(copySprites.size()) < copies) {
    engine::RefPtr<engine::ImageNode> copy =
        renderTarget ? engine::ImageNode::createWithTexture(engine::RefPtr<engine::Texture>(renderTarget->texture()))
                     : engine::ImageNode::create();
    // The target's picture comes out bottom row first.
    copy->setFlippedY(true);
    copy->setVisible(false);
    copySprites.push_back(copy);
    // The run is started from inside a frame's work: the copy joins its parent on the next turn.
    const engine::WeakRef<engine::ImageNode> pending(copy.get());
    const engine::WeakRef<engine::Node> onto = parent_;
    const int z = zOrder_;
    engine::TaskQueue::main().post([pending, onto, z] {
      engine::ImageNode* sprite = pending.get();
      engine::Node* target = onto.get() ? onto.get() : runningScene();
      if (sprite && target && !sprite->parent()) target->addChild(sprite, z);
    });
  }

  frameCounter = 0;
  intervalCounter = 0;
  stillTaken = false;
  hideCopies();
  if (appearFrames < 1) {
    phase = holdFrames >= 1 ? Hold : fadeFrames >= 1 ? Fade : Close;
  } else {
    phase = Appear;
  }

  if (!driver) {
    driver = engine::Node::create();
    driver->runAction(engine::RepeatForever::create(
        engine::CallFunc::create([] { GameEffectManager::getInstance().showScreenBlurEffect(); })));
  }
  if (!driver->parent()) {
    const engine::WeakRef<engine::Node> pending(driver.get());
    engine::TaskQueue::main().post([pending] {
      engine::Node* node = pending.get();
      engine::Node* scene = runningScene();
      if (node && scene && !node->parent()) scene->addChild(node);
    });
  }
}

void GameEffectManager::showLevelEndEcho(kx::BaseObject* focus, engine::Node* world) {
  setBlurEffectToObj(focus, world);
  showSceneBlurEffect(kLevelEndCopies, kLevelEndAppearFrames, 1, kLevelEndScaleStep, kLevelEndHoldFrames,
                      kLevelEndFadeFrames, 1, 0.0f, kLevelEndZOrder, world);
}

void GameEffectManager::setBlurEffectToObj(kx::BaseObject* object, engine::Node* capture) {
  focusObject = object;
  focusPoint = {-1.0f, -1.0f};
  captureNode = capture;
}

void GameEffectManager::setBlurEffectToScreenPoint(engine::Vec2 point, engine::Node* capture) {
  focusObject.reset();
  focusPoint = point;
  if (capture) captureNode = capture;
}

void GameEffectManager::showScreenBlurEffect() {
  if (phase == Idle) return;
  if (phase == Close) {
    stillTaken = false;
    hideCopies();
    phase = Idle;
    return;
  }
  engine::Vec2 offset;
  if (!focusOffset(offset)) return;
  switch (phase) {
    case Appear:
      doAppear(offset);
      break;
    case Hold:
      doHold(offset);
      break;
    case Fade:
      doFade(offset);
      break;
    default:
      break;
  }
}

void GameEffectManager::reset() {
  for (const engine::RefPtr<engine::ImageNode>& copy : copySprites) copy->removeFromParent();
  copySprites.clear();
  // Left running, the old driver would go on calling into the next run.
  if (driver) driver->removeFromParent();
  driver.reset();
  renderTarget.reset();
  captureNode.reset();
  focusObject.reset();
  focusPoint = {-1.0f, -1.0f};
  parent_.reset();
  stillTaken = false;
  frameCounter = 0;
  intervalCounter = 0;
  phase = Idle;
}

void GameEffectManager::ensureRenderTarget() {
  if (renderTarget && renderTarget->texture()->liveRenderer()) return;
  // None yet, or the renderer it was made with is gone (the GL context was made again).
  const engine::Size size = designSize();
  renderTarget = engine::RenderTextureNode::create(static_cast<int>(size.width), static_cast<int>(size.height));
  stillTaken = false;
  if (!renderTarget) return;
  const engine::RefPtr<engine::Texture> picture(renderTarget->texture());
  for (const engine::RefPtr<engine::ImageNode>& copy : copySprites) copy->setTexture(picture);
}

void GameEffectManager::drawStill() {
  ensureRenderTarget();
  engine::Node* capture = captureNode.get();
  if (!capture) capture = kx::GameObjectManager::getInstance().getRootNode();
  if (!renderTarget || !capture) return;
  // The copies usually stand in the captured world: drawn into the still they would read the very
  // picture being drawn.
  std::vector<bool> shown;
  shown.reserve(copySprites.size());
  for (const engine::RefPtr<engine::ImageNode>& copy : copySprites) {
    shown.push_back(copy->isVisible());
    copy->setVisible(false);
  }
  renderTarget->begin();
  renderTarget->renderStill(capture);
  renderTarget->end();
  for (size_t i = 0; i < copySprites.size(); ++i) copySprites[i]->setVisible(shown[i]);
}

bool GameEffectManager::stepDue(int interval) {
  if (intervalCounter < 1) {
    intervalCounter = interval > 0 ? 1 : 0;
    return true;
  }
  const int grown = intervalCounter + 1;
  intervalCounter = grown < interval ? grown : 0;
  return false;
}

bool GameEffectManager::focusOffset(engine::Vec2& offset) const {
  const engine::Size size = designSize();
  if (const kx::BaseObject* object = focusObject.get()) {
    const auto* placed = dynamic_cast<const GameObject*>(object);
    const float height = placed ? placed->height : 0.0f;
    const engine::Vec2 at = object->engine::Node::position();
    offset = {at.x - size.width / 2.0f, kObjectCentreLift - height + at.y - size.height / 2.0f};
    return true;
  }
  if (focusPoint.x == -1.0f || focusPoint.y == -1.0f) return false;
  offset = focusPoint;
  return true;
}

void GameEffectManager::place(engine::ImageNode& copy, int index, engine::Vec2 offset) const {
  const engine::Size size = designSize();
  const float zoom = kx::CameraManager::getInstance().scale;
  const float scale = copyScale(scaleStep, index);
  copy.setScale(scale);
  // Scaled about the focus point: the copy is moved back by what the scale moved the focus.
  copy.setPosition(size.width / 2.0f - (zoom * scale * offset.x - offset.x),
                   size.height / 2.0f - (zoom * scale * offset.y - offset.y));
}

void GameEffectManager::hideCopies() {
  for (const engine::RefPtr<engine::ImageNode>& copy : copySprites) {
    copy->setVisible(false);
    copy->setOpacity(255);
  }
}

int GameEffectManager::shownCopies() const {
  return std::min(copies, static_cast<int>(copySprites.size()));
}

void GameEffectManager::doAppear(engine::Vec2 offset) {
  if (!stillTaken) {
    drawStill();
    stillTaken = true;
  }
  if (!stepDue(appearInterval)) return;
  ++frameCounter;
  const int64_t due = static_cast<int64_t>(frameCounter) * copies / appearFrames;
  const int visible = static_cast<int>(std::min<int64_t>(due, shownCopies()));
  for (int i = 0; i < visible; ++i) {
    engine::ImageNode& copy = *copySprites[static_cast<size_t>(i)];
    copy.setVisible(true);
    place(copy, i, offset);
  }
  if (frameCounter >= appearFrames) {
    phase = Hold;
    frameCounter = 0;
    intervalCounter = 0;
  }
}

void GameEffectManager::doHold(engine::Vec2 offset) {
  // The copies follow the live picture.
  drawStill();
  ++frameCounter;
  for (int i = 0; i < shownCopies(); ++i) {
    engine::ImageNode& copy = *copySprites[static_cast<size_t>(i)];
    copy.setVisible(true);
    place(copy, i, offset);
  }
  if (frameCounter >= holdFrames) {
    phase = Fade;
    frameCounter = 0;
    intervalCounter = 0;
  }
}

void GameEffectManager::doFade(engine::Vec2 offset) {
  drawStill();
  if (copies < 1) {
    phase = Close;
    return;
  }
  if (!stepDue(fadeInterval)) return;
  ++frameCounter;
  // From the outermost copy in: the outer ones go first.
  const int count = shownCopies();
  for (int i = count - 1, k = 1; i >= 0; --i, ++k) {
    engine::ImageNode& copy = *copySprites[static_cast<size_t>(i)];
    if (!copy.isVisible()) continue;
    const int opacity = static_cast<int>(copy.opacity()) - fadeLoss(fadeFrames, copies, k);
    if (opacity < 1) {
      copy.setVisible(false);
      continue;
    }
    copy.setOpacity(static_cast<uint8_t>(opacity));
    place(copy, i, offset);
  }
  if (frameCounter >= fadeFrames) phase = Close;
}

}  // namespace moq
