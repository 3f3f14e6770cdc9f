// What the three upgrade pages share: six rows, each with a check box ("bt1" to "bt6") that selects it, a
// badge ("or4" to "or9") and its level ("tb13" to "tb18"); the selected row's two texts ("tb20", "tb25"),
// level ("tb23") and price ("tb19"); and "bt7", which raises the selected row. The pages differ only in
// what a row is and how it is paid for.
#pragma once

#include <string>

#include "game/ui/GameFormBase.h"

namespace moq {

class FormUpgradePageBase : public GameFormBase {
 public:
  static constexpr int kRows = 6;

  // What a row shows: its level, the price of the next one and its two texts.
  struct RowShow {
    int level = 0;
    int cost = 0;
    std::string first;
    std::string second;
  };

  int getSelectedRow() const { return selectedRow_; }
  // Selects the row (0 to 5) and runs the refresh functions; other rows change nothing.
  void selectRow(int row);
  // Raises the selected row; on success the screens refresh.
  bool raiseSelectedRow();

 protected:
  void initForm() override;
  virtual RowShow rowShow(int row) = 0;
  virtual bool canRaise(int row) = 0;
  virtual bool raise(int row) = 0;
  // The row's badge: shown while the row can be raised now.
  virtual void showRowBadge(int row);

  static std::string rowName(const char* prefix, int first, int row) { return prefix + std::to_string(first + row); }

 private:
  void refreshRows();

  int selectedRow_ = 0;
};

}  // namespace moq
