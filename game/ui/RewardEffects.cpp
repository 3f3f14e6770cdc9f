/*
 * Plays particle effects for rewards in the running scene. Both public methods get their emitter
 * from addEffect and end it with fadeAway, so a finished effect leaves the scene about 1.6 seconds
 * after it starts: 0.6 of burst or flight, then 1.0 of fading. The returned pointer owns nothing,
 * and callers must not count on it beyond that time.
 */
#include "game/ui/RewardEffects.h"

#include "component/ui/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/core/actions/TransformActions.h"
#include "engine/particles/Emitter.h"

namespace moq {

namespace {
constexpr const char* kMainMenu = "mainmenu";

engine::Emitter* addEffect(engine::Vec2 world) {
  engine::Application* app = engine::Application::instance();
  engine::Scene* scene = app ? app->runningScene() : nullptr;
  if (!scene) return nullptr;
  engine::RefPtr<engine::Emitter> effect = engine::Emitter::create(RewardEffects::kRewardParticle);
  if (!effect) return nullptr;
  effect->setPosition(scene->toLocal(world));
  scene->addChild(effect, RewardEffects::kZOrder);
  return effect.get();
}

// Emits no more, lets the particles run out, then goes.
std::unique_ptr<engine::Action> fadeAway() {
  // The cast needs the action to run on an Emitter, which holds for both methods that use it.
  return engine::Sequence::of(
      engine::CallFuncN::create([](engine::Node* node) { static_cast<engine::Emitter*>(node)->stopSystem(); }),
      engine::DelayTime::create(RewardEffects::kFadeSeconds), engine::RemoveSelf::create());
}
}  // namespace

engine::Node* RewardEffects::burstAt(engine::Vec2 world) {
  engine::Emitter* effect = addEffect(world);
  if (effect) {
    effect->runAction(engine::Sequence::of(engine::DelayTime::create(kFlySeconds), fadeAway()));
  }
  return effect;
}

engine::Node* RewardEffects::flyToMainMenu(const engine::Node& from, const std::string& counter) {
  kx::UIBase* menu = kx::UIManager::getInstance().getFormByName(kMainMenu);
  kx::UIBase* target = menu ? menu->findChildByName(kMainMenu, counter) : nullptr;
  // Checked before the effect is made, so a missing menu or counter leaves no stray emitter in the
  // scene.
  if (!target) return nullptr;
  engine::Emitter* effect = addEffect(from.toWorld(engine::Vec2()));
  if (!effect || !effect->parent()) return effect;
  // MoveTo works in the parent's coordinates, so the counter's world position is converted into
  // those of the node the effect hangs on.
  const engine::Vec2 end = effect->parent()->toLocal(target->toWorld(engine::Vec2()));
  effect->runAction(engine::Sequence::of(engine::MoveTo::create(kFlySeconds, end), fadeAway()));
  return effect;
}

}  // namespace moq
