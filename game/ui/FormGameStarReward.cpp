/*
 * Builds one list row per star reward from a hidden template and keeps the rows in step with the
 * account. A row's position is also its reward's index, used for the reward data, the account
 * queries and the take button alike. Taking a reward triggers the refresh functions instead of
 * changing the row directly.
 */
#include "game/ui/FormGameStarReward.h"

#include "component/ui/UIManager.h"
#include "game/runData/RDGameData.h"
#include "game/runData/RDStarRewardData.h"
#include "game/runData/RunDataManager.h"
#include "game/ui/UILabelBase.h"
#include "game/ui/UIListView.h"

namespace moq {

void FormGameStarReward::initForm() {
  setShown(kRowTemplate, false);
  auto* list = element<UIListView>(kList);
  if (!list) return;
  kx::UIManager& ui = kx::UIManager::getInstance();
  const auto& rewards = RunDataManager::getInstance().getStarRewardDatas();
  for (size_t i = 0; i < rewards.size(); ++i) {
    engine::RefPtr<kx::UIBase> row = ui.createUIControlByName(getFormName(), kRowTemplate, true);
    if (!row) return;
    // The template was hidden above, so the copy is shown explicitly.
    row->setVisible(true);
    // Captured by value, so each button keeps its own reward index after the loop.
    const int index = int(i);
    if (kx::UIBase* take = row->findChildByName(getFormName(), "bt1")) {
      take->setTouchEndCallback([this, index](kx::UIBase*) { takeReward(index); });
    }
    list->pushBackCustomItem(row.get());
    rows_.emplace_back(row.get());
  }
  list->forceDoLayout();
  addRefresh([this] {
    for (size_t i = 0; i < rows_.size(); ++i) {
      // A row can be gone by the time of a refresh, so each is checked first.
      if (kx::UIBase* row = rows_[i].get()) refreshRow(*row, int(i));
    }
  });
}

kx::UIBase* FormGameStarReward::getRow(size_t i) const {
  return i < rows_.size() ? rows_[i].get() : nullptr;
}

void FormGameStarReward::refreshRow(kx::UIBase& row, int i) {
  RDGameData* game = account();
  const auto& rewards = RunDataManager::getInstance().getStarRewardDatas();
  // Without an account, or with fewer rewards than rows, the row keeps what it last showed.
  if (!game || i >= int(rewards.size())) return;
  const RDStarRewardData& reward = rewards[size_t(i)];
  const std::string& form = getFormName();
  if (auto* stars = dynamic_cast<UILabelBase*>(row.findChildByName(form, "tb2"))) {
    stars->setString(reward.get<RDStarRewardTrait::needStarCount>());
  }
  if (auto* money = dynamic_cast<UILabelBase*>(row.findChildByName(form, "tb3"))) {
    money->setString(reward.get<RDStarRewardTrait::moneyValue>());
  }
  // Button and taken mark follow separate account queries, so neither shows when both answer no.
  if (kx::UIBase* take = row.findChildByName(form, "bt1"))
    take->setVisible(game->isStarRewardCanGetByStarRewardIndex(i));
  if (kx::UIBase* taken = row.findChildByName(form, "or5"))
    taken->setVisible(game->isStarRewardGettedByStarRewardIndex(i));
}

bool FormGameStarReward::takeReward(int i) {
  RDGameData* game = account();
  // The account decides whether the reward can be taken; on a refusal nothing is refreshed and the
  // caller gets false.
  if (!game || !game->doGetStarRewardLogicByIndex(i)) return false;
  kx::UIManager::getInstance().callUIRefreshFunctions();
  return true;
}

}  // namespace moq
