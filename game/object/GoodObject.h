// A pick-up: a good that a defeated enemy dropped. It is thrown up, falls and lands like a thrown
// fighter, with a shadow on the ground. A gold coin floats down slowly, opens when it lands and shows
// "+amount", and its amount goes to the stage's gold once: when it has opened, or at once when the fight
// is decided. Any other good spins while it is in the air and, once on the ground, is collected when the
// hero stands on it: a copy of its picture flies to the corner of the screen and the good is gone.
//
// A pick-up belongs to none of the registry's lists and is never struck; it leaves the node tree on the
// main thread's next turn.
#pragma once

#include <memory>
#include <string>

#include "component/editorData/AnimationID.h"
#include "game/object/FightObject.h"
#include "game/object/Good.h"

namespace moq {

struct GoodDrop;

class GoodObject : public FightObject {
 public:
  static engine::RefPtr<GoodObject> create() { return engine::makeRef<GoodObject>(); }

  // The good of a drop (a row of the goods table with its amount) where the drop says, thrown as it
  // says, added to the world root on the main thread's next turn.
  static engine::RefPtr<GoodObject> drop(const GoodDrop& drop);

  std::string getObjectTypeString() const override { return "goodObject"; }

  // Stores the good and sets the pick-up up.
  void setGood(std::shared_ptr<BaseGood> value);
  // A coin picks its three animations at random and shows the first at scale 1.5; another good shows its
  // own animation. Both start updating in the air (AirState 2) with a shadow.
  void initAfterCreate() override;
  // Only while shown and while the fight is not paused: the move, the air and the shadow, then the
  // coin's or the good's own rules.
  void update(float dt) override;

  bool credited = false;
  std::shared_ptr<BaseGood> good;
  kx::AnimationID flyAnimation;
  kx::AnimationID floatAnimation;
  kx::AnimationID openAnimation;

 private:
  enum class Shown { Own, Fly, Float, Open };

  void doCoinLogic();
  void doPickUpLogic();
  // The amount to the stage's gold, once.
  void credit();
  void show(const kx::AnimationID& animation, Shown shown);
  void showAmount();
  // The hero collects the good (on the main thread's turn).
  void collect();
  void flyToCorner();

  Shown shown_ = Shown::Own;
  // The coin has opened or the good was collected: what follows is queued once.
  bool released_ = false;
};

}  // namespace moq
