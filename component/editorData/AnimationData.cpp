// Loading "ANIMATION/<name>.actor" in one front-to-back pass, and the lookups by (action, sequence).
#include "component/editorData/AnimationData.h"

#include <algorithm>
#include <utility>

#include "component/common/TransformCode.h"
#include "component/editorData/InputStream.h"
#include "component/editorData/LoadLog.h"

namespace kx {

namespace {

// Smallest encoded size of each list element, for the count checks before the loops.
constexpr uint32_t kImageBytes = 3;    // empty name, suit count
constexpr uint32_t kSuitBytes = 2;     // empty name
constexpr uint32_t kClipBytes = 9;     // image, x, y, w, h
constexpr uint32_t kSkippedBytes = 3;  // one byte and one short per count
constexpr uint32_t kFrameBytes = 5;    // two box indices, part count, first part
constexpr uint32_t kPartBytes = 15;    // code and seven shorts
constexpr uint32_t kActionBytes = 4;   // unused, length, first entry
// Four base shorts (8), duration (1), frame and sound (4), two unused shorts (4) and the two list
// counts (4) make 21.
constexpr uint32_t kEntryBytes = 21;   // without custom values and zones
constexpr uint32_t kCustomBytes = 4;   // id, value
constexpr uint32_t kZoneBytes = 10;    // id, x, y, w, h
constexpr uint32_t kBoxBytes = 8;      // left, top, right, bottom
constexpr uint32_t kRecordBytes = 5;
constexpr uint32_t kStyleBytes = 14;  // rotation, two scales, colour

// A stored zone may be all zeros, so a missing one needs another value. A file could still store
// four times -1; isKeyFrameCustomZoneDataExist tells the two apart.
const engine::Rect kNoZone(-1, -1, -1, -1);

// The file stores edges, the game wants origin and size: -20, -60, 20, 0 becomes origin (-20,
// -60), size 40 x 60. The reads go into locals first because C++ leaves the evaluation order of
// function arguments open, and the stream must be read in file order.
engine::Rect readBox(InputStream& in) {
  const int left = in.ReadJInt16();
  const int top = in.ReadJInt16();
  const int right = in.ReadJInt16();
  const int bottom = in.ReadJInt16();
  return engine::Rect(float(left), float(top), float(right - left), float(bottom - top));
}

// A negative count in the file stands for an empty list.
size_t listSize(int count) {
  // Cast directly, -1 would turn into the largest size_t and the resize would fail.
  return size_t(std::max(count, 0));
}

}  // namespace

// Null both for a stream that is invalid from the start and for malformed content; only the second
// is logged here. The file name is not set from the path: that is left to setFileName.
std::shared_ptr<AnimationData> AnimationData::createWithFileName(const std::string& path) {
  InputStream in(path);
  if (in.invalid()) return nullptr;
  auto data = std::make_shared<AnimationData>();
  if (!data->initWithStream(in)) {
    logLoadFileMalformed(path, in);
    return nullptr;
  }
  return data;
}

// Parses into a local object and moves it over this one only after every section succeeded, so a
// failure changes nothing. The four readers share one stream position and must run in this order;
// && stops at the first that fails.
bool AnimationData::initWithStream(InputStream& in) {
  AnimationData loaded;
  const bool complete = loaded.readImagesAndClips(in) && loaded.readFramesAndParts(in) &&
                        loaded.readActionsAndEntries(in) && loaded.readBoxesAndStyles(in) && !in.failed();
  if (!complete) return false;
  // Has to wait for all four sections: sprites combine parts with clips and images from the first
  // and styles from the last.
  loaded.buildPartSprites();
  // The file does not contain this name, so it is carried over; otherwise the move below would
  // wipe it.
  loaded.fileName_ = std::move(fileName_);
  *this = std::move(loaded);
  return true;
}

bool AnimationData::readImagesAndClips(InputStream& in) {
  header_ = in.ReadInt8();
  const int imageCount = in.ReadUInt8();
  if (!in.checkCount(imageCount, kImageBytes)) return false;
  images_.resize(listSize(imageCount));
  for (Image& image : images_) {
    image.fileName = in.ReadStringUTF8();
    const int suitCount = in.ReadInt8();
    if (!in.checkCount(suitCount, kSuitBytes)) return false;
    image.suits.resize(listSize(suitCount));
    for (std::string& suit : image.suits) suit = in.ReadStringUTF8();
  }

  const int clipCount = in.ReadJUInt16();
  if (!in.checkCount(clipCount, kClipBytes)) return false;
  clips_.resize(listSize(clipCount));
  for (Clip& clip : clips_) {
    clip.imageIndex = in.ReadUInt8();
    const int x = in.ReadJInt16();
    const int y = in.ReadJInt16();
    const int width = in.ReadJInt16();
    const int height = in.ReadJInt16();
    clip.rect = engine::Rect(float(x), float(y), float(width), float(height));
  }

  // A block the game has no use for: A bytes, A + 1 shorts, then B ints.
  const int skippedCount = in.ReadJInt16();
  if (!in.checkCount(skippedCount, kSkippedBytes)) return false;
  // For a count of 4 this skips 4 + 5 x 2 = 14 bytes, for 0 still the one extra short, and for -1
  // nothing.
  in.Skip(int64_t(listSize(skippedCount)) + int64_t(listSize(skippedCount + 1)) * 2);
  const int skippedInts = in.ReadJInt16();
  if (!in.checkCount(skippedInts, 4)) return false;
  in.Skip(int64_t(listSize(skippedInts)) * 4);
  return !in.failed();
}

// Frame fields are stored column by column: all box index pairs, then all part counts, then all
// first parts. The separate loops follow that layout; merging them would misread the file.
bool AnimationData::readFramesAndParts(InputStream& in) {
  const int frameCount = in.ReadJInt16();
  if (!in.checkCount(frameCount, kFrameBytes)) return false;
  frames_.resize(listSize(frameCount));
  for (Frame& frame : frames_) {
    frame.collisionBoxIndex = in.ReadUInt8();
    frame.attackBoxIndex = in.ReadUInt8();
  }
  for (Frame& frame : frames_) {
    frame.partCount = in.ReadUInt8();
    // Keeps the largest count seen, which getPartSlotCount hands out.
    partSlotCount_ = std::max(partSlotCount_, frame.partCount);
  }
  for (Frame& frame : frames_) frame.firstPart = in.ReadJUInt16();
  // The list has one value more than there are frames: the total part count, which the part list
  // itself carries again.
  if (frameCount >= 0) in.ReadJUInt16();

  const int partCount = in.ReadJInt16();
  if (!in.checkCount(partCount, kPartBytes)) return false;
  parts_.resize(listSize(partCount));
  // Parts, unlike frames, are stored as whole records of 15 bytes, so one loop reads them.
  for (Part& part : parts_) {
    part.code = in.ReadUInt8();
    part.clipIndex = in.ReadJInt16();
    part.x = in.ReadJInt16();
    part.y = -in.ReadJInt16();
    part.unused[0] = in.ReadJInt16();
    part.unused[1] = in.ReadJInt16();
    part.style = in.ReadJInt16();
    part.unused[2] = in.ReadJInt16();
  }
  return !in.failed();
}

// Actions come in columns like the frames, followed by entries of varying length, whose custom
// values and zones are stored inline.
bool AnimationData::readActionsAndEntries(InputStream& in) {
  const int actionCount = in.ReadJInt16();
  if (!in.checkCount(actionCount, kActionBytes)) return false;
  actions_.resize(listSize(actionCount));
  for (Action& action : actions_) action.unused = in.ReadInt8();
  for (Action& action : actions_) action.length = in.ReadUInt8();
  for (Action& action : actions_) action.firstEntry = in.ReadJInt16();
  if (actionCount >= 0) in.ReadJInt16();  // the total entry count again

  const int entryCount = in.ReadJInt16();
  // Covers only the fixed 21 bytes per entry; the two inline lists get their own checks once their
  // counts are known.
  if (!in.checkCount(entryCount, kEntryBytes)) return false;
  entries_.resize(listSize(entryCount));
  // Loops by index because the entry's position becomes part of the map keys below.
  for (int index = 0; index < int(entries_.size()); ++index) {
    Entry& entry = entries_[size_t(index)];
    // A base value of 0 means none, so the values themselves tell which are there.
    for (int& value : entry.base) value = in.ReadJInt16();
    entry.duration = in.ReadUInt8();
    entry.frameID = in.ReadJInt16();
    entry.soundID = in.ReadJInt16();
    entry.unused[0] = in.ReadJInt16();
    entry.unused[1] = in.ReadJInt16();
    const bool anyBase = entry.base != std::array<int, 4>{};

    // A custom value of 0 is still a value: it is stored and makes the entry a key frame. When an id
    // comes twice, the first one counts.
    const int customCount = in.ReadJInt16();
    if (!in.checkCount(customCount, kCustomBytes)) return false;
    for (int i = 0; i < customCount; ++i) {
      const int id = in.ReadJInt16();
      const int value = in.ReadJInt16();
      // The key for entry 2, id 5 is 131077. Ids are signed shorts, so entry 1 covers 32768 to
      // 98303 and never meets entry 0, which ends at 32767. emplace leaves an existing key alone,
      // which is what makes the first duplicate win.
      keyFrameCustom_.emplace(key(index, id), value);
    }
    const int zoneCount = in.ReadJInt16();
    if (!in.checkCount(zoneCount, kZoneBytes)) return false;
    for (int i = 0; i < zoneCount; ++i) {
      const int id = in.ReadJInt16();
      const int x = in.ReadJInt16();
      const int y = in.ReadJInt16();
      const int width = in.ReadJInt16();
      const int height = in.ReadJInt16();
      // Zones have a map of their own, so one id can name both a value and a zone in the same
      // entry.
      keyFrameZones_.emplace(key(index, id), engine::Rect(float(x), float(y), float(width), float(height)));
    }
    entry.keyFrame = anyBase || customCount > 0 || zoneCount > 0;
    if (in.failed()) return false;
  }
  return true;
}

bool AnimationData::readBoxesAndStyles(InputStream& in) {
  // Both counts come before both lists.
  const int collisionCount = in.ReadJInt16();
  const int attackCount = in.ReadJInt16();
  // Each count is clamped before adding, so that a negative one cannot hide part of the other: -1
  // and 10 are checked as 10 boxes, not 9.
  if (!in.checkCount(int64_t(listSize(collisionCount)) + int64_t(listSize(attackCount)), kBoxBytes)) return false;
  collisionBoxes_.resize(listSize(collisionCount));
  for (engine::Rect& box : collisionBoxes_) box = readBox(in);
  attackBoxes_.resize(listSize(attackCount));
  for (engine::Rect& box : attackBoxes_) box = readBox(in);

  const int recordCount = in.ReadJInt16();
  if (!in.checkCount(recordCount, kRecordBytes)) return false;
  records_.resize(listSize(recordCount));
  for (auto& record : records_) in.ReadUInt8Array(record.data(), record.size());

  const int styleCount = in.ReadJInt16();
  if (!in.checkCount(styleCount, kStyleBytes)) return false;
  styles_.resize(listSize(styleCount));
  for (Style& style : styles_) {
    style.rotation = in.ReadJInt16();
    // Scales are stored in hundredths, so 150 reads as 1.5. Dividing as double keeps a large
    // 32-bit value exact until the final rounding to float.
    style.scaleX = float(double(in.ReadJInt32()) / 100.0);
    style.scaleY = float(double(in.ReadJInt32()) / 100.0);
    const uint32_t argb = in.ReadJUInt32();
    // The top byte is the opacity, then red, green and blue: 0x80FF0000 gives opacity 128 and pure
    // red.
    style.opacity = int(argb >> 24);
    style.color = engine::Color3B(uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb));
  }
  return !in.failed();
}

// Works out each part's centre, turn and mirroring for both facings, so that players need not
// repeat it. Sprites share the index of their part, which getPartSprite relies on.
void AnimationData::buildPartSprites() {
  partSprites_.resize(parts_.size());
  PartSprite* out = partSprites_.data();
  for (const Part& part : parts_) {
    // Advances before the checks below, so a skipped part still takes its slot, keeps clip index
    // -1 and leaves later sprites aligned.
    PartSprite& sprite = *out++;
    const Clip* clip = getClip(part.clipIndex);
    if (!clip || clip->rect.size.width <= 0 || clip->rect.size.height <= 0 || !getImage(clip->imageIndex)) continue;
    // The cast loses nothing, as the index was read from a signed short.
    sprite.clipIndex = int16_t(part.clipIndex);
    // Codes that turn a quarter swap the displayed width and height. Mirrored, the part's corner moves
    // to the other side of the player's axis and the code becomes its mirror image.
    const TransformCode& code = transformCode(part.code);
    const TransformCode& mirrored = transformCode(code.mirror);
    const engine::Size size = clip->rect.size;
    // Moves from the top-left corner to the centre; y points up, so half the height is subtracted.
    // A 40 x 20 clip at (-10, 30) centres on (10, 20), or on (0, 10) when the code swaps the
    // sides.
    sprite.x = float(part.x) + (code.swapped ? size.height : size.width) / 2;
    sprite.y = float(part.y) - (code.swapped ? size.width : size.height) / 2;
    sprite.mirrored = uint8_t((code.mirrored ? 1 : 0) | (mirrored.mirrored ? 2 : 0));
    sprite.rotation = {code.rotation, mirrored.rotation};
    // A style index outside the list (other than -1, none) is no style.
    if (const Style* style = getStyle(part.style)) {
      sprite.styleIndex = int16_t(part.style);
      sprite.rotation[0] += float(style->rotation);
      // Mirroring reverses the direction of a turn: a style rotation of 30 adds 30 in facing 0 and
      // 330 in facing 1. The sums are not wrapped, so they can reach 360 or more.
      sprite.rotation[1] += 360.0f - float(style->rotation);
    }
  }
}

// The length check keeps a sequence from running into the next action's entries: with first entry
// 12 and length 5, sequence 3 gives 15 and sequence 5 gives -1. The sum is checked again because
// both numbers come from the file and may point outside the entry list.
int AnimationData::entryIndex(int action, int sequence) const {
  const Action* found = getAction(action);
  if (!found || sequence < 0 || sequence >= found->length) return -1;
  const int index = found->firstEntry + sequence;
  return index >= 0 && index < int(entries_.size()) ? index : -1;
}

// An index of -1 needs no check here, since getEntry answers null for it.
const AnimationData::Entry* AnimationData::getSequenceEntry(int action, int sequence) const {
  return getEntry(entryIndex(action, sequence));
}

int AnimationData::getSequenceCount(int action) const {
  const Action* found = getAction(action);
  return found ? found->length : 0;
}

// 0 is also a real frame index; a caller that must tell a missing pair apart should use
// getSequenceEntry.
int AnimationData::getFrameID(int action, int sequence) const {
  const Entry* entry = getSequenceEntry(action, sequence);
  return entry ? entry->frameID : 0;
}

bool AnimationData::isKeyFrame(int action, int sequence) const {
  const Entry* entry = getSequenceEntry(action, sequence);
  return entry && entry->keyFrame;
}

int AnimationData::getKeyFrameBaseData(int action, int sequence, KeyFrameBaseType type) const {
  const Entry* entry = getSequenceEntry(action, sequence);
  return entry && type >= 0 && type < 4 ? entry->base[size_t(type)] : 0;
}

// Can rest on the value alone because a stored base value of 0 means none.
bool AnimationData::isKeyFrameBaseDataExist(int action, int sequence, KeyFrameBaseType type) const {
  return getKeyFrameBaseData(action, sequence, type) != 0;
}

int AnimationData::getKeyFrameCustomData(int action, int sequence, int id) const {
  const int entry = entryIndex(action, sequence);
  // An id outside the short range would spill into another entry's keys: entry 0 with id 65537
  // would find the value of entry 1, id 1.
  if (entry < 0 || id < INT16_MIN || id > INT16_MAX) return 0;
  const auto found = keyFrameCustom_.find(key(entry, id));
  return found != keyFrameCustom_.end() ? found->second : 0;
}

// Looks for the key instead of comparing the value, since a stored 0 counts as present.
bool AnimationData::isKeyFrameCustomDataExist(int action, int sequence, int id) const {
  const int entry = entryIndex(action, sequence);
  return entry >= 0 && id >= INT16_MIN && id <= INT16_MAX && keyFrameCustom_.count(key(entry, id)) > 0;
}

engine::Rect AnimationData::getKeyFrameCustomZoneData(int action, int sequence, int id) const {
  const int entry = entryIndex(action, sequence);
  if (entry < 0 || id < INT16_MIN || id > INT16_MAX) return kNoZone;
  const auto found = keyFrameZones_.find(key(entry, id));
  return found != keyFrameZones_.end() ? found->second : kNoZone;
}

bool AnimationData::isKeyFrameCustomZoneDataExist(int action, int sequence, int id) const {
  const int entry = entryIndex(action, sequence);
  return entry >= 0 && id >= INT16_MIN && id <= INT16_MAX && keyFrameZones_.count(key(entry, id)) > 0;
}

// Both box getters go through here, from pair to entry to frame; a break at either step gives
// null, which they turn into the zero rectangle.
const AnimationData::Frame* AnimationData::frameOf(int action, int sequence) const {
  const Entry* entry = getSequenceEntry(action, sequence);
  return entry ? getFrame(entry->frameID) : nullptr;
}

engine::Rect AnimationData::getCollisionBox(int action, int sequence) const {
  const Frame* frame = frameOf(action, sequence);
  // A frame whose box index lies past the end of the list has no box, and the zero rectangle is
  // returned.
  const engine::Rect* box = frame ? element(collisionBoxes_, frame->collisionBoxIndex) : nullptr;
  return box ? *box : engine::Rect();
}

engine::Rect AnimationData::getAttackBox(int action, int sequence) const {
  const Frame* frame = frameOf(action, sequence);
  const engine::Rect* box = frame ? element(attackBoxes_, frame->attackBoxIndex) : nullptr;
  return box ? *box : engine::Rect();
}

bool AnimationData::isSuitIDVaild(int imageIndex, int suitIndex) const {
  const Image* image = getImage(imageIndex);
  return image && suitIndex >= 0 && suitIndex < int(image->suits.size());
}

}  // namespace kx
