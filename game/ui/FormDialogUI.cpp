/*
 * Plays one script line at a time on one of four panels and holds the scripts until the line is
 * over. refreshByDialogInfo() fills and brings in the panel, doShowNextDialogLogic() sends it out,
 * and endLine() clears GameManager's scriptHold at the end of the out action. The ending_ flag and
 * the form's touch switch together decide whether a tap or the Enter key counts.
 */
#include "game/ui/FormDialogUI.h"

#include "component/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/widgets/WidgetTouch.h"
#include "game/object/GameManager.h"
#include "game/ui/UIAniBox.h"

namespace moq {

namespace {
struct Panel {
  const char* panel;
  const char* name;
  const char* text;
  const char* portrait;
};
// In the order a tap looks for the visible one.
constexpr Panel kPanels[] = {{"or13", "tb8", "tb2", "or7"},
                             {"or12", "tb5", "tb1", "or6"},
                             {"or15", "tb6", "tb4", ""},
                             {"or14", "tb7", "tb3", ""}};
constexpr const char* kNextButton = "or16";

// Compares contents through string_view, since == on two const char pointers would compare
// addresses. An unknown name falls back to the last entry, "or14".
const Panel& panelNamed(const char* name) {
  for (const Panel& panel : kPanels) {
    if (std::string_view(panel.panel) == name) return panel;
  }
  return kPanels[3];
}

// Both ids must be set: classID 3 with actionID -1 counts as no portrait, so the line goes to
// "or15" or "or14".
bool hasPortrait(const scriptAction::DialogInfo& line) {
  return line.portrait.classID >= 0 && line.portrait.actionID >= 0;
}
}  // namespace

const char* FormDialogUI::panelOf(const scriptAction::DialogInfo& line) {
  if (hasPortrait(line)) return line.layout ? "or13" : "or12";
  return line.layout ? "or15" : "or14";
}

void FormDialogUI::initForm() {
  keys_ = engine::KeyHandler::create();
  keys_->onPressed = [this](engine::Key key, engine::InputEvent& event) {
    // A hidden form leaves the event unstopped, so Enter can still reach other handlers.
    if (key != engine::Key::Enter || !engine::ui::isVisibleInTree(*this)) return;
    event.stopPropagation();
    doShowNextDialogLogic();
  };
  engine::InputRouter::shared().add(this, keys_);
  if (element(kNextButton)) {
    onTap(kNextButton, [this] { doShowNextDialogLogic(); });
    return;
  }
  // No button to end the line: a tap anywhere on the form does.
  auto listener = engine::TouchOneByOneHandler::create();
  listener->swallowTouches = true;
  listener->onBegan = [this](const engine::Touch&, engine::InputEvent&) {
    return engine::ui::isVisibleInTree(*this) && isTouchEnable();
  };
  listener->onEnded = [this](const engine::Touch&, engine::InputEvent&) { doShowNextDialogLogic(); };
  setTouchListener(listener);
}

bool FormDialogUI::refreshByDialogInfo(const scriptAction::DialogInfo& line) {
  line_ = line;
  // A form kept open by the line before still has ending_ set; without this reset the new line
  // could not be ended.
  ending_ = false;
  for (const Panel& panel : kPanels) setShown(panel.panel, false);
  const Panel& chosen = panelNamed(panelOf(line));
  kx::UIBase* panel = element(chosen.panel);
  if (!panel || !element(chosen.name) || !element(chosen.text)) {
    engine::log("dialog: the form has no panel %s with its labels for this line", chosen.panel);
    // Without this release the scripts would go on waiting for a line that does not appear.
    GameManager::getInstance().scriptHold = false;
    closeForm();
    return false;
  }
  setLabel(chosen.name, line.name);
  setLabel(chosen.text, line.text);
  if (auto* portrait = element<UIAniBox>(chosen.portrait)) portrait->setAnimationID(line.portrait);
  panel->setVisible(true);
  // An out sequence still running on this panel ends in endLine(), which would end the new line
  // early.
  panel->stopAllActions();
  // "or16" stays away while the panel comes in.
  engine::WeakRef<kx::UIBase> next(element(kNextButton));
  panel->runEnterActionBy([next](std::unique_ptr<engine::Action> enter) -> std::unique_ptr<engine::Action> {
    auto hide = engine::CallFunc::create([next] {
      if (kx::UIBase* button = next.get()) button->setVisible(false);
    });
    auto show = engine::CallFunc::create([next] {
      if (kx::UIBase* button = next.get()) button->setVisible(true);
    });
    if (!enter) return engine::Sequence::of(std::move(hide), std::move(show));
    return engine::Sequence::of(std::move(hide), std::move(enter), std::move(show));
  });
  // Taps that were meant for the line before are not taken for this one.
  setTouchEnable(false);
  runAfter(kTouchDelaySeconds, [this] { setTouchEnable(true); });
  return true;
}

void FormDialogUI::doShowNextDialogLogic() {
  // Covers the touch delay and the time of the out action, so a tap and Enter together end the
  // line once.
  if (ending_ || !isTouchEnable()) return;
  ending_ = true;
  setShown(kNextButton, false);
  for (const Panel& panel : kPanels) {
    kx::UIBase* shown = element(panel.panel);
    if (!shown || !shown->isVisible()) continue;
    shown->runOutActionBy([this](std::unique_ptr<engine::Action> out) -> std::unique_ptr<engine::Action> {
      // Placed last in the sequence, so the scripts wait for the panel to leave; with no out
      // action it runs alone.
      auto end = engine::CallFunc::create(whileAlive([this] { endLine(); }));
      if (!out) return end;
      return engine::Sequence::of(std::move(out), std::move(end));
    });
    return;
  }
  // Reached when no panel is visible: there is nothing to play out, and the scripts must still be
  // released.
  endLine();
}

void FormDialogUI::endLine() {
  GameManager::getInstance().scriptHold = false;
  // This very form leaves the pop-up stack, whichever pop-up stands above it.
  if (!line_.keepOpen) kx::UIManager::getInstance().removePopUpForm(getFormRoot());
}

}  // namespace moq
