/*
 * Fills a tip from the data table and closes it on either button, with the confirm kind set by the
 * caller deciding whether a shop follows.
 */
#include "game/ui/FormPopTipsUI.h"

#include "component/ui/UIManager.h"
#include "game/runData/RunDataManager.h"

namespace moq {

const char* FormPopTipsUI::shopOf(TipsConfirm confirm) {
  // The shop forms' names are crossed: "adDollar" sells gold, "adGold" diamonds.
  switch (confirm) {
    case TipsConfirm::GoldShop:
      return "adDollar";
    case TipsConfirm::DiamondShop:
      return "adGold";
    case TipsConfirm::None:
      break;
  }
  return "";
}

void FormPopTipsUI::initForm() {
  onTap("bt2", [this] {
    // A close that is refused ends the tap here, so no shop opens for it.
    if (!closeForm()) return;
    const std::string shop = shopOf(confirm_);
    if (!shop.empty()) kx::UIManager::getInstance().popUpFormByName(shop, true);
  });
  onTap("bt3", [this] { closeForm(); });
}

void FormPopTipsUI::initWithEditorTipsIndex(int index, const std::string& text) {
  index_ = index;
  const RunDataSource* data = RunDataManager::getInstance().getDataSource();
  // A row outside the table leaves both labels as they were, though index_ still keeps the number.
  if (data && index >= 0 && index < data->getDataCountByType(kTipsTable)) {
    setLabel("tb1", data->getString(kTipsTable, index, 1));
    setLabel("tb3", data->getString(kTipsTable, index, 2));
  }
  setLabel("tb2", text);
}

}  // namespace moq
