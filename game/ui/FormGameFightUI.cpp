/*
 * Drives the fight HUD in two ways: update() polls the fighters, the countdown and the notice
 * timer each frame, while score, gold, combo, HUD mode and the reward offer change through refresh
 * functions filed with the UIManager. onChildCreateComplete() looks the elements up once and sets
 * their starting state; onEnter() files the refreshes and onExit() takes the special ones out
 * again. Elements are kept as raw pointers that stay null when the layout lacks them, so the code
 * checks them before use. Groups that come and go test for a running out action, since a group on
 * its way out is still visible.
 */
#include "game/ui/FormGameFightUI.h"

#include "component/common/GlobleConfig.h"
#include "component/control/ControlManager.h"
#include "component/editorData/EditorDataManager.h"
#include "component/editorData/MultiLanguageManager.h"
#include "component/object/ObjectProperty.h"
#include "component/ui/UIManager.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/Ease.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/core/actions/TransformActions.h"
#include "engine/particles/Emitter.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/runData/AchievementManager.h"
#include "game/runData/DailyMissionManager.h"
#include "game/skill/SkillBase.h"
#include "game/ui/FightFormHooks.h"
#include "game/ui/FightHudValues.h"
#include "game/ui/FightPopUpForm.h"
#include "game/ui/UILabelBase.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UISkillButton.h"

namespace moq {

namespace {

// First index of each skill set: the ground set is buttons 0 to 2, the air set buttons 3 to 5.
constexpr int kGroundSet = 0;
constexpr int kAirSet = 3;
constexpr int kSetSize = 3;
constexpr const char* kRewardOfferForm = "adsbuff";
constexpr const char* kRewardOfferPlacement = "fightbuff";
constexpr int kGoldFlyZOrder = 1000;

int systemVariate(int index) {
  return kx::EditorDataManager::getInstance().getSystemVariateValue(index);
}

// Buttons count from 0 and heroSkill() from 1, so button 3, the first of the air set, asks for
// skill 4. A missing skill counts as locked.
bool isSkillUnlocked(int position) {
  const std::shared_ptr<SkillBase> skill = FightFormHooks::get().heroSkill(position + 1);
  return skill && skill->isSkillUnLock();
}

}  // namespace

void FormGameFightUI::create(const kx::CustomControlCreateFuncParameters& parameters) {
  engine::makeRef<FormGameFightUI>()->initWith(parameters);
}

template <class T>
T* FormGameFightUI::element(std::string_view name) {
  return getChildByName<T>(name);
}

void FormGameFightUI::onChildCreateComplete() {
  // Must come first: the steps below work on the pointers it stores.
  lookUpElements();
  setUpSkillButtons();
  setUpBars();
  setUpButtons();
  FightPopUpForm::setShown(bossGroup_, false);
  FightPopUpForm::setShown(countdownGroup_, false);
  FightPopUpForm::setShown(comboGroup_, false);
  FightPopUpForm::setShown(rewardOffer_, false);
  FightPopUpForm::setShown(goalNoticeGroup_, false);
  // No hero data gives a second skill set, so the switch between sets is never offered.
  FightPopUpForm::setShown(skillSwitch_, false);
  FightPopUpForm::setShown(or20_, systemVariate(kOr20Variate) >= 1);
  // refreshCombo() fades the group alone; without the cascade its labels would stay fully opaque
  // during the fade.
  if (comboGroup_) comboGroup_->setCascadeOpacityEnabled(true);
  refreshScore();
  if (goldLabel_) goldLabel_->setString(FightFormHooks::get().getStageGold());
}

void FormGameFightUI::lookUpElements() {
  for (int i = 0; i < kSkillButtonCount; ++i)
    skillButtons_[size_t(i)] = element<UISkillButton>(kSkillButtons[size_t(i)]);
  burstBar_ = element<UIProgressBar>("or21");
  burstButton_ = element<kx::UIBase>("bt2");
  bossGroup_ = element<kx::UIBase>("or19");
  countdownGroup_ = element<kx::UIBase>("or13");
  secondsLabel_ = element<UILabelBase>("tb4");
  framesLabel_ = element<UILabelBase>("tb5");
  lowTimeWarning_ = element<kx::UIBase>("or24");
  comboGroup_ = element<kx::UIBase>("or14");
  comboCount_ = element<UILabelBase>("tb9");
  comboDamage_ = element<UILabelBase>("tb10");
  scoreLabel_ = element<UILabelBase>("tb11");
  goldLabel_ = element<UILabelBase>("tb3");
  or20_ = element<kx::UIBase>("or20");
  rewardOffer_ = element<kx::UIBase>("bt3");
  controlsGroup_ = element<kx::UIBase>("or18");
  pauseButton_ = element<kx::UIBase>(kPauseButton);
  skillSwitch_ = element<kx::UIBase>("or11");
  goalNoticeGroup_ = element<kx::UIBase>(kGoalNoticeGroup);
  goalNoticeHeading_ = element<UILabelBase>("tb30");
  goalNoticeTitle_ = element<UILabelBase>("tb31");
}

void FormGameFightUI::setUpSkillButtons() {
  for (int i = 0; i < kSkillButtonCount; ++i) {
    UISkillButton* button = skillButtons_[size_t(i)];
    if (!button) continue;
    // Captures the index and not the skill, so the button follows whatever skill the hero has in
    // that place at the time. Without a hero the wanted data is left as it was.
    button->setShowDataFunction([i](UISkillButton*, UISkillShowData& wanted, int) {
      const FightObject* hero = GameManager::getInstance().getHero();
      if (!hero) return;
      const std::shared_ptr<SkillBase> skill = FightFormHooks::get().heroSkill(i + 1);
      wanted = FightHudValues::skillShowData(skill.get(), hero->getObjectProperty(kx::AirState),
                                             hero->getObjectProperty(kx::Sp));
    });
    button->setVisible(i < kAirSet && isSkillUnlocked(i));
  }
}

// Gives each bar a function that pulls its percentage from the fighter, and collects the bars in
// bars_ for update(). "tb8" stands outside the table because its value comes from guardPercent()
// and not from a pair of value and maximum.
void FormGameFightUI::setUpBars() {
  const struct {
    const char* name;
    bool boss;
    int value;
    int maximum;
  } bars[] = {
      {"tb1", false, kx::Hp, kx::MaxHp},
      {"tb2", false, kx::Sp, kx::MaxSp},
      {"or21", false, kx::Burst, kx::MaxBurst},
      {"tb7", true, kx::Hp, kx::MaxHp},
  };
  for (const auto& spec : bars) {
    UIProgressBar* bar = element<UIProgressBar>(spec.name);
    if (!bar) continue;
    bars_.push_back(bar);
    // The table entry is captured by value, because the table is local and gone by the time the
    // bar calls this. The fighter is looked up on each call, so a new boss is picked up without
    // setting the bar again.
    bar->setUpdateFunction([bar, spec] {
      GameManager& driver = GameManager::getInstance();
      const FightObject* fighter = spec.boss ? driver.getBoss() : driver.getHero();
      if (fighter) bar->setPercent(FightHudValues::propertyPercent(fighter, spec.value, spec.maximum));
    });
  }
  if (UIProgressBar* guard = element<UIProgressBar>("tb8")) {
    bars_.push_back(guard);
    guard->setUpdateFunction([guard] {
      if (const FightObject* boss = GameManager::getInstance().getBoss())
        guard->setPercent(FightHudValues::guardPercent(boss));
    });
  }
}

void FormGameFightUI::setUpButtons() {
  if (burstButton_) {
    burstButton_->setVisible(false);
    // Checks the hero's own values again: update() shows the button by the bar's percentage, which
    // need not match them at the moment of the tap, and a burst may already be running.
    burstButton_->setTouchEndCallback([](kx::UIBase*) {
      const FightObject* hero = GameManager::getInstance().getHero();
      if (!hero || hero->getObjectProperty(kx::Bursting) != 0.0f) return;
      if (FightHudValues::propertyPercent(hero, kx::Burst, kx::MaxBurst) < 100.0f) return;
      FightFormHooks::get().startHeroBurst();
    });
  }
  if (rewardOffer_) {
    rewardOffer_->setTouchEndCallback(whileAlive([this](kx::UIBase*) {
      FightPopUpForm::setShown(rewardOffer_, false);
      // The answer captures nothing of the HUD, so it can arrive after the form has gone. The
      // offer was hidden before the advert was asked for, which prevents a second tap on it.
      FightFormHooks::get().showRewardAD(kRewardOfferPlacement, [](bool ok) {
        if (ok) kx::UIManager::getInstance().popUpFormByName(kRewardOfferForm, true);
      });
    }));
  }
}

// Files the refreshes under two kinds of key: the special ones by form and element name, the gold
// and "or20" ones by their control. The special callbacks hold this form's bare pointer, so their
// names are noted in specialRefreshes_ for onExit() to remove.
void FormGameFightUI::fileRefreshes() {
  kx::UIManager& ui = kx::UIManager::getInstance();
  const struct {
    const char* element;
    void (FormGameFightUI::*refresh)();
  } specials[] = {
      {"bt1", &FormGameFightUI::refreshSkillSet}, {"or14", &FormGameFightUI::refreshCombo},
      {"or18", &FormGameFightUI::refreshHudMode}, {"tb11", &FormGameFightUI::refreshScore},
      {"bt3", &FormGameFightUI::showRewardOffer}, {kGoalNoticeGroup, &FormGameFightUI::refreshGoalNotice},
  };
  for (const auto& special : specials) {
    ui.registerSpecialUIRefreshFunction(kFormName, special.element,
                                        [this, refresh = special.refresh] { (this->*refresh)(); });
    specialRefreshes_.push_back(special.element);
  }
  if (goldLabel_) {
    UILabelBase* gold = goldLabel_;
    ui.registerUIRefreshFunction(gold, [gold] { gold->setString(FightFormHooks::get().getStageGold()); });
  }
  if (or20_) {
    kx::UIBase* shown = or20_;
    ui.registerUIRefreshFunction(shown, [shown] { shown->setVisible(systemVariate(kOr20Variate) >= 1); });
  }
}

void FormGameFightUI::onEnter() {
  UICustomBase::onEnter();
  fileRefreshes();
  scheduleUpdate();
  // Goals reached before the HUD came up (the stage's opening) show now.
  refreshGoalNotice();
}

void FormGameFightUI::onExit() {
  kx::UIManager& ui = kx::UIManager::getInstance();
  for (const std::string& name : specialRefreshes_) ui.removeSpecialUIRefreshFunction(kFormName, name);
  // Emptied because onEnter() fills the list anew; old names would otherwise pile up with each
  // entry.
  specialRefreshes_.clear();
  UICustomBase::onExit();
}

void FormGameFightUI::update(float dt) {
  // The bars go first, so the burst button below is judged by this frame's percentage.
  for (UIProgressBar* bar : bars_) bar->update(dt);
  if (burstBar_ && burstButton_) {
    const bool full = burstBar_->getPercent() >= 100.0f;
    if (full != burstButton_->isVisible()) burstButton_->setVisible(full);
  }
  updateBossGroup();
  updateCountdown();
  updateAirState();
  updateGoalNotice(dt);
  if (pauseButton_) pauseButton_->setEnableUserTouch(GameManager::getInstance().pauseTag != -1);
}

// Runs each frame but acts on a change alone. A boss that arrives while the group is leaving
// brings it back, as the pending out action would otherwise end by hiding it. The enter action is
// played while the player has the controls; in the other mode the group is shown without it.
void FormGameFightUI::updateBossGroup() {
  if (!bossGroup_) return;
  const bool boss = GameManager::getInstance().getBoss() != nullptr;
  const bool leaving = bossGroup_->isRunningActionWithTag(kOutActionTag);
  if (boss && (!bossGroup_->isVisible() || leaving)) {
    FightPopUpForm::show(bossGroup_, systemVariate(kHudVariate) == 1);
  } else if (!boss && bossGroup_->isVisible() && !leaving) {
    FightPopUpForm::hideWithOutAction(bossGroup_);
  }
}

// Moves the countdown through three states: shown while a limit is on, timed out once it reaches
// 0, and reset when the limit goes off. timeOutHandled_ keeps the second state from repeating,
// since the limit may stay on for many frames after the time has run out.
void FormGameFightUI::updateCountdown() {
  if (!countdownGroup_) return;
  FightFormHooks& hooks = FightFormHooks::get();
  const bool timeLimit = hooks.isTimeLimitOn();
  const bool leaving = countdownGroup_->isRunningActionWithTag(kOutActionTag);
  // Without the timeOutHandled_ test the group hidden at time-out would come back on the next
  // frame.
  if (timeLimit && !timeOutHandled_ && (!countdownGroup_->isVisible() || leaving)) {
    FightPopUpForm::show(countdownGroup_, true);
  } else if (!timeLimit) {
    // A new countdown (the next locked field) may run out again.
    timeOutHandled_ = false;
    if (countdownGroup_->isVisible() && !leaving) FightPopUpForm::hideWithOutAction(countdownGroup_);
    return;
  }
  if (!countdownGroup_->isVisible() || timeOutHandled_) return;
  const int left = hooks.getTimeLeft();
  if (left <= 0) {
    // Once: the way back to the menus or the result screen is asked for a single time.
    timeOutHandled_ = true;
    GameManager& driver = GameManager::getInstance();
    // A pending return to the menus takes precedence over the result screen.
    if (hooks.getPendingReturnCount() > 0) {
      hooks.returnToGameMainMenuUI();
    } else if (!driver.fightOver && FightPopUpForm::popUpResultForm("failed")) {
      driver.fightOver = true;
    }
    countdownGroup_->setVisible(false);
    return;
  }
  const FightHudValues::Countdown shown = FightHudValues::countdown(left, kx::GlobleConfig::getInstance().fps);
  if (secondsLabel_) secondsLabel_->setString(shown.seconds);
  if (framesLabel_) framesLabel_->setString(shown.frames);
  FightPopUpForm::setShown(lowTimeWarning_, shown.seconds <= kLowTimeSeconds);
}

void FormGameFightUI::updateAirState() {
  const FightObject* hero = GameManager::getInstance().getHero();
  if (!hero) return;
  const int air = int(hero->getObjectProperty(kx::AirState));
  // Asks only whether being in state 1 has changed. From 0 to 2 both sides are false and nothing
  // happens; from 0 to 1 the air set comes in. lastAirState_ may therefore lag behind on other
  // values, which does not alter the comparison.
  if ((air == 1) == (lastAirState_ == 1)) return;
  lastAirState_ = air;
  refreshSkillSet();
}

// Shows three buttons of one set and hides the rest. In air state 1 shownSet is 3, so buttons 3 to
// 5 pass the range test; in other states, or without a hero, buttons 0 to 2 do. A locked skill
// stays hidden in either set.
void FormGameFightUI::refreshSkillSet() {
  const FightObject* hero = GameManager::getInstance().getHero();
  const bool inAir = hero && hero->getObjectProperty(kx::AirState) == 1.0f;
  const int shownSet = inAir ? kAirSet : kGroundSet;
  for (int i = 0; i < kSkillButtonCount; ++i) {
    const bool inShownSet = i >= shownSet && i < shownSet + kSetSize;
    FightPopUpForm::setShown(skillButtons_[size_t(i)], inShownSet && isSkillUnlocked(i));
  }
}

// Treats a count below 2 as no combo and fades the group out once; a count of 2 or more fades it
// in on the first call and makes the number grow on later ones. comboShown_ tells these cases
// apart, because the group is still visible while it fades out.
void FormGameFightUI::refreshCombo() {
  if (!comboGroup_) return;
  FightFormHooks& hooks = FightFormHooks::get();
  const int combo = hooks.getComboCount();
  if (combo < 2) {
    if (comboShown_) {
      comboShown_ = false;
      // Fade-in and fade-out share one tag, so each stops the other. A leftover fade-out would
      // otherwise hide a combo that has just begun.
      comboGroup_->stopActionsByTag(kComboActionTag);
      std::unique_ptr<engine::Action> out = engine::Sequence::of(engine::fadeOut(0.5f), engine::Hide::create());
      out->setTag(kComboActionTag);
      comboGroup_->runAction(std::move(out));
    }
    return;
  }
  if (!comboShown_) {
    comboShown_ = true;
    comboGroup_->stopActionsByTag(kComboActionTag);
    comboGroup_->setVisible(true);
    comboGroup_->setOpacity(0);
    std::unique_ptr<engine::Action> in = engine::fadeIn(0.3f);
    in->setTag(kComboActionTag);
    comboGroup_->runAction(std::move(in));
    if (comboCount_) {
      comboCount_->stopActionsByTag(kComboActionTag);
      comboCount_->setScale(0.0f);
      std::unique_ptr<engine::Action> pop =
          engine::EaseAction::create(engine::ScaleTo::create(0.3f, 1.0f, 1.0f), engine::EaseType::BounceOut);
      pop->setTag(kComboActionTag);
      comboCount_->runAction(std::move(pop));
    }
  } else if (comboCount_) {
    // Hits can follow faster than the 0.3 seconds of the growth, so the running one is stopped and
    // the number starts again from half size.
    comboCount_->stopActionsByTag(kComboActionTag);
    comboCount_->setScale(0.5f);
    std::unique_ptr<engine::Action> grow = engine::ScaleTo::create(0.3f, 1.5f, 1.5f);
    grow->setTag(kComboActionTag);
    comboCount_->runAction(std::move(grow));
  }
  if (comboCount_) comboCount_->setString(combo);
  const int damage = hooks.getComboDamage();
  // 100 is the base value and shows no bonus: 125 gives "+25%" after the translated word. The text
  // is rebuilt only when the value differs from the last one shown; the label keeps its text
  // between combos, so an equal value needs no new string.
  if (comboDamage_ && damage > 100 && damage != lastComboDamage_) {
    lastComboDamage_ = damage;
    const std::string text =
        kx::MultiLanguageManager::getInstance().getString(kComboDamageText, kx::MultiLanguageManager::UIText, true);
    comboDamage_->setString(text + " +" + std::to_string(damage - 100) + "%");
  }
}

void FormGameFightUI::refreshHudMode() {
  const bool playerHasControls = systemVariate(kHudVariate) == 1;
  // Done before the null check, so the control table is switched even when the layout has no
  // controls group.
  kx::ControlManager::getInstance().setActivate(playerHasControls);
  if (!controlsGroup_) return;
  if (playerHasControls) {
    FightPopUpForm::show(controlsGroup_, true);
  } else {
    FightPopUpForm::hideWithOutAction(controlsGroup_);
  }
}

void FormGameFightUI::refreshScore() {
  if (scoreLabel_) scoreLabel_->setString(FightFormHooks::get().getStageScore());
}

void FormGameFightUI::showRewardOffer() {
  // An offer already on show is left alone, so repeated refreshes neither restart its enter action
  // nor send more gold.
  if (!rewardOffer_ || rewardOffer_->isVisible()) return;
  FightPopUpForm::show(rewardOffer_, true);
  flyGold();
}

void FormGameFightUI::flyGold() {
  const FightObject* hero = GameManager::getInstance().getHero();
  if (!hero || !goldLabel_) return;
  engine::RefPtr<engine::Emitter> gold = engine::Emitter::create(kGoldFlyParticle);
  if (!gold) return;
  // Start and target are both turned into the HUD's local space, because the emitter becomes its
  // child. RemoveSelf ends the sequence, so the particles leave the HUD after the flight without
  // further care.
  gold->setPosition(toLocal(hero->getObjectScreenPosition()));
  const engine::Vec2 target = toLocal(goldLabel_->toWorld(engine::Vec2()));
  gold->runAction(engine::Sequence::of(engine::MoveTo::create(kGoldFlySeconds, target), engine::RemoveSelf::create()));
  addChild(gold, kGoldFlyZOrder);
}

// The managers are asked by goal type, and the goal they return may have moved on since the notice
// was posted. A notice with index 4 finds a goal with index 5, fails the comparison and keeps an
// empty title, which is better than naming the wrong goal; the heading is still filled.
std::pair<std::string, std::string> FormGameFightUI::goalNoticeTexts(const GoalNotice& notice) {
  const bool achievement = notice.kind == GoalNotice::Kind::Achievement;
  std::string title;
  if (achievement) {
    const RDAchievementData* goal = AchievementManager::getInstance().getAchievementData(notice.type);
    if (goal && goal->getIndex() == notice.index) title = goal->get<RDGoalTrait::title>();
  } else {
    const RDDailyMissionData* goal = DailyMissionManager::getInstance().getDailyMissionData(notice.type);
    if (goal && goal->getIndex() == notice.index) title = goal->get<RDGoalTrait::title>();
  }
  kx::MultiLanguageManager& texts = kx::MultiLanguageManager::getInstance();
  std::string heading = texts.getString(achievement ? kAchievementNoticeText : kMissionNoticeText,
                                        kx::MultiLanguageManager::UIText, true);
  if (!title.empty()) title = texts.getString(title, kx::MultiLanguageManager::UIText, true);
  return {std::move(heading), std::move(title)};
}

// shownNotice_ doubles as the busy mark: while it holds a value a new notice stays in the queue,
// and updateGoalNotice() fetches it when the current one's time is up.
void FormGameFightUI::refreshGoalNotice() {
  if (!shownNotice_) showNextGoalNotice();
}

bool FormGameFightUI::showNextGoalNotice() {
  // An empty queue also clears shownNotice_, which lets the next posted notice show at once
  // through refreshGoalNotice().
  shownNotice_ = GoalNotices::getInstance().takeNotice();
  if (!shownNotice_) return false;
  const auto [heading, title] = goalNoticeTexts(*shownNotice_);
  if (goalNoticeHeading_) goalNoticeHeading_->setString(heading);
  if (goalNoticeTitle_) goalNoticeTitle_->setString(title);
  goalNoticeLeft_ = kGoalNoticeSeconds;
  FightPopUpForm::show(goalNoticeGroup_, true);
  return true;
}

void FormGameFightUI::updateGoalNotice(float dt) {
  if (!shownNotice_) return;
  goalNoticeLeft_ -= dt;
  if (goalNoticeLeft_ > 0.0f) return;
  // The next notice replaces the texts without an out action in between: two waiting notices keep
  // the group up for about 5 seconds, and it leaves after the second.
  if (!showNextGoalNotice()) FightPopUpForm::hideWithOutAction(goalNoticeGroup_);
}

// Gives null for a position outside 0 to 5 and also for a button the layout does not have, so
// callers must check the result.
UISkillButton* FormGameFightUI::getSkillButton(int position) const {
  return position >= 0 && position < kSkillButtonCount ? skillButtons_[size_t(position)] : nullptr;
}

}  // namespace moq
