// The stage selection ("stage"): the list of stages, the chosen stage's difficulties, missions, reward,
// best score and energy, and the go button, which pays the energy in flying copies of the energy icon and
// starts the stage once they have arrived. A newly unlocked stage is shown first: the list scrolls to it
// and it opens while the form takes no touches.
#pragma once

#include <vector>

#include "game/ui/GameStageSelectItem.h"
#include "game/ui/MenuForm.h"

namespace moq {

class UIListView;

class FormGameStageUI : public MenuForm {
 public:
  static constexpr const char* kFormName = "stage";
  static constexpr const char* kListElement = "tb12";
  static constexpr int kListTag = 10000;
  static constexpr int kCopyZOrder = 10000;
  static constexpr const char* kEnergySound = "sounds/useEnergy.mp3";
  static constexpr int kLockedDifficultyTip = 5;
  static constexpr int kMenuVariate = 9;
  static constexpr int kTestButtonVariate = 11;
  static constexpr float kUnlockShowWait = 1.0f;
  static constexpr float kCopyInterval = 0.2f;
  static constexpr float kScrollSeconds = 0.3f;

  // The custom creator filed under ("stage", "stage").
  static void create(const kx::CustomControlCreateFuncParameters& parameters);

  bool initWith(const kx::CustomControlCreateFuncParameters& parameters) override;

  // Does nothing unless the item's stage can be chosen; then the item before loses its look and the
  // screens refresh on the next turn.
  void setCurrentItem(GameStageSelectItem* item, bool resetDifficulty);
  GameStageSelectItem* getCurrentItem() const { return current_.get(); }
  // The item of a stage, or null when the list has none for it.
  GameStageSelectItem* getItemByStage(int stageIndex) const;
  // Makes the stage's item current and scrolls it to the middle of the list.
  bool selectStage(int stageIndex, bool resetDifficulty);
  void refresh();
  // The go button's checks, energy first: too little energy opens "adEnergy", too little attack
  // "noattack" (whose "bt4" goes on after the energy is checked again).
  void go();
  // Pays the energy in flying copies and starts the stage after the last; at once when none would fly.
  // Only once: the form takes no touches until the scene changes.
  void readyToGoLevel();
  bool isGoing() const { return going_; }
  bool isUnlockShowRunning() const { return unlockPhase_ != UnlockPhase::None; }
  bool isStarBlocked() const { return starBlocked_; }
  void update(float dt) override;

  UIListView* getList() const;

 private:
  enum class UnlockPhase { None, WaitTips, Scroll, Open };

  void createList(const kx::CustomControlCreateFuncParameters& parameters);
  void wireElements();
  void chooseDifficulty(int difficulty, bool checked);
  void refreshEnergyTime();
  void startUnlockShow(GameStageSelectItem* item);
  void stepUnlockShow(float dt);
  void finishUnlockShow();
  void flyEnergyCopy(int unit, int cost, kx::UIBase* source, kx::UIBase* target);
  void startLevel();

  std::vector<engine::WeakRef<GameStageSelectItem>> items_;  // in list order
  engine::WeakRef<GameStageSelectItem> current_;
  engine::WeakRef<GameStageSelectItem> unlockItem_;
  UnlockPhase unlockPhase_ = UnlockPhase::None;
  float unlockTimer_ = 0;
  float secondTimer_ = 0;
  bool going_ = false;
  bool starBlocked_ = false;
  float parallaxBase_[2] = {0, 0};
};

}  // namespace moq
