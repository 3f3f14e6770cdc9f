// A list of controls (type index 8): a view of the block's size, clipped to it, scrolling its items in a
// column or a row, with bounce, inertia, snapping, item gravity and margin and a scroll bar as its record
// says. Items are wrapped in a holder of their size with the item centred in it, so a control placed by
// its anchor still lines up.
#pragma once

#include <string>

#include "component/ui/UIBase.h"
#include "component/ui/UIControlData.h"
#include "engine/widgets/ScrollList.h"

namespace moq {

class UIListView : public kx::UIBase {
 public:
  enum Field {
    Direction = 3,  // 1 vertical, 2 horizontal
    Bounce = 4,
    Gravity = 5,  // 0 start, 1 centre, 2 end (left, centre, right of a column; top, centre, bottom of a row)
    Margin = 6,
    Inertia = 7,
    Snapping = 8,  // 0 none, 1 start, 2 centre, 3 end
    ScrollBar = 9,
    ScrollBarX = 10,
    ScrollBarY = 11,
  };

  static engine::RefPtr<kx::UIBase> create(const std::string& form, const std::string& element,
                                           const kx::UISourceControlData& record);

  void pushBackCustomItem(engine::Node* item);
  void insertCustomItem(engine::Node* item, size_t index);
  // The item's holder at that place, or null.
  engine::Node* getItem(size_t index) const;
  size_t getItemCount() const { return list_->items().size(); }
  void removeAllItems() { list_->removeAllItems(); }

  // Along the list's direction: 0 its start, 100 its end.
  void jumpToPercent(float percent) { list_->jumpToPercent(percent); }
  void scrollToPercent(float percent, float seconds, bool attenuated) {
    list_->scrollToPercent(percent, seconds, attenuated);
  }
  void scrollToItem(size_t index, float seconds, engine::Vec2 itemAnchor = {0.5f, 0.5f},
                    engine::Vec2 viewAnchor = {0.5f, 0.5f}) {
    list_->scrollToItem(index, seconds, itemAnchor, viewAnchor);
  }
  void forceDoLayout() { list_->forceDoLayout(); }
  engine::Node* getInnerContainer() const { return list_->innerContainer(); }
  // (H - h + y) x 100 / (H - h) for a column (H the inner container's height, h the view's, y the inner
  // container's position), the same with widths and x for a row; kept to 0..100, and 0 when the content
  // is no larger than the view.
  float getCurrentScrollPercent() const;

  engine::ui::ScrollList* getScrollList() const { return list_.get(); }
  void setEnableUserTouch(bool enable) override;
  void setAnchorType(kx::UIAnchorType type) override;

 private:
  static engine::RefPtr<engine::Node> holderOf(engine::Node* item);

  engine::RefPtr<engine::ui::ScrollList> list_;
};

}  // namespace moq
