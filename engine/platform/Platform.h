// What the application runs on: a GLES2 context with a screen, the events of a window (or none), and
// the frame loop that pumps events, steps the application one fixed frame at a time and presents.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/Image.h"

namespace engine {

class Platform {
 public:
  struct RunOptions {
    uint64_t frames = 0;  // 0: until the application quits or the window closes
    // Called after each frame is drawn and before it is shown, with the frame's index from 0.
    std::function<void(uint64_t frame)> afterFrame;
  };

  virtual ~Platform() = default;

  // Opens the context (with the application's context attributes) and a width x height screen, and
  // installs a GLES2 renderer into the application. False (logged) when the context cannot be had.
  virtual bool open(Application& app, const std::string& title, int width, int height) = 0;
  virtual const char* name() const = 0;

  // Runs frames; returns how many ran. While the application is stopped (in the background) events
  // are still pumped and no frame runs.
  uint64_t run(Application& app, const RunOptions& options);

  // The screen as the last frame left it: rows top to bottom, opaque.
  std::optional<Image> screenshot();
  Gles2Renderer* renderer() const { return renderer_; }

 protected:
  // Hands queued events to the application; false once the user closed the window.
  virtual bool pumpEvents(Application& app) = 0;
  virtual void present() = 0;
  // Whether frames wait for the animation interval (a window) or follow each other at once (headless).
  virtual bool paced() const = 0;

  // Makes the renderer for a current context and gives it to the application.
  bool installRenderer(Application& app, uint32_t framebuffer, int pixelWidth, int pixelHeight);

  Gles2Renderer* renderer_ = nullptr;
};

}  // namespace engine
