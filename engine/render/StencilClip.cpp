/*
 * Masks a node's children with one bit of the stencil buffer. A visit picks a free bit, clears it,
 * draws the stencil subtree through StencilWriter to set it, and then draws the children with a
 * test on that bit and on those of the enclosing clips; this order must hold, since each step
 * relies on what the one before left in the buffer. The clip state travels down in DrawContext,
 * whose stencil read mask tells a nested clip which bits are taken.
 */
#include "engine/render/StencilClip.h"

#include <bit>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Passes every command of the stencil subtree on as a stencil write: no colour, the clip's bit set
// wherever a fragment survives (the alpha test decides which do).
class StencilWriter : public Renderer {
 public:
  StencilWriter(Renderer& target, uint8_t bit, float threshold) : target_(target), bit_(bit), threshold_(threshold) {}

  TextureId createTexture(int w, int h, const uint8_t* rgba) override { return target_.createTexture(w, h, rgba); }
  bool updateTexture(TextureId t, int x, int y, int w, int h, const uint8_t* rgba) override {
    return target_.updateTexture(t, x, y, w, h, rgba);
  }
  void destroyTexture(TextureId t) override { target_.destroyTexture(t); }
  TargetId createTarget(int w, int h, bool depthStencil) override { return target_.createTarget(w, h, depthStencil); }
  TextureId targetTexture(TargetId t) const override { return target_.targetTexture(t); }
  void destroyTarget(TargetId t) override { target_.destroyTarget(t); }
  ProgramId createProgram(const std::string& vs, const std::string& fs) override {
    return target_.createProgram(vs, fs);
  }
  void beginFrame() override { target_.beginFrame(); }
  void endFrame() override { target_.endFrame(); }
  void beginPass(const PassDesc& pass) override { target_.beginPass(pass); }
  void endPass() override { target_.endPass(); }
  bool readPixels(TargetId t, std::vector<uint8_t>& rgba, int& w, int& h) override {
    return target_.readPixels(t, rgba, w, h);
  }

  // Works on a copy, keeping the command's geometry but replacing its stencil state whole. The
  // write mask confines the change to this clip's bit, so the bits set by enclosing clips survive.
  void draw(const DrawCommand& command) override {
    DrawCommand write = command;
    write.colorWrite = false;
    write.stencil = {};
    write.stencil.enabled = true;
    write.stencil.func = CompareFunc::Always;
    write.stencil.ref = bit_;
    write.stencil.writeMask = bit_;
    write.stencil.pass = StencilOp::Replace;
    // Other primitives, and any command at a threshold of 1 or more, keep their own program, so
    // every fragment that program produces sets the bit. The uniform list is replaced, not
    // extended, because the old values belonged to the program being swapped out.
    if (threshold_ < 1.0f && write.primitive == Primitive::Triangles) {
      write.program = programs::kAlphaTest;
      write.uniforms.assign(1, Uniform{"threshold", 1, {threshold_}});
    }
    target_.draw(write);
  }

 private:
  Renderer& target_;
  uint8_t bit_;
  float threshold_;
};

}  // namespace

RefPtr<StencilClip> StencilClip::create(RefPtr<Node> stencil) {
  RefPtr<StencilClip> clip = makeRef<StencilClip>();
  clip->setStencil(std::move(stencil));
  return clip;
}

void StencilClip::setStencil(RefPtr<Node> stencil) {
  // Setting the same node again must not make it exit and enter. On a real change the old stencil
  // exits while its reference is still held; the new one enters here only if this node is running,
  // otherwise onEnter does it later.
  if (stencil_ == stencil) return;
  if (stencil_ && isRunning()) stencil_->onExit();
  stencil_ = std::move(stencil);
  if (stencil_ && isRunning()) stencil_->onEnter();
}

void StencilClip::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void StencilClip::onExit() {
  // The reverse of onEnter: the stencil exits before the node that carries it.
  if (stencil_) stencil_->onExit();
  Node::onExit();
}

void StencilClip::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

void StencilClip::clearBit(DrawContext& context, uint8_t bit) {
  // Far beyond any pass, so the bit is cleared everywhere the content can draw.
  constexpr float kFar = 65536.0f;
  DrawCommand clear;
  clear.program = programs::kPositionColor;
  clear.colorWrite = false;
  // The clear keeps to the scissor already in force, the same one the stencil and the content are
  // drawn under.
  clear.scissor = context.scissor;
  clear.stencil.enabled = true;
  clear.stencil.func = CompareFunc::Always;
  clear.stencil.writeMask = bit;
  clear.stencil.pass = StencilOp::Zero;
  for (Vec2 p : {Vec2(-kFar, -kFar), Vec2(kFar, -kFar), Vec2(-kFar, kFar), Vec2(kFar, kFar)}) {
    clear.vertices.push_back({p, {}, {}});
  }
  // Two triangles sharing the edge between corners 1 and 2 make up the square.
  clear.indices = {0, 1, 2, 2, 1, 3};
  context.submit(clear);
}

void StencilClip::visit(DrawContext& context, const Mat4& parentTransform) {
  if (!isVisible()) return;
  if (!stencil_ || !stencil_->isVisible()) {
    if (inverted_) Node::visit(context, parentTransform);
    return;
  }
  const StencilState outer = context.stencil;
  const uint8_t used = outer.enabled ? outer.readMask : 0;
  // With all eight bits taken the expression for the free bit would give 0, and a clip with no bit
  // could mask nothing.
  if (std::popcount(used) >= kMaxLevels) {
    log("clipping: more than %d nested clips; drawing the innermost unclipped", kMaxLevels);
    Node::visit(context, parentTransform);
    return;
  }
  // With used = 0b011, ~used keeps the bits from 2 up and used + 1 is 0b100, so the result is
  // 0b100; with nothing used it is 1.
  const auto bit = static_cast<uint8_t>(~used & (used + 1));  // the lowest free bit

  clearBit(context, bit);
  StencilWriter writer(context.renderer, bit, alphaThreshold_);
  DrawContext stencilContext(writer);
  stencilContext.scissor = context.scissor;
  stencil_->visit(stencilContext, parentTransform * nodeToParentTransform());

  // The content gets its own copy, so siblings drawn later with the caller's context still see the
  // outer clip state.
  DrawContext content = context;
  content.stencil = {};
  content.stencil.enabled = true;
  content.stencil.func = CompareFunc::Equal;
  // Inside an outer clip on bit 0b01, this clip takes 0b10 and the mask becomes 0b11. A normal
  // clip then needs the value 0b11, both bits set; an inverted one needs 0b01, the outer bit set
  // and its own clear.
  content.stencil.ref = static_cast<uint8_t>((outer.enabled ? outer.ref : 0) | (inverted_ ? 0 : bit));
  content.stencil.readMask = static_cast<uint8_t>(used | bit);
  content.stencil.writeMask = 0;
  Node::visit(content, parentTransform);
  // The copy began with this context's count, so only the stencil's separate count has to be
  // added.
  context.drawCalls = content.drawCalls + stencilContext.drawCalls;
}

}  // namespace engine
