/*
 * Brings up the cover screen and starts the game from it. initWith lets the base class build the
 * controls, then adds music, particles and the skeleton, and wires the button to start. The
 * decoration is optional: a missing effect, holder or animation file is passed over and the button
 * still gets its callback.
 */
#include "game/ui/FormGameMainMenu.h"

#include <string>

#include "component/common/GlobleConfig.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/particles/Emitter.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/scene/GameMainMenuScene.h"
#include "game/scene/SceneFlowCalls.h"
#include "game/ui/UIAniBox.h"
#include "game/ui/UIButton.h"

namespace moq {

void FormGameMainMenu::create(const kx::CustomControlCreateFuncParameters& parameters) {
  engine::makeRef<FormGameMainMenu>()->initWith(parameters);
}

bool FormGameMainMenu::initWith(const kx::CustomControlCreateFuncParameters& parameters) {
  // The base goes first, because the lookups of "or2" and "bt1" need the controls it builds.
  if (!UICustomBase::initWith(parameters)) return false;
  SceneFlowCalls& calls = SceneFlowCalls::get();
  calls.playMusic(kMusic);
  if (engine::RefPtr<engine::Emitter> fire = engine::Emitter::create(kParticle)) {
    // Along the bottom edge of the screen.
    fire->setPosition(kx::GlobleConfig::getInstance().designSize.width / 2, 0);
    addChild(fire, kParticleZOrder);
  }
  addSkeleton();
  if (UIButton* go = getChildByName<UIButton>("bt1")) {
    go->setTouchEndCallback([this](kx::UIBase*) { start(); });
  }
  return true;
}

// The atlas is loaded before the skeleton data, whose reader takes it as input. A failure of
// either is logged and leaves the cover without the animation.
void FormGameMainMenu::addSkeleton() {
  UIAniBox* holder = getChildByName<UIAniBox>("or2");
  if (!holder) return;
  std::string error;
  std::shared_ptr<engine::skeleton::Atlas> atlas = engine::skeleton::Atlas::load(kSkeletonAtlas, error);
  if (!atlas) {
    engine::log("FormGameMainMenu: no cover animation (%s)", error.c_str());
    return;
  }
  std::shared_ptr<engine::skeleton::SkeletonData> data =
      engine::skeleton::SkeletonJson(*atlas).readFile(kSkeletonFile, error);
  if (!data) {
    engine::log("FormGameMainMenu: no cover animation (%s)", error.c_str());
    return;
  }
  engine::RefPtr<engine::skeleton::SkeletonNode> node = engine::skeleton::SkeletonNode::create(data, atlas);
  node->setScale(kSkeletonScale);
  node->setAnimation(0, kSkeletonAnimation, true);
  holder->addChild(node);
}

void FormGameMainMenu::start() {
  // A second tap before the scene changes would ask for a second stage load.
  if (starting_) return;
  starting_ = true;
  // Posted instead of called, so that the button's touch callback can return before the scene
  // changes; whileAlive drops the task if the form has gone by then.
  engine::TaskQueue::main().post(whileAlive([] { GameMainMenuScene::startGame(); }));
}

}  // namespace moq
