// The panel that shows the dialog lines of stage scripts while the game has no dialog form: a dark box
// along the top of the screen with the speaker's name, the line and, when the line names one, the
// speaker's portrait beside it (on the left, or on the right for the other layout). A touch anywhere (or
// Enter) once the line has been up for half a second ends the line: the scripts go on and the panel
// closes, unless the line asks to keep it open. The fight driver opens one for each line
// (FightServices::openDialogForm) and hands it the line.
#pragma once

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "game/script/DialogInfo.h"

namespace engine {
class FillNode;
class SystemFontLabel;
}  // namespace engine

namespace kx {
class AniPlayer;
}  // namespace kx

namespace moq {

class ScriptDialogPanel : public engine::Node {
 public:
  static constexpr int kZOrder = 900;
  static constexpr float kTouchDelaySeconds = 0.5f;

  // A panel over everything else on the parent, or null without a parent.
  static engine::RefPtr<ScriptDialogPanel> open(engine::Node* parent);
  ScriptDialogPanel() = default;
  ~ScriptDialogPanel() override;

  // Shows the line; touches are taken again half a second later.
  void refreshByDialogInfo(const scriptAction::DialogInfo& line);
  // The player has read the line.
  void doShowNextDialogLogic();

  const scriptAction::DialogInfo& getLine() const { return line_; }
  bool isTakingTouches() const { return acceptDelay_ <= 0.0f; }
  const std::string& shownName() const;
  const std::string& shownText() const;
  kx::AniPlayer* getPortrait() const { return portrait_.get(); }

  void update(float dt) override;

 private:
  bool build();

  scriptAction::DialogInfo line_;
  engine::RefPtr<engine::FillNode> box_;
  engine::RefPtr<engine::SystemFontLabel> name_;
  engine::RefPtr<engine::SystemFontLabel> text_;
  engine::RefPtr<kx::AniPlayer> portrait_;
  engine::RefPtr<engine::TouchOneByOneHandler> touches_;
  engine::RefPtr<engine::KeyHandler> keys_;
  float acceptDelay_ = 0.0f;
  bool closing_ = false;
};

}  // namespace moq
