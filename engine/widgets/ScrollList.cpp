// List view: layout of items in the inner container, touches to scroll physics, snapping, selection.
#include "engine/widgets/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/InputRouter.h"
#include "engine/text/QuadMesh.h"
#include "engine/widgets/ClipScope.h"
#include "engine/widgets/WidgetTouch.h"

namespace engine::ui {

// The scroll bar: one rectangle, drawn over the items.
class ScrollList::Bar : public Node {
 public:
  Color4B color{128, 128, 128, 200};
  // The rectangle is rebuilt on each draw, so updateBar can change the size and setScrollBarColor
  // the colour without telling the mesh.
  void draw(DrawContext& context) override {
    mesh_.clear();
    mesh_.addRect({0, 0, contentSize().width, contentSize().height}, color);
    mesh_.draw(context, worldTransform(), displayedColor(), displayedOpacity());
  }

 private:
  QuadMesh mesh_;
};

RefPtr<ScrollList> ScrollList::create(Size viewSize, ScrollDirection direction) {
  RefPtr<ScrollList> list = makeRef<ScrollList>();
  list->setDirection(direction);
  list->setContentSize(viewSize);
  return list;
}

// Wires the parts together: touch handlers feed physics_, physics_ yields an offset, and
// applyOffset turns it into the position of inner_. The bar is a child of the list, not of inner_,
// so it stays put while the content moves.
ScrollList::ScrollList() : inner_(Node::create()), bar_(makeRef<Bar>()), touch_(TouchOneByOneHandler::create()) {
  addChild(inner_);
  addChild(bar_, 1);
  bar_->setVisible(false);
  physics_.setSnap([this](float offset) { return snapTarget(offset); });
  touch_->swallowTouches = true;
  touch_->onBegan = [this](const Touch& touch, InputEvent&) {
    // A refused touch leaves dragging_ as it was; an accepted one starts as a possible tap and
    // becomes a drag in onMoved.
    if (!touchEnabled_ || !isVisibleInTree(*this) || !hitTest(*this, touch.location)) return false;
    dragging_ = false;
    return true;
  };
  touch_->onMoved = [this](const Touch& touch, InputEvent&) {
    const Vec2 moved = touch.location - touch.start;
    // Movement across the list does not count: in a column, a finger that moved 20 sideways and 5
    // up is still a tap.
    if (!dragging_ && std::fabs(vertical() ? moved.y : moved.x) < kDragThreshold) return;
    if (!dragging_) {
      dragging_ = true;
      physics_.beginDrag();
      // The threshold distance counts: the content starts where the finger already is.
      const Vec2 sofar = touch.location - touch.start;
      // The offset grows towards the end of the content. In a column that means the finger moving
      // up, which is positive y; in a row it means moving left, so x is negated: from 100 to 90
      // gives a drag of +10.
      physics_.drag(vertical() ? sofar.y : -sofar.x);
    } else {
      const Vec2 delta = touch.location - touch.previous;
      physics_.drag(vertical() ? delta.y : -delta.x);
    }
    applyOffset();
  };
  touch_->onEnded = [this](const Touch& touch, InputEvent&) {
    // A touch that became a drag must not also select an item, hence the return before the lookup.
    if (dragging_) {
      physics_.endDrag();
      dragging_ = false;
      return;
    }
    const long index = itemAt(touch.location);
    if (index >= 0 && onItemSelected) onItemSelected(static_cast<size_t>(index));
  };
  touch_->onCancelled = [this](const Touch&, InputEvent&) {
    // Ending the drag here lets the physics leave its dragging state, so the content can still
    // settle; a cancelled touch selects nothing.
    if (dragging_) physics_.endDrag();
    dragging_ = false;
  };
  InputRouter::shared().add(this, touch_);
  scheduleUpdate();
}

ScrollList::~ScrollList() {
  // The handler's callbacks capture this, so it has to leave the shared router before the list is
  // gone.
  InputRouter::shared().remove(touch_.get());
}

void ScrollList::setDirection(ScrollDirection direction) {
  // A value other than Horizontal counts as Vertical, so vertical() and the stored direction
  // agree.
  if (direction != ScrollDirection::Horizontal) direction = ScrollDirection::Vertical;
  if (direction == direction_) return;
  direction_ = direction;
  // An offset measured along the old axis means nothing on the new one, so scrolling restarts at
  // 0.
  physics_.jumpTo(0);
  markDirty();
}

void ScrollList::setItemGravity(ItemGravity gravity) {
  gravity_ = gravity;
  markDirty();
}

void ScrollList::setItemsMargin(float margin) {
  margin_ = std::max(0.0f, margin);
  markDirty();
}

void ScrollList::setScrollBarEnabled(bool on) {
  barEnabled_ = on;
  markDirty();
}

void ScrollList::setScrollBarOffset(Vec2 offset) {
  barOffset_ = offset;
  markDirty();
}

void ScrollList::setScrollBarColor(Color4B color) {
  bar_->color = color;
}

void ScrollList::setContentSize(Size size) {
  // The layout depends on the view size for the inner size, the item positions and the scroll
  // range, so a resize has to mark it dirty.
  Node::setContentSize(size);
  markDirty();
}

void ScrollList::pushBackItem(const RefPtr<Node>& item) {
  insertItem(item, items_.size());
}

void ScrollList::insertItem(const RefPtr<Node>& item, size_t index) {
  // A node that already has a parent is ignored, which also keeps the same item from being
  // inserted twice. An index past the end appends.
  if (!item || item->parent() != nullptr) return;
  index = std::min(index, items_.size());
  items_.insert(items_.begin() + static_cast<ptrdiff_t>(index), item);
  inner_->addChild(item);
  markDirty();
}

void ScrollList::removeItem(size_t index) {
  if (index >= items_.size()) return;
  // Detach first: the erase below drops the list's reference, and the item is reached through it.
  items_[index]->removeFromParent();
  items_.erase(items_.begin() + static_cast<ptrdiff_t>(index));
  markDirty();
}

void ScrollList::removeAllItems() {
  for (const RefPtr<Node>& item : items_) item->removeFromParent();
  items_.clear();
  markDirty();
}

void ScrollList::setInnerContainerSize(Size size) {
  requestedInner_ = size;
  markDirty();
}

Size ScrollList::itemSize(const Node& item) const {
  // The absolute scale keeps a mirrored item's size positive: width 50 at scale -2 takes up 100.
  return {item.contentSize().width * std::fabs(item.scaleX()), item.contentSize().height * std::fabs(item.scaleY())};
}

void ScrollList::forceDoLayout() {
  markDirty();
  layoutIfNeeded();
}

// Places the items and sets the scroll range, if something changed. A column view 100 high with
// two items of 80 and a margin of 10 gets starts 0 and 90, an inner height of 170 and a range of
// 70. Since y points up, the first item's bottom is 170 - 0 - 80 = 90 and the second's is 0.
void ScrollList::layoutIfNeeded() {
  if (!layoutDirty_) return;
  layoutDirty_ = false;
  const Size view = contentSize();
  float total = 0;
  itemStarts_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) total += margin_;
    itemStarts_.push_back(total);
    total += along(itemSize(*items_[i]));
  }
  Size inner = view;
  if (vertical()) {
    inner.height = std::max({view.height, total, requestedInner_.height});
  } else {
    inner.width = std::max({view.width, total, requestedInner_.width});
  }
  inner_->setContentSize(inner);
  for (size_t i = 0; i < items_.size(); ++i) {
    Node& item = *items_[i];
    const Size size = itemSize(item);
    const float across = vertical() ? inner.width - size.width : inner.height - size.height;
    float side = gravity_ == ItemGravity::Center ? across / 2 : 0.0f;
    // Start is the left of a column and the top of a row.
    if (vertical() && gravity_ == ItemGravity::End) side = across;
    // Across a row y points up, so the top, which is Start, is the far side, while End stays at 0.
    if (!vertical() && gravity_ == ItemGravity::Start) side = across;
    const float left = vertical() ? side : itemStarts_[i];
    const float bottom = vertical() ? inner.height - itemStarts_[i] - size.height : side;
    const Vec2 anchor = item.anchorPoint();
    // A position refers to the anchor point, so the anchor's share of the scaled size is added to
    // the left and bottom edges.
    item.setPosition(left + anchor.x * size.width, bottom + anchor.y * size.height);
  }
  // The range must be set before applyOffset, which sizes the scroll bar from it.
  physics_.setRange(along(inner) - along(view));
  applyOffset();
}

void ScrollList::applyOffset() {
  const Size view = contentSize(), inner = inner_->contentSize();
  const float offset = physics_.offset();
  // In a column, offset 0 lines up the tops: view 100 and inner 170 give y = -70, and offset 70
  // brings y to 0. A row starts at its left edge and needs no such shift.
  inner_->setPosition(vertical() ? Vec2(0, view.height - inner.height + offset) : Vec2(-offset, 0));
  updateBar();
  if (offset != lastOffset_) {
    // Stored before the callback, so an onScrolled that leads back here with the same offset does
    // not fire again.
    lastOffset_ = offset;
    if (onScrolled) onScrolled();
  }
}

void ScrollList::updateBar() {
  const float range = physics_.range();
  bar_->setVisible(barEnabled_ && range > 0);
  if (!bar_->isVisible()) return;
  const Size view = contentSize();
  const float viewAlong = along(view);
  // The bar takes the share of its track that the view takes of the content: view 100 and range 70
  // give 100 * 100 / 170, about 59. The lower limit keeps it visible over very long content.
  const float length = std::max(kScrollBarWidth * 2, viewAlong * viewAlong / (viewAlong + range));
  // The clamp holds the bar at its end while the content is pulled past it.
  const float travel = (viewAlong - length) * std::clamp(physics_.offset() / range, 0.0f, 1.0f);
  if (vertical()) {
    bar_->setContentSize({kScrollBarWidth, length});
    bar_->setPosition(view.width - barOffset_.x - kScrollBarWidth, view.height - barOffset_.y - length - travel);
  } else {
    bar_->setContentSize({length, kScrollBarWidth});
    bar_->setPosition(barOffset_.x + travel, barOffset_.y);
  }
}

// Gives the offset at which a point of the item meets a point of the view. The index must be valid
// and itemStarts_ filled by a layout. The result may lie outside the scroll range; the physics
// clamps it.
float ScrollList::offsetForItemPoint(size_t index, float itemFraction, float viewFraction) const {
  const float size = along(itemSize(*items_[index]));
  // From the content's start (top or left) to the item's point, and from the view's start to its point.
  const float itemPoint = itemStarts_[index] + itemFraction * size;
  const float viewPoint = viewFraction * along(contentSize());
  return itemPoint - viewPoint;
}

float ScrollList::snapTarget(float offset) const {
  // The sizes differ when items were added or removed since the last layout; the starts are then
  // stale, so the offset is left alone.
  if (snap_ == SnapType::None || items_.empty() || itemStarts_.size() != items_.size()) return offset;
  const float fraction = snap_ == SnapType::Start ? 0.0f : snap_ == SnapType::Center ? 0.5f : 1.0f;
  float best = offset;
  float bestDistance = INFINITY;
  for (size_t i = 0; i < items_.size(); ++i) {
    // With centre snapping, a view of 100 and items of 80 starting at 0 and 90, the candidates are
    // -10 and 80, so offset 60 picks 80. On a tie the earlier item wins.
    const float candidate = offsetForItemPoint(i, fraction, fraction);
    if (std::fabs(candidate - offset) < bestDistance) {
      bestDistance = std::fabs(candidate - offset);
      best = candidate;
    }
  }
  return best;
}

long ScrollList::itemAt(Vec2 world) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    const Node& item = *items_[i];
    // Where items overlap, the lower index wins. Callers take -1 as no item.
    if (item.isVisible() && item.boundsInWorld().containsPoint(world)) return static_cast<long>(i);
  }
  return -1;
}

void ScrollList::jumpToPercent(float percent) {
  // The percent is taken of the range, which is out of date until pending changes are laid out.
  layoutIfNeeded();
  physics_.jumpTo(std::clamp(percent, 0.0f, 100.0f) / 100.0f * physics_.range());
  applyOffset();
}

void ScrollList::scrollToPercent(float percent, float seconds, bool attenuated) {
  layoutIfNeeded();
  physics_.scrollTo(std::clamp(percent, 0.0f, 100.0f) / 100.0f * physics_.range(), seconds, attenuated);
}

void ScrollList::scrollToItem(size_t index, float seconds, Vec2 itemAnchor, Vec2 viewAnchor) {
  layoutIfNeeded();
  if (index >= items_.size()) return;
  // Anchors are 0..1 with y up; along a column the content runs top-down.
  const float itemFraction = vertical() ? 1.0f - itemAnchor.y : itemAnchor.x;
  const float viewFraction = vertical() ? 1.0f - viewAnchor.y : viewAnchor.x;
  physics_.scrollTo(offsetForItemPoint(index, itemFraction, viewFraction), seconds, false);
  // Without a duration, NaN included, the physics has already jumped, so the content is moved now
  // instead of at the next update.
  if (!(seconds > 0)) applyOffset();
}

void ScrollList::update(float dt) {
  // Layout comes first so that the step works with the current range and snap points; the new
  // offset is then applied in the same frame.
  layoutIfNeeded();
  physics_.step(dt);
  applyOffset();
}

void ScrollList::visit(DrawContext& context, const Mat4& parentTransform) {
  if (!isVisible()) return;
  layoutIfNeeded();
  // The clip has to be a named local: it stays in force until the function returns, so it covers
  // the whole Node::visit below, items and bar alike.
  ClipScope clip(context, parentTransform * nodeToParentTransform(), contentSize());
  Node::visit(context, parentTransform);
}

}  // namespace engine::ui
