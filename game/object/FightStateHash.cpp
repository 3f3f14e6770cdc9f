/*
 * Each kind of fight state is folded into a hash of its own, so a mismatch between two runs can be
 * traced to a kind and not just noticed. now() passes once over the level's objects and sends
 * their values to the part each belongs to, then adds the camera and the random generator.
 * firstDifference compares two results part by part, and partName turns its answer into words. Two
 * hashes compare meaningfully only when both runs add the same values in the same order.
 */
#include "game/object/FightStateHash.h"

#include <bit>
#include <cstring>

#include "component/camera/CameraManager.h"
#include "component/editorData/AniPlayer.h"
#include "component/editorData/BaseAniPlayer.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Random.h"
#include "game/object/GameObject.h"
#include "game/object/ObjectAIMachine.h"

namespace moq {

namespace {

// 64-bit FNV-1a: the same numbers on every platform and run.
class Hasher {
 public:
  void bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      value_ ^= p[i];
      value_ *= 0x100000001b3ull;
    }
  }
  void add(uint64_t v) { bytes(&v, sizeof v); }
  void add(int32_t v) { bytes(&v, sizeof v); }
  // Widened to 32 bits, so a flag feeds four bytes like any other int32_t.
  void add(bool v) { add(int32_t(v)); }
  // By bit pattern, so that -0 and 0 or two NaNs are told apart as the state holds them.
  void add(float v) { add(std::bit_cast<uint32_t>(v)); }
  void add(uint32_t v) { bytes(&v, sizeof v); }
  void add(const std::string& s) {
    // The length goes in first, so that "ab" then "c" does not feed the same bytes as "a" then
    // "bc".
    add(uint64_t(s.size()));
    bytes(s.data(), s.size());
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace

const char* FightStateHash::partName(int part) {
  // Indexed by Part: a new part needs its name at the same position here.
  static constexpr const char* kNames[kPartCount] = {"the objects", "positions",           "heights",
                                                     "properties",  "AI groups",           "clip states",
                                                     "the camera",  "the random generator"};
  return part >= 0 && part < kPartCount ? kNames[part] : "nothing";
}

FightStateHash FightStateHash::now() {
  std::array<Hasher, kPartCount> h;
  for (const auto& object : kx::GameObjectManager::getInstance().allObjects) {
    const kx::BaseObject& o = *object;
    h[Objects].add(o.actorID);
    h[Objects].add(o.isVisible());
    h[Objects].add(o.dead);
    h[Objects].add(int32_t(o.dir));
    h[Positions].add(o.position.x);
    h[Positions].add(o.position.y);
    // The count marks where one object's properties end and the next one's begin.
    h[Properties].add(uint64_t(o.properties.size()));
    for (const auto& [id, value] : o.properties) {
      h[Properties].add(id);
      h[Properties].add(value);
    }
    if (const auto* game = dynamic_cast<const GameObject*>(&o)) {
      h[Heights].add(game->height);
      h[AIGroups].add(game->aiMachine ? game->aiMachine->getCurGroupName() : std::string());
    }
    const kx::BaseAniPlayer* clip = o.aniPlayer ? o.aniPlayer->getInnerPlayer() : nullptr;
    // Added even without a clip, so that losing a clip changes the hash.
    h[Clips].add(clip != nullptr);
    if (clip) {
      h[Clips].add(int32_t(clip->getActionID()));
      h[Clips].add(int32_t(clip->getSequenceID()));
      h[Clips].add(clip->getElapsed());
      h[Clips].add(int32_t(clip->getExtraTicks()));
    }
  }
  const kx::CameraManager& camera = kx::CameraManager::getInstance();
  for (float v : {camera.offsetX, camera.offsetY, camera.focusPoint.x, camera.focusPoint.y, camera.scale})
    h[Camera].add(v);
  h[RandomState].add(engine::Random::game().state());
  FightStateHash result;
  for (int part = 0; part < kPartCount; ++part) result.parts[size_t(part)] = h[size_t(part)].value();
  return result;
}

uint64_t FightStateHash::combined() const {
  Hasher h;
  for (uint64_t part : parts) h.add(part);
  return h.value();
}

// The search follows the order of Part: if positions (1) and properties (3) both differ, the
// answer is 1. With no difference it is kPartCount, for which partName answers "nothing".
int FightStateHash::firstDifference(const FightStateHash& other) const {
  for (int part = 0; part < kPartCount; ++part)
    if (parts[size_t(part)] != other.parts[size_t(part)]) return part;
  return kPartCount;
}

}  // namespace moq
