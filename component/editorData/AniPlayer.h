// The animation node that game objects and UI elements hold. It owns one inner player (a child) of the
// kind the animation's files ask for, forwards the common operations to it, and replaces it when an
// animation of another kind is requested. Fight rules read key frames and boxes from the inner player.
#pragma once

#include <string>

#include "component/editorData/BaseAniPlayer.h"

namespace kx {

class AniPlayer : public BaseAniPlayer {
 public:
  // None when no inner player can be made.
  static engine::RefPtr<AniPlayer> create(const AnimationID& id);
  static engine::RefPtr<AniPlayer> create(int classID, int action, int sequence, bool selfUpdate,
                                          AniPlayState playState, AniPlayType playType);
  static engine::RefPtr<AniPlayer> create(const std::string& name, int action, int sequence, bool selfUpdate,
                                          AniPlayState playState, AniPlayType playType);
  static engine::RefPtr<AniPlayer> create(BaseAniPlayer* inner);

  BaseAniPlayer* getInnerPlayer() const { return inner_.get(); }

  int getPlayerType() override { return inner_ ? inner_->getPlayerType() : PlayerTypeNone; }
  engine::RefPtr<BaseAniPlayer> clone(bool copy) override;
  // Same kind: the inner player resets itself. Another kind: a new inner player takes over now and the
  // old one leaves the scene graph on the main thread's next turn. An animation that cannot be found
  // leaves the player as it is.
  void resetAnimation(const AnimationID& id) override;
  void setPlayOverFunction(PlayOverFunction function) override;
  void setCustomBlendFunc(engine::BlendFunc blend) override;
  void update(float dt) override;

  void setColor(engine::Color3B color);
  // White without an inner player.
  engine::Color3B getColor() const;
  void setFlippedX(bool flipped);
  void setSelfUpdate(bool selfUpdate);
  engine::Rect getAttackBox() override;
  engine::Rect getCollisionBox() override;
  // The zero rectangle without an inner player.
  engine::Rect getKeyFrameCustomZoneData(int id) override;
  // The inner player's part sprites; empty without one.
  const std::vector<engine::RefPtr<engine::ImageNode>>& getPlayerChildrenVec() const;

 private:
  AniPlayer() = default;
  void adopt(engine::RefPtr<BaseAniPlayer> inner);

  engine::RefPtr<BaseAniPlayer> inner_;
};

}  // namespace kx
