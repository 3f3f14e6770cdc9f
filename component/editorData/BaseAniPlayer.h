// The interface the game uses for every animation, whatever plays it: action, sequence, play state and
// direction, key-frame queries, boxes, suits and the play-over callback. The base itself plays nothing:
// every operation does nothing and every query answers 0, false, no player or the zero rectangle.
//
// The create functions and getPlayerType(id) decide, from the files that exist, which kind of player an
// animation needs; that choice is made in one place, playerTypeOfName().
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/editorData/AnimationData.h"
#include "component/editorData/AnimationID.h"
#include "engine/core/Node.h"
#include "engine/render/ImageNode.h"
#include "engine/render/LineNode.h"
#include "engine/render/RenderTypes.h"

namespace kx {

class BaseAniPlayer : public engine::Node {
 public:
  // Called when an animation ends (once-play) or at every update while stopped; the argument is null
  // for clip animations.
  using PlayOverFunction = std::function<void(void*)>;

  enum PlayerType : int {
    PlayerTypeNone = 0,
    PlayerTypeClip = 1,
    PlayerTypeSkeleton = 2,
  };

  // A player of the kind the animation's files ask for, or none.
  static engine::RefPtr<BaseAniPlayer> create(const AnimationID& id);
  static engine::RefPtr<BaseAniPlayer> create(int classID, int action, int sequence, bool selfUpdate,
                                              AniPlayState playState, AniPlayType playType);
  static engine::RefPtr<BaseAniPlayer> create(const std::string& name, int action, int sequence, bool selfUpdate,
                                              AniPlayState playState, AniPlayType playType);
  // The kind create would make, without making anything.
  static int getPlayerType(const AnimationID& id);
  // Clip when "ANIMATION/<name>.actor" exists, else skeleton when "ANIMATION/<name>.sp" exists, else none.
  // The answer per name is kept: players are reset often and the files do not change while the game runs.
  static int playerTypeOfName(const std::string& name);
  // Forgets the kept answers (tests that lay out new content folders).
  static void clearPlayerTypeCache();

  virtual int getPlayerType() { return PlayerTypeNone; }
  // A new player showing the same; the argument is not used.
  virtual engine::RefPtr<BaseAniPlayer> clone(bool) { return nullptr; }
  virtual void reset() {}
  virtual void resetAnimation(const AnimationID& id) {}
  // `reset` restarts the sequence.
  virtual void setPlayState(AniPlayState state, bool reset) {}
  virtual void setPlayType(AniPlayType type, bool reset) {}
  virtual void autoSetSequenceID() {}
  virtual void setActionID(int action) {}
  virtual int getActionCount() { return 0; }
  virtual int getSequenceCount() { return 0; }
  virtual int getSequenceCount(int action) { return 0; }
  virtual void setSequenceID(int sequence) {}
  virtual int getSuitChangeID(int imageIndex) { return 0; }
  virtual void setSuitChange(int imageIndex, int suitIndex) {}
  virtual bool isKeyFrameDataNeedToDeal() { return false; }
  virtual int getKeyFrameBaseData(KeyFrameBaseType type) { return 0; }
  virtual int getKeyFrameBaseData(int action, int sequence, KeyFrameBaseType type) { return 0; }
  virtual int getKeyFrameCustomData(int id) { return 0; }
  virtual int getKeyFrameCustomData(int action, int sequence, int id) { return 0; }
  virtual engine::Rect getKeyFrameCustomZoneData(int id) { return {}; }
  virtual engine::Rect getKeyFrameCustomZoneData(int action, int sequence, int id) { return {}; }
  virtual bool isKeyFrameBaseDataExist(KeyFrameBaseType type) { return false; }
  virtual bool isKeyFrameCustomDataExist(int id) { return false; }
  virtual bool isKeyFrameCustomZoneDataExist(int id) { return false; }
  virtual bool isKeyFrameBaseDataExist(int action, int sequence, KeyFrameBaseType type) { return false; }
  virtual bool isKeyFrameCustomDataExist(int action, int sequence, int id) { return false; }
  virtual bool isKeyFrameCustomZoneDataExist(int action, int sequence, int id) { return false; }
  virtual engine::Rect getAttackBox() { return {}; }
  virtual engine::Rect getCollisionBox() { return {}; }
  virtual void setShowColAtkBoxRect(bool show) {}
  virtual void setPlayOverFunction(PlayOverFunction function) { playOverFunction_ = std::move(function); }
  virtual void setCustomBlendFunc(engine::BlendFunc blend) {
    customBlend_ = blend;
    hasCustomBlend_ = true;
  }

  // Advance during the drawing pass (true) or when the owner calls update (false).
  void setSelfUpdate(bool selfUpdate) { selfUpdate_ = selfUpdate; }
  bool isSelfUpdate() const { return selfUpdate_; }
  // Mirrors the animation horizontally; a change is drawn at the next rebuild.
  void setFlippedX(bool flipped);
  bool isFlippedX() const { return flipped_; }

  int getClassID() const { return classID_; }
  int getActionID() const { return action_; }
  int getSequenceID() const { return sequence_; }
  AniPlayState getPlayState() const { return playState_; }
  AniPlayType getPlayType() const { return playType_; }
  bool isPlayOver() const { return playOver_; }
  // Ticks added to the current entry's duration (the hit pause); cleared when the entry changes.
  int getExtraTicks() const { return extraTicks_; }
  // Ticks spent in the current entry.
  float getElapsed() const { return elapsed_; }
  void setExtraTicks(int ticks) { extraTicks_ = ticks; }
  // True from the moment an entry is entered (by time or by a control call) until the next advance, so
  // that whatever an entry's first update does happens once, whatever the speed or play state.
  bool isFreshEntry() const { return freshEntry_; }
  float getSpeed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }
  const std::shared_ptr<AnimationData>& getAnimationData() const { return data_; }
  // One sprite per part slot.
  const std::vector<engine::RefPtr<engine::ImageNode>>& getPlayerChildrenVec() const { return partSprites_; }

 protected:
  BaseAniPlayer() = default;

  int classID_ = 0;
  int restartAction_ = 0;           // what reset() restarts; set together with action_
  std::map<int, int> suitChanges_;  // image index to suit index
  engine::RefPtr<engine::LineNode> collisionBoxNode_;
  engine::RefPtr<engine::LineNode> attackBoxNode_;
  PlayOverFunction playOverFunction_;

  // What every tick reads, last, next to the first fields of the player kinds, so that a tick and a
  // rebuild touch few cache lines of the player.
  bool selfUpdate_ = true;
  bool flipped_ = false;
  bool playOver_ = false;
  bool dirty_ = true;  // the sprites must be rebuilt before the next drawing
  bool showBoxes_ = false;
  bool hasCustomBlend_ = false;
  AniPlayState playState_ = AniPlayStateLoop;
  AniPlayType playType_ = AniPlayTypeForward;
  int action_ = 0;
  int sequence_ = 0;
  float elapsed_ = 0.0f;  // ticks spent in the current entry
  float speed_ = 1.0f;    // added to elapsed_ per update
  int extraTicks_ = 0;
  bool freshEntry_ = true;
  engine::BlendFunc customBlend_;
  std::shared_ptr<AnimationData> data_;
  std::vector<engine::RefPtr<engine::ImageNode>> partSprites_;
};

}  // namespace kx
