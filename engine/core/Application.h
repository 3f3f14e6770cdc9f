// The application and its frame loop. A game derives from it and fills the launch and background hooks.
// Every frame runs in this order: apply a pending scene change; dispatch queued input; scheduled
// updates; step node actions; drain the main task queue once; visit and draw the running scene.
// Headless and test runs step with exactly 1/60 s (fixed step); the window backend paces frames at the
// animation interval and still steps the logic one frame at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/DesignViewport.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {

// What the window backend asks of the GL context.
struct GLContextAttrs {
  int red = 8;
  int green = 8;
  int blue = 8;
  int alpha = 8;
  int depth = 24;
  int stencil = 8;
  bool operator==(const GLContextAttrs&) const = default;
};

enum class ResolutionPolicy { ExactFit };

class Application {
 public:
  static constexpr float kFixedDelta = 1.0f / 60.0f;
  // Real frame times are clamped so a stall (a debugger, a slow load) does not jump the game ahead.
  static constexpr float kMaxDelta = 0.1f;

  // The application registers itself; there is one at a time.
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  static Application* instance();

  // --- Hooks for the game.
  virtual void initGLContextAttrs() {}
  virtual bool applicationDidFinishLaunching() { return true; }
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}

 protected:
  // Per-frame work of the platform services (audio mixing), after the task queue and before drawing.
  virtual void updateServices(float dt) {}

 public:
  // Asks for the context attributes, then finishes launching. False when the game refused to start.
  bool launch();
  // Runs frames until quit() or until maxFrames have run (0: no limit). Paces frames at the animation
  // interval unless pacing is off (headless runs go as fast as they can).
  void run(uint64_t maxFrames = 0);
  void quit() { quitRequested_ = true; }
  bool isQuitRequested() const { return quitRequested_; }
  // The platform reports the app leaving and returning to the foreground.
  void enterBackground() { applicationDidEnterBackground(); }
  void enterForeground() { applicationWillEnterForeground(); }

  // --- Input from the platform, queued for the input step of the next frame. Touch points are window
  // pixels (origin top left), mapped to the design through the exact fit.
  void handleTouches(TouchPhase phase, const std::vector<TouchPoint>& windowPoints);
  void handleKey(Key key, bool pressed);

  // --- Frames.
  // Runs n frames now. A stopped loop (see stopAnimation) runs nothing.
  void step(int frames = 1);
  uint64_t frameCount() const { return frames_; }
  // The frame time of the frame being run (before the time scale).
  float deltaTime() const { return delta_; }
  void setFixedStep(bool fixed) { fixedStep_ = fixed; }
  bool isFixedStep() const { return fixedStep_; }
  void setFramePacing(bool paced) { paced_ = paced; }
  void setAnimationInterval(double seconds);
  double animationInterval() const { return interval_; }
  void stopAnimation() { animating_ = false; }
  void startAnimation();
  bool isAnimating() const { return animating_; }
  // When on, a line with the frame rate and draw calls is logged once a second.
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }
  size_t lastDrawCalls() const { return lastDrawCalls_; }

  // --- Scenes. Both take effect at the start of the next frame; the old scene exits, is cleaned up
  // and released.
  void runWithScene(RefPtr<Scene> scene);
  void replaceScene(RefPtr<Scene> scene);
  Scene* runningScene() const { return running_.get(); }
  Scene* pendingScene() const { return pending_.get(); }

  // --- View and screen.
  void setGLContextAttrs(const GLContextAttrs& attrs) { glAttrs_ = attrs; }
  const GLContextAttrs& glContextAttrs() const { return glAttrs_; }
  bool hasView() const { return hasView_; }
  // Records the view; the window backend opens it with this title.
  void createView(const std::string& title);
  const std::string& viewTitle() const { return viewTitle_; }
  void setFrameSize(Size pixels) { viewport_.setFrameSize(pixels); }
  void setDesignResolution(Size size, ResolutionPolicy policy);
  const DesignViewport& viewport() const { return viewport_; }
  // Kept for the callers that set it; drawing always uses 1.
  void setContentScaleFactor(float factor) { contentScale_ = factor; }
  float contentScaleFactor() const { return contentScale_; }

  // The renderer frames draw with (a RecordingRenderer until a backend installs its own).
  Renderer& renderer() { return *renderer_; }
  void setRenderer(std::unique_ptr<Renderer> renderer);

 private:
  void frame();
  float nextDelta();
  void applyPendingScene();
  void draw();
  void logStats();

  std::unique_ptr<Renderer> renderer_;
  RefPtr<Scene> running_;
  RefPtr<Scene> pending_;
  DesignViewport viewport_;
  GLContextAttrs glAttrs_;
  std::string viewTitle_;
  bool hasView_ = false;
  float contentScale_ = 1.0f;
  double interval_ = 1.0 / 60.0;
  bool animating_ = true;
  bool fixedStep_ = true;
  bool paced_ = false;
  bool displayStats_ = false;
  bool quitRequested_ = false;
  uint64_t frames_ = 0;
  float delta_ = kFixedDelta;
  size_t lastDrawCalls_ = 0;
  std::chrono::steady_clock::time_point lastFrame_{};
  std::chrono::steady_clock::time_point statsSince_{};
  uint64_t statsFrames_ = 0;
};

}  // namespace engine
