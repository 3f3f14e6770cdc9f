/*
 * Draws hand-built commands through Gles2Renderer and judges the result by draw call counts, log
 * lines and pixels read back. Most checks go through drawFrame, which wraps the commands in one
 * frame with a single screen pass; the target test opens its passes itself because it nests them.
 * Counts from drawCallsLastFrame() are read after endFrame(), so they cover the whole frame.
 */
#include "engine/render/Gles2Renderer.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/GoldenScene.h"

namespace {

using namespace engine;

class Gles2RendererTest : public golden::GoldenScene {
 protected:
  // A rectangle in design units as two unindexed triangles.
  static DrawCommand rect(Rect r, Color4B color, TextureId texture = 0) {
    DrawCommand command;
    command.texture = texture;
    // The corners are a bottom left, b bottom right, c top left and d top right; the triangles
    // a-b-c and c-b-d share the diagonal from b to c.
    const Vec2 a = r.origin, b{r.maxX(), r.minY()}, c{r.minX(), r.maxY()}, d{r.maxX(), r.maxY()};
    for (Vec2 p : {a, b, c, c, b, d}) command.vertices.push_back({p, {0.5f, 0.5f}, color});
    return command;
  }
  Image drawFrame(const std::vector<DrawCommand>& commands) {
    Gles2Renderer& r = renderer();
    r.beginFrame();
    PassDesc screen;
    screen.viewSize = {float(golden::kWidth), float(golden::kHeight)};
    r.beginPass(screen);
    for (const DrawCommand& command : commands) r.draw(command);
    r.endPass();
    r.endFrame();
    Image image;
    EXPECT_TRUE(r.readPixels(0, image.rgba, image.width, image.height));
    // readPixels gives the bottom row first, while pixelAt expects an image with its top row first
    // and takes y upwards in design units.
    image.flipRows();
    return image;
  }
};

TEST_F(Gles2RendererTest, MergesEqualStateAndBreaksOnEveryStateChange) {
  // Two separate textures without pixel data are enough, as only the number of draw calls is
  // checked.
  const TextureId a = renderer().createTexture(2, 2, nullptr), b = renderer().createTexture(2, 2, nullptr);
  auto base = [&](TextureId t) { return rect({0, 0, 4, 4}, {255, 255, 255, 255}, t); };
  DrawCommand additive = base(a);
  additive.blend = BlendFunc::additive();
  DrawCommand scissored = base(a);
  scissored.scissor = {true, {0, 0, 10, 10}};
  DrawCommand uniform = base(a);
  uniform.uniforms.push_back({"threshold", 1, {0.5f}});
  DrawCommand stencilled = base(a);
  stencilled.stencil.enabled = true;
  const struct {
    const char* name;
    std::vector<DrawCommand> commands;
    size_t drawCalls;
  } cases[] = {
      {"equal state", {base(a), base(a), base(a)}, 1},    {"texture change", {base(a), base(b), base(a)}, 3},
      {"blend change", {base(a), additive, base(a)}, 3},  {"scissor change", {base(a), scissored}, 2},
      {"uniform change", {uniform, uniform, base(a)}, 2}, {"stencil change", {base(a), stencilled, stencilled}, 2},
  };
  // Only neighbours merge, because drawing order must hold: a, b, a takes three calls although the
  // first and last share their state. Two commands with equal uniforms still merge, so uniform,
  // uniform, base takes two.
  for (const auto& c : cases) {
    drawFrame(c.commands);
    EXPECT_EQ(renderer().drawCallsLastFrame(), c.drawCalls) << c.name;
  }
}

TEST_F(Gles2RendererTest, ScissorIsInDesignUnitsOfThePass) {
  DrawCommand red = rect({0, 0, 160, 96}, {255, 0, 0, 255});
  // Origin (10, 20) and size 30 by 40 keep x 10 to 39 and y 20 to 59, so (39, 59) is the last
  // pixel inside, and x 40 and y 60 are the first outside.
  red.scissor = {true, {10, 20, 30, 40}};
  const Image image = drawFrame({red});
  EXPECT_EQ(pixelAt(image, 10, 20), Color4B(255, 0, 0, 255));
  EXPECT_EQ(pixelAt(image, 39, 59), Color4B(255, 0, 0, 255));
  EXPECT_EQ(pixelAt(image, 40, 30), Color4B(0, 0, 0, 255));
  EXPECT_EQ(pixelAt(image, 20, 60), Color4B(0, 0, 0, 255));
}

TEST_F(Gles2RendererTest, LargeCommandsSplitAndBadOnesAreDropped) {
  // 70000 vertices of tiny triangles are more than one 16-bit batch: split, all drawn.
  DrawCommand many;
  // 11667 rectangles of 6 vertices make 70002, more than the 65536 that 16-bit indices can
  // address. They repeat along the row at y 90, one unit wide each.
  for (int i = 0; i < 70002 / 6; ++i) {
    const DrawCommand one = rect({float(i % 160), 90, 1, 1}, {0, 255, 0, 255});
    many.vertices.insert(many.vertices.end(), one.vertices.begin(), one.vertices.end());
  }
  DrawCommand badIndex = rect({0, 0, 10, 10}, {255, 0, 0, 255});
  // The rectangle has vertices 0 to 5, so 6 is one past the end, and the whole command is dropped,
  // not just that index.
  badIndex.indices = {0, 1, 6};
  DrawCommand badBlend = rect({100, 0, 10, 10}, {0, 0, 255, 255});
  badBlend.blend = {0x1234, 0x5678};  // falls back to the default blend
  LogCapture log;
  const Image image = drawFrame({many, badIndex, badBlend});
  EXPECT_EQ(renderer().drawCallsLastFrame(), 3u);
  EXPECT_EQ(pixelAt(image, 5, 90), Color4B(0, 255, 0, 255));
  EXPECT_EQ(pixelAt(image, 5, 5), Color4B(0, 0, 0, 255));
  EXPECT_EQ(pixelAt(image, 105, 5), Color4B(0, 0, 255, 255));
  EXPECT_TRUE(log.contains("indexes vertex 6 of 6"));
  // Had the made-up blend factors reached glBlendFunc, GL would report an invalid enum here.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Gles2RendererTest, TargetsNestInsideTheScreenPassAndReadBack) {
  const TargetId target = renderer().createTarget(8, 4, false);
  ASSERT_NE(target, 0u);
  renderer().beginFrame();
  PassDesc screen;
  screen.viewSize = {float(golden::kWidth), float(golden::kHeight)};
  screen.clearColorValue = {0, 0, 1, 1};
  renderer().beginPass(screen);
  renderer().draw(rect({0, 0, 10, 10}, {255, 0, 0, 255}));
  PassDesc offscreen;
  offscreen.target = target;
  offscreen.viewSize = {8, 4};
  offscreen.clearColorValue = {0, 1, 0, 1};
  // The screen pass is still open; ending this inner pass has to restore the screen's framebuffer
  // and view for the draw that follows.
  renderer().beginPass(offscreen);
  renderer().draw(rect({0, 0, 4, 4}, {255, 255, 255, 255}));
  renderer().endPass();
  renderer().draw(rect({150, 0, 10, 10}, {255, 0, 0, 255}));  // the screen pass resumes
  renderer().endPass();
  renderer().endFrame();

  Image screenPixels;
  ASSERT_TRUE(renderer().readPixels(0, screenPixels.rgba, screenPixels.width, screenPixels.height));
  screenPixels.flipRows();
  EXPECT_EQ(pixelAt(screenPixels, 155, 5), Color4B(255, 0, 0, 255));
  EXPECT_EQ(pixelAt(screenPixels, 80, 50), Color4B(0, 0, 255, 255));
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer().readPixels(target, rgba, w, h));
  ASSERT_EQ(w * h, 32);
  // The first four bytes are the bottom left pixel, inside the white 4 by 4 square. The last four
  // are the top right pixel (7, 3), which only the green clear touched.
  EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4), (std::vector<uint8_t>{255, 255, 255, 255}));
  EXPECT_EQ(std::vector<uint8_t>(rgba.end() - 4, rgba.end()), (std::vector<uint8_t>{0, 255, 0, 255}));

  // Fetched while the target still exists, so that its texture id can be tried after the target is
  // destroyed.
  const TextureId shown = renderer().targetTexture(target);
  renderer().destroyTarget(target);
  EXPECT_FALSE(renderer().readPixels(target, rgba, w, h));
  LogCapture log;
  renderer().beginPass(offscreen);  // an unknown target: its draws go nowhere
  renderer().draw(rect({0, 0, 160, 96}, {255, 255, 255, 255}));
  renderer().endPass();
  EXPECT_TRUE(log.contains("unknown target"));
  ASSERT_TRUE(renderer().readPixels(0, rgba, w, h));
  EXPECT_EQ(rgba[(50 * 160 + 80) * 4 + 2], 255);                    // still blue
  drawFrame({rect({0, 0, 160, 96}, {255, 255, 255, 255}, shown)});  // a destroyed texture draws nothing
  EXPECT_EQ(renderer().drawCallsLastFrame(), 0u);
}

}  // namespace
