#include "game/ui/PopUPFormReloadUI.h"

#include "component/ui/UIManager.h"
#include "game/ui/PopUPFormRankUI.h"

namespace moq {

void PopUPFormReloadUI::create(const kx::CustomControlCreateFuncParameters& parameters) {
  engine::makeRef<PopUPFormReloadUI>()->initWith(parameters);
}

bool PopUPFormReloadUI::initWith(const kx::CustomControlCreateFuncParameters& parameters) {
  if (!UICustomBase::initWith(parameters)) return false;
  engine::WeakRef<PopUPFormReloadUI> self(this);
  onTap("bt2", [self](kx::UIBase*) {
    if (PopUPFormReloadUI* form = self.get()) form->closePopUp();
  });
  onTap("bt1", [](kx::UIBase*) {
    // The wait runs on the rank pop-up, which this one may outlive by a moment or not at all.
    auto* rank = kx::UIManager::getInstance().getPopUpForm<PopUPFormRankUI>(PopUPFormRankUI::kFormName);
    if (!rank) return;
    rank->runAfter(kReloadDelay, [] {
      kx::UIManager::getInstance().callSpecialUIRefreshFunctions(PopUPFormRankUI::kFormName,
                                                                 PopUPFormRankUI::kListElement);
    });
  });
  return true;
}

}  // namespace moq
