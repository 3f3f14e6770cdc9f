// The calls stage-script actions make into parts of the game that the scripts do not own: the forms and
// their refresh functions, the UI's pop-up layer, the tutorial runner, the account and the current hero,
// and the switch to the stage load. The actions see them only through this interface, so they run (and
// are tested) without those parts. Until the application installs its own, the hooks answer what a game
// without forms and tutorials would: no form is shown, no tutorial starts, no trial hero; the stage load
// is asked of the game-state manager, and the current hero is read from the run data and the game data.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "component/editorData/AnimationID.h"

namespace engine {
class Node;
}  // namespace engine

namespace moq {

class ScriptGameHooks {
 public:
  virtual ~ScriptGameHooks() = default;

  // --- UI manager.
  virtual void callUIRefreshFunctions() {}
  virtual void callSpecialUIRefreshFunctions(const std::string& /*form*/, const std::string& /*element*/) {}
  // Pops the form up by name. `onLeave` (may be empty) runs once when the form has left the scene. False
  // when no such form could be shown; `onLeave` is then never called.
  virtual bool popUpForm(const std::string& /*name*/, std::function<void()> /*onLeave*/) { return false; }
  // Where animations over the screen go; null: the running scene, over everything on it.
  virtual engine::Node* getPopUpLayer() { return nullptr; }

  // --- Tutorial runner: starts the tutorial of that index; false when none started.
  virtual bool runTeachByIndex(int /*index*/) { return false; }

  // --- Account.
  // The hero lent for a trial (1 or more while one runs), else 0.
  virtual int getTrialHeroIndex() { return 0; }
  // The hero the form "heroshow" presents.
  virtual void setHeroToShow(int /*heroIndex*/) {}
  // The start button of the main menu no longer leads to the introduction level.
  virtual void clearFirstStart();
  virtual void returnToGameMainMenuUI() {}
  virtual void returnToGameStageUI() {}

  // --- Current hero (hero table, game data type 1): the portrait pair of column 15 and the name of
  // column 0. No pair: no portrait.
  virtual kx::AnimationID getCurrentHeroPortrait();
  virtual std::string getCurrentHeroName();

  // --- Game states: the stage load of the level the fight driver was given, without a transition.
  virtual void startStageLoad();

  // The hooks in use; until some are installed, these defaults.
  static ScriptGameHooks& get();
  // nullptr goes back to the defaults. Main thread, at start-up or in tests.
  static void install(std::shared_ptr<ScriptGameHooks> hooks);

 protected:
  // The row of the current hero in the hero table: the run data's current hero once it is loaded, else 0.
  virtual int getCurrentHeroIndex();
};

}  // namespace moq
