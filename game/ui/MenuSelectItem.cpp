#include "game/ui/MenuSelectItem.h"

#include <algorithm>

#include "component/common/GlobleConfig.h"
#include "component/ui/UIManager.h"
#include "game/runData/RDGameData.h"
#include "game/runData/RDStageData.h"
#include "game/runData/RunDataManager.h"
#include "game/ui/UILabelBase.h"

namespace moq {

RDStageData* MenuSelectItem::getStage() const {
  RDGameData* account = RunDataManager::getInstance().getGameData();
  return account ? account->getStageDataByIndex(stageIndex_) : nullptr;
}

engine::RefPtr<kx::AniPlayer> MenuSelectItem::createUIAnimation(UIAnimation animation) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  if (animation.first < 0 || animation.first >= ui.getAniFileCount()) return nullptr;
  return kx::AniPlayer::create(ui.getAniFileNameByUIAniID(animation.first), std::max(animation.second, 0), 0, true,
                               kx::AniPlayStateLoop, kx::AniPlayTypeForward);
}

void MenuSelectItem::initItem(const Setup& setup) {
  setUIElementName(setup.form, "");
  looks_ = setup.looks;
  listPosition_ = setup.listPosition;
  // The size comes from the normal look: the locked and selected looks of one item are drawn alike.
  engine::Size box;
  if (engine::RefPtr<kx::AniPlayer> sample = createUIAnimation(looks_[Normal])) box = sample->getCollisionBox().size;
  const float along = std::max(setup.vertical ? box.height : box.width, kMinItemLength);
  setContentSize(setup.vertical ? engine::Size{setup.itemSize, along} : engine::Size{along, setup.itemSize});
  // The looks and the name are laid out from the item's bottom left, which is where the list puts it.
  setAnchorType(kx::UIAnchorType::BottomLeft);
  form_ = setup.form;
  listElement_ = setup.listElement;
  vertical_ = setup.vertical;
  name_ = addPlacedCopy(setup.nameElement);
  if (!name_) return;
  if (auto* label = dynamic_cast<UILabelBase*>(name_.get())) label->setString(setup.name);
  name_->setVisible(setup.listPosition >= 0);
}

engine::RefPtr<kx::UIBase> MenuSelectItem::addPlacedCopy(const std::string& element) {
  kx::UIManager& ui = kx::UIManager::getInstance();
  engine::RefPtr<kx::UIBase> copy = ui.createUIControlByName<kx::UIBase>(form_, element, true);
  if (!copy) return nullptr;
  // Across the list the copy keeps its offset from the list's block; along it, the item's middle.
  const engine::Rect list = ui.getBlockRect(form_, listElement_);
  const engine::Rect block = ui.getBlockRect(form_, element);
  const engine::Size size = contentSize();
  engine::Vec2 at{size.width / 2, size.height / 2};
  if (vertical_) {
    at.x = block.midX() - list.origin.x;
  } else {
    at.y = size.height - (block.midY() - list.origin.y);
  }
  copy->setPosition(at);
  addChild(copy, 1);
  return copy;
}

void MenuSelectItem::showLook(int look) {
  if (look < Locked || look > Selected || look == look_) return;
  look_ = look;
  if (player_) player_->removeFromParent();
  player_ = createUIAnimation(looks_[size_t(look)]);
  if (!player_) return;
  // The look's box stands in the item's middle.
  const engine::Size size = contentSize();
  const engine::Rect box = player_->getCollisionBox();
  player_->setPosition(size.width / 2 - box.midX(), size.height / 2 - box.midY());
  addChild(player_);
}

}  // namespace moq

namespace moq {

void MenuSelectItem::showLookOf(const RDStageData* stage, bool current) {
  if (!stage || !stage->isUnlock() || stage->isNewUnlock()) {
    showLook(Locked);
  } else {
    showLook(current ? Selected : Normal);
  }
}

}  // namespace moq
