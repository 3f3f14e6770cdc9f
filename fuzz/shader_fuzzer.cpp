// fuzz: -max_len=8192
// Reads fuzz input as the content's blur shader ("shader/blur.fsh") and draws with whatever comes of
// it, on a headless GLES2 context, as a blur sprite does. A source that does not compile falls back to
// the engine's own blur, so there is always a program; drawing with it, its uniforms set, leaves no GL
// error, and the engine's own programs still draw afterwards.
#include <GLES2/gl2.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Assets.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/ActiveRenderer.h"
#include "engine/render/Gles2Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "fuzz/support/QuietLog.h"
#include "fuzz/support/Scratch.h"

namespace {

constexpr int kSide = 16;

struct Gl {
  engine::EglHeadlessContext context;
  std::unique_ptr<engine::Gles2Renderer> renderer;
  engine::TextureId texture = 0;
  std::string folder;
};

Gl& gl() {
  static Gl* shared = [] {
    auto* made = new Gl;
    if (!made->context.open(kSide, kSide)) std::abort();
    made->renderer = std::make_unique<engine::Gles2Renderer>();
    if (!made->renderer->init(made->context.framebuffer(), kSide, kSide)) std::abort();
    engine::setActiveRenderer(made->renderer.get());
    std::vector<uint8_t> pixels(kSide * kSide * 4, 0x80);
    made->texture = made->renderer->createTexture(kSide, kSide, pixels.data());
    made->folder = fuzz::scratchFolder("shader");
    std::filesystem::create_directories(made->folder + "/shader");
    engine::Assets::shared().setSearchPaths({made->folder});
    return made;
  }();
  return *shared;
}

void drawQuad(engine::Gles2Renderer& renderer, engine::ProgramId program, engine::TextureId texture,
              const std::vector<engine::Uniform>& uniforms) {
  engine::DrawCommand command;
  command.program = program;
  command.texture = texture;
  command.uniforms = uniforms;
  const engine::Color4B white{255, 255, 255, 255};
  command.vertices = {{{0, 0}, {0, 0}, white},
                      {{kSide, 0}, {1, 0}, white},
                      {{0, kSide}, {0, 1}, white},
                      {{kSide, kSide}, {1, 1}, white}};
  command.indices = {0, 1, 2, 2, 1, 3};
  renderer.beginFrame();
  renderer.beginPass({0, true, {0, 0, 0, 1}, true, {float(kSide), float(kSide)}});
  renderer.draw(command);
  renderer.endPass();
  renderer.endFrame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  Gl& shared = gl();
  {
    std::ofstream out(shared.folder + "/" + engine::ShaderProgram::kBlurPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  const engine::RefPtr<engine::ShaderProgram> blur = engine::ShaderProgram::blur();
  if (!blur || blur->id() == 0) std::abort();
  blur->setUniform("resolution", engine::Vec2{float(kSide), float(kSide)});
  blur->setUniform("blurRadius", 3.0f);
  blur->setUniform("sampleNum", 5.0f);
  drawQuad(*shared.renderer, blur->id(), shared.texture, blur->uniforms());
  if (glGetError() != GL_NO_ERROR) std::abort();

  drawQuad(*shared.renderer, engine::programs::kPositionTextureColor, shared.texture, {});
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  if (!shared.renderer->readPixels(0, pixels, width, height) || width != kSide || height != kSide) std::abort();
  // The engine's own program draws the grey picture whatever the content's shader left behind.
  if (pixels[0] != 0x80 || glGetError() != GL_NO_ERROR) std::abort();
  return 0;
}
