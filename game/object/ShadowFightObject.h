// A shadow clone: a black, half-see-through copy of another fighter that repeats its moves a few frames
// later and strikes with them. Every frame it records where its prototype stands, what it plays and
// whether the entry it plays strikes now; after the delay it replays the oldest record, and on a record
// that struck it offers its attack to the active objects of the prototype's enemy groups as a fighter's
// blow. Once its life is over it leaves the world. A prototype that is gone leaves nothing more to
// record: the clone plays out what it has and waits for its end.
//
// A clone belongs to none of the registry's lists and is never struck itself.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "game/object/FightObject.h"

namespace moq {

class ShadowFightObject : public FightObject {
 public:
  static constexpr uint8_t kOpacity = 200;

  // One recorded frame: x, depth, action, sequence, height, and 1 when the entry struck in that frame.
  using Record = std::array<float, 6>;

  static engine::RefPtr<ShadowFightObject> create() { return engine::makeRef<ShadowFightObject>(); }
  // A clone of the prototype that joins the world root on the main thread's next turn; none without a
  // prototype or a world.
  static engine::RefPtr<ShadowFightObject> createOf(GameObject* prototype, int lifeFrames, int delayFrames);

  std::string getObjectTypeString() const override { return "shadowFightObject"; }

  // A stopped copy of the prototype's animation, black at opacity 200, hidden until its first replay;
  // the prototype's place, facing, side and properties; the per-frame update.
  void initByProtoType(GameObject* prototype, int lifeFrames, int delayFrames);
  // Nothing while the fight is paused; else the animation step, the life, the record and the replay.
  void update(float dt) override;

  engine::WeakRef<GameObject> prototype;
  int32_t lifeFrames = 0;
  int32_t delayFrames = 0;
  int32_t frameCounter = 0;
  int32_t lifeCounter = 0;
  std::deque<Record> records;

 private:
  void record(GameObject& from);
  void replay();

  bool leaving_ = false;
  int lastAction_ = -1;
  int lastSequence_ = -1;
};

}  // namespace moq
