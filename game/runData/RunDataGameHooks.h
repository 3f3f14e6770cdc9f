// The calls the account, hero and stage rules make into the rest of the game: the fight driver, the
// game-state manager, the UI manager and the skill factory. The run data sees them only through this
// interface, so its rules run (and are tested) without a scene. Until the application installs its own,
// every hook does nothing and answers the neutral value (no fight running, full speed, no form, no
// skill objects).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Vec2.h"
#include "game/runData/RDHeroSkill.h"

namespace moq {

class RunDataGameHooks {
 public:
  // Where the confirm button of the tips pop-up leads.
  enum class TipsConfirm { None, GoldShop, DiamondShop };

  virtual ~RunDataGameHooks() = default;

  // Fight driver.
  virtual bool isFightPaused() { return false; }
  virtual bool isFightOver() { return false; }
  virtual float getSlowMotionScale() { return 1.0f; }
  virtual void initNewLevelInfo(int /*level*/, engine::Vec2 /*entryPosition*/, int /*entryDirection*/) {}
  // A property of the driver's hero object (ids of the object property table); false without a hero.
  virtual bool getHeroObjectProperty(int /*id*/, float& /*value*/) { return false; }

  // Game-state manager: switch to the state (1..7) at the start of the next frame.
  virtual void setGameState(int /*state*/) {}

  // UI manager.
  virtual bool isCurrentFormHasElement(const std::string& /*element*/) { return false; }
  virtual void callUIRefreshFunctions() {}
  virtual void callSpecialUIRefreshFunctions(const std::string& /*form*/, const std::string& /*element*/) {}
  virtual void registerSkipEnterActionElement(const std::string& /*form*/, const std::string& /*element*/) {}
  // Opens "poptips" filled from row tipsIndex of the tips table, with the text in its rich-text field.
  virtual void popUpTips(int /*tipsIndex*/, const std::string& /*text*/, TipsConfirm /*confirm*/) {}
  // Opens a pop-up form by name (the hero trial offer).
  virtual void popUpForm(const std::string& /*name*/) {}
  // Opens the pop-up that offers a stage difficulty's first-completion reward.
  virtual void popUpFirstReward(int /*stageIndex*/, int /*difficulty*/) {}
  // A goal was reached in the fight: the HUD takes the notices from GoalNotices and pops them up.
  virtual void goalNoticesWaiting() {}

  // Skill factory: the skill of the skill table's row, or nothing.
  virtual std::shared_ptr<RDHeroSkill> createHeroSkill(int /*row*/) { return nullptr; }

  // The hooks in use; until some are installed, ones that do nothing.
  static RunDataGameHooks& get();
  // nullptr goes back to the hooks that do nothing. Main thread, at start-up or in tests.
  static void install(std::shared_ptr<RunDataGameHooks> hooks);
};

}  // namespace moq
