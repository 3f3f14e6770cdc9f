/*
 * Accepts a design or window size only when both sides are above zero, since the scales divide by
 * them; otherwise the previous size stays.
 */
#include "engine/core/DesignViewport.h"

#include "engine/core/Log.h"

namespace engine {

void DesignViewport::setDesignSize(Size size) {
  // Written as a negation so that NaN is rejected too.
  if (!(size.width > 0 && size.height > 0)) {
    log("DesignViewport: ignored design size %.1f x %.1f", size.width, size.height);
    return;
  }
  design_ = size;
}

void DesignViewport::setFrameSize(Size pixels) {
  if (!(pixels.width > 0 && pixels.height > 0)) {
    log("DesignViewport: ignored window size %.1f x %.1f", pixels.width, pixels.height);
    return;
  }
  frame_ = pixels;
}

}  // namespace engine
