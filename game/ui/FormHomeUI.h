// "home", the hub's free-reward page: "tb6" and "tb7" count down to the next free gold and free
// diamonds, every second. "bt1" (free gold) is there while the gold can be taken, "or5" and "tb8" while
// it cannot; "bt2", "or6" and "tb9" likewise for the diamonds. A button asks for a reward advert and the
// reward is paid when the advert was watched; until the platform answers, the button asks no second time.
#pragma once

#include "game/ui/GameFormBase.h"

namespace moq {

class FormHomeUI : public GameFormBase {
 public:
  static constexpr float kCountdownSeconds = 1.0f;

  bool isAdvertPending() const { return advertPending_; }

 protected:
  void initForm() override;

 private:
  void refreshCountdowns();
  // Every second while the form is in the scene.
  void tickCountdowns();
  // Asks for the advert; take pays the reward once it was watched.
  void askAdvert(const char* placement, bool (*take)(RDGameData&));

  bool advertPending_ = false;
};

}  // namespace moq
