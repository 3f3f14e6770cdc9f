/*
 * Runs the stage selection: a scrolling list of stages, the details of the current one and the
 * start of a level. While the base builds the form, createList fills the list and items_, which
 * must keep the same order because list indices are used on both. A choice goes through
 * setCurrentItem or chooseDifficulty, which change the run data and then ask for a refresh;
 * refresh draws from that data. go checks energy and attack, readyToGoLevel flies the energy
 * copies, and startLevel follows the last one. update drives the unlock show, the energy countdown
 * and the parallax.
 */
#include "game/ui/FormGameStageUI.h"

#include <algorithm>
#include <string>

#include "component/common/Tools.h"
#include "component/editorData/SoundManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Random.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/core/actions/TransformActions.h"
#include "game/data/GameDataId.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RunDataGameHooks.h"
#include "game/runData/RunDataManager.h"
#include "game/ui/UIAniBox.h"
#include "game/ui/UICheckBox.h"
#include "game/ui/UIListView.h"
#include "game/ui/UIPlacement.h"

namespace moq {

namespace {

// This table and the next are indexed by difficulty, the mission tables by mission, except
// kMissionStars, which is filled from the left by the number done.
constexpr const char* kDifficultyBoxes[] = {"bt11", "bt12", "bt13"};
constexpr const char* kFirstCompletionMarks[] = {"or19", "or20", "or21"};
constexpr const char* kMissionTexts[] = {"tb1", "tb2", "tb3"};
constexpr const char* kMissionMarks[] = {"bt5", "bt6", "bt7"};
constexpr const char* kMissionStars[] = {"bt2", "bt3", "bt4"};
constexpr const char* kParallaxLayers[] = {"or10", "or9"};
// The full sideways shift of each layer, reached at scroll percent 0; at 100 the layers stand at
// home.
constexpr float kParallaxShift[] = {-50.0f, -200.0f};
// The difficulty row's column with the stage's icon on this difficulty, (UI animation file, action).
constexpr int kDifficultyIconColumn = 14;
// The stage row has one column per difficulty from here on, so difficulty 2 is read from column 6.
constexpr int kFirstDifficultyColumn = 4;
constexpr int kCountdownTextStyle = 2;
constexpr float kPulseSeconds = 0.1f;
constexpr float kCopySpreadX = 160.0f;
constexpr float kCopySpreadY = 25.0f;

// The easy difficulty is open whenever it has data. The others share one lock and open together.
bool isDifficultyOpen(const RDStageData& stage, int difficulty) {
  if (!stage.getDifficultData(difficulty)) return false;
  return difficulty == SDT_Easy || stage.isHigherDifficultUnlock();
}

// Scales up and back in 0.2 seconds after the delay. The scales are absolute, so the last step
// ends at normal size whatever the scale was at the start.
std::unique_ptr<engine::Action> pulse(float delay) {
  engine::ActionList steps;
  if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
  steps.push_back(engine::ScaleTo::create(kPulseSeconds, 2, 2));
  steps.push_back(engine::ScaleTo::create(kPulseSeconds, 1, 1));
  return engine::Sequence::create(std::move(steps));
}

// A node without a parent is a root, so its own position is already the world position.
engine::Vec2 worldPositionOf(const engine::Node& node) {
  return node.parent() ? node.parent()->toWorld(node.position()) : node.position();
}

}  // namespace

void FormGameStageUI::create(const kx::CustomControlCreateFuncParameters& parameters) {
  engine::makeRef<FormGameStageUI>()->initWith(parameters);
}

bool FormGameStageUI::initWith(const kx::CustomControlCreateFuncParameters& parameters) {
  kx::UIManager& ui = kx::UIManager::getInstance();
  // The list is made while the form builds: its creator finds the form above the control it hangs on.
  ui.registUICustomControlCreateFunc(kFormName, kListElement, [](const kx::CustomControlCreateFuncParameters& list) {
    if (FormGameStageUI* form = formAbove<FormGameStageUI>(list.parent)) form->createList(list);
  });
  if (!UICustomBase::initWith(parameters)) return false;
  // Needs the controls the base has just built, and comes before the first refresh so that the
  // callbacks are in place when boxes change.
  wireElements();
  ui.registerUIRefreshFunction(this, [this] { refresh(); });
  refresh();
  scheduleUpdate();
  return true;
}

// Runs inside the base's initWith, before wireElements and the first refresh. Without a list
// control or an account, items_ stays empty and the form shows no stages.
void FormGameStageUI::createList(const kx::CustomControlCreateFuncParameters& parameters) {
  kx::UIManager& ui = kx::UIManager::getInstance();
  // The list's blocks below it are templates of its items (the name), not controls of their own.
  kx::UIBase* control = buildPlainControl(parameters, false);
  if (!control) return;
  control->setTag(kListTag);
  auto* list = dynamic_cast<UIListView*>(control);
  RDGameData* game = account();
  if (!list || !game) return;

  const bool vertical = ui.fieldInt(parameters.records->at(parameters.element), UIListView::Direction) == 1;
  const engine::Rect block = ui.getBlockRect(parameters.form, parameters.element);
  // An item is sized by the side across the scrolling: the width for a vertical list, the height
  // for a horizontal one.
  const float itemSize = vertical ? block.size.width : block.size.height;
  const int count = game->getStageCount();
  int position = 0;
  GameStageSelectItem* selected = nullptr;
  GameStageSelectItem* unlocked = nullptr;
  for (int s = 0; s < count; ++s) {
    const RDStageData* stage = game->getStageDataByIndex(s);
    const bool outOfList = stage && stage->isSpecial();
    // Special stages are kept only at the two ends of the list. They get position -1 and use up no
    // number: of five stages with the first and last special, the positions are -1, 0, 1, 2, -1.
    if (outOfList && s != 0 && s != count - 1) continue;
    engine::RefPtr<GameStageSelectItem> item =
        GameStageSelectItem::create(s, itemSize, outOfList ? -1 : position++, vertical);
    if (vertical) {
      // A vertical list is filled from the front, so the first stage ends up last. items_ is
      // filled the same way, or an index from the list would name the wrong stage.
      list->insertCustomItem(item.get(), 0);
      items_.insert(items_.begin(), engine::WeakRef<GameStageSelectItem>(item.get()));
    } else {
      list->pushBackCustomItem(item.get());
      items_.emplace_back(item.get());
    }
    if (item->isSelect()) selected = item.get();
    // With several new stages, the one with the lowest index gets the show.
    if (!unlocked && item->isNewUnlock()) unlocked = item.get();
  }
  list->forceDoLayout();
  // Passes false because this restores an earlier choice; a stage the player taps is selected with
  // true.
  if (selected) setCurrentItem(selected, false);
  if (unlocked) startUnlockShow(unlocked);
  engine::WeakRef<FormGameStageUI> self(this);
  list->getScrollList()->onItemSelected = [self](size_t index) {
    FormGameStageUI* form = self.get();
    // The callback can outlive the form, and the index is checked against items_ before it is
    // used.
    if (!form || index >= form->items_.size()) return;
    GameStageSelectItem* item = form->items_[index].get();
    form->setCurrentItem(item, true);
    // Scrolls only when the item really became current; a refused one leaves the list where it is.
    if (UIListView* view = form->getList(); view && form->current_.get() == item) {
      view->scrollToItem(index, kScrollSeconds);
    }
  };
}

// Callbacks that need the form hold it weakly, because the controls and delegates keep them and
// may call when the form is gone.
void FormGameStageUI::wireElements() {
  engine::WeakRef<FormGameStageUI> self(this);
  onTap("bt8", [self](kx::UIBase*) {
    if (FormGameStageUI* form = self.get()) form->go();
  });
  for (int d = 0; d < RDStageData::kDifficultyCount; ++d) {
    auto* box = getChildByName<UICheckBox>(kDifficultyBoxes[d]);
    if (!box) continue;
    box->getChangedDelegate().add([self, d](kx::UIBase* changed) {
      // The cast holds because the delegate belongs to this very check box. The loop index d
      // doubles as the difficulty number.
      if (FormGameStageUI* form = self.get()) form->chooseDifficulty(d, static_cast<UICheckBox*>(changed)->isChecked());
    });
  }
  for (const char* lock : {"or14", "or15"}) {
    onTap(lock, [](kx::UIBase*) {
      RunDataGameHooks::get().popUpTips(kLockedDifficultyTip, "", RunDataGameHooks::TipsConfirm::None);
    });
  }
  onTap("bt10", [self](kx::UIBase*) {
    FormGameStageUI* form = self.get();
    if (form && !form->starBlocked_) kx::UIManager::getInstance().popUpFormByName("star", true);
  });
  // The star form can be opened only while starBlocked_ is false; the entrance of "or1" clears it
  // and its exit sets it.
  if (kx::UIBase* backdrop = element("or1")) {
    backdrop->getEnterActionDelegate().add([self](kx::UIBase*) {
      if (FormGameStageUI* form = self.get()) form->starBlocked_ = false;
    });
    backdrop->getOutActionDelegate().add([self](kx::UIBase*) {
      if (FormGameStageUI* form = self.get()) form->starBlocked_ = true;
    });
  }
  for (size_t i = 0; i < 2; ++i) {
    // The home position is kept as a fixed base, so update can work out each position afresh and
    // never adds shift upon shift.
    if (kx::UIBase* layer = element(kParallaxLayers[i])) parallaxBase_[i] = layer->getHomePosition().x;
  }
  getEnterActionDelegate().add([](kx::UIBase*) { setSystemVariate(kMenuVariate, 1); });
  getOutActionDelegate().add(
      [](kx::UIBase*) { kx::UIManager::getInstance().removeSpecialUIRefreshFunction("fm1", "bt3"); });
}

// Looks the list up on each call and returns null when it is not there. The const_cast is there
// because the lookup is not const.
UIListView* FormGameStageUI::getList() const {
  return dynamic_cast<UIListView*>(const_cast<FormGameStageUI*>(this)->findChildByName(kFormName, kListElement));
}

// Null when the stage has no item, as for a special stage in the middle, or when the item has been
// destroyed.
GameStageSelectItem* FormGameStageUI::getItemByStage(int stageIndex) const {
  for (const engine::WeakRef<GameStageSelectItem>& entry : items_) {
    if (GameStageSelectItem* item = entry.get(); item && item->getStageIndex() == stageIndex) return item;
  }
  return nullptr;
}

// Succeeds only if the item accepted the selection and is now current, so a stage outside the list
// or a refusal gives false and no scrolling.
bool FormGameStageUI::selectStage(int stageIndex, bool resetDifficulty) {
  GameStageSelectItem* item = getItemByStage(stageIndex);
  setCurrentItem(item, resetDifficulty);
  if (!item || current_.get() != item) return false;
  UIListView* list = getList();
  for (size_t i = 0; list && i < items_.size(); ++i) {
    if (items_[i].get() == item) list->scrollToItem(i, kScrollSeconds);
  }
  return true;
}

void FormGameStageUI::setCurrentItem(GameStageSelectItem* item, bool resetDifficulty) {
  // The new item is asked first. If it refuses, the function ends here and the previous item keeps
  // its selected look.
  if (!item || !item->doSelectLogic(resetDifficulty)) return;
  GameStageSelectItem* previous = current_.get();
  // Choosing the current item again keeps its selected look.
  if (previous && previous != item) previous->doUnSelectLogic();
  current_ = item;
  if (kx::UIBase* frame = element("or2")) frame->runEnterAction();
  callUIRefresh();
}

void FormGameStageUI::chooseDifficulty(int difficulty, bool checked) {
  RDGameData* game = account();
  RDStageData* stage = game ? game->getCurrentStageData() : nullptr;
  // Unchecking a box never changes the stage. If the box was that of the current difficulty, the
  // refresh below checks it again.
  if (checked && stage && difficulty != stage->getCurrentDifficult() && isDifficultyOpen(*stage, difficulty)) {
    stage->setCurrentDifficult(difficulty);
  }
  // The boxes follow the stage: a box checked for a difficulty that is not open is unchecked again.
  callUIRefresh();
}

// Draws in two parts: stars, energy and attack need only the account, everything after the stage
// test needs a current stage. It takes its values from the run data, so callers change the data
// first and refresh afterwards.
void FormGameStageUI::refresh() {
  RDGameData* game = account();
  if (!game) return;
  const RunDataSource* data = game->getDataSource();
  setShown("or18", game->isStarRewardCanGetReward());
  const int stars = game->getStageStarCount();
  const auto& rewards = RunDataManager::getInstance().getStarRewardDatas();
  // The next reward is the one after the last taken. With 17 stars and a next reward at 30 the
  // label reads "17/30"; when no reward is left it shows the plain count.
  const int next = game->get<RDGameTrait::lastStarRewardIndex>() + 1;
  if (next >= 0 && next < int(rewards.size())) {
    setLabel("tb9", std::to_string(stars) + "/" +
                        std::to_string(rewards[size_t(next)].get<RDStarRewardTrait::needStarCount>()));
  } else {
    setLabel("tb9", stars);
  }
  setShown("bt9", getSystemVariate(kTestButtonVariate) != 0);
  // At least 1, because it is the divisor below; 6 energy of 24 fills the bar to 25 percent.
  const int maximum = std::max(game->getStageEnergyMax(), 1);
  setBarPercent("or3", float(game->getMoneyValueByType(MT_Energy)) * 100.0f / float(maximum));
  refreshEnergyTime();
  if (const RDHeroData* hero = game->getCurrentHeroData()) setLabel("tb6", hero->getFightValues().atk);

  RDStageData* stage = game->getCurrentStageData();
  if (!stage) return;
  const int difficulty = stage->getCurrentDifficult();
  setShown("or16", stage->isFirstCompleted(SDT_Easy) || stage->isFirstCompleted(SDT_Normal) ||
                       stage->isFirstCompleted(SDT_Hard));
  const bool higherLocked = !stage->isHigherDifficultUnlock();
  setShown("or14", higherLocked);
  setShown("or15", higherLocked);
  for (int d = 0; d < RDStageData::kDifficultyCount; ++d) {
    setShown(kFirstCompletionMarks[d], stage->isFirstCompleted(d));
    auto* box = getChildByName<UICheckBox>(kDifficultyBoxes[d]);
    if (!box) continue;
    if (d != difficulty) {
      // Unchecked silently, since a change call would run chooseDifficulty in the middle of this
      // refresh.
      box->setCheckedWithoutChangeCallFunc(false);
    } else if (!box->isChecked()) {
      // Told, so that a group of the boxes knows its checked member again.
      box->setChecked(true);
    }
  }
  if (auto* icon = getChildByName<UIAniBox>("or5"); icon && data) {
    // Two lookups in a row: the stage's column for this difficulty names another table and row,
    // and that row's icon column holds the animation file and the action.
    const auto [type, row] = data->getVector(GDT_Stage, stage->getIndex(), kFirstDifficultyColumn + difficulty);
    const auto [file, action] = data->getVector(type, row, kDifficultyIconColumn);
    const kx::UIManager& ui = kx::UIManager::getInstance();
    // An entry that names no known animation file leaves the icon as it was, and a negative action
    // falls back to 0.
    if (type >= 0 && file >= 0 && file < ui.getAniFileCount()) {
      icon->setAnimationID(ui.getAniFileNameByUIAniID(file), std::max(action, 0), 0, kx::AniPlayStateLoop);
    }
  }
  setLabel("tb19", stage->getCurrentDifficultMaxScore());
  const int diamonds = stage->getFirstCompleteRewardDiamond();
  // One reward is shown: the diamonds if there are any, otherwise the gold. "or12" and "or13"
  // switch with the same test.
  setLabel("tb22", diamonds >= 1 ? diamonds : stage->getFirstCompleteRewardGold());
  setShown("or12", diamonds < 1);
  setShown("or13", diamonds >= 1);
  const std::vector<const StageMissionData*> missions = stage->getMissionVec();
  int done = 0;
  for (int m = 0; m < RDStageData::kMissionCount; ++m) {
    const bool missionDone = stage->isMissionDone(difficulty, m);
    done += missionDone;
    // A mission that is missing clears its text, so nothing stays from the stage shown before.
    setLabel(kMissionTexts[m], size_t(m) < missions.size() && missions[size_t(m)] && data
                                   ? missions[size_t(m)]->getDescription(*data)
                                   : std::string());
    setMarked(kMissionMarks[m], missionDone);
  }
  // Stars show how many missions are done, not which: with the first and third done, the marks
  // "bt5" and "bt7" are set but the stars "bt2" and "bt3".
  for (int k = 0; k < RDStageData::kMissionCount; ++k) setMarked(kMissionStars[k], k < done);
  setLabel("tb7", stage->getRecommendATK());
  setLabel("tb11", stage->getNeedStageEnergy());
}

void FormGameStageUI::refreshEnergyTime() {
  const RDGameData* game = account();
  if (!game) return;
  if (game->isStageEnergyMax()) {
    setLabel("tb23", "Max");
    return;
  }
  // energyTime counts frames, so it is divided by the frame rate: 1800 at 60 makes 30 seconds. The
  // rate is kept at 1 or more, and is 60 without a data source.
  const int fps = game->getDataSource() ? std::max(game->getDataSource()->getFps(), 1) : 60;
  setLabel("tb23", kx::Tools::toTime(game->get<RDGameTrait::energyTime>() / fps, kCountdownTextStyle));
}

// Leads to readyToGoLevel when the energy suffices and the hero's attack reaches the recommended
// value. Too little attack puts a warning in between, and only its "bt4" goes on.
void FormGameStageUI::go() {
  RDGameData* game = account();
  RDStageData* stage = game ? game->getCurrentStageData() : nullptr;
  if (going_ || !stage || !current_.get()) return;
  kx::UIManager& ui = kx::UIManager::getInstance();
  // Energy first: the attack warning's way on must not start a stage that cannot be paid for.
  if (!game->isStageEnergyEnough()) {
    ui.popUpFormByName("adEnergy", true);
    return;
  }
  const RDHeroData* hero = game->getCurrentHeroData();
  if (hero && hero->getFightValues().atk < stage->getRecommendATK()) {
    kx::UIBase* warning = ui.popUpFormByName("noattack", true);
    kx::UIBase* goOn = warning ? warning->findChildByName("noattack", "bt4") : nullptr;
    // Without the warning or its button there is no way on, and the stage does not start.
    if (!goOn) return;
    engine::WeakRef<FormGameStageUI> self(this);
    engine::WeakRef<kx::UIBase> popUp(warning);
    // The tap comes later, so form, pop-up and account are all looked up again, and the energy is
    // tested once more because it may have changed meanwhile.
    goOn->setTouchEndCallback([self, popUp](kx::UIBase*) {
      kx::UIManager& manager = kx::UIManager::getInstance();
      if (kx::UIBase* form = popUp.get()) manager.removePopUpForm(form);
      FormGameStageUI* stageForm = self.get();
      RDGameData* account = MenuForm::account();
      if (!stageForm || !account) return;
      if (account->isStageEnergyEnough()) {
        stageForm->readyToGoLevel();
      } else {
        manager.popUpFormByName("adEnergy", true);
      }
    });
    return;
  }
  readyToGoLevel();
}

void FormGameStageUI::readyToGoLevel() {
  RDGameData* game = account();
  const RDStageData* stage = game ? game->getCurrentStageData() : nullptr;
  if (going_ || !stage) return;
  // Set before anything else happens, so a second call returns at the test above. It also keeps
  // finishUnlockShow from giving the touches back during the flight.
  going_ = true;
  setTouchEnable(false);
  const int cost = stage->getNeedStageEnergy();
  kx::UIBase* source = element("or4");
  kx::UIBase* target = element("tb8");
  auto* box = dynamic_cast<UIAniBox*>(source);
  // A trial animation is made and dropped here, because the flight depends on copies that can be
  // created.
  const bool canFly = cost > 0 && box && target && UIPlacement::createBlockAnimation(*box);
  if (!canFly) {
    // Nothing would fly, so nothing would ever start the stage after the last copy.
    startLevel();
    return;
  }
  // One copy flies for each unit of energy the stage costs.
  for (int unit = 0; unit < cost; ++unit) flyEnergyCopy(unit, cost, source, target);
}

// Sends off one copy, which rises from near the source, flies to the target, lowers the energy bar
// on arrival and removes itself. The copies hang on the topmost node and not on the form, so both
// ends of the flight are converted into that node's space.
void FormGameStageUI::flyEnergyCopy(int unit, int cost, kx::UIBase* source, kx::UIBase* target) {
  engine::Node* scene = this;
  while (scene->parent()) scene = scene->parent();
  engine::RefPtr<kx::AniPlayer> copy = UIPlacement::createBlockAnimation(*source);
  // The copies leave one after another: unit 3 waits three intervals, and the source pulses at the
  // same moment.
  const float delay = float(unit) * kCopyInterval;
  source->runAction(pulse(delay));
  engine::Random& random = engine::Random::visual();
  const engine::Vec2 from = worldPositionOf(*source) + engine::Vec2{random.uniform(-kCopySpreadX, kCopySpreadX),
                                                                    random.uniform(-kCopySpreadY, kCopySpreadY)};
  copy->setPosition(scene->toLocal(from));
  // Starts invisible, or the copy would be seen standing still during its delay.
  copy->setOpacity(0);
  scene->addChild(copy, kCopyZOrder);
  const engine::Vec2 to = scene->toLocal(worldPositionOf(*target));
  engine::WeakRef<kx::UIBase> targetRef(target);
  const bool last = unit == cost - 1;

  // The two scalings need a sequence of their own; put straight into the spawn, they would run at
  // the same time.
  engine::ActionList grow;
  grow.push_back(engine::ScaleTo::create(0.5f, 2, 2));
  grow.push_back(engine::ScaleTo::create(0.5f, 1, 1));
  engine::ActionList flight;
  flight.push_back(engine::fadeIn(0.3f));
  flight.push_back(engine::Sequence::create(std::move(grow)));
  flight.push_back(engine::MoveTo::create(1.0f, to));
  engine::ActionList steps;
  steps.push_back(engine::DelayTime::create(delay));
  // Fade-in, scaling and movement run side by side, so the flight lasts as long as the longest of
  // them, one second.
  steps.push_back(engine::Spawn::create(std::move(flight)));
  steps.push_back(engine::CallFunc::create(whileAlive([this, unit, targetRef] {
    const RDGameData* game = account();
    if (game) {
      const int maximum = std::max(game->getStageEnergyMax(), 1);
      // The account is only read here, so each copy works out what the bar should show by itself:
      // with 20 energy, unit 0 shows 19 and unit 4 shows 15.
      const int left = std::max(game->getMoneyValueByType(MT_Energy) - unit - 1, 0);
      setBarPercent("or3", float(left) * 100.0f / float(maximum));
    }
    // The target is held weakly, as it could be removed while the copy is in the air.
    if (kx::UIBase* arrived = targetRef.get()) arrived->runAction(pulse(0));
    kx::SoundManager::getInstance().playSound(kEnergySound, false);
  })));
  steps.push_back(engine::fadeOut(0.5f));
  // The steps take equally long for each copy, so the one with the longest delay finishes last and
  // can start the level for all of them.
  if (last) steps.push_back(engine::CallFunc::create(whileAlive([this] { startLevel(); })));
  steps.push_back(engine::RemoveSelf::create());
  copy->runAction(engine::Sequence::create(std::move(steps)));
}

void FormGameStageUI::startLevel() {
  // Both calls below need the account; without one nothing is reported or started.
  RDGameData* game = account();
  if (!game) return;
  PlatformBridge::get().UM_startLevel(game->getCurrentStageDifficultUMString());
  game->startNewStageWithOutCheckEnergy();
}

void FormGameStageUI::update(float dt) {
  stepUnlockShow(dt);
  secondTimer_ += dt;
  if (secondTimer_ >= 1.0f) {
    // The rest beyond the second is carried over, so the countdown keeps pace with real time.
    secondTimer_ -= 1.0f;
    refreshEnergyTime();
  }
  UIListView* list = getList();
  if (!list) return;
  const float percent = list->getCurrentScrollPercent();
  for (size_t i = 0; i < 2; ++i) {
    kx::UIBase* layer = element(kParallaxLayers[i]);
    if (!layer) continue;
    // The shift shrinks as the list scrolls towards 100: at 25 percent the second layer stands 150
    // to the left of its base, three quarters of 200. Only x is set; y keeps its current value.
    layer->setPosition(parallaxBase_[i] + (100.0f - percent) * kParallaxShift[i] / 100.0f, layer->position().y);
  }
}

void FormGameStageUI::startUnlockShow(GameStageSelectItem* item) {
  unlockItem_ = item;
  unlockPhase_ = UnlockPhase::WaitTips;
  unlockTimer_ = kUnlockShowWait;
  // Touches stay off for the whole show, so each way out of it has to pass through
  // finishUnlockShow.
  setTouchEnable(false);
}

// Steps through the show frame by frame: wait, scroll to the new stage, wait again, then play the
// unlock, select the stage and save.
void FormGameStageUI::stepUnlockShow(float dt) {
  if (unlockPhase_ == UnlockPhase::None) return;
  GameStageSelectItem* item = unlockItem_.get();
  if (!item) {
    // The item was destroyed during the show, and ending it here gives the touches back.
    finishUnlockShow();
    return;
  }
  // The wait starts once the tips the player is reading have been closed.
  if (unlockPhase_ == UnlockPhase::WaitTips && kx::UIManager::getInstance().isPopUpFormExit("poptips")) return;
  unlockTimer_ -= dt;
  if (unlockTimer_ > 0) return;
  if (unlockPhase_ == UnlockPhase::WaitTips) {
    UIListView* list = getList();
    for (size_t i = 0; list && i < items_.size(); ++i) {
      if (items_[i].get() == item) list->scrollToItem(i, kScrollSeconds);
    }
    unlockPhase_ = UnlockPhase::Scroll;
    // The timer is set again, so the scrolling has time to bring the item into view before the
    // unlock plays.
    unlockTimer_ = kUnlockShowWait;
    return;
  }
  item->doNewUnlockShow();
  // Clears unlockItem_, which is only a weak reference, so the local pointer can still be used for
  // the selection below.
  finishUnlockShow();
  setCurrentItem(item, true);
  // Saved last, after the unlock has been shown and the stage selected.
  if (RDGameData* game = account()) game->save(SaveType::AllStages);
}

void FormGameStageUI::finishUnlockShow() {
  unlockPhase_ = UnlockPhase::None;
  unlockItem_.reset();
  // Touches come back whichever way the show ended, unless the stage is on its way.
  if (!going_) setTouchEnable(true);
}

}  // namespace moq
