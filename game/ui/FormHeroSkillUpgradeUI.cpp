/*
 * Supplies the shared upgrade page with the current hero's skills and ties the hub's hint to the
 * page's enter and out actions. Every row question goes through skillOfRow, so a changed hero
 * shows at the next refresh.
 */
#include "game/ui/FormHeroSkillUpgradeUI.h"

#include "component/ui/UIManager.h"
#include "game/runData/RDHeroData.h"
#include "game/skill/SkillBase.h"
#include "game/ui/UIAniBox.h"

namespace moq {

namespace {
constexpr const char* kHubForm = "mainmenu";
constexpr const char* kHubHint = "tb30";
}  // namespace

// Row 0 is skill 1 and row 5 is skill 6; index 0 is not shown on this page. A missing hero, or a
// skill that is no SkillBase, gives null, which the callers treat as an empty row.
SkillBase* FormHeroSkillUpgradeUI::skillOfRow(int row) {
  const RDHeroData* hero = currentHero();
  return hero ? dynamic_cast<SkillBase*>(hero->getSkillByIndex(row + 1)) : nullptr;
}

// Looked up at each use rather than kept, so a hub that is not there gives null and the hint is
// skipped.
kx::UIBase* FormHeroSkillUpgradeUI::hubHint() {
  kx::UIBase* hub = kx::UIManager::getInstance().getFormByName(kHubForm);
  return hub ? hub->findChildByName(kHubForm, kHubHint) : nullptr;
}

void FormHeroSkillUpgradeUI::initForm() {
  FormUpgradePageBase::initForm();
  getEnterActionDelegate().add([](kx::UIBase*) {
    kx::UIManager::getInstance().unRegisterSkipEnterActionElement(kHubForm, kHubHint);
    if (kx::UIBase* hint = hubHint()) {
      hint->setVisible(true);
      hint->runEnterAction();
    }
  });
  getOutActionDelegate().add([](kx::UIBase*) {
    if (kx::UIBase* hint = hubHint()) hint->runOutAction();
  });
}

FormUpgradePageBase::RowShow FormHeroSkillUpgradeUI::rowShow(int row) {
  const SkillBase* skill = skillOfRow(row);
  if (!skill) return {};
  SkillLvUpShowData show = skill->getHeroSkillLvUpShowData();
  return {show.level, show.levelUpGold, std::move(show.name), std::move(show.description)};
}

bool FormHeroSkillUpgradeUI::canRaise(int row) {
  const SkillBase* skill = skillOfRow(row);
  return skill && skill->canShowLvUpHeroSkillHint();
}

bool FormHeroSkillUpgradeUI::raise(int row) {
  SkillBase* skill = skillOfRow(row);
  return skill && skill->levelUpHeroSkillByCostGold();
}

// Replaces the base's badge: the same box holds the icon here, whether or not the row can be
// raised. A row without a skill hides both the icon and the lock.
void FormHeroSkillUpgradeUI::showRowBadge(int row) {
  const SkillBase* skill = skillOfRow(row);
  auto* icon = element<UIAniBox>(rowName("or", 4, row));
  // Set again only for another skill, so the icon keeps playing across refreshes.
  if (icon && skill && shownIcons_[size_t(row)] != skill) {
    icon->setAnimationID(skill->iconAnimation);
    shownIcons_[size_t(row)] = skill;
  }
  setShown(rowName("or", 4, row), skill != nullptr);
  setShown(rowName("or", 10, row), skill && !skill->isSkillUnLock());
}

}  // namespace moq
