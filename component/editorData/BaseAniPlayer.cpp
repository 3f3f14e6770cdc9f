// Choosing the kind of player an animation needs, and the few operations every player shares.
#include "component/editorData/BaseAniPlayer.h"

#include <unordered_map>

#include "component/common/GlobleConfig.h"
#include "component/editorData/ClipAniPlayer.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "component/editorData/SpineAniPlayer.h"
#include "engine/core/Assets.h"

namespace kx {

namespace {

// The map is built on the first call and shared by every lookup, whichever create or query asks.
std::unordered_map<std::string, int>& playerTypes() {
  static std::unordered_map<std::string, int> types;
  return types;
}

// Every create goes through here, so adding a kind of player touches this one switch. `key` is what the
// caller named the animation by (class id or file name), `name` the file name it stands for.
template <class Key>
engine::RefPtr<BaseAniPlayer> createOfKind(const Key& key, const std::string& name, int action, int sequence,
                                           bool selfUpdate, AniPlayState playState, AniPlayType playType) {
  // The file name alone picks the kind, while the key goes on unchanged, so its type selects the
  // matching create overload of the chosen player.
  switch (BaseAniPlayer::playerTypeOfName(name)) {
    case BaseAniPlayer::PlayerTypeClip:
      return ClipAniPlayer::create(key, action, sequence, selfUpdate, playState, playType);
    case BaseAniPlayer::PlayerTypeSkeleton:
      return SpineAniPlayer::create(key, action, sequence, selfUpdate, playState, playType);
    // With neither file present the caller gets null, as it also does when a clip's data cannot be
    // loaded.
    default:
      return nullptr;
  }
}

}  // namespace

engine::RefPtr<BaseAniPlayer> BaseAniPlayer::create(const AnimationID& id) {
  return create(id.classID, id.actionID, id.sequenceID, id.selfUpdate, id.playState, id.playType);
}

engine::RefPtr<BaseAniPlayer> BaseAniPlayer::create(int classID, int action, int sequence, bool selfUpdate,
                                                    AniPlayState playState, AniPlayType playType) {
  // The class id is still the key, so a clip player made here remembers its class; one made by
  // file name keeps class id 0.
  const std::string& name = SceneCommonDataManager::getInstance().getAniFileNameByClassID(classID);
  return createOfKind(classID, name, action, sequence, selfUpdate, playState, playType);
}

engine::RefPtr<BaseAniPlayer> BaseAniPlayer::create(const std::string& name, int action, int sequence, bool selfUpdate,
                                                    AniPlayState playState, AniPlayType playType) {
  return createOfKind(name, name, action, sequence, selfUpdate, playState, playType);
}

int BaseAniPlayer::getPlayerType(const AnimationID& id) {
  return playerTypeOfName(SceneCommonDataManager::getInstance().getAniFileNameByClassID(id.classID));
}

int BaseAniPlayer::playerTypeOfName(const std::string& name) {
  // The name is entered as PlayerTypeNone before any file is looked for, so a miss is remembered
  // too: a second call finds added false and returns 0 without touching the files, until the cache
  // is cleared.
  auto [entry, added] = playerTypes().try_emplace(name, PlayerTypeNone);
  if (added) {
    const engine::Assets& assets = engine::Assets::shared();
    const GlobleConfig& config = GlobleConfig::getInstance();
    if (assets.exists(config.getAnimationDataPath(name))) {
      entry->second = PlayerTypeClip;
    } else if (assets.exists(config.getSpineAnimationDataPath(name))) {
      entry->second = PlayerTypeSkeleton;
    }
  }
  return entry->second;
}

void BaseAniPlayer::clearPlayerTypeCache() {
  playerTypes().clear();
}

void BaseAniPlayer::setFlippedX(bool flipped) {
  // Setting the same facing again costs no rebuild.
  if (flipped == flipped_) return;
  flipped_ = flipped;
  // The clip rebuild picks each part's rotation, mirroring and sign of x from flipped_, so without
  // this the old facing would stay until something else forced a rebuild.
  dirty_ = true;
}

}  // namespace kx
