// The boss-stage pop-up on a small game: an item per boss stage, open or not by the stage it leads to,
// and the go button that brings the stage selection with the boss's stage chosen.
#include "game/ui/PopUpFormBossStageUI.h"

#include <gtest/gtest.h>

#include "game/ui/FormGameStageUI.h"
#include "game/ui/UIListView.h"
#include "tests/game/ui/MenuFormFixture.h"

namespace {

using menu_test::box;
using menu_test::button;
using menu_test::label;
using menu_test::list;
using moq::PopUpFormBossStageUI;

class PopUpFormBossStageUITest : public menu_test::MenuFormTest {
 protected:
  void load() {
    // Boss 0 leads to stage 1 (open), boss 1 to stage 3 (locked).
    source->counts[28] = 2;
    source->vectors[{28, 0, 4}] = {0, 1};
    source->vectors[{28, 1, 4}] = {0, 3};
    ui_test::Layout layout = menu_test::menuLayout();
    layout.form("bossstage")
        .block(list("tb1", {100, 100, 600, 200}, 2))
        // The item templates sit below the list's block, so the form does not build them itself.
        .block(label("tb2", {100, 260, 150, 30}, "tb1"))
        .block(button("bt2", {100, 120, 100, 40}, "tb1"))
        .form("stage")
        .block(list("tb12", {50, 100, 600, 120}, 2))
        .block(label("tb13", {50, 190, 120, 30}));
    start(layout);
  }
};

TEST_F(PopUpFormBossStageUITest, AnOpenBossStageTakesThePlayerToItsStageOnTheStageSelection) {
  load();
  kx::UIBase* root = ui().popUpFormByName("bossstage", true);
  ASSERT_NE(root, nullptr);
  auto* boss = ui().getPopUpForm<PopUpFormBossStageUI>("bossstage");
  ASSERT_NE(boss, nullptr);
  step();
  ASSERT_EQ(boss->getItems().size(), 2u);
  moq::BossStageSelectItem* open = boss->getItems()[0].get();
  moq::BossStageSelectItem* locked = boss->getItems()[1].get();
  EXPECT_EQ(open->getListPosition(), 0);
  EXPECT_EQ(locked->getListPosition(), -1);
  EXPECT_TRUE(open->getGoButton()->isVisible());
  EXPECT_FALSE(locked->getGoButton()->isVisible());
  EXPECT_EQ(locked->getLook(), moq::MenuSelectItem::Locked);

  const engine::Node* go = open->getGoButton();
  const engine::Vec2 world = go->parent()->toWorld(go->position());
  // The copy stands at the height the editor gave it against the list's block.
  EXPECT_FLOAT_EQ(480 - world.y, ui().getBlockRect("bossstage", "bt2").midY());
  tap(world.x, 480 - world.y);
  step(2);
  EXPECT_FALSE(ui().isPopUpFormExit("bossstage"));
  ASSERT_NE(ui().getCurrentForm(), nullptr);
  EXPECT_EQ(ui().getCurrentForm()->getFormName(), "stage");
  EXPECT_EQ(account().get<moq::RDGameTrait::curStageIndex>(), 1);
  auto* stageForm = ui().getFormByName<moq::FormGameStageUI>("stage");
  ASSERT_NE(stageForm, nullptr);
  step(125);
  ASSERT_NE(stageForm->getCurrentItem(), nullptr);
  EXPECT_EQ(stageForm->getCurrentItem()->getStageIndex(), 1);
}

}  // namespace
