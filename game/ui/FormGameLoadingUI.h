// "loading", over the stage load: the fire effect, a picture inside the clip of "or1", and the progress
// bar "or3" (inside "or1") following the load's progress. Once the progress reaches 100 the form moves
// the game on, to the fight when a stage was loaded or to the hub for the menu level; "bt1" does the
// same, and only then. Either way the game moves on once.
#pragma once

#include <string>

#include "game/ui/GameFormBase.h"

namespace moq {

class FormGameLoadingUI : public GameFormBase {
 public:
  static constexpr const char* kFireEffect = "fire.plist";
  static constexpr const char* kPicture = "dragon.png";
  static constexpr int kDone = 100;

  void update(float dt) override;
  // Moves on when the progress has reached 100; false before, or when it moved on already.
  bool moveOn();
  bool hasMovedOn() const { return movedOn_; }
  // The file as the content gives it, or under "CodeUse/" where the menus keep their effects.
  static std::string findCodeFile(const std::string& name);

 protected:
  void initForm() override;

 private:
  bool movedOn_ = false;
};

}  // namespace moq
