/*
 * Places the owner by writing its position directly, not through moveOffset. The gap follows the
 * target's facing, the x is cut to a whole number, and only then are both coordinates limited to
 * the map.
 */
#include "game/ai/action/ActionTeleport.h"

#include <algorithm>
#include <cmath>

#include "component/common/Tools.h"
#include "component/map/MapManager.h"
#include "component/object/BaseObject.h"
#include "game/object/GameManager.h"

namespace moq {

kx::AIMachine::ActionRet_t ActionTeleport::operator()(kx::AINameMachine&, kx::AINameContext& context) const {
  if (!context.owner || !context.target) return kx::AIMachine::Continue;
  kx::BaseObject& owner = *context.owner;
  const kx::BaseObject& target = *context.target;
  const int gap = fixed == 0 ? kx::Tools::Random(0, offset) : offset;
  // Negated as a double, since negating INT_MIN as an int would overflow. For a gap of 50 and a
  // target at x 100.6, facing right gives 150 and facing left 50.
  const double along = target.dir == kx::BaseObject::Right ? gap : -double(gap);
  double x = std::trunc(double(target.position.x) + along);
  double depth = target.position.y;
  // Malformed data could put the owner off the map, where no step would ever bring it back.
  const int mapWidth = kx::MapManager::getInstance().getMapWidthByPixel();
  if (mapWidth > 0) {
    const GameManager& driver = GameManager::getInstance();
    x = std::clamp(x, 0.0, double(mapWidth - 1));
    // std::clamp needs its low bound not above its high one, so min and max order the two depths
    // first.
    depth = std::clamp(depth, double(std::min(driver.minDepth, driver.maxDepth)),
                       double(std::max(driver.minDepth, driver.maxDepth)));
  }
  owner.position.x = float(x);
  owner.position.y = float(depth);
  return kx::AIMachine::Continue;
}

}  // namespace moq
