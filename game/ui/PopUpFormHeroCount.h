// "herocount": "or2" shows the picture "CodeUse/herocount<N>.png" of a count; "bt1" makes the form's hero
// the hero to show and opens the showcase "heroshow" on the engine's next turn.
#pragma once

#include <string>

#include "engine/render/ImageNode.h"
#include "game/ui/GameFormBase.h"

namespace moq {

class PopUpFormHeroCount : public GameFormBase {
 public:
  static std::string picturePath(int count) { return "CodeUse/herocount" + std::to_string(count) + ".png"; }

  void setCount(int count);
  void setHero(int hero) { hero_ = hero; }
  engine::ImageNode* getPicture() const { return picture_.get(); }

 protected:
  void initForm() override;

 private:
  int hero_ = 0;
  engine::RefPtr<engine::ImageNode> picture_;
};

}  // namespace moq
