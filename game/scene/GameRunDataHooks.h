// The run data's view of the running game: the fight driver and the game-state manager answer the
// account's questions (is the fight paused, over, slowed; the hero's fighting values) and carry out its
// requests (the next level, the next game state); the skill classes make the hero's skills; the UI
// manager refreshes the screens, opens the pop-ups it asks for and tells which controls the main form
// has. The first-reward pop-up does nothing until its form has code.
#pragma once

#include "game/runData/RunDataGameHooks.h"

namespace moq {

class GameRunDataHooks : public RunDataGameHooks {
 public:
  bool isFightPaused() override;
  bool isFightOver() override;
  float getSlowMotionScale() override;
  void initNewLevelInfo(int level, engine::Vec2 entryPosition, int entryDirection) override;
  bool getHeroObjectProperty(int id, float& value) override;
  void setGameState(int state) override;
  // Every skill of a hero record, made by its kind.
  std::shared_ptr<RDHeroSkill> createHeroSkill(int row) override;

  bool isCurrentFormHasElement(const std::string& element) override;
  void callUIRefreshFunctions() override;
  void callSpecialUIRefreshFunctions(const std::string& form, const std::string& element) override;
  void registerSkipEnterActionElement(const std::string& form, const std::string& element) override;
  // Opens "poptips" filled from the tips row, with the text and where its confirm leads.
  void popUpTips(int tipsIndex, const std::string& text, TipsConfirm confirm) override;
  void popUpForm(const std::string& name) override;
  // The fight HUD pops the goal notices up one at a time.
  void goalNoticesWaiting() override;
};

}  // namespace moq
