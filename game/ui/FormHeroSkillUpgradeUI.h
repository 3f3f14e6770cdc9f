// "upgrade2": the current hero's skills 1 to 6 on rows 0 to 5, raised with gold. A row's box ("or4" to
// "or9") shows the skill's icon, with its lock mark ("or10" to "or15") while the skill is locked. The
// page also shows the hub's hint ("mainmenu", "tb30") while it is on screen.
#pragma once

#include <array>

#include "game/ui/FormUpgradePageBase.h"

namespace moq {

class SkillBase;

class FormHeroSkillUpgradeUI : public FormUpgradePageBase {
 public:
  // The skill shown on a row: skill row + 1 of the current hero, or none.
  static SkillBase* skillOfRow(int row);

 protected:
  void initForm() override;
  RowShow rowShow(int row) override;
  bool canRaise(int row) override;
  bool raise(int row) override;
  void showRowBadge(int row) override;

 private:
  static kx::UIBase* hubHint();

  std::array<const SkillBase*, kRows> shownIcons_{};
};

}  // namespace moq
