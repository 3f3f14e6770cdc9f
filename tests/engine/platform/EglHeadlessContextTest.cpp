/*
 * Draws with plain GLES2 calls into the framebuffer of an EglHeadlessContext and checks the bytes
 * read back. Both tests bind context.framebuffer() before clearing, since readPixel reads from
 * whichever framebuffer is bound. The first covers size, stencil depth and resizing; the second
 * shows that one context still draws after another has closed.
 */
#include "engine/platform/EglHeadlessContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> readPixel(int x, int y) {
  std::vector<uint8_t> pixel(4);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
  return pixel;
}

}  // namespace

TEST(EglHeadlessContext, DrawsIntoItsScreenWithStencil) {
  engine::EglHeadlessContext context;
  ASSERT_TRUE(context.open(854, 480));
  EXPECT_EQ(context.width(), 854);
  EXPECT_EQ(context.height(), 480);
  GLint stencilBits = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, context.framebuffer());
  glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
  EXPECT_EQ(stencilBits, 8);

  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // glClear respects the scissor box, so the red clear reaches only x and y 0 to 9: (5, 5) turns
  // red while the far corner stays green.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 10, 10);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  EXPECT_EQ(readPixel(5, 5), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(readPixel(853, 479), (std::vector<uint8_t>{0, 255, 0, 255}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  ASSERT_TRUE(context.resize(100, 50));
  EXPECT_EQ(context.width(), 100);
  EXPECT_FALSE(context.resize(0, 50));
}

TEST(EglHeadlessContext, TwoContextsOpenAndCloseIndependently) {
  engine::EglHeadlessContext first, second;
  ASSERT_TRUE(first.open(16, 16));
  ASSERT_TRUE(second.open(8, 8));
  second.close();
  // second was opened and closed last, so first must be current again before the GL calls below
  // can reach it.
  ASSERT_TRUE(first.makeCurrent());
  glBindFramebuffer(GL_FRAMEBUFFER, first.framebuffer());
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(readPixel(15, 15), (std::vector<uint8_t>{0, 0, 255, 255}));
  EXPECT_FALSE(second.isOpen());
  EXPECT_FALSE(second.open(0, 8));
}
