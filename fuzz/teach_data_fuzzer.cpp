// fuzz: -max_len=8192
// Fuzzes the loader of "teachData.bin", its typed queries, the tutorials it loaded as the runner plays
// them with the game's five kinds of step under touches on their areas, and the content tool's dump: no
// input may crash, and whatever dumps must build back to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "component/editorData/InputStream.h"
#include "component/teach/TeachDataManager.h"
#include "component/teach/TeachManager.h"
#include "engine/core/InputRouter.h"
#include "fuzz/support/QuietLog.h"
#include "fuzz/support/RunningStage.h"
#include "game/scene/RuntimeConfigManager.h"
#include "tools/content/formats/FormatSupport.h"

namespace {

constexpr int kFramesPerTutorial = 48;

long queryEverything(const kx::TeachDataManager& data) {
  long sum = data.getTeachDataCountByIndex(-1) + data.getTeachDataSourceTypeByIndex(0, -1);
  for (int t = -1; t <= std::min(data.getTeachDataCount(), 16); ++t) {
    for (int s = -1; s <= std::min(data.getTeachDataCountByIndex(t), 32); ++s) {
      const int values = int(data.getTeachDataByIndex(t, s).values.size());
      for (int e = -1; e <= std::min(values, 40); ++e) {
        // Summed as long: the values are any 32-bit numbers.
        sum += long(data.checkIndexVaild(t, s, e)) + long(data.getTeachIntDataBy(t, s, e)) +
               long(data.getTeachListDataBy(t, s, e)) + long(data.getTeachActionDataBy(t, s, e)) +
               long(data.getTeachStringDataBy(t, s, e).size()) + long(data.getTeachFloatDataBy(t, s, e)) +
               long(data.getTeachRectDataBy(t, s, e).size.width) + long(data.getTeachVec2DataBy(t, s, e).y) +
               long(data.getTeachAniDataBy(t, s, e)[1]);
      }
    }
  }
  return sum;
}

// The centre of a rectangle value of the current step, kept on the screen.
engine::Vec2 centreOf(int element) {
  const kx::TeachManager& runner = kx::TeachManager::getInstance();
  const engine::Rect area =
      kx::TeachDataManager::getInstance().getTeachRectDataBy(runner.getTeachIndex(), runner.getStepIndex(), element);
  return {std::clamp(area.midX(), -100.0f, 1000.0f), std::clamp(area.midY(), -100.0f, 600.0f)};
}

// Taps the tap target, drags from the drag's start to its end, and a touch off every area.
void touchTheStep(int frame) {
  engine::InputRouter& router = engine::InputRouter::shared();
  switch (frame % 8) {
    case 1:
      router.inject(engine::TouchPhase::Began, 0, centreOf(frame % 16 < 8 ? 0 : 2));
      break;
    case 3:
      router.inject(engine::TouchPhase::Moved, 0, centreOf(3));
      break;
    case 5:
      router.inject(engine::TouchPhase::Ended, 0, centreOf(frame % 16 < 8 ? 0 : 3));
      break;
    case 6:
      router.inject(engine::TouchPhase::Began, 1, {-50, -50});
      router.inject(engine::TouchPhase::Ended, 1, {-50, -50});
      break;
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  static fuzz::RunningStage stage;
  static const bool registered = (moq::RuntimeConfigManager::registerTeachType(), true);
  (void)registered;
  const engine::Bytes bytes(data, data + size);
  kx::TeachDataManager& teaches = kx::TeachDataManager::getInstance();
  kx::InputStream in(bytes);
  teaches.initWithStream(in, "teachData.bin");
  if (queryEverything(teaches) == 0x7FFFFFFFFFFF) return 1;

  kx::TeachManager& runner = kx::TeachManager::getInstance();
  for (int t = 0; t < std::min(teaches.getTeachDataCount(), 4); ++t) {
    runner.runTeachByIndex(t);
    for (int frame = 0; frame < kFramesPerTutorial && runner.isTeachRunning(); ++frame) {
      touchTheStep(frame);
      stage.app.step();
    }
    runner.abortTeach();
    stage.app.step();
  }
  if (!content::dumpBuildsBack("teachData.bin", bytes)) __builtin_trap();
  return 0;
}
