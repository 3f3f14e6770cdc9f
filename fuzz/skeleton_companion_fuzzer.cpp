// Feeds arbitrary bytes to the loader of a skeletal animation's companion file ".sp", attached to a small
// fixed skeleton, then asks for every action's name and boxes (also just outside the list) and plays each
// animation with the sound timelines it gained. The same bytes go through the content tool's dump;
// whatever it accepts must build back to exactly those bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "component/editorData/InputStream.h"
#include "component/editorData/SpineAnimationData.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "fuzz/support/QuietLog.h"
#include "tools/content/formats/FormatSupport.h"

namespace {

std::shared_ptr<kx::SpineAnimationData> freshData() {
  static const std::shared_ptr<engine::skeleton::Atlas> atlas = [] {
    std::string error;
    return std::make_shared<engine::skeleton::Atlas>(
        *engine::skeleton::Atlas::parse("page.png\nsize: 64, 64\nbody\nbounds: 0, 0, 20, 40\n", "", error));
  }();
  std::string error;
  // Fresh skeleton data per input: the companion file appends timelines to its animations.
  std::shared_ptr<engine::skeleton::SkeletonData> skeleton = engine::skeleton::SkeletonJson(*atlas).read(
      R"({"bones": [{"name": "root"}], "animations": {
        "idle": {"bones": {"root": {"rotate": [{"time": 0}, {"time": 1, "angle": 30}]}}},
        "run": {"bones": {"root": {"translate": [{"time": 0.5, "x": 4}]}}}}})",
      error);
  return kx::SpineAnimationData::createWithSkeleton(atlas, std::move(skeleton), "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  const engine::Bytes bytes(data, data + size);
  const std::shared_ptr<kx::SpineAnimationData> spine = freshData();
  kx::InputStream in{engine::Bytes(bytes)};
  spine->addSoundTimeLineData(in, "fuzz.sp");
  int64_t sum = 0;
  const int actions = spine->getActionCount();
  for (int action = -1; action <= actions; ++action) {
    sum += int64_t(spine->getActionNameByIndex(action).size());
    sum += int64_t(spine->getAttackBox(action, 0).size.width + spine->getCollisionBox(action, 0).origin.y);
    sum += spine->getActionIndexByName(spine->getActionNameByIndex(action));
  }
  engine::skeleton::Skeleton skeleton(spine->getSkeletonData());
  for (const auto& animation : spine->getSkeletonData()->animations) {
    engine::skeleton::AnimationState state;
    state.setAnimation(0, *animation, true);
    for (int step = 0; step < 90; ++step) {
      state.update(1.0f / 30);
      state.apply(skeleton);
    }
  }
  if (sum == INT64_MIN) std::abort();  // keeps the answers alive

  if (!content::dumpBuildsBack("ANIMATION/fuzz.sp", bytes)) std::abort();
  return 0;
}
