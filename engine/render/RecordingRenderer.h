// A renderer that draws nothing and keeps what it was asked to draw: the passes and commands of the last
// finished frame, and the textures, targets and programs it handed out. Tests and headless runs use it.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class RecordingRenderer : public Renderer {
 public:
  static constexpr size_t kNoPass = static_cast<size_t>(-1);

  struct Pass {
    PassDesc desc;
    size_t depth = 0;  // 0 for a pass begun outside any other
  };
  struct Draw {
    size_t pass = kNoPass;  // index into passes(); kNoPass when drawn outside every pass
    DrawCommand command;
  };
  struct TextureInfo {
    int width = 0;
    int height = 0;
    bool hasPixels = false;
  };
  struct TargetInfo {
    int width = 0;
    int height = 0;
    bool depthStencil = false;
    TextureId texture = 0;
  };

  TextureId createTexture(int width, int height, const uint8_t* rgba) override;
  bool updateTexture(TextureId texture, int x, int y, int width, int height, const uint8_t* rgba) override;
  void destroyTexture(TextureId texture) override;
  TargetId createTarget(int width, int height, bool depthStencil) override;
  TextureId targetTexture(TargetId target) const override;
  void destroyTarget(TargetId target) override;
  ProgramId createProgram(const std::string& vertexSource, const std::string& fragmentSource) override;
  void beginFrame() override;
  void endFrame() override;
  void beginPass(const PassDesc& pass) override;
  void endPass() override;
  void draw(const DrawCommand& command) override;
  bool readPixels(TargetId target, std::vector<uint8_t>& rgba, int& width, int& height) override;

  // The last finished frame, in the order things were asked for.
  const std::vector<Pass>& passes() const { return lastPasses_; }
  const std::vector<Draw>& draws() const { return lastDraws_; }
  std::vector<const DrawCommand*> drawsWithTexture(TextureId texture) const;
  size_t framesFinished() const { return frames_; }
  // A pass left open when its frame ended (an unbalanced begin) is counted here.
  size_t unbalancedPasses() const { return unbalanced_; }

  const std::map<TextureId, TextureInfo>& textures() const { return textures_; }
  const std::map<TargetId, TargetInfo>& targets() const { return targets_; }
  size_t programCount() const { return programs_.size(); }

  // The axis-aligned box of a command's vertices, in design units.
  static Rect bounds(const DrawCommand& command);

 private:
  std::vector<Pass> passes_, lastPasses_;
  std::vector<Draw> draws_, lastDraws_;
  std::vector<size_t> open_;
  size_t frames_ = 0;
  size_t unbalanced_ = 0;
  std::map<TextureId, TextureInfo> textures_;
  std::map<TargetId, TargetInfo> targets_;
  std::vector<std::pair<std::string, std::string>> programs_;
  TextureId nextTexture_ = 1;
  TargetId nextTarget_ = 1;
};

}  // namespace engine
