#include "game/ai/cond/CondMoveBoundaryTest.h"

#include <cmath>

#include "component/camera/CameraManager.h"
#include "component/map/MapManager.h"
#include "component/object/BaseObject.h"
#include "game/ai/OptSymbol.h"

namespace moq {

double CondMoveBoundaryTest::boundary(double x) {
  const kx::CameraManager& camera = kx::CameraManager::getInstance();
  const double width = kx::MapManager::getInstance().getMapWidthByPixel();
  const double left = camera.viewRect.origin.x;
  const double right = left + camera.viewRect.size.width;
  switch (camera.limitMode) {
    case 0:
      return width - x < x ? width : 0.0;
    case 1:
      return x - left > width - x ? left : width;
    case 2:
      return right - x < x ? 0.0 : right;
    case 3:
      return x - left > right - x ? left : right;
    default:
      // Locks are 1 to 3; anything else moves like no lock.
      return width - x < x ? width : 0.0;
  }
}

bool CondMoveBoundaryTest::operator()(kx::AINameMachine&, kx::AINameContext& context) const {
  if (!context.owner) return false;
  const double x = context.owner->position.x;
  return getValueByOptSymbol(op, reference, truncToInt(std::fabs(x - boundary(x))));
}

}  // namespace moq
