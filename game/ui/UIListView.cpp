/*
 * Wraps a scrolling list in a control that covers its block. create places the control first,
 * because the list takes its size from it, and then sets up scrolling from the record. Each added
 * item is put into a holder node of its scaled size, and the list lays out the holders. Touch and
 * anchor changes on the control are passed on to the list.
 */
#include "game/ui/UIListView.h"

#include <algorithm>

#include "component/ui/UIManager.h"
#include "game/ui/UIPlacement.h"

namespace moq {

namespace {

// The code is cast straight to the enum, so the range check keeps out values beyond 0 to 2; those
// fall back to centred.
engine::ui::ItemGravity gravityOf(int code) {
  return code >= 0 && code <= 2 ? static_cast<engine::ui::ItemGravity>(code) : engine::ui::ItemGravity::Center;
}

engine::ui::SnapType snapOf(int code) {
  return code >= 0 && code <= 3 ? static_cast<engine::ui::SnapType>(code) : engine::ui::SnapType::None;
}

}  // namespace

engine::RefPtr<kx::UIBase> UIListView::create(const std::string& form, const std::string& element,
                                              const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  engine::RefPtr<UIListView> control = engine::makeRef<UIListView>();
  control->setUIElementName(form, element);
  UIPlacement::placeOnBlock(*control);
  // Only 2 selects horizontal; any other value scrolls vertically.
  const auto direction = ui.fieldInt(record, Direction) == 2 ? engine::ui::ScrollDirection::Horizontal
                                                             : engine::ui::ScrollDirection::Vertical;
  control->list_ = engine::ui::ScrollList::create(control->contentSize(), direction);
  engine::ui::ScrollList& list = *control->list_;
  list.setBounceEnabled(ui.fieldInt(record, Bounce) == 1);
  list.setItemGravity(gravityOf(ui.fieldInt(record, Gravity)));
  list.setItemsMargin(ui.fieldFloat(record, Margin));
  list.setInertiaEnabled(ui.fieldInt(record, Inertia) == 1);
  list.setSnapType(snapOf(ui.fieldInt(record, Snapping)));
  if (ui.fieldInt(record, ScrollBar) == 1) {
    list.setScrollBarEnabled(true);
    list.setScrollBarOffset({float(ui.fieldInt(record, ScrollBarX)), float(ui.fieldInt(record, ScrollBarY))});
  }
  control->addChild(control->list_);
  UIPlacement::readCommonFields(*control, record);
  return control;
}

engine::RefPtr<engine::Node> UIListView::holderOf(engine::Node* item) {
  engine::RefPtr<engine::Node> holder = engine::Node::create();
  const engine::Size size(item->contentSize().width * item->scaleX(), item->contentSize().height * item->scaleY());
  // Works out to anchor times size: with a width of 100 and an anchor of 0.25, x is 50 - 25 = 25,
  // so the item's box spans the holder from 0 to 100.
  holder->setContentSize(size);
  // The item's own anchor point lands on the holder's centre.
  item->setPosition(size.width / 2 - (0.5f - item->anchorPoint().x) * size.width,
                    size.height / 2 - (0.5f - item->anchorPoint().y) * size.height);
  if (auto* control = dynamic_cast<kx::UIBase*>(item)) {
    // A control's position is its anchor point's: centre its touch rectangle instead.
    const engine::Rect touch = control->getTouchRect();
    // Replaces the position set above: in a holder 100 wide, a touch rectangle whose middle is at
    // 10 puts the control at x = 40. The home position is updated with it so that the two agree.
    item->setPosition(size.width / 2 - touch.midX(), size.height / 2 - touch.midY());
    control->setHomePosition(item->position());
  }
  holder->addChild(item);
  return holder;
}

void UIListView::pushBackCustomItem(engine::Node* item) {
  // Null and items that already have a parent are ignored without notice; a node has to be
  // detached before it can be added.
  if (!item || item->parent()) return;
  list_->pushBackItem(holderOf(item));
}

void UIListView::insertCustomItem(engine::Node* item, size_t index) {
  if (!item || item->parent()) return;
  // An index past the end appends: 9 in a list of 3 becomes 3.
  list_->insertItem(holderOf(item), std::min(index, list_->items().size()));
}

// Returns the holder made by holderOf; the node that was added is its child.
engine::Node* UIListView::getItem(size_t index) const {
  return list_->item(index);
}

float UIListView::getCurrentScrollPercent() const {
  const engine::Size view = list_->contentSize();
  const engine::Size inner = list_->innerContainerSize();
  const engine::Vec2 at = list_->innerContainerPosition();
  const bool vertical = list_->direction() == engine::ui::ScrollDirection::Vertical;
  const float content = vertical ? inner.height : inner.width;
  const float shown = vertical ? view.height : view.width;
  // Content that fits cannot scroll, and the division below would have zero or a negative number
  // under it.
  if (content <= shown) return 0;
  const float position = vertical ? at.y : at.x;
  // For a vertical list with 500 of content in a view of 200, a position of -300 gives 0, -150
  // gives 50 and 0 gives 100. The clamp holds the result in range while the list bounces past an
  // end.
  return std::clamp((content - shown + position) * 100.0f / (content - shown), 0.0f, 100.0f);
}

void UIListView::setEnableUserTouch(bool enable) {
  kx::UIBase::setEnableUserTouch(enable);
  // Needs the list, so it may be called only once create has made it.
  list_->setTouchEnabled(enable);
}

void UIListView::setAnchorType(kx::UIAnchorType type) {
  kx::UIBase::setAnchorType(type);
  UIPlacement::moveToAnchor(*this);
  // The anchor type can be set before the list exists; then only the control itself moves.
  if (!list_) return;
  // The view covers the block.
  const engine::Size size = contentSize();
  const engine::Vec2 centre = UIPlacement::anchorOffset(type, size);
  // Steps back half the size from the centre to the list's lower left corner: a centre of (0, 0)
  // and a size of 200 by 100 give (-100, -50).
  list_->setPosition(centre.x - size.width / 2, centre.y - size.height / 2);
}

}  // namespace moq
