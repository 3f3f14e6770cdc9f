/*
 * A delayed step is carried by a throwaway node on the running scene, so the step is lost if that
 * scene goes first.
 */
#include "game/object/FightTimeline.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"

namespace moq {

void FightTimeline::after(float seconds, std::function<void()> step) {
  engine::Application* app = engine::Application::instance();
  engine::Scene* scene = app ? app->runningScene() : nullptr;
  if (!scene) return;
  engine::RefPtr<engine::Node> timeline = engine::Node::create();
  scene->addChild(timeline);
  // The order matters: the node removes itself only after the step has run.
  timeline->runAction(engine::Sequence::of(engine::DelayTime::create(seconds),
                                           engine::CallFunc::create(std::move(step)), engine::RemoveSelf::create()));
}

}  // namespace moq
