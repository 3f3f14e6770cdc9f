/*
 * Runs the selection, the raise and the redraw of an upgrade page, asking the subclass through
 * rowShow, canRaise and raise. Selecting or raising does not touch the labels itself: both call
 * the UI refresh, which leads back to refreshRows.
 */
#include "game/ui/FormUpgradePageBase.h"

#include "component/ui/UIManager.h"
#include "game/ui/UICheckBox.h"

namespace moq {

void FormUpgradePageBase::initForm() {
  for (int row = 0; row < kRows; ++row) onChecked(rowName("bt", 1, row), [this, row] { selectRow(row); });
  // The first row is selected from the start, so its box shows checked (telling no one).
  if (auto* first = element<UICheckBox>("bt1")) first->setCheckedWithoutChangeCallFunc(true);
  onTap("bt7", [this] { raiseSelectedRow(); });
  addRefresh([this] { refreshRows(); });
}

void FormUpgradePageBase::selectRow(int row) {
  if (row < 0 || row >= kRows) return;
  selectedRow_ = row;
  kx::UIManager::getInstance().callUIRefreshFunctions();
}

bool FormUpgradePageBase::raiseSelectedRow() {
  if (!raise(selectedRow_)) return false;
  kx::UIManager::getInstance().callUIRefreshFunctions();
  return true;
}

void FormUpgradePageBase::showRowBadge(int row) {
  setShown(rowName("or", 4, row), canRaise(row));
}

void FormUpgradePageBase::refreshRows() {
  for (int row = 0; row < kRows; ++row) {
    // Names count up from the first: row 2 writes its level to "tb15" and has its badge in "or6".
    setLabel(rowName("tb", 13, row), rowShow(row).level);
    showRowBadge(row);
  }
  const RowShow selected = rowShow(selectedRow_);
  setLabel("tb20", selected.first);
  setLabel("tb25", selected.second);
  setLabel("tb23", selected.level);
  setLabel("tb19", selected.cost);
}

}  // namespace moq
