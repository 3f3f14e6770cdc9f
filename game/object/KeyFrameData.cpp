/*
 * Places authored zones where their owner stands and tests boxes for contact.
 */
#include "game/object/KeyFrameData.h"

#include "game/object/GameObject.h"

namespace moq::keyframe {

engine::Rect placeZone(engine::Rect zone, const GameObject& owner, bool withHeight) {
  // Mirrors before moving: x 10, width 20 becomes -30, so an owner at 100 gets 70.
  if (owner.dir == kx::BaseObject::Left) zone.origin.x = -(zone.origin.x + zone.size.width);
  zone.origin.x += owner.position.x;
  zone.origin.y += owner.position.y + (withHeight ? owner.height : 0.0f);
  return zone;
}

bool boxesMeet(const engine::Rect& a, const engine::Rect& b) {
  return a.size.width > 0 && a.size.height > 0 && b.size.width > 0 && b.size.height > 0 && a.intersects(b);
}

}  // namespace moq::keyframe
