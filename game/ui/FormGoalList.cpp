/*
 * Turns the goals of a manager into list rows and pays a reward when a row's button is touched. A
 * subclass's collectRows reads its manager and passes the goals to rowsOf, which yields plain Row
 * values; refreshRows then makes one control per Row and fillRow writes it. A touch runs onClaim,
 * which asks the subclass's claim and, only when that paid, sets off the UI refresh that runs
 * refreshRows again.
 */
#include "game/ui/FormGoalList.h"

#include <algorithm>

#include "component/ui/UIManager.h"
#include "engine/core/TaskQueue.h"
#include "game/runData/AchievementManager.h"
#include "game/runData/DailyMissionManager.h"
#include "game/runData/RunDataManager.h"
#include "game/ui/UILabelBase.h"
#include "game/ui/UIProgressBar.h"

namespace moq {

namespace {
constexpr const char* kListElement = "tb2";
constexpr const char* kRowElement = "or1";

void setText(kx::UIBase& row, const char* element, const std::string& text) {
  if (auto* label = row.getChildByName<UILabelBase>(element)) label->setString(text);
}

void show(kx::UIBase& row, const char* element, bool visible) {
  if (kx::UIBase* control = row.getChildByName<kx::UIBase>(element)) control->setVisible(visible);
}

// Form needs a kFormName and an initWith. The creator captures nothing, so it depends on no object
// that could be gone when it is called.
template <class Form>
void registerFormCreator() {
  kx::UIManager::getInstance().registUICustomControlCreateFunc(
      Form::kFormName, Form::kFormName, [](const kx::CustomControlCreateFuncParameters& parameters) {
        engine::RefPtr<Form> form = engine::makeRef<Form>();
        form->initWith(parameters);
      });
}
}  // namespace

// The base comes first because the list is looked up among the controls it builds, and the list
// comes before the first refreshRows, which stops early without one. The direct call fills the
// rows at once instead of waiting for the next UI refresh.
bool FormGoalList::initWith(const kx::CustomControlCreateFuncParameters& parameters) {
  if (!kx::UICustomBase::initWith(parameters)) return false;
  list_ = getChildByName<UIListView>(kListElement);
  refreshRows();
  kx::UIManager::getInstance().registerUIRefreshFunction(this, [this] { refreshRows(); });
  return true;
}

// Indexes match getRows(). An index past the controls made so far gives null, and a control taken
// from here is replaced by the next refresh.
kx::UIBase* FormGoalList::getRowControl(size_t i) const {
  return i < rowControls_.size() ? rowControls_[i].get() : nullptr;
}

void FormGoalList::refreshRows() {
  rows_ = collectRows();
  // rows_ is already new at this point, so getRows answers even in a layout without the list.
  if (!list_) return;
  list_->removeAllItems();
  // Cleared together with the list, so that control i keeps belonging to rows_[i].
  rowControls_.clear();
  kx::UIManager& ui = kx::UIManager::getInstance();
  for (const Row& row : rows_) {
    engine::RefPtr<kx::UIBase> control = ui.createUIControlByName(rowForm(), kRowElement, true);
    if (!control) break;  // the layout has no row: the list stays empty
    fillRow(*control, row);
    list_->pushBackCustomItem(control.get());
    rowControls_.push_back(control);
  }
  list_->forceDoLayout();
}

void FormGoalList::fillRow(kx::UIBase& control, const Row& row) {
  setText(control, "tb1", row.title);
  setText(control, "tb2", row.description);
  // With a target of 10, a counter of 3 reads "3/10" and a counter of 12 reads "10/10".
  setText(control, "tb3", std::to_string(std::min(row.counter, row.target)) + "/" + std::to_string(row.target));
  setText(control, "tb4", std::to_string(row.reward));
  if (auto* bar = control.getChildByName<UIProgressBar>("or2")) bar->setPercent(std::clamp(row.percent, 0.0f, 100.0f));
  show(control, "or4", !row.diamonds);
  show(control, "or5", row.diamonds);
  show(control, "or3", row.taken);
  // Tested on the percent as the manager gave it, not on the clamped value of the bar: 130 is
  // ready, 99.5 is not.
  const bool ready = !row.taken && row.percent >= 100.0f;
  show(control, "bt1", ready);
  if (kx::UIBase* button = control.getChildByName<kx::UIBase>("bt1")) {
    // Copied out because row refers into rows_, which the next refresh replaces while the button's
    // callback may still be held.
    const int type = row.type;
    button->setTouchEndCallback(whileAlive([this, type](kx::UIBase*) { onClaim(type); }));
  }
}

// Counters picks the account's member at compile time, and a goal's type is the index into it. The
// condition is called with the same type and answers (taken, percent). Without an account the
// result is empty.
template <RDGameTrait::Index Counters, class Goal, class Condition>
std::vector<FormGoalList::Row> FormGoalList::rowsOf(const std::vector<Goal*>& goals, Condition condition) {
  std::vector<Row> rows;
  const RDGameData* account = RunDataManager::getInstance().getGameData();
  if (!account) return rows;
  const auto& counters = account->get<Counters>();
  for (const Goal* goal : goals) {
    const int type = goal->getType();
    // The managers keep goals of counted kinds only.
    if (type < 0 || type >= int(counters.size())) continue;
    rows.push_back(rowOf(*goal, counters[size_t(type)], condition(type)));
  }
  return rows;
}

// A refused claim changes nothing on screen; a paid one refreshes all registered screens, this
// list included.
void FormGoalList::onClaim(int type) {
  if (!claim(type)) return;
  // The rows are rebuilt by the refresh on the engine's next turn, not inside the button's own touch.
  kx::UIManager::getInstance().callUIRefreshFunctions();
}

// --- Daily missions ---

void FormDailyMission::registerForm() {
  registerFormCreator<FormDailyMission>();
}

std::vector<FormGoalList::Row> FormDailyMission::collectRows() {
  DailyMissionManager& missions = DailyMissionManager::getInstance();
  return rowsOf<RDGameTrait::dailyMissionValues>(missions.getDailyMissionDatas(), [&missions](int type) {
    return missions.getDailyMissionCompleteCondition(type);
  });
}

bool FormDailyMission::claim(int type) {
  return DailyMissionManager::getInstance().doGetDailyMissionRewardLogic(type);
}

// --- Achievements ---

void FormAchievement::registerForm() {
  registerFormCreator<FormAchievement>();
}

std::vector<FormGoalList::Row> FormAchievement::collectRows() {
  AchievementManager& achievements = AchievementManager::getInstance();
  return rowsOf<RDGameTrait::achievementValues>(achievements.getAchievementDatas(), [&achievements](int type) {
    return achievements.getAchievementCompleteCondition(type);
  });
}

bool FormAchievement::claim(int type) {
  // The claim answers whether the chain moved on; whether it paid shows on the goal it was made on.
  AchievementManager& achievements = AchievementManager::getInstance();
  // Fetched before the claim and kept across it, because afterwards the chain's current goal may
  // be another one.
  const RDAchievementData* goal = achievements.getAchievementData(type);
  // A goal already taken has to be turned away here: its flag would still be set after the call
  // below and would pass for a new payment.
  if (!goal || goal->isRewardTaken()) return false;
  achievements.doGetAchievementRewardLogic(type);
  return goal->isRewardTaken();
}

}  // namespace moq
