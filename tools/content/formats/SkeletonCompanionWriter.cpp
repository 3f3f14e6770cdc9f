/*
 * Serialises a skeletal animation's sounds and actions into one byte buffer. Each list is preceded
 * by its count and fields carry no tags, so the order of the writes is the format.
 */
#include "tools/content/formats/SkeletonCompanionWriter.h"

#include "tools/content/OutputStream.h"

namespace content {

namespace {

// Both boxes of an action go through here, which keeps their corner order the same.
void writeBox(OutputStream& out, const SkeletonCompanionFile::Box& box) {
  out.WriteJInt16(box.x1);
  out.WriteJInt16(box.y1);
  out.WriteJInt16(box.x2);
  out.WriteJInt16(box.y2);
}

}  // namespace

engine::Bytes writeSkeletonCompanion(const SkeletonCompanionFile& file) {
  OutputStream out;
  out.WriteCount16(file.soundTimelines.size());
  for (const SkeletonCompanionFile::SoundTimeline& timeline : file.soundTimelines) {
    out.WriteStringUTF8(timeline.animation);
    out.WriteCount16(timeline.frames.size());
    for (const SkeletonCompanionFile::SoundFrame& frame : timeline.frames) {
      out.WriteStringUTF8(frame.time);
      out.WriteJInt16(frame.sound);
    }
  }
  out.WriteCount16(file.actions.size());
  for (const SkeletonCompanionFile::Action& action : file.actions) {
    out.WriteStringUTF8(action.animation);
    // The two boxes look alike in the bytes; their order alone tells attack from collision.
    writeBox(out, action.attackBox);
    writeBox(out, action.collisionBox);
  }
  return out.take();
}

}  // namespace content
