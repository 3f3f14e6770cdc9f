#include "engine/platform/Platform.h"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

bool Platform::installRenderer(Application& app, uint32_t framebuffer, int pixelWidth, int pixelHeight) {
  auto renderer = std::make_unique<Gles2Renderer>();
  if (!renderer->init(framebuffer, pixelWidth, pixelHeight)) {
    log("platform: the GLES2 renderer cannot start");
    return false;
  }
  renderer_ = renderer.get();
  app.setRenderer(std::move(renderer));
  return true;
}

uint64_t Platform::run(Application& app, const RunOptions& options) {
  using Clock = std::chrono::steady_clock;
  uint64_t ran = 0;
  Clock::time_point next = Clock::now();
  while (!app.isQuitRequested() && (options.frames == 0 || ran < options.frames)) {
    if (!pumpEvents(app)) break;
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(app.animationInterval()));
    if (!app.isAnimating()) {
      // In the background: nothing to draw, so wait for the events that bring the game back.
      std::this_thread::sleep_for(interval);
      next = Clock::now();
      continue;
    }
    app.step(1);
    if (options.afterFrame) options.afterFrame(ran);
    present();
    ++ran;
    if (paced()) {
      next += interval;
      const Clock::time_point now = Clock::now();
      // A frame that ran late does not make the following ones hurry to catch up.
      if (next < now) next = now;
      std::this_thread::sleep_until(next);
    }
  }
  return ran;
}

std::optional<Image> Platform::screenshot() {
  if (!renderer_) return std::nullopt;
  Image image;
  if (!renderer_->readPixels(0, image.rgba, image.width, image.height)) return std::nullopt;
  image.flipRows();
  image.makeOpaque();
  return image;
}

}  // namespace engine
