/*
 * Opens an SDL window with a GLES2 context, checks its sizes and stencil depth, then clears it and
 * reads one pixel back.
 */
#include "engine/platform/Sdl2Window.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>

// The test environment runs SDL with its offscreen video driver, so this needs no display.
TEST(Sdl2Window, OpensAGles2ContextWithStencil) {
  engine::Sdl2Window window;
  ASSERT_TRUE(window.open("Ruckwerk", 854, 480));
  EXPECT_EQ(window.drawableSize().width, 854);
  EXPECT_EQ(window.drawableSize().height, 480);
  EXPECT_EQ(window.windowSize().width, 854);
  EXPECT_GE(window.stencilBits(), 8);
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(version.rfind("OpenGL ES", 0), 0u) << version;

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, 854, 480);
  glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  uint8_t pixel[4] = {};
  glReadPixels(400, 200, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[0], 255);
  // 0.5 * 255 is 127.5, which may be stored as 127 or 128.
  EXPECT_NEAR(pixel[1], 128, 1);
  EXPECT_EQ(pixel[2], 0);
  window.swap();
  window.close();
  EXPECT_FALSE(window.isOpen());
}
