/*
 * Settles a won stage and plays its results as one chain. The first onEnter reads the missions and
 * lines up the met stars and the buttons in reveal_, then adds the experience and starts a
 * scheduled fill of the bar. When the fill ends, revealNext shows one queued element at a time,
 * each enter action calling it again, and the first-complete reward follows the last. The hooks
 * supply the fight's data and take the payments.
 */
#include "game/ui/FormGameStageWinUI.h"

#include <algorithm>
#include <string>

#include "component/ui/UIManager.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "game/object/GameManager.h"
#include "game/ui/FightFormHooks.h"
#include "game/ui/UIAniBox.h"
#include "game/ui/UICheckBox.h"
#include "game/ui/UILabelBase.h"
#include "game/ui/UIProgressBar.h"

namespace moq {

namespace {

// The first three tables run in parallel: index i in each belongs to mission i. kButtons is in
// order of appearance, after the stars.
constexpr const char* kMissionTexts[] = {"tb1", "tb2", "tb3"};
constexpr const char* kMissionBoxes[] = {"bt4", "bt5", "bt6"};
constexpr const char* kStars[] = {"or5", "or6", "or7"};
constexpr const char* kButtons[] = {"bt8", "bt7"};
constexpr const char* kExpFill = "expFill";

}  // namespace

void FormGameStageWinUI::create(const kx::CustomControlCreateFuncParameters& parameters) {
  engine::makeRef<FormGameStageWinUI>()->initWith(parameters);
}

void FormGameStageWinUI::onChildCreateComplete() {
  expBar_ = getChildByName<UIProgressBar>("or8");
  levelLabel_ = getChildByName<UILabelBase>("tb5");
  if (auto* hero = getChildByName<UIAniBox>("or2")) {
    const std::string animation = FightFormHooks::get().getHeroAnimationName();
    if (!animation.empty()) hero->setAnimationID(animation, 0, 0, kx::AniPlayStateLoop);
  }
  setUpButtons();
  // Stars and buttons start hidden, because revealNext is what shows them.
  for (const char* name : kStars) setShown(getChildByName<kx::UIBase>(name), false);
  for (const char* name : kButtons) setShown(getChildByName<kx::UIBase>(name), false);
}

void FormGameStageWinUI::setUpButtons() {
  if (kx::UIBase* close = getChildByName<kx::UIBase>("bt8")) {
    close->setTouchEndCallback(whileAlive([this](kx::UIBase*) { closeWithOutAction(); }));
  }
  if (kx::UIBase* twice = getChildByName<kx::UIBase>("bt7")) {
    twice->setTouchEndCallback(whileAlive([this](kx::UIBase* button) {
      if (doubled_) return;
      FightFormHooks& hooks = FightFormHooks::get();
      hooks.onEvent(kDoubleRewardEvent);
      button->setVisible(false);
      // The reward may come after the form has gone: the account is paid all the same, once.
      hooks.showRewardAD(kDoubleRewardPlacement,
                         [this, alive = engine::WeakRef<kx::UIBase>(this), gold = hooks.getStageGold()](bool ok) {
                           if (!ok) return;
                           if (alive.get()) {
                             if (doubled_) return;
                             doubled_ = true;
                           }
                           if (gold > 0) FightFormHooks::get().addMoney(kGoldMoneyType, gold);
                           FightFormHooks::get().callUIRefreshFunctions();
                         });
    }));
  }
}

void FormGameStageWinUI::onEnter() {
  FightPopUpForm::onEnter();
  // Entering again must not add the experience or fill the queue a second time.
  if (entered_) return;
  entered_ = true;
  FightFormHooks& hooks = FightFormHooks::get();
  hooks.initBeforeStageEnd();
  showMissions();
  hooks.initAfterStageEnd();
  // Read before startExpFill adds the experience, so the old level stays on show until the bar has
  // finished.
  if (levelLabel_) levelLabel_->setString(hooks.getHeroLevel());
  // Needs starEarned_, which showMissions has just filled.
  for (size_t i = 0; i < std::size(kStars); ++i) {
    kx::UIBase* star = getChildByName<kx::UIBase>(kStars[i]);
    if (star && starEarned_[i]) reveal_.push_back(star);
  }
  for (const char* name : kButtons) {
    if (kx::UIBase* button = getChildByName<kx::UIBase>(name)) reveal_.push_back(button);
  }
  startExpFill();
}

void FormGameStageWinUI::showMissions() {
  const std::vector<FightFormHooks::MissionShow> missions = FightFormHooks::get().getStageMissions();
  // With fewer than three missions the spare rows get an empty text, a cleared box and no star;
  // missions past the third are not shown.
  for (size_t i = 0; i < std::size(kMissionTexts); ++i) {
    const bool has = i < missions.size();
    if (auto* text = getChildByName<UILabelBase>(kMissionTexts[i])) {
      text->setString(has ? missions[i].text : std::string());
    }
    const bool done = has && missions[i].done;
    if (auto* box = getChildByName<UICheckBox>(kMissionBoxes[i])) box->setCheckedForce(done);
    // The star of a mission met this run is among those that appear.
    starEarned_[i] = done;
  }
}

void FormGameStageWinUI::startExpFill() {
  FightFormHooks& hooks = FightFormHooks::get();
  // Percent and level must be read before addHeroExp and the target after it. Going from level 3
  // at 80% to level 4 at 20% gives a start of 80, one level to fill and a target of 20.
  expShown_ = hooks.getHeroExpPercent();
  const int levelBefore = hooks.getHeroLevel();
  earnedExp_ = std::max(0, hooks.getStageScore());
  hooks.addHeroExp(float(earnedExp_));
  expLevelsToFill_ = std::max(0, hooks.getHeroLevel() - levelBefore);
  expTarget_ = hooks.getHeroExpPercent();
  if (expBar_) expBar_->setPercent(expShown_);
  schedule(kExpFill, 0.0f, [this](float dt) { stepExpFill(dt); });
}

void FormGameStageWinUI::stepExpFill(float dt) {
  const float step = kExpFillPerSecond * dt;
  if (expLevelsToFill_ > 0) {
    expShown_ += step;
    if (expShown_ >= 100.0f) {
      // A level gained: the bar runs full and starts again.
      --expLevelsToFill_;
      expShown_ = 0.0f;
    }
  } else {
    // The cap makes the bar land exactly on the target, which is what ends isExpFilling.
    expShown_ = std::min(expTarget_, expShown_ + step);
  }
  // A bar that has just wrapped is drawn full while levels remain. With two to fill, 90 plus a
  // step of 15 leaves one level and 0, drawn as 100; after the last level it is drawn as 0.
  if (expBar_) expBar_->setPercent(expLevelsToFill_ > 0 && expShown_ == 0.0f ? 100.0f : expShown_);
  if (isExpFilling()) return;
  unschedule(kExpFill);
  if (levelLabel_) levelLabel_->setString(FightFormHooks::get().getHeroLevel());
  FightFormHooks::get().callUIRefreshFunctions();
  revealNext();
}

void FormGameStageWinUI::revealNext() {
  if (reveal_.empty()) {
    FightFormHooks::get().showFirstCompleteReward();
    return;
  }
  kx::UIBase* next = reveal_.front();
  // Taken off before its action runs, so the call that follows the action finds the next element
  // in front.
  reveal_.erase(reveal_.begin());
  next->setVisible(true);
  // The form may be gone by the time the action ends, so the callback holds it weakly.
  engine::WeakRef<kx::UIBase> self(this);
  next->runEnterActionBy([self](std::unique_ptr<engine::Action> action) -> std::unique_ptr<engine::Action> {
    return engine::Sequence::of(std::move(action), engine::CallFunc::create([self] {
                                  if (auto* form = dynamic_cast<FormGameStageWinUI*>(self.get())) form->revealNext();
                                }));
  });
}

void FormGameStageWinUI::onExit() {
  // The stage script waits for the results to leave the scene.
  GameManager::getInstance().scriptHold = false;
  FightPopUpForm::onExit();
}

}  // namespace moq
