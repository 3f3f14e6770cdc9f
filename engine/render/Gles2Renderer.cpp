/*
 * Queues draw commands and turns runs of them with equal state into single GL draw calls. draw
 * checks a command and append adds it to the waiting batch, or flushes and starts another when the
 * state differs or the batch is full; flush applies the state, uploads and draws. Code that
 * changes the surface, or the pixels a batch samples, flushes first so that earlier draws are
 * unaffected. gl_ remembers what GL was last told so that repeated calls are skipped, so direct GL
 * calls must update or invalidate it. Passes form a stack above the screen surface.
 */
#include "engine/render/Gles2Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine {

namespace {

// Indices are 16 bits, so one batch holds at most this many vertices.
constexpr size_t kMaxBatchVertices = 65535;
// Cached when the bound texture is not known; it differs from the names looked up in applyState,
// so the next batch binds again.
constexpr GLuint kUnknownTexture = 0xffffffffu;

// Two floats, two floats and four bytes: 8 + 8 + 4 = 20.
static_assert(sizeof(Vertex) == 20, "the vertex layout below assumes packed position, uv and colour");

GLenum toGl(CompareFunc func) {
  // CompareFunc must list its values from 0 in GL's own order: value 3 gives 0x0203, GL_LEQUAL.
  return GL_NEVER + static_cast<GLenum>(func);
}

GLenum toGl(StencilOp op) {
  switch (op) {
    case StencilOp::Keep:
      return GL_KEEP;
    case StencilOp::Zero:
      return GL_ZERO;
    case StencilOp::Replace:
      return GL_REPLACE;
    case StencilOp::Increment:
      return GL_INCR;
    case StencilOp::Decrement:
      return GL_DECR;
    case StencilOp::Invert:
      return GL_INVERT;
  }
  return GL_KEEP;
}

// Custom pairs come from content: anything GL would reject falls back to the default blend.
bool validFactor(uint32_t factor, bool source) {
  if (factor == GL_ZERO || factor == GL_ONE) return true;
  // GL numbers these eight factors consecutively, 0x0300 to 0x0307, so a range test covers them.
  if (factor >= GL_SRC_COLOR && factor <= GL_ONE_MINUS_DST_COLOR) return true;
  // GLES2 accepts this factor for the source but not for the destination.
  if (factor == GL_SRC_ALPHA_SATURATE) return source;
  return factor >= GL_CONSTANT_COLOR && factor <= GL_ONE_MINUS_CONSTANT_ALPHA;
}

}  // namespace

Gles2Renderer::~Gles2Renderer() = default;

bool Gles2Renderer::init(uint32_t screenFramebuffer, int screenWidth, int screenHeight) {
  // Stays false until everything below has succeeded; meanwhile draw, beginPass and readPixels do
  // nothing.
  ready_ = false;
  stream_.create();
  const uint8_t white[4] = {255, 255, 255, 255};
  // Bound for commands without a texture, so that a program which samples one reads white.
  if (!white_.create(1, 1, white)) return false;
  if (!buildBuiltin(programs::kPositionTextureColor, gl::shaders::kTextureColorFragment, "position-texture-colour") ||
      !buildBuiltin(programs::kPositionColor, gl::shaders::kColorFragment, "position-colour") ||
      !buildBuiltin(programs::kAlphaTest, gl::shaders::kAlphaTestFragment, "alpha-test")) {
    return false;
  }
  // These switches are set once and left alone by the rest of the renderer; flush only points the
  // attributes at fresh data.
  glEnableVertexAttribArray(gl::kPositionAttribute);
  glEnableVertexAttribArray(gl::kTexCoordAttribute);
  glEnableVertexAttribArray(gl::kColorAttribute);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Reset after the programs and the white texture are made, since making them changes GL bindings
  // without telling the cache.
  gl_ = {};
  gl_.texture = kUnknownTexture;
  setScreen(screenFramebuffer, screenWidth, screenHeight);
  ready_ = true;
  return true;
}

bool Gles2Renderer::buildBuiltin(ProgramId id, const char* fragmentSource, const char* label) {
  Program program;
  if (!program.gl.build(gl::shaders::kVertex, fragmentSource, label)) return false;
  glUseProgram(program.gl.id());
  // A uniform is written to the program in use, hence glUseProgram first. The value stays with the
  // program, so texture unit 0 is set only once.
  glUniform1i(program.gl.uniformLocation("u_texture"), 0);
  programs_[id] = std::move(program);
  return true;
}

void Gles2Renderer::setScreen(uint32_t framebuffer, int width, int height) {
  // Waiting commands belong to the old screen size and framebuffer.
  flush();
  screen_.framebuffer = framebuffer;
  // At least one pixel, so that applyState never divides by a zero screen size.
  screen_.width = std::max(width, 1);
  screen_.height = std::max(height, 1);
  screen_.viewSize = {float(screen_.width), float(screen_.height)};
  screen_.valid = true;
  // An open pass keeps its own copy of its surface, so the new screen is bound only when no pass
  // is in progress.
  if (passes_.empty()) bindSurface(screen_);
}

// --- Textures, targets and programs

TextureId Gles2Renderer::createTexture(int width, int height, const uint8_t* rgba) {
  gl::GlTexture texture;
  const bool made = texture.create(width, height, rgba);
  // Creation may change the texture binding, even when it fails, so the cached one is dropped
  // before the result is tested.
  gl_.texture = kUnknownTexture;
  if (!made) {
    log("renderer: cannot make a %dx%d texture", width, height);
    return 0;
  }
  const TextureId id = nextTexture_++;
  // textures_ owns the GL object, while textureNames_ maps ids to GL names for drawing and also
  // holds the textures of targets.
  textureNames_[id] = texture.id();
  textures_.emplace(id, std::move(texture));
  return id;
}

bool Gles2Renderer::updateTexture(TextureId texture, int x, int y, int width, int height, const uint8_t* rgba) {
  // Target textures are not in textures_, so their ids are refused here and ignored by
  // destroyTexture.
  auto it = textures_.find(texture);
  if (it == textures_.end()) return false;
  // Commands already queued must be drawn with the old pixels.
  if (hasPending_ && pending_.texture == texture) flush();
  const bool updated = it->second.update(x, y, width, height, rgba);
  gl_.texture = kUnknownTexture;
  return updated;
}

void Gles2Renderer::destroyTexture(TextureId texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  if (hasPending_ && pending_.texture == texture) flush();
  // GL may give a deleted name to the next texture; a stale cache entry would then make that one
  // look already bound.
  if (gl_.texture == it->second.id()) gl_.texture = kUnknownTexture;
  textureNames_.erase(texture);
  textures_.erase(it);
}

TargetId Gles2Renderer::createTarget(int width, int height, bool depthStencil) {
  flush();
  Target target;
  target.gl = std::make_unique<gl::GlTarget>();
  const bool made = target.gl->create(width, height, depthStencil);
  gl_.texture = kUnknownTexture;
  if (!made) return 0;
  // Taken from the same counter as ordinary textures, so a target's picture can be drawn by id
  // like any other texture.
  target.texture = nextTexture_++;
  textureNames_[target.texture] = target.gl->texture().id();
  const TargetId id = nextTarget_++;
  targets_.emplace(id, std::move(target));
  return id;
}

TextureId Gles2Renderer::targetTexture(TargetId target) const {
  auto it = targets_.find(target);
  return it == targets_.end() ? 0 : it->second.texture;
}

void Gles2Renderer::destroyTarget(TargetId target) {
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  flush();
  const GLuint framebuffer = it->second.gl->framebuffer();
  // Passes into the target are marked invalid instead of removed, so each endPass still matches
  // its beginPass; draws into them are dropped.
  for (Surface& pass : passes_) {
    if (pass.framebuffer == framebuffer) {
      log("renderer: target %u destroyed while it is drawn into", target);
      pass.valid = false;
    }
  }
  if (gl_.texture == it->second.gl->texture().id()) gl_.texture = kUnknownTexture;
  textureNames_.erase(it->second.texture);
  targets_.erase(it);
  bindSurface(currentSurface());
}

ProgramId Gles2Renderer::createProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  Program program;
  if (!program.gl.build(vertexSource, fragmentSource, "program " + std::to_string(nextProgram_))) return 0;
  glUseProgram(program.gl.id());
  glUniform1i(program.gl.uniformLocation("u_texture"), 0);
  // The cache no longer matches the program in use, so the next batch selects its own. A waiting
  // batch needs no flush here, as it chooses its program only when flushed.
  gl_.program = 0;
  const ProgramId id = nextProgram_++;
  programs_[id] = std::move(program);
  return id;
}

Gles2Renderer::Program* Gles2Renderer::findProgram(ProgramId id) {
  auto it = programs_.find(id);
  return it == programs_.end() ? nullptr : &it->second;
}

// --- Frames and passes

void Gles2Renderer::beginFrame() {
  drawCalls_ = 0;
}

void Gles2Renderer::endFrame() {
  // Flushed before open passes are dropped, so the last batch still reaches its own surface, and
  // before the count is taken, so it is included.
  flush();
  if (!passes_.empty()) {
    log("renderer: %zu pass(es) left open at the end of the frame", passes_.size());
    passes_.clear();
    bindSurface(screen_);
  }
  lastFrameDrawCalls_ = drawCalls_;
}

void Gles2Renderer::beginPass(const PassDesc& pass) {
  if (!ready_) return;
  flush();
  Surface surface = screen_;
  bool depthStencil = true;
  if (pass.target != 0) {
    auto it = targets_.find(pass.target);
    if (it == targets_.end()) {
      log("renderer: pass into unknown target %u is skipped", pass.target);
      // The pass is still pushed, to keep begin and end paired, but draw ignores commands while it
      // is on top.
      surface.valid = false;
    } else {
      surface.framebuffer = it->second.gl->framebuffer();
      surface.width = it->second.gl->texture().width();
      surface.height = it->second.gl->texture().height();
      depthStencil = it->second.gl->hasDepthStencil();
    }
  }
  // The view size is the coordinate range spread over the surface. Without a positive one, a unit
  // is a pixel: a 256x128 target gets a 256x128 view.
  surface.viewSize = pass.viewSize.width > 0 && pass.viewSize.height > 0
                         ? pass.viewSize
                         : Size(float(surface.width), float(surface.height));
  passes_.push_back(surface);
  if (!surface.valid) return;
  bindSurface(surface);
  GLbitfield clear = 0;
  if (pass.clearColor) {
    glClearColor(pass.clearColorValue.r, pass.clearColorValue.g, pass.clearColorValue.b, pass.clearColorValue.a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  // Skipped for a target made without these buffers.
  if (pass.clearDepthStencil && depthStencil) {
    glClearStencil(0);
    clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  }
  if (clear) {
    // glClear obeys the write masks and the scissor, so settings left by an earlier batch could
    // keep part of the surface from being cleared.
    resetMasks();
    glClear(clear);
  }
}

void Gles2Renderer::endPass() {
  if (passes_.empty()) return;
  // Must precede the pop, or the batch would be drawn with the surrounding pass's surface and view
  // size.
  flush();
  passes_.pop_back();
  bindSurface(currentSurface());
}

void Gles2Renderer::bindSurface(const Surface& surface) {
  glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
  glViewport(0, 0, surface.width, surface.height);
  // The scissor box is in pixels of the surface it was set for.
  gl_.scissorKnown = false;
}

void Gles2Renderer::resetMasks() {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  glDisable(GL_SCISSOR_TEST);
  gl_.colorWrite = true;
  // Only the stencil mask was changed, so the cached stencil state no longer holds as a whole;
  // applyStencil must send it again.
  gl_.stencilKnown = false;
  gl_.scissorKnown = false;
}

// --- Drawing

bool Gles2Renderer::sameState(const DrawCommand& a, const DrawCommand& b) {
  // Compares what append copies into pending_. A new DrawCommand field that affects drawing
  // belongs in both places, or commands that differ in it would be merged.
  return a.primitive == b.primitive && a.texture == b.texture && a.program == b.program && a.blend == b.blend &&
         a.stencil == b.stencil && a.scissor == b.scissor && a.colorWrite == b.colorWrite && a.uniforms == b.uniforms;
}

void Gles2Renderer::draw(const DrawCommand& command) {
  if (!ready_ || command.vertices.empty() || !currentSurface().valid) return;
  const size_t count = command.vertices.size();
  if (!command.indices.empty()) {
    // Indexed commands are not split, because a primitive may refer to vertices anywhere in the
    // command.
    if (count > kMaxBatchVertices) {
      log("renderer: an indexed command of %zu vertices is more than one batch holds", count);
      return;
    }
    for (uint16_t index : command.indices) {
      // Once shifted by the batch's base, such an index could reach another command's vertices or
      // run past the buffer.
      if (index >= count) {
        log("renderer: a command indexes vertex %u of %zu", unsigned(index), count);
        return;
      }
    }
    append(command, 0, count);
    return;
  }
  // Unindexed commands are split at whole primitives when they outgrow a batch.
  const size_t unit = command.primitive == Primitive::Lines ? 2 : 3;
  // The limit rounded down to whole primitives: 65534 for lines, 65535 for triangles.
  const size_t chunk = kMaxBatchVertices / unit * unit;
  // Leftover vertices that make no whole primitive are dropped: 65537 line vertices go as 65534
  // and then 2, and the last one is left out.
  for (size_t first = 0; first + unit <= count; first += chunk) {
    append(command, first, std::min(chunk, (count - first) / unit * unit));
  }
}

void Gles2Renderer::append(const DrawCommand& command, size_t first, size_t count) {
  if (!hasPending_ || !sameState(pending_, command) || vertices_.size() + count > kMaxBatchVertices) {
    // Flushing empties both arrays, so the new batch starts at vertex 0.
    flush();
    pending_.primitive = command.primitive;
    pending_.texture = command.texture;
    pending_.program = command.program;
    pending_.blend = command.blend;
    pending_.stencil = command.stencil;
    pending_.scissor = command.scissor;
    pending_.colorWrite = command.colorWrite;
    pending_.uniforms = command.uniforms;
    hasPending_ = true;
  }
  // The size check above keeps base plus any index at 65534 or less, so it fits 16 bits. With 4
  // vertices waiting, a quad's indices 0 to 3 become 4 to 7.
  const auto base = static_cast<uint16_t>(vertices_.size());
  vertices_.insert(vertices_.end(), command.vertices.begin() + static_cast<ptrdiff_t>(first),
                   command.vertices.begin() + static_cast<ptrdiff_t>(first + count));
  if (command.indices.empty()) {
    // Unindexed vertices get running indices, so they can share a batch with indexed commands and
    // go through the same glDrawElements.
    for (size_t i = 0; i < count; ++i) indices_.push_back(static_cast<uint16_t>(base + i));
  } else {
    for (uint16_t index : command.indices) indices_.push_back(static_cast<uint16_t>(base + index));
  }
}

void Gles2Renderer::flush() {
  if (!hasPending_) return;
  hasPending_ = false;
  if (indices_.empty()) return;
  Program* program = findProgram(pending_.program);
  if (!program) {
    log("renderer: unknown program %u, drawing with the default", pending_.program);
    // The id is replaced in the batch too, because applyState caches it as the program in use.
    pending_.program = programs::kPositionTextureColor;
    program = findProgram(pending_.program);
  }
  // A texture destroyed since it was drawn draws nothing (rather than white).
  if (pending_.texture && !textureNames_.count(pending_.texture)) {
    vertices_.clear();
    indices_.clear();
    return;
  }
  applyState(pending_, *program);
  // The attribute pointers and the null index pointer below are offsets into the bound buffers, so
  // the upload comes before them.
  stream_.upload(vertices_.data(), vertices_.size() * sizeof(Vertex), indices_.data(), indices_.size());
  glVertexAttribPointer(gl::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glVertexAttribPointer(gl::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  // GL_TRUE scales the colour bytes to 0..1, so 255 arrives as 1.0.
  glVertexAttribPointer(gl::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glDrawElements(pending_.primitive == Primitive::Lines ? GL_LINES : GL_TRIANGLES,
                 static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

void Gles2Renderer::applyState(const DrawCommand& state, Program& program) {
  // The program is selected first because the uniform calls below write to the one in use.
  if (gl_.program != state.program) {
    glUseProgram(program.gl.id());
    gl_.program = state.program;
  }
  const Surface& surface = currentSurface();
  // Scale in the first two values, offset in the last two: with a view 960 wide, x = 0 maps to -1,
  // 480 to 0 and 960 to 1.
  const float view[4] = {2.0f / surface.viewSize.width, 2.0f / surface.viewSize.height, -1.0f, -1.0f};
  // Remembered per program, not in gl_, because GL stores uniform values in each program.
  if (std::memcmp(view, program.viewTransform, sizeof view) != 0) {
    glUniform4fv(program.gl.uniformLocation("u_viewTransform"), 1, view);
    std::memcpy(program.viewTransform, view, sizeof view);
  }

  auto name = textureNames_.find(state.texture);
  // flush has already dropped batches whose texture was destroyed, so white serves those that name
  // no texture.
  const GLuint texture = name == textureNames_.end() ? white_.id() : name->second;
  if (gl_.texture != texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    gl_.texture = texture;
  }

  BlendFunc blend = state.blend;
  // One bad factor replaces the whole pair.
  if (!validFactor(blend.src, true) || !validFactor(blend.dst, false)) blend = BlendFunc::premultiplied();
  if (!gl_.blendKnown || !(gl_.blend == blend)) {
    glBlendFunc(blend.src, blend.dst);
    gl_.blend = blend;
    gl_.blendKnown = true;
  }
  applyStencil(state.stencil);
  applyScissor(state.scissor);
  if (gl_.colorWrite != state.colorWrite) {
    const GLboolean on = state.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(on, on, on, on);
    gl_.colorWrite = state.colorWrite;
  }

  // Sent at each flush without a cache; commands with different uniforms never share a batch,
  // since sameState compares them.
  for (const Uniform& uniform : state.uniforms) {
    const GLint location = program.gl.uniformLocation(uniform.name);
    // The program has no such uniform in use, so the value is skipped.
    if (location < 0) continue;
    switch (uniform.count) {
      case 1:
        glUniform1fv(location, 1, uniform.values.data());
        break;
      case 2:
        glUniform2fv(location, 1, uniform.values.data());
        break;
      case 3:
        glUniform3fv(location, 1, uniform.values.data());
        break;
      case 4:
        glUniform4fv(location, 1, uniform.values.data());
        break;
      case 16:
        // GLES2 requires GL_FALSE here: the 16 values are read column by column.
        glUniformMatrix4fv(location, 1, GL_FALSE, uniform.values.data());
        break;
      default:
        break;
    }
  }
}

void Gles2Renderer::applyStencil(const StencilState& stencil) {
  if (gl_.stencilKnown && gl_.stencil == stencil) return;
  // While the test is off the other settings have no effect, so they are not sent; enabling it
  // later differs from the cache and sends them all.
  if (!stencil.enabled) {
    glDisable(GL_STENCIL_TEST);
  } else {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(toGl(stencil.func), stencil.ref, stencil.readMask);
    glStencilMask(stencil.writeMask);
    glStencilOp(toGl(stencil.fail), toGl(stencil.depthFail), toGl(stencil.pass));
  }
  gl_.stencil = stencil;
  gl_.stencilKnown = true;
}

void Gles2Renderer::applyScissor(const ScissorState& scissor) {
  if (gl_.scissorKnown && gl_.scissor == scissor) return;
  if (!scissor.enabled) {
    glDisable(GL_SCISSOR_TEST);
  } else {
    const Surface& surface = currentSurface();
    // The rectangle is in view units and glScissor takes pixels: a 150 pixel surface showing a
    // view 100 wide gives a scale of 1.5.
    const float sx = surface.width / surface.viewSize.width, sy = surface.height / surface.viewSize.height;
    // Edges are rounded outwards to keep partly covered pixels: at scale 1.5, x from 1 to 3
    // becomes 1.5 to 4.5, then 1 to 5, a width of 4.
    const int x0 = int(std::floor(scissor.rect.minX() * sx)), y0 = int(std::floor(scissor.rect.minY() * sy));
    const int x1 = int(std::ceil(scissor.rect.maxX() * sx)), y1 = int(std::ceil(scissor.rect.maxY() * sy));
    glEnable(GL_SCISSOR_TEST);
    // GL rejects negative sizes, so an inverted rectangle becomes an empty one that clips
    // everything.
    glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
  }
  gl_.scissor = scissor;
  gl_.scissorKnown = true;
}

// --- Read-back

bool Gles2Renderer::readPixels(TargetId target, std::vector<uint8_t>& rgba, int& width, int& height) {
  // Cleared first, so a failed read leaves an empty buffer and a size of zero.
  rgba.clear();
  width = height = 0;
  if (!ready_) return false;
  // Queued commands must reach their surface before it is read.
  flush();
  GLuint framebuffer = screen_.framebuffer;
  int w = screen_.width, h = screen_.height;
  if (target != 0) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return false;
    framebuffer = it->second.gl->framebuffer();
    w = it->second.gl->texture().width();
    h = it->second.gl->texture().height();
  }
  rgba.resize(size_t(w) * size_t(h) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL returns rows from the bottom up, so the first row in rgba is the lowest of the picture.
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // Reading may happen inside a pass on another surface, so the current one is bound again for the
  // draws that follow.
  bindSurface(currentSurface());
  width = w;
  height = h;
  return true;
}

}  // namespace engine
