// Where widgets stand inside other widgets: an element is placed from its parent's home, not from where
// the parent stands or how it is scaled, when it is added and when it is anchored again later.
#include "game/ui/UIPlacement.h"

#include <gtest/gtest.h>

#include "game/scene/RuntimeConfigManager.h"
#include "game/ui/UIAniBox.h"
#include "tests/component/ui/UIFixture.h"
#include "tests/support/ContentFixtures.h"

namespace {

using engine::Vec2;
using kx::UIAnchorType;
using moq::UIAniBox;
using ui_test::Layout;
using ui_test::numbers;

class UIPlacementTest : public ui_test::UITest {
 protected:
  // "nest": outer anchored at its top-left, inner in it at its centre, deep in inner at its right-centre.
  void load() {
    testing_support::writeAnimation(dir, ".", "lamp");
    auto box = [](std::string name, std::string father, engine::Rect rect, int anchor) {
      Layout::BlockSpec spec{std::move(name), std::move(father),     rect, 1, -1, -1, 1, true, anchor, 0,
                             false,           numbers({0, 0, -1, 0})};
      spec.aniFile = 0;
      return spec;
    };
    Layout()
        .aniFiles({"lamp"})
        .type(0, "UIAniBox", {2, 2, 2, 4, 2, 2, 2})
        .form("nest")
        .block(box("outer", "", {100, 100, 400, 200}, 1))
        .block(box("inner", "outer", {150, 150, 100, 50}, 0))
        .block(box("deep", "inner", {160, 160, 20, 20}, 8))
        .load(dir);
    moq::RuntimeConfigManager::registerUI();
    ui().runWithFormByName("nest");
    form_ = ui().getCurrentForm();
    outer_ = form_->getChildByName<UIAniBox>("outer");
    inner_ = form_->getChildByName<UIAniBox>("inner");
    deep_ = form_->getChildByName<UIAniBox>("deep");
  }

  kx::UIBase* form_ = nullptr;
  UIAniBox* outer_ = nullptr;
  UIAniBox* inner_ = nullptr;
  UIAniBox* deep_ = nullptr;
};

TEST_F(UIPlacementTest, ElementsAreMeasuredFromTheirParentsHomeWhereverTheParentStands) {
  load();
  ASSERT_TRUE(outer_ && inner_ && deep_);
  ASSERT_EQ(inner_->parent(), outer_);
  ASSERT_EQ(deep_->parent(), inner_);
  // Built: each stands on its anchor point of its block, in its parent's space from the parent's home.
  EXPECT_EQ(outer_->getHomePosition(), Vec2(100, 380));
  EXPECT_EQ(inner_->getHomePosition(), Vec2(100, -75));
  EXPECT_EQ(deep_->getHomePosition(), Vec2(-20, 5));
  EXPECT_EQ(deep_->getDesignHomePosition(), Vec2(180, 310));

  // The outer box is away and shrunk, as in an entrance: anchoring the inner one again measures from
  // the outer box's home all the same.
  outer_->setPosition(outer_->getHomePosition() + Vec2(300, 40));
  outer_->setScale(0.5f);
  const struct {
    UIAnchorType anchor;
    Vec2 home;
  } cases[] = {{UIAnchorType::TopLeft, {50, -50}},
               {UIAnchorType::BottomRight, {150, -100}},
               {UIAnchorType::LeftCenter, {50, -75}},
               {UIAnchorType::Center, {100, -75}}};
  for (const auto& c : cases) {
    inner_->setAnchorType(c.anchor);
    EXPECT_EQ(inner_->position(), c.home) << int(c.anchor);
    EXPECT_EQ(inner_->getHomePosition(), c.home) << int(c.anchor);
  }
  deep_->setAnchorType(UIAnchorType::Center);
  EXPECT_EQ(deep_->position(), Vec2(-30, 5));

  // Home again: on the screen where the editor drew them.
  outer_->setPosition(outer_->getHomePosition());
  outer_->setScale(1);
  EXPECT_EQ(inner_->toWorld({0, 0}), Vec2(200, 305));
  EXPECT_EQ(deep_->toWorld({0, 0}), Vec2(170, 310));
  EXPECT_EQ(deep_->getAniPlayer()->toWorld({0, 0}), Vec2(170, 310));
}

}  // namespace
