// The two goal screens: "mission" (FormDailyMission) lists today's daily missions and "achieve"
// (FormAchievement) the current goal of every achievement chain, in the order the managers give. Both
// fill their list "tb2" with one row per goal, each a copy of the control "or1" of the row form
// ("missionitem" or "achieveitem"). A row's elements, each optional:
//   "tb1" the title and "tb2" the description (text keys: the labels translate them), "tb3" the progress
//   as "counter/target" (the counter shown no higher than the target), "or2" a bar of the percent,
//   "tb4" the reward, "or4" shown for a gold reward and "or5" for diamonds, "bt1" the claim button,
//   shown while the goal is complete and not yet claimed, and "or3" the claimed mark.
// A claim pays through the manager at once; the rows are then rebuilt in their new order with every UI
// refresh (the currencies and badges of the other screens follow the same refresh), so progress made
// while the screen is open shows as well.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "component/ui/UICustomBase.h"
#include "game/runData/RDGameData.h"
#include "game/runData/RDGoalDataT.h"
#include "game/ui/UIListView.h"

namespace moq {

class FormGoalList : public kx::UICustomBase {
 public:
  struct Row {
    int type = -1;
    int index = -1;
    std::string title;
    std::string description;
    int counter = 0;
    int target = 0;
    int reward = 0;
    bool diamonds = false;  // the reward is paid in diamonds
    bool taken = false;
    float percent = 0.0f;
  };

  bool initWith(const kx::CustomControlCreateFuncParameters& parameters) override;

  // Rebuilds the rows from the managers.
  void refreshRows();
  const std::vector<Row>& getRows() const { return rows_; }
  UIListView* getList() const { return list_; }
  // The row control of the i-th goal, or null.
  kx::UIBase* getRowControl(size_t i) const;

 protected:
  // The form of the row control "or1".
  virtual const char* rowForm() const = 0;
  virtual std::vector<Row> collectRows() = 0;
  // True when the goal of the kind was paid.
  virtual bool claim(int type) = 0;

  // The rows of the goals, each measured on its counter in the account's member Counters and with its
  // (taken, percent) from the condition.
  template <RDGameTrait::Index Counters, class Goal, class Condition>
  static std::vector<Row> rowsOf(const std::vector<Goal*>& goals, Condition condition);

  template <class Goal>
  static Row rowOf(const Goal& goal, int counter, std::pair<bool, float> condition) {
    Row row;
    row.type = goal.getType();
    row.index = goal.getIndex();
    row.title = goal.template get<RDGoalTrait::title>();
    row.description = goal.template get<RDGoalTrait::description>();
    row.counter = counter;
    row.target = goal.getTarget();
    row.diamonds = goal.getGoldReward() < 1;
    row.reward = row.diamonds ? goal.getDiamondReward() : goal.getGoldReward();
    row.taken = condition.first;
    row.percent = condition.second;
    return row;
  }

 private:
  void fillRow(kx::UIBase& control, const Row& row);
  void onClaim(int type);

  UIListView* list_ = nullptr;  // an element of this form: it lives as long as the form
  std::vector<Row> rows_;
  std::vector<engine::RefPtr<kx::UIBase>> rowControls_;
};

class FormDailyMission : public FormGoalList {
 public:
  static constexpr const char* kFormName = "mission";
  static constexpr const char* kRowForm = "missionitem";
  static void registerForm();

 protected:
  const char* rowForm() const override { return kRowForm; }
  std::vector<Row> collectRows() override;
  bool claim(int type) override;
};

class FormAchievement : public FormGoalList {
 public:
  static constexpr const char* kFormName = "achieve";
  static constexpr const char* kRowForm = "achieveitem";
  static void registerForm();

 protected:
  const char* rowForm() const override { return kRowForm; }
  std::vector<Row> collectRows() override;
  bool claim(int type) override;
};

}  // namespace moq
