// Debris: a flying, spinning body part of a fighter that broke apart. It is thrown up and sideways,
// falls, bounces off the ground, the map's edges and the walkable band, and once it lands softly it
// fades out and darkens over 1.5 s and leaves the world. Under slow motion it moves at the slow-motion
// scale. A part without a picture shows nothing but moves and fades all the same.
//
// Debris belong to none of the registry's lists and are never struck; they join the world root on the
// main thread's next turn.
#pragma once

#include <cstdint>

#include "engine/render/ImageNode.h"
#include "game/object/GameObject.h"

namespace moq {

struct DebrisPart;

class DeadBodyObject : public GameObject {
 public:
  static constexpr float kFadeSeconds = 1.5f;

  static engine::RefPtr<DeadBodyObject> create() { return engine::makeRef<DeadBodyObject>(); }
  // A part broken off a fighter: a copy of its picture as it was shown, where it stood, thrown.
  static engine::RefPtr<DeadBodyObject> fly(const DebrisPart& part);

  std::string getObjectTypeString() const override { return "deadBodyObject"; }

  // The picture the part shows; before initAfterCreate (none: an empty sprite).
  void setPicture(engine::RefPtr<engine::ImageNode> picture) { sprite = std::move(picture); }
  // The sprite, cascading colour and opacity, a turn of 10 to 15 degrees a frame either way, and the
  // per-frame update.
  void initAfterCreate() override;
  // The vertical speed is up x 1.9 (ten times that for a downward throw), the sideways and depth speeds
  // grow by x and depth x 1.5; the fall starts over.
  void setFloating(bool on, int up, int x, int depth);
  // Nothing while the fight is paused; else the flight and the placement.
  void update(float dt) override;
  // The turn, the landing and one step of flight, while floating.
  void doFloatingLogic();
  // The position moves by the offset of the frame, then the node is placed as every object; the picture
  // is lifted by the height.
  void doUpdataPostionLogic() override;

  engine::RefPtr<engine::ImageNode> sprite;
  int32_t spin = 0;
  bool floating = false;
  float speedZ = 0.0f;
  float accelZ = 0.0f;
  float speedX = 0.0f;
  float speedY = 0.0f;

 private:
  // Lands softly or bounces.
  void touchGround();
};

}  // namespace moq
