#include "app/Autoplay.h"

#include "component/common/GlobleConfig.h"
#include "component/ui/UIManager.h"
#include "engine/core/InputRouter.h"
#include "game/runData/RDStageData.h"
#include "game/scene/GameMainMenuScene.h"
#include "game/scene/GameUIScene.h"
#include "game/ui/FormGameStageUI.h"
#include "game/ui/UIListView.h"

namespace app {

void Autoplay::afterFrame(engine::Scene* running) {
  if (scene_.get() != running) {
    scene_ = engine::WeakRef<engine::Scene>(running);
    frames_ = 0;
    hubTaps_ = 0;
  }
  ++frames_;
  if (dynamic_cast<moq::GameMainMenuScene*>(running)) {
    if (frames_ == kWaitFrames && !tapElement(kx::UIManager::getInstance().getCurrentForm(), "bt1")) {
      std::fprintf(err_, "ruckwerk: autoplay: the cover has no start button \"bt1\"\n");
    }
  } else if (dynamic_cast<moq::GameUIScene*>(running)) {
    if (frames_ % kWaitFrames != 0 || hubTaps_ > kHubTapLimit) return;
    if (!playHub() || ++hubTaps_ > kHubTapLimit) {
      hubTaps_ = kHubTapLimit + 1;
      std::fprintf(err_, "ruckwerk: autoplay: the hub has no stage to start\n");
    }
  }
}

bool Autoplay::playHub() {
  kx::UIManager& ui = kx::UIManager::getInstance();
  kx::UIBase* form = ui.getCurrentForm();
  if (!form) return false;
  if (form->getFormName() == "mainmenu") return tapElement(form, "bt5");
  auto* stages = ui.getFormByName<moq::FormGameStageUI>(moq::FormGameStageUI::kFormName);
  if (form->getFormName() != moq::FormGameStageUI::kFormName || !stages) return false;
  if (stages->getCurrentItem()) return tapElement(form, "bt8");
  // No stage chosen yet: the first one of the list that can be.
  moq::UIListView* list = stages->getList();
  for (size_t i = 0; list && i < list->getItemCount(); ++i) {
    engine::Node* holder = list->getItem(i);
    auto* item = holder && !holder->children().empty()
                     ? dynamic_cast<moq::GameStageSelectItem*>(holder->children().front().get())
                     : nullptr;
    const moq::RDStageData* stage = item ? item->getStage() : nullptr;
    if (!stage || !stage->isUnlock() || item->getListPosition() < 0) continue;
    const engine::Size size = holder->contentSize();
    const engine::Vec2 world = holder->toWorld({size.width / 2, size.height / 2});
    tapWorld(world.x, world.y);
    return true;
  }
  return false;
}

bool Autoplay::tapElement(kx::UIBase* form, const char* element) {
  kx::UIBase* control = form ? form->findChildByName(form->getFormName(), element) : nullptr;
  if (!control || !control->parent()) return false;
  const engine::Vec2 world = control->parent()->toWorld(control->position());
  tapWorld(world.x, world.y);
  return true;
}

void Autoplay::tapWorld(float x, float y) {
  // The view reports touches from the top left, as the editor lays forms out.
  const float height = kx::GlobleConfig::getInstance().designSize.height;
  engine::InputRouter& router = engine::InputRouter::shared();
  router.inject(engine::TouchPhase::Began, 1, {x, height - y});
  router.inject(engine::TouchPhase::Ended, 1, {x, height - y});
}

}  // namespace app
