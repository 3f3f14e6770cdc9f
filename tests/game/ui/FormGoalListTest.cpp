// The goal screens on the run data of the small game: one row per goal in the managers' order with its
// texts, progress, reward and claim button; a tap on the button pays once and the rows follow in their
// new order; the achievement chain moves on row by row and its last goal stays listed as claimed.
#include "game/ui/FormGoalList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/common/GlobleConfig.h"
#include "game/scene/RuntimeConfigManager.h"
#include "game/ui/UILabelBase.h"
#include "tests/component/ui/UIFixture.h"
#include "tests/game/runData/RunDataRulesFixture.h"

namespace {

using Field = content::UIControlSource::Field;
using moq::FormGoalList;
using ui_test::Layout;
using ui_test::numbers;

const std::vector<int> kButtonElements = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
const std::vector<int> kTrueTypeElements = {2, 2, 2, 1, 1, 2, 4, 2, 2, 2, 4, 2, 4, 2, 2, 4, 2, 2, 2, 2, 2, 2, 5, 5};
const std::vector<int> kListElements = {2, 2, 2, 2, 2, 2, 5, 2, 2, 2, 2, 2};

class FormGoalListTest : public ui_test::UITest {
 protected:
  FormGoalListTest() { rig.setUp(); }
  ~FormGoalListTest() override { rig.tearDown(); }

  // The list form with its list "tb2" (a column 600 x 400) and the row form: "or1" a 500 x 80 row of the
  // tests' control, with labels for the title, progress and reward, the claim button and the marks.
  void load(const std::string& form, const std::string& rowForm) {
    auto label = [](const std::string& name, float x) {
      return Layout::BlockSpec{name, "or1", {x, 10, 80, 30}, 1, -1, -1, 1, true, 0, 2, false, {Field::of(" ")}};
    };
    auto mark = [](const std::string& name, float x) {
      return Layout::BlockSpec{name, "or1", {x, 10, 20, 20}, 1, -1, -1, 0, true, 0, 0, false, {}};
    };
    Layout()
        .type(1, "UIButton", kButtonElements)
        .type(2, "UILabelTTF", kTrueTypeElements)
        .type(8, "UIListView", kListElements)
        .form(form)
        .block({"tb2", "", {100, 40, 600, 400}, 0, -1, -1, 1, true, 0, 8, false, numbers({1, 0, 1, 10, 0, 0, 0})})
        .form(rowForm)
        .block({"or1", "", {0, 0, 500, 80}, 0, -1, -1, 0, true, 0, 0, false, {}})
        .block(label("tb1", 10))
        .block(label("tb3", 100))
        .block(label("tb4", 190))
        .block(mark("or3", 280))
        .block(mark("or4", 310))
        .block(mark("or5", 340))
        .block({"bt1", "or1", {400, 20, 80, 40}, 1, -1, -1, 1, true, 0, 1, false, numbers({-1, -1, 0, -1, -1, 1})})
        .load(dir);
    moq::RuntimeConfigManager::registerUI();
  }
  // The form's code stands below the form's root.
  FormGoalList* open(const std::string& name) {
    kx::UIBase* root = ui().popUpFormByName(name, true);
    step();
    if (!root) return nullptr;
    for (const auto& child : root->children())
      if (auto* form = dynamic_cast<FormGoalList*>(child.get())) return form;
    return nullptr;
  }

  // What a row shows: "index title progress reward money claim-button claimed-mark".
  static std::string shown(kx::UIBase& row, const FormGoalList::Row& goal) {
    auto text = [&row](const char* name) {
      auto* label = row.getChildByName<moq::UILabelBase>(name);
      return label ? label->getString() : std::string("?");
    };
    auto visible = [&row](const char* name) {
      kx::UIBase* control = row.getChildByName<kx::UIBase>(name);
      return control && control->isVisible();
    };
    return std::to_string(goal.index) + " " + text("tb1") + " " + text("tb3") + " " + text("tb4") + " " +
           (visible("or4") ? "gold" : "") + (visible("or5") ? "diamonds" : "") + (visible("bt1") ? " claim" : "") +
           (visible("or3") ? " claimed" : "");
  }
  std::vector<std::string> rows(FormGoalList& form) {
    std::vector<std::string> out;
    for (size_t i = 0; i < form.getRows().size(); ++i) {
      kx::UIBase* row = form.getRowControl(i);
      out.push_back(row ? shown(*row, form.getRows()[i]) : "no row");
    }
    return out;
  }
  // A tap on the claim button of the i-th row, where the screen shows it.
  void tapClaim(FormGoalList& form, size_t i) {
    kx::UIBase* row = form.getRowControl(i);
    ASSERT_NE(row, nullptr);
    kx::UIBase* button = row->getChildByName<kx::UIBase>("bt1");
    ASSERT_NE(button, nullptr);
    const engine::Rect bounds = button->boundsInWorld();
    tap(bounds.midX(), kx::GlobleConfig::getInstance().designSize.height - bounds.midY());
    step();
  }

  run_data_test::RunDataRig rig;
};

TEST_F(FormGoalListTest, DailyMissionsAreListedWithTheirProgressAndATapClaimsOnce) {
  rig.source->strings[{18, 0, 0}] = "Win", rig.source->strings[{18, 3, 0}] = "Hunt",
                              rig.source->strings[{18, 4, 0}] = "Watch";
  rig.start();
  for (int i = 0; i < 5; ++i) rig.account().countEnemyKilled(1);
  moq::DailyMissionManager::getInstance().updateDailyMissionValue(moq::DMT_StagesWon, 3);
  load("mission", "missionitem");
  FormGoalList* form = open("mission");
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->getList(), nullptr);
  EXPECT_EQ(rows(*form),
            (std::vector<std::string>{"0 Win 1/1 50 gold claim", "3 Hunt 5/10 3 diamonds", "4 Watch 0/1 20 gold"}));
  EXPECT_EQ(form->getList()->getItemCount(), 3u);

  tapClaim(*form, 0);
  EXPECT_EQ(rig.gold(), 50);
  step();
  EXPECT_EQ(rows(*form),
            (std::vector<std::string>{"3 Hunt 5/10 3 diamonds", "4 Watch 0/1 20 gold", "0 Win 1/1 50 gold claimed"}));
  // The claimed row has no button to tap: a tap where it shows pays nothing.
  tapClaim(*form, 2);
  step();
  EXPECT_EQ(rig.gold(), 50);
}

TEST_F(FormGoalListTest, AnAchievementChainMovesOnRowByRowAndItsLastGoalStaysListedAsClaimed) {
  rig.start();
  moq::AchievementManager::getInstance().updateAchievementValue(moq::AT_StagesWon, 10, false);
  load("achieve", "achieveitem");
  FormGoalList* form = open("achieve");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(rows(*form), (std::vector<std::string>{"0  1/1 100 gold claim", "3  0/600 4 diamonds"}));
  for (int paid : {100, 300, 600}) {
    tapClaim(*form, 0);
    step();
    EXPECT_EQ(rig.gold(), paid);
  }
  EXPECT_EQ(rows(*form), (std::vector<std::string>{"2  10/10 300 gold claimed", "3  0/600 4 diamonds"}))
      << "the last goal of the chain, claimed, is listed first";
}

}  // namespace
