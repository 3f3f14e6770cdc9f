// Feeds arbitrary text to the skeleton JSON reader (with a small fixed atlas). Whatever it accepts is
// played: every skin, every animation at times across it and past its end, through the animation state,
// world transforms, bounds and the batches drawing would submit. Nothing may read outside the loaded data,
// and every batch's indices must name its own vertices.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Mat4.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonBatcher.h"
#include "engine/skeleton/SkeletonBounds.h"
#include "engine/skeleton/SkeletonJson.h"
#include "fuzz/support/QuietLog.h"

namespace {

const engine::skeleton::Atlas& fixedAtlas() {
  static const engine::skeleton::Atlas atlas = [] {
    std::string error;
    return *engine::skeleton::Atlas::parse(
        "page.png\nsize: 128, 64\nbody\nbounds: 2, 2, 40, 60\nhead\nbounds: 44, 2, 40, 40\nrotate: true\n"
        "arm\nbounds: 100, 0, 20, 20\noffsets: 2, 3, 30, 30\n",
        "", error);
  }();
  return atlas;
}

void checkBatches(const engine::skeleton::SkeletonBatcher& batcher, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const engine::DrawCommand& command = batcher.batches()[i].command;
    for (uint16_t index : command.indices) {
      if (index >= command.vertices.size()) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  engine::skeleton::SkeletonJson reader(fixedAtlas());
  std::string error;
  const std::shared_ptr<engine::skeleton::SkeletonData> skeletonData =
      reader.read(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!skeletonData) {
    if (error.empty()) std::abort();
    return 0;
  }
  engine::skeleton::Skeleton skeleton(skeletonData);
  engine::skeleton::SkeletonBatcher batcher;
  engine::skeleton::SkeletonBounds bounds;
  std::vector<float> scratch;
  engine::Rect box;
  for (size_t s = 0; s <= std::min<size_t>(skeletonData->skins.size(), 4); ++s) {
    skeleton.setSkin(s < skeletonData->skins.size() ? skeletonData->skins[s].get() : nullptr);
    for (const auto& animation : skeletonData->animations) {
      engine::skeleton::AnimationState state;
      state.setAnimation(0, *animation, s % 2 == 0);
      for (int step = 0; step < 12; ++step) {
        state.update(animation->duration() / 5 + 0.01f);
        skeleton.setToSetupPose();
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        checkBatches(batcher, batcher.build(skeleton, engine::Mat4::translation(5, 7), {1, 1, 1, 1}));
        skeleton.getBounds(box, scratch);
        bounds.update(skeleton);
        bounds.containsPoint({0, 0});
      }
    }
  }
  return 0;
}
