// Plays a skeletal animation behind the interface every player shares: the action id names one of the
// skeleton's animations (through the companion file), the play state says whether it loops, and the
// boxes are the action's. One skeleton node is the player's child; the player alone advances it, by the
// frame's delta time, in its own drawing pass (self update) or when the owner calls update. The node is
// drawn only while the box of its whole animation lies within the view.
#pragma once

#include <memory>
#include <string>

#include "component/editorData/BaseAniPlayer.h"
#include "component/editorData/SpineAnimationData.h"
#include "engine/core/Mat4.h"
#include "engine/skeleton/SkeletonNode.h"

namespace kx {

class SpineAniPlayer : public BaseAniPlayer {
 public:
  // None when the class or name has no skeletal animation. The sequence and play type are not used.
  static engine::RefPtr<SpineAniPlayer> create(const AnimationID& id);
  static engine::RefPtr<SpineAniPlayer> create(int classID, int action, int sequence, bool selfUpdate,
                                               AniPlayState playState, AniPlayType playType);
  static engine::RefPtr<SpineAniPlayer> create(const std::string& name, int action, int sequence, bool selfUpdate,
                                               AniPlayState playState, AniPlayType playType);
  static engine::RefPtr<SpineAniPlayer> createWithData(std::shared_ptr<SpineAnimationData> data, int classID,
                                                       int action, bool selfUpdate, AniPlayState playState);

  // Starts the action's animation on a new skeleton node (none when the action has no name), its
  // content size that of the action's collision box.
  void init(std::shared_ptr<SpineAnimationData> data, int action, AniPlayState state);

  int getPlayerType() override { return PlayerTypeSkeleton; }
  engine::RefPtr<BaseAniPlayer> clone(bool) override;
  void reset() override;
  // Only an id whose class shows the same skeleton changes anything: its play state and action.
  void resetAnimation(const AnimationID& id) override;
  // Restarts the animation whatever `reset` says.
  void setPlayState(AniPlayState state, bool reset) override;
  // The skeleton back to its setup pose and the action's animation from its start (looping unless the
  // state is once). An action without a name changes nothing but the action.
  void setActionID(int action) override;
  int getActionCount() override;
  engine::Rect getAttackBox() override;
  engine::Rect getCollisionBox() override;
  // Called with the track entry each time the animation completes (every loop, or its one run).
  void setPlayOverFunction(PlayOverFunction function) override;
  void setCustomBlendFunc(engine::BlendFunc blend) override;

  // The skeleton node's colour; white without a node.
  engine::Color3B getColor() const;
  void setColor(engine::Color3B color);

  void onEnter() override;
  // With self update off: advances the skeleton by the frame's delta time (dt is not used).
  void update(float dt) override;
  // With self update on, advances the skeleton by the frame's delta time first; then draws it when it is
  // within the view.
  void visit(engine::DrawContext& context, const engine::Mat4& parentTransform) override;

  ~SpineAniPlayer() override;

  engine::skeleton::SkeletonNode* getSkeletonNode() const { return node_.get(); }
  const std::shared_ptr<SpineAnimationData>& getSpineAnimationData() const { return spineData_; }
  // Whether the last drawing pass found the skeleton within the view.
  bool isInView() const { return inView_; }

 private:
  SpineAniPlayer() = default;

  void startAction();
  void advance(float dt);
  bool testInView(const engine::Mat4& world);

  std::shared_ptr<SpineAnimationData> spineData_;
  engine::RefPtr<engine::skeleton::SkeletonNode> node_;
  // The view test is repeated only when what it depends on changed.
  bool inView_ = true;
  bool viewKnown_ = false;
  engine::Mat4 viewTestTransform_;
  engine::Rect viewTestBounds_;
  engine::Size viewTestSize_;
};

}  // namespace kx
