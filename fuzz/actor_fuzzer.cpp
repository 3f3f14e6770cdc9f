// fuzz: -max_len=65536
// Feeds arbitrary bytes to the ".actor" loader and, when it accepts them, asks every question a player or
// the fight rules ask, also just outside each list: nothing may read outside the loaded data. The same
// bytes go through the content tool's dump; whatever it accepts must build back to exactly those bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "component/editorData/AnimationData.h"
#include "component/editorData/InputStream.h"
#include "tools/content/formats/FormatSupport.h"

namespace {

void askEverything(const kx::AnimationData& data) {
  int64_t sum = 0;
  const int actions = std::min(data.getActionCount(), 64);
  for (int action = -1; action <= actions; ++action) {
    const int length = std::min(data.getSequenceCount(action), 64);
    for (int sequence = -1; sequence <= length; ++sequence) {
      sum += data.getFrameID(action, sequence) + data.isKeyFrame(action, sequence);
      for (int type = 0; type < 4; ++type) {
        sum += data.getKeyFrameBaseData(action, sequence, kx::KeyFrameBaseType(type));
        sum += data.isKeyFrameBaseDataExist(action, sequence, kx::KeyFrameBaseType(type));
      }
      for (int id = -1; id < 16; ++id) {
        sum += data.getKeyFrameCustomData(action, sequence, id) + data.isKeyFrameCustomDataExist(action, sequence, id);
        sum += int64_t(data.getKeyFrameCustomZoneData(action, sequence, id).size.width);
        sum += data.isKeyFrameCustomZoneDataExist(action, sequence, id);
      }
      sum += int64_t(data.getCollisionBox(action, sequence).origin.x + data.getAttackBox(action, sequence).size.height);
      if (const kx::AnimationData::Entry* entry = data.getSequenceEntry(action, sequence)) {
        if (const kx::AnimationData::Frame* frame = data.getFrame(entry->frameID)) {
          for (int slot = 0; slot < frame->partCount; ++slot) {
            const kx::AnimationData::Part* part = data.getPart(frame->firstPart + slot);
            const kx::AnimationData::Clip* clip = part ? data.getClip(part->clipIndex) : nullptr;
            const kx::AnimationData::Image* image = clip ? data.getImage(clip->imageIndex) : nullptr;
            if (image) sum += int64_t(image->fileName.size()) + data.isSuitIDVaild(clip->imageIndex, slot);
            if (part && data.getStyle(part->style)) sum += data.getStyle(part->style)->opacity;
          }
        }
      }
    }
  }
  if (sum == INT64_MIN) std::abort();  // keeps the answers alive
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::Bytes bytes(data, data + size);
  kx::InputStream in{engine::Bytes(bytes)};
  kx::AnimationData animation;
  if (animation.initWithStream(in)) askEverything(animation);

  if (!content::dumpBuildsBack("ANIMATION/fuzz.actor", bytes)) std::abort();
  return 0;
}
