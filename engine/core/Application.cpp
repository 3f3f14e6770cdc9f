/*
 * Runs the frame loop and owns the renderer, the running scene and the next one. Scenes and input
 * are only stored when they arrive; the next frame first swaps the scene, then dispatches the
 * input, so handlers are looked up in the new scene. Time then drives the scheduler, the actions
 * and the services before drawing. The scheduler, action manager, input router and main task queue
 * are shared by the process, so the destructor resets them after the scene has left.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <thread>

#include "engine/core/InputRouter.h"
#include "engine/core/Log.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/ActionManager.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RecordingRenderer.h"

namespace engine {

namespace {
Application* current = nullptr;
}

Application::Application() : renderer_(std::make_unique<RecordingRenderer>()) {
  if (current) log("Application: a second application replaces the first");
  current = this;
}

Application::~Application() {
  {
    // The running scene leaves before the shared services are reset below, so its exit hooks still
    // find their state. A scene that is only pending gets neither hook.
    ReleasePool::Scope scope;
    if (running_) {
      running_->onExit();
      running_->cleanup();
    }
    running_.reset();
    pending_.reset();
  }
  // Nothing of this run reaches the next application (tests make one per case).
  Scheduler::shared().reset();
  ActionManager::shared().reset();
  InputRouter::shared().reset();
  TaskQueue::main().clear();
  if (current == this) current = nullptr;
}

Application* Application::instance() {
  return current;
}

bool Application::launch() {
  initGLContextAttrs();
  return applicationDidFinishLaunching();
}

void Application::run(uint64_t maxFrames) {
  // Cleared here so run() can be called again after an earlier quit.
  quitRequested_ = false;
  uint64_t ran = 0;
  while (!quitRequested_ && (maxFrames == 0 || ran < maxFrames)) {
    const auto started = std::chrono::steady_clock::now();
    // Read before frame(), because the game may stop the loop during it and that frame must still
    // count. While stopped, ran does not grow, so maxFrames alone cannot end the loop.
    const bool ranFrame = animating_;
    frame();
    if (ranFrame) ++ran;
    // A stopped loop waits instead of spinning; a paced loop waits for the next interval.
    if (paced_ || !ranFrame) {
      // Measured from the start of the frame: with a 16 ms interval and 6 ms of work it waits 10
      // ms, and an overlong frame does not wait.
      std::this_thread::sleep_until(started + std::chrono::duration<double>(interval_));
    }
  }
}

void Application::step(int frames) {
  for (int i = 0; i < frames; ++i) frame();
}

void Application::setAnimationInterval(double seconds) {
  if (seconds > 0) interval_ = seconds;
}

void Application::startAnimation() {
  // A loop already running keeps lastFrame_, so the next real delta still covers the time since
  // the last frame.
  if (animating_) return;
  animating_ = true;
  // The time spent stopped is not a frame time.
  lastFrame_ = {};
}

void Application::runWithScene(RefPtr<Scene> scene) {
  if (running_ || pending_) log("Application::runWithScene: a scene is already set; replacing it");
  pending_ = std::move(scene);
}

void Application::replaceScene(RefPtr<Scene> scene) {
  if (scene) pending_ = std::move(scene);
}

void Application::handleTouches(TouchPhase phase, const std::vector<TouchPoint>& windowPoints) {
  std::vector<TouchPoint> points;
  points.reserve(windowPoints.size());
  for (const TouchPoint& p : windowPoints) points.push_back({p.id, viewport_.windowToView(p.position)});
  InputRouter::shared().queueTouches(phase, std::move(points));
}

void Application::handleKey(Key key, bool pressed) {
  InputRouter::shared().queueKey(key, pressed);
}

void Application::createView(const std::string& title) {
  hasView_ = true;
  viewTitle_ = title;
}

void Application::setDesignResolution(Size size, ResolutionPolicy) {
  viewport_.setDesignSize(size);
}

void Application::setRenderer(std::unique_ptr<Renderer> renderer) {
  // Null is ignored because frame() and renderer() dereference renderer_ without a check.
  if (renderer) renderer_ = std::move(renderer);
}

float Application::nextDelta() {
  if (fixedStep_) return kFixedDelta;
  const auto now = std::chrono::steady_clock::now();
  float dt = kFixedDelta;
  // With no earlier frame to measure from, the delta stays 1/60 s. Later a gap of 0.25 s is cut to
  // 0.1 s.
  if (lastFrame_ != std::chrono::steady_clock::time_point{}) {
    dt = std::clamp(std::chrono::duration<float>(now - lastFrame_).count(), 0.0f, kMaxDelta);
  }
  lastFrame_ = now;
  return dt;
}

void Application::frame() {
  if (!animating_) return;
  ReleasePool::Scope scope;
  delta_ = nextDelta();
  // Scheduler and actions get scaled time, services the unscaled delta: at scale 0.5 a 1/60 s
  // frame advances the game by 1/120 s.
  const float dt = delta_ * Scheduler::shared().timeScale();
  renderer_->beginFrame();
  applyPendingScene();
  InputRouter::shared().dispatchQueued();
  Scheduler::shared().update(dt);
  ActionManager::shared().step(dt);
  TaskQueue::main().drain();
  updateServices(delta_);
  draw();
  ++frames_;
  if (displayStats_) logStats();
}

void Application::applyPendingScene() {
  if (!pending_) return;
  RefPtr<Scene> old = std::move(running_);
  running_ = std::move(pending_);
  // Setting the scene that already runs must not make it exit and enter again.
  if (old == running_) return;
  if (old) {
    old->onExit();
    old->cleanup();
    ReleasePool::shared().keep(std::move(old));
  }
  running_->onEnter();
}

void Application::draw() {
  DrawContext context(*renderer_);
  PassDesc screen;
  screen.viewSize = viewport_.designSize();
  renderer_->beginPass(screen);
  // Without a scene the pass is still begun and ended, so the renderer gets a complete frame.
  if (running_) running_->visit(context, Mat4());
  renderer_->endPass();
  renderer_->endFrame();
  lastDrawCalls_ = context.drawCalls;
}

void Application::logStats() {
  const auto now = std::chrono::steady_clock::now();
  if (statsSince_ == std::chrono::steady_clock::time_point{}) statsSince_ = now;
  ++statsFrames_;
  const double seconds = std::chrono::duration<double>(now - statsSince_).count();
  if (seconds < 1.0) return;
  // Divides by the time really elapsed: 61 frames in 1.02 s give 59.8. The draw calls are those of
  // the last frame, not an average.
  log("frames per second %.1f, draw calls %zu", statsFrames_ / seconds, lastDrawCalls_);
  statsSince_ = now;
  statsFrames_ = 0;
}

}  // namespace engine
