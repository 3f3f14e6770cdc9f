/*
 * Plays the win flash as one action sequence on a helper node in the running scene, while the
 * backdrop and lights hang under the objects' root node. The two parents can go at different
 * times, so the steps reach the root and the backdrop through weak references and skip whatever is
 * gone. The sequence alternates bursts and waits, then restores the map and calls back.
 */
#include "game/object/LevelEndEffect.h"

#include "component/common/GlobleConfig.h"
#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/Ease.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/core/actions/TransformActions.h"
#include "engine/render/FillNode.h"
#include "engine/render/ImageNode.h"

namespace moq {

namespace {

constexpr const char* kLightPicture = "lvEndLight.png";
constexpr int kBackdropZOrder = -5;
// Both orders are negative, so the effect draws behind children at order 0, with the lights in
// front of the backdrop.
constexpr int kLightZOrder = -1;

void showMap(bool visible) {
  const kx::MapManager& map = kx::MapManager::getInstance();
  if (engine::Node* back = map.getBackRoot()) back->setVisible(visible);
  if (engine::Node* front = map.getFrontRoot()) front->setVisible(visible);
}

// One burst grows from nothing to four times its size in 1 s, fades for 1 s and removes itself.
// Bursts start 0.5 s apart, so they overlap, and the last, begun at 1.5 s, is still fading when
// the end callback runs at 2.3 s.
void addLightBurst(engine::Node* root, engine::Vec2 point) {
  // A picture, so it lives with the others under the picture folder.
  const std::string path = kx::GlobleConfig::getInstance().getAnimationImagePath(kLightPicture);
  engine::RefPtr<engine::ImageNode> light = engine::ImageNode::create(path);
  if (!light) {
    engine::log("moqLog:Image Cant Find - %s", path.c_str());
    return;
  }
  light->setPosition(point);
  light->setScale(0.0f);
  // Only pixels depend on the turn, so it comes from the visual stream and leaves the fight's draws alone.
  light->setRotation(static_cast<float>(engine::Random::visual().uniformInt(0, 350)));
  root->addChild(light, kLightZOrder);
  light->runAction(
      engine::Sequence::of(engine::EaseAction::create(engine::ScaleTo::create(1.0f, 4.0f, 4.0f), engine::EaseType::Out),
                           engine::fadeOut(1.0f), engine::RemoveSelf::create()));
}

}  // namespace

void LevelEndEffect::play(engine::Vec2 point, std::function<void()> onEnd) {
  engine::Application* app = engine::Application::instance();
  engine::Scene* scene = app ? app->runningScene() : nullptr;
  if (!scene) {
    if (onEnd) onEnd();
    return;
  }
  engine::Node* root = kx::GameObjectManager::getInstance().getRootNode();
  engine::WeakRef<engine::Node> rootRef(root);
  engine::WeakRef<engine::Node> backdropRef;
  // Without a root there is no backdrop or light, but the timeline still runs, so the callback
  // keeps its timing.
  if (root) {
    engine::RefPtr<engine::FillNode> backdrop = engine::FillNode::create({147, 20, 20, 255});
    root->addChild(backdrop, kBackdropZOrder);
    backdropRef = backdrop.get();
  }
  showMap(false);

  const auto burst = [rootRef, point] {
    if (engine::Node* r = rootRef.get()) addLightBurst(r, point);
  };
  engine::ActionList steps;
  for (int i = 0; i < kBursts; ++i) {
    if (i > 0) steps.push_back(engine::DelayTime::create(kBurstInterval));
    steps.push_back(engine::CallFunc::create(burst));
  }
  // The wait left after the last burst: 2.3 - 0.5 * 3 = 0.8 s. Keep kSeconds above the bursts'
  // total when changing the constants.
  steps.push_back(engine::DelayTime::create(kSeconds - kBurstInterval * (kBursts - 1)));
  steps.push_back(engine::CallFunc::create([backdropRef, onEnd = std::move(onEnd)] {
    if (engine::Node* backdrop = backdropRef.get())
      backdrop->runAction(engine::Sequence::of(engine::fadeOut(0.1f), engine::RemoveSelf::create()));
    // Shown before the callback, so onEnd finds the map visible.
    showMap(true);
    if (onEnd) onEnd();
  }));
  steps.push_back(engine::RemoveSelf::create());

  engine::RefPtr<engine::Node> timeline = engine::Node::create();
  scene->addChild(timeline);
  timeline->runAction(engine::Sequence::create(std::move(steps)));
}

}  // namespace moq
