// One actor animation as drawn by the clip player and read by the fight rules: pictures with their
// suits, clips cut from them, frames made of placed parts, actions made of timed sequence entries with
// their key-frame data, collision and attack boxes, and part styles. Loaded once from
// "ANIMATION/<name>.actor", shared by every player that shows it, never changed after loading.
//
// Every query takes (action, sequence) and answers a neutral value when the pair, or anything it leads
// to (entry, frame, box), lies outside the lists: 0, false, the zero rectangle, or (-1, -1, -1, -1) for a
// missing custom zone.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace kx {

class InputStream;

// The four key-frame base values; the fight rules give them their meaning.
enum KeyFrameBaseType : int {
  KeyFrameBaseHurtLevel = 0,
  KeyFrameBaseHitPause = 1,
  KeyFrameBaseForwardStep = 2,
  KeyFrameBaseKnockBack = 3,
};

class AnimationData {
 public:
  struct Image {
    std::string fileName;            // with its extension
    std::vector<std::string> suits;  // without extension
  };
  struct Clip {
    int imageIndex = 0;
    engine::Rect rect;  // in the picture, y downward from its top edge
  };
  struct Frame {
    int collisionBoxIndex = 0;
    int attackBoxIndex = 0;
    int partCount = 0;
    int firstPart = 0;
  };
  struct Part {
    int code = 0;  // transform code
    int clipIndex = 0;
    int x = 0;
    int y = 0;  // top-left corner, y upward (the file's y negated)
    int style = -1;
    std::array<int, 3> unused{};
  };
  struct Action {
    int unused = 0;
    int length = 0;
    int firstEntry = 0;
  };
  struct Entry {
    std::array<int, 4> base{};
    int duration = 0;
    int frameID = 0;
    int soundID = -1;
    std::array<int, 2> unused{};
    bool keyFrame = false;
  };
  struct Style {
    int rotation = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int opacity = 255;
    engine::Color3B color;
  };
  // A part as its sprite shows it, worked out once after loading so that a player's rebuild does little
  // more than copy it: which clip (and so which picture and rectangle) and style it shows, and the
  // sprite's centre, turn and mirroring for both facings (0 as stored, 1 with the player mirrored,
  // where the centre's x changes sign). Kept small: a thousand players read these for every rebuild.
  // A part whose clip or picture is missing, or whose rectangle is empty, shows nothing: its clip index
  // is -1. The style index is -1 for no style.
  struct PartSprite {
    int16_t clipIndex = -1;
    int16_t styleIndex = -1;
    uint8_t mirrored = 0;  // bit f: the sprite is mirrored in facing f
    float x = 0.0f;        // the centre in facing 0
    float y = 0.0f;
    std::array<float, 2> rotation{};
  };

  static std::shared_ptr<AnimationData> createWithFileName(const std::string& path);
  // Reads a whole file from the stream. A file that is cut short or malformed leaves the object as it
  // was and answers false.
  bool initWithStream(InputStream& in);

  int getFrameID(int action, int sequence) const;
  bool isKeyFrame(int action, int sequence) const;
  int getKeyFrameBaseData(int action, int sequence, KeyFrameBaseType type) const;
  bool isKeyFrameBaseDataExist(int action, int sequence, KeyFrameBaseType type) const;
  int getKeyFrameCustomData(int action, int sequence, int id) const;
  bool isKeyFrameCustomDataExist(int action, int sequence, int id) const;
  engine::Rect getKeyFrameCustomZoneData(int action, int sequence, int id) const;
  bool isKeyFrameCustomZoneDataExist(int action, int sequence, int id) const;
  engine::Rect getCollisionBox(int action, int sequence) const;
  engine::Rect getAttackBox(int action, int sequence) const;
  bool isSuitIDVaild(int imageIndex, int suitIndex) const;

  int getActionCount() const { return int(actions_.size()); }
  // The action's length, 0 for an action outside the list.
  int getSequenceCount(int action) const;
  // The entry the pair shows, or null.
  const Entry* getSequenceEntry(int action, int sequence) const;
  // The largest part count of any frame: how many sprites a player needs.
  int getPartSlotCount() const { return partSlotCount_; }

  // The lists by index; null outside them.
  const Image* getImage(int index) const { return element(images_, index); }
  const Clip* getClip(int index) const { return element(clips_, index); }
  const Frame* getFrame(int index) const { return element(frames_, index); }
  const Part* getPart(int index) const { return element(parts_, index); }
  // The sprite of part `index`, or null outside the part list.
  const PartSprite* getPartSprite(int index) const { return element(partSprites_, index); }
  const Action* getAction(int index) const { return element(actions_, index); }
  const Entry* getEntry(int index) const { return element(entries_, index); }
  const Style* getStyle(int index) const { return element(styles_, index); }
  int getImageCount() const { return int(images_.size()); }
  int getClipCount() const { return int(clips_.size()); }
  int getFrameCount() const { return int(frames_.size()); }
  int getPartCount() const { return int(parts_.size()); }
  int getEntryCount() const { return int(entries_.size()); }
  int getCollisionBoxCount() const { return int(collisionBoxes_.size()); }
  int getAttackBoxCount() const { return int(attackBoxes_.size()); }
  int getStyleCount() const { return int(styles_.size()); }

  int getHeader() const { return header_; }
  const std::vector<std::array<uint8_t, 5>>& getRecords() const { return records_; }

  // The name the cache found the file by (no folder, no extension).
  const std::string& getFileName() const { return fileName_; }
  void setFileName(const std::string& name) { fileName_ = name; }

 private:
  template <class T>
  static const T* element(const std::vector<T>& list, int index) {
    return index >= 0 && index < int(list.size()) ? &list[size_t(index)] : nullptr;
  }
  // The position of the pair's entry in the entry list, or -1.
  int entryIndex(int action, int sequence) const;
  // Custom values and zones of all entries sit in one map each, under entry x 65536 + id.
  static int32_t key(int entry, int id) { return int32_t(entry) * 65536 + id; }
  const Frame* frameOf(int action, int sequence) const;

  bool readImagesAndClips(InputStream& in);
  bool readFramesAndParts(InputStream& in);
  bool readActionsAndEntries(InputStream& in);
  bool readBoxesAndStyles(InputStream& in);
  void buildPartSprites();

  int header_ = 0;
  std::vector<Image> images_;
  std::vector<Clip> clips_;
  std::vector<Frame> frames_;
  int partSlotCount_ = 0;
  std::vector<Part> parts_;
  std::vector<PartSprite> partSprites_;  // one per part
  std::vector<Action> actions_;
  std::vector<Entry> entries_;
  std::map<int32_t, int> keyFrameCustom_;
  std::map<int32_t, engine::Rect> keyFrameZones_;
  std::vector<engine::Rect> collisionBoxes_;
  std::vector<engine::Rect> attackBoxes_;
  std::vector<std::array<uint8_t, 5>> records_;
  std::vector<Style> styles_;
  std::string fileName_;
};

}  // namespace kx
