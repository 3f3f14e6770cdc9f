// A skeleton as read from its JSON file, shared by every skeleton instance that shows it: the setup pose
// of the bones (parents before children in update order), the slots in setup draw order, the skins with
// their attachments, the events and the animations. Nothing here changes while instances play it, except
// that a loader may append timelines of its own to the animations before the first instance is made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skin.h"

namespace engine::skeleton {

// What a bone takes over from its parent's world transform (its position always follows the parent).
enum class Inherit : uint8_t { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

enum class BlendMode : uint8_t { Normal, Additive, Multiply, Screen };

struct BoneData {
  int index = 0;
  std::string name;
  int parent = -1;  // index into the bones, -1 for a root
  float length = 0;
  float x = 0, y = 0, rotation = 0;  // relative to the parent; degrees counter-clockwise
  float scaleX = 1, scaleY = 1;
  float shearX = 0, shearY = 0;
  Inherit inherit = Inherit::Normal;
  bool skinRequired = false;  // active only while the skin lists the bone
};

struct SlotData {
  int index = 0;
  std::string name;
  int bone = 0;
  Color4F color;
  bool hasDarkColor = false;
  Color4F darkColor{0, 0, 0, 1};  // kept as read; drawing uses the light colour only
  std::string attachmentName;     // the setup attachment's key; empty for none
  BlendMode blend = BlendMode::Normal;
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  std::string audioPath;
  float volume = 1;
  float balance = 0;
};

class SkeletonData {
 public:
  std::string name;
  std::string hash;
  std::string version;                        // editor version that wrote the file, e.g. "3.8.99"
  float x = 0, y = 0, width = 0, height = 0;  // setup-pose bounds as the file states them
  float fps = 30;

  std::vector<BoneData> bones;
  std::vector<int> updateOrder;  // bone indices, every parent before its children
  std::vector<SlotData> slots;   // setup draw order
  std::vector<std::unique_ptr<Skin>> skins;
  Skin* defaultSkin = nullptr;  // the skin named "default", when there is one
  std::vector<EventData> events;
  std::vector<std::unique_ptr<Animation>> animations;

  const BoneData* findBone(std::string_view boneName) const;
  int findBoneIndex(std::string_view boneName) const;
  int findSlotIndex(std::string_view slotName) const;
  Skin* findSkin(std::string_view skinName) const;
  const EventData* findEvent(std::string_view eventName) const;
  Animation* findAnimation(std::string_view animationName) const;
};

}  // namespace engine::skeleton
