// "poptips": a tip of the tips table (editor table 19): "tb1" shows the row's column 1 and "tb3" its
// column 2, the rich text "tb2" the caller's text. "bt2" confirms and "bt3" declines; both close the
// tips, and a confirm that leads to a shop opens that shop.
#pragma once

#include <string>

#include "game/runData/RunDataGameHooks.h"
#include "game/ui/GameFormBase.h"

namespace moq {

class FormPopTipsUI : public GameFormBase {
 public:
  static constexpr int kTipsTable = 19;
  using TipsConfirm = RunDataGameHooks::TipsConfirm;

  // Fills the form from the row, when the table has it; the text goes to "tb2" either way.
  void initWithEditorTipsIndex(int index, const std::string& text);
  int getTipsIndex() const { return index_; }
  void setConfirm(TipsConfirm confirm) { confirm_ = confirm; }
  // The shop form a confirm leads to; "" for none.
  static const char* shopOf(TipsConfirm confirm);

 protected:
  void initForm() override;

 private:
  int index_ = -1;
  TipsConfirm confirm_ = TipsConfirm::None;
};

}  // namespace moq
