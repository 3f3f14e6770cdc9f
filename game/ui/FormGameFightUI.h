// The fight HUD, form "fm1": the main form of the fight scene. It shows the hero's bars (hit points,
// skill points, burst), the boss's bars, the skill buttons with their cooldowns (the ground set, and the
// air set while the hero is in an own jump), the burst button, the score and the stage's gold, the
// countdown of a stage on a time limit, and the combo. The joystick and the attack and jump buttons are
// plain widgets of the layout that feed the control table themselves; the HUD switches them off while
// the scripts take the hero (system variate 1).
//
// A goal reached in the fight pops up in the group "or30": its heading "tb30" ("Achievement complete" or
// "Mission complete") and the goal's title "tb31". The notices wait in GoalNotices and show one at a
// time, oldest first, each for kGoalNoticeSeconds; the run data's hooks call the special refresh "or30"
// when one is posted.
//
// It reads the fight driver's hero and boss every frame and tolerates either being gone: a bar keeps its
// last value while its fighter is missing.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "component/ui/UICustomBase.h"
#include "game/runData/GoalNotices.h"

namespace moq {

class UIButton;
class UILabelBase;
class UIProgressBar;
class UISkillButton;

class FormGameFightUI : public kx::UICustomBase {
 public:
  static constexpr const char* kFormName = "fm1";
  static constexpr int kSkillButtonCount = 6;
  static constexpr int kComboActionTag = 1000;
  // The element names of skill buttons 0 to 5: the ground set, then the air set.
  static constexpr std::array<const char*, kSkillButtonCount> kSkillButtons = {"or10", "or9",  "or8",
                                                                               "or15", "or16", "or17"};
  // The pause button: not touchable while the fight is paused.
  static constexpr const char* kPauseButton = "bt4";
  // System variates: the HUD mode (1: the player has the controls), the switch of "or20".
  static constexpr int kHudVariate = 1;
  static constexpr int kOr20Variate = 8;
  static constexpr int kLowTimeSeconds = 10;
  static constexpr const char* kGoldFlyParticle = "CodeUse/goldfly.plist";
  static constexpr float kGoldFlySeconds = 0.8f;
  // The multi-language text before the combo's damage bonus.
  static constexpr const char* kComboDamageText = "Damage";
  static constexpr const char* kGoalNoticeGroup = "or30";
  static constexpr float kGoalNoticeSeconds = 2.5f;
  static constexpr const char* kAchievementNoticeText = "Achievement complete";
  static constexpr const char* kMissionNoticeText = "Mission complete";

  static void create(const kx::CustomControlCreateFuncParameters& parameters);

  void onChildCreateComplete() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  // --- Special refreshes (also filed under ("fm1", element)).
  // "bt1": which skill set shows, from the hero's air state; locked skills stay hidden.
  void refreshSkillSet();
  // "or14": the combo display.
  void refreshCombo();
  // "or18": the player's controls and their group, from system variate 1.
  void refreshHudMode();
  // "tb11": the stage score.
  void refreshScore();
  // "bt3": the reward offer button shows, and gold flies from the hero to the gold counter.
  void showRewardOffer();
  // "or30": pops up the next goal notice unless one is showing.
  void refreshGoalNotice();

  // The heading and the title of a goal notice; the title is empty when the goal is no longer the
  // current one of its kind.
  static std::pair<std::string, std::string> goalNoticeTexts(const GoalNotice& notice);
  // The notice on show, if any.
  const std::optional<GoalNotice>& getShownGoalNotice() const { return shownNotice_; }

  UISkillButton* getSkillButton(int position) const;
  int getLastComboDamageShown() const { return lastComboDamage_; }

 private:
  template <class T>
  T* element(std::string_view name);
  void lookUpElements();
  void setUpSkillButtons();
  void setUpBars();
  void setUpButtons();
  void fileRefreshes();
  void updateBossGroup();
  void updateCountdown();
  void updateAirState();
  void flyGold();
  void updateGoalNotice(float dt);
  bool showNextGoalNotice();

  std::array<UISkillButton*, kSkillButtonCount> skillButtons_{};
  std::vector<UIProgressBar*> bars_;
  UIProgressBar* burstBar_ = nullptr;
  kx::UIBase* burstButton_ = nullptr;
  kx::UIBase* bossGroup_ = nullptr;
  kx::UIBase* countdownGroup_ = nullptr;
  UILabelBase* secondsLabel_ = nullptr;
  UILabelBase* framesLabel_ = nullptr;
  kx::UIBase* lowTimeWarning_ = nullptr;
  kx::UIBase* comboGroup_ = nullptr;
  UILabelBase* comboCount_ = nullptr;
  UILabelBase* comboDamage_ = nullptr;
  UILabelBase* scoreLabel_ = nullptr;
  UILabelBase* goldLabel_ = nullptr;
  kx::UIBase* or20_ = nullptr;
  kx::UIBase* rewardOffer_ = nullptr;
  kx::UIBase* controlsGroup_ = nullptr;
  kx::UIBase* pauseButton_ = nullptr;
  kx::UIBase* skillSwitch_ = nullptr;
  kx::UIBase* goalNoticeGroup_ = nullptr;
  UILabelBase* goalNoticeHeading_ = nullptr;
  UILabelBase* goalNoticeTitle_ = nullptr;

  bool comboShown_ = false;
  int lastComboDamage_ = 0;
  int lastAirState_ = 0;
  bool timeOutHandled_ = false;
  std::optional<GoalNotice> shownNotice_;
  float goalNoticeLeft_ = 0.0f;
  std::vector<std::string> specialRefreshes_;
};

}  // namespace moq
