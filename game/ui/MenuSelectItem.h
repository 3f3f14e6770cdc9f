// What the stage and boss-stage list items share: three looks (locked, normal, selected) made from UI
// animations, the stage's name in a copy of the form's name control placed as the editor put it against
// the list's block, the item's size from its look and the list's direction, and its place in the list
// (-1 for an item that only marks an end of the list and cannot be chosen).
#pragma once

#include <array>
#include <string>
#include <utility>

#include "component/editorData/AniPlayer.h"
#include "component/ui/UIBase.h"

namespace moq {

class MenuSelectItem : public kx::UIBase {
 public:
  enum Look : int { Locked = 0, Normal = 1, Selected = 2 };
  // A UI animation: (index of the layout's animation files, action); (-1, -1) for none.
  using UIAnimation = std::pair<int, int>;
  // An item never shrinks below this along the list, even when its look has no box.
  static constexpr float kMinItemLength = 40.0f;

  struct Setup {
    std::string form;         // the form the list and the name control belong to
    std::string listElement;  // the list's element: its block places the name
    std::string nameElement;  // the name control, copied for each item
    std::array<UIAnimation, 3> looks{{{-1, -1}, {-1, -1}, {-1, -1}}};
    std::string name;
    float itemSize = 0;    // across the list
    int listPosition = 0;  // -1: an end of the list, without a name
    bool vertical = false;
  };

  // The player of a UI animation, looping; null when it names none or does not load.
  static engine::RefPtr<kx::AniPlayer> createUIAnimation(UIAnimation animation);

  int getListPosition() const { return listPosition_; }
  int getLook() const { return look_; }
  kx::AniPlayer* getLookPlayer() const { return player_.get(); }
  kx::UIBase* getNameControl() const { return name_.get(); }

  // Shows one of the three looks (a look without an animation shows nothing).
  void showLook(int look);
  // The look the state of the item's stage asks for: locked while the stage is locked or newly unlocked
  // and not yet shown, selected while it is current, normal otherwise.
  void showLookOf(const class RDStageData* stage, bool current);

  // The stage the item stands for (-1: none), and its run data (null without run data or stage).
  int getStageIndex() const { return stageIndex_; }
  class RDStageData* getStage() const;

 protected:
  void initItem(const Setup& setup);

  int stageIndex_ = -1;
  // A copy of a control of the item's form (with its children), placed on the item as the editor put it
  // against the list's block; null when the layout has no such control.
  engine::RefPtr<kx::UIBase> addPlacedCopy(const std::string& element);

 private:
  std::string form_;
  std::string listElement_;
  bool vertical_ = false;

  std::array<UIAnimation, 3> looks_{};
  engine::RefPtr<kx::AniPlayer> player_;
  engine::RefPtr<kx::UIBase> name_;
  int look_ = -1;
  int listPosition_ = 0;
};

}  // namespace moq
