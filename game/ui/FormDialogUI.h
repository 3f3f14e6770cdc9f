// "dialog", the dialog lines of stage scripts. Four speaker panels, each with a name and a text label:
// "or13" ("tb8", "tb2") and "or12" ("tb5", "tb1") with a portrait box ("or7", "or6") for lines with a
// portrait, "or15" ("tb6", "tb4") and "or14" ("tb7", "tb3") without; the line's layout flag picks the
// first of each pair. "or16" ends the line: the panel plays its out action, then the scripts go on and
// the form closes (unless the line keeps it open). Content that lacks "or16" ends the line with a tap
// anywhere on the form; a line no panel can show lets the scripts go on at once and closes the form.
#pragma once

#include "engine/core/InputRouter.h"
#include "game/script/DialogInfo.h"
#include "game/ui/GameFormBase.h"

namespace moq {

class FormDialogUI : public GameFormBase {
 public:
  static constexpr float kTouchDelaySeconds = 0.5f;

  // Shows the line on its panel; false when no panel can show it (the scripts then go on, the form
  // closes).
  bool refreshByDialogInfo(const scriptAction::DialogInfo& line);
  // The player has read the line.
  void doShowNextDialogLogic();

  const scriptAction::DialogInfo& getDialogInfo() const { return line_; }
  // The panel that shows lines like this one: "or13", "or12", "or15" or "or14".
  static const char* panelOf(const scriptAction::DialogInfo& line);

 protected:
  void initForm() override;

 private:
  void endLine();

  scriptAction::DialogInfo line_;
  bool ending_ = false;
  // Enter ends the line too, as it does on the scripts' own panel (keyboards, controllers, autoplay).
  engine::RefPtr<engine::KeyHandler> keys_;
};

}  // namespace moq
