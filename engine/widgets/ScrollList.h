// The list view (and scroll view): a view of a fixed size that shows part of an inner container holding
// items in a row or a column, clipped to the view by scissor. A finger drags the content; after a fling it
// carries on (inertia), springs back from beyond the ends (bounce) and settles with an item on the snap
// point; a tap that did not drag selects the item under it. Items are any nodes; their size is their
// content size times their scale.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/widgets/ScrollPhysics.h"

namespace engine::ui {

// Numbered as the UI data writes the list direction.
enum class ScrollDirection : uint8_t { Vertical = 1, Horizontal = 2 };
// Where items sit across the direction: left, centre or right of a column; top, centre or bottom of a row.
enum class ItemGravity : uint8_t { Start = 0, Center = 1, End = 2 };
// Which point of an item the list settles onto the same point of the view: none, the start edge (top or
// left), the centre, the end edge (bottom or right).
enum class SnapType : uint8_t { None = 0, Start = 1, Center = 2, End = 3 };

class ScrollList : public Node {
 public:
  static constexpr float kDragThreshold = 8;  // design units a finger moves before a touch is a drag
  static constexpr float kScrollBarWidth = 4;

  static RefPtr<ScrollList> create(Size viewSize, ScrollDirection direction = ScrollDirection::Vertical);
  ScrollList();
  ~ScrollList() override;

  void setDirection(ScrollDirection direction);
  ScrollDirection direction() const { return direction_; }
  void setBounceEnabled(bool on) { physics_.setBounce(on); }
  bool isBounceEnabled() const { return physics_.bounce(); }
  void setInertiaEnabled(bool on) { physics_.setInertia(on); }
  bool isInertiaEnabled() const { return physics_.inertia(); }
  void setItemGravity(ItemGravity gravity);
  void setItemsMargin(float margin);
  float itemsMargin() const { return margin_; }
  void setSnapType(SnapType type) { snap_ = type; }
  SnapType snapType() const { return snap_; }
  // The scroll bar runs along the far side (right of a column, bottom of a row), offset from that corner.
  void setScrollBarEnabled(bool on);
  void setScrollBarOffset(Vec2 offset);
  void setScrollBarColor(Color4B color);
  void setTouchEnabled(bool on) { touchEnabled_ = on; }

  void pushBackItem(const RefPtr<Node>& item);
  void insertItem(const RefPtr<Node>& item, size_t index);
  void removeItem(size_t index);
  void removeAllItems();
  const std::vector<RefPtr<Node>>& items() const { return items_; }
  Node* item(size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }

  // 0: the start of the content in view, 100: its end.
  void jumpToPercent(float percent);
  void scrollToPercent(float percent, float seconds, bool attenuated);
  // Moves the item's anchor point (0..1 of its box) onto the view's anchor point.
  void scrollToItem(size_t index, float seconds, Vec2 itemAnchor = {0.5f, 0.5f}, Vec2 viewAnchor = {0.5f, 0.5f});
  float scrollPercent() const { return physics_.percent(); }
  bool isScrolling() const { return physics_.isMoving() || physics_.isDragging(); }

  // Lays the items out now (otherwise at the next update or draw after a change).
  void forceDoLayout();
  Node* innerContainer() const { return inner_.get(); }
  // Never smaller than the view or than the items need.
  void setInnerContainerSize(Size size);
  Size innerContainerSize() const { return inner_->contentSize(); }
  Vec2 innerContainerPosition() const { return inner_->position(); }

  std::function<void(size_t index)> onItemSelected;
  std::function<void()> onScrolled;

  void setContentSize(Size size) override;
  void update(float dt) override;
  void visit(DrawContext& context, const Mat4& parentTransform) override;

 private:
  class Bar;

  bool vertical() const { return direction_ == ScrollDirection::Vertical; }
  float along(Size size) const { return vertical() ? size.height : size.width; }
  Size itemSize(const Node& item) const;
  void markDirty() { layoutDirty_ = true; }
  void layoutIfNeeded();
  void applyOffset();
  float snapTarget(float offset) const;
  float offsetForItemPoint(size_t index, float itemFraction, float viewFraction) const;
  long itemAt(Vec2 world) const;
  void updateBar();

  ScrollDirection direction_ = ScrollDirection::Vertical;
  ItemGravity gravity_ = ItemGravity::Center;
  SnapType snap_ = SnapType::None;
  float margin_ = 0;
  Size requestedInner_;
  std::vector<RefPtr<Node>> items_;
  std::vector<float> itemStarts_;  // along the axis from the content's start, per item
  RefPtr<Node> inner_;
  RefPtr<Bar> bar_;
  Vec2 barOffset_;
  bool barEnabled_ = false;
  ScrollPhysics physics_;
  RefPtr<TouchOneByOneHandler> touch_;
  bool touchEnabled_ = true;
  bool layoutDirty_ = true;
  bool dragging_ = false;
  float lastOffset_ = 0;
};

}  // namespace engine::ui
