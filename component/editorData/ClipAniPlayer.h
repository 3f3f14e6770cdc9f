// Plays an actor animation: one sprite per part slot, arranged for the current sequence entry, and the
// entry advanced tick by tick. The sprites are rebuilt only when the shown entry or the way it is shown
// changes (the dirty flag). With self update on, the player advances in its own drawing pass; otherwise
// the owner calls update(dt) once per frame. Either way one update is one tick, whatever dt is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/editorData/BaseAniPlayer.h"

namespace kx {

class ClipAniPlayer : public BaseAniPlayer {
 public:
  // None when the animation data cannot be found.
  static engine::RefPtr<ClipAniPlayer> create(int classID, int action, int sequence, bool selfUpdate,
                                              AniPlayState playState, AniPlayType playType);
  static engine::RefPtr<ClipAniPlayer> create(const std::string& name, int action, int sequence, bool selfUpdate,
                                              AniPlayState playState, AniPlayType playType);
  static engine::RefPtr<ClipAniPlayer> createWithData(std::shared_ptr<AnimationData> data, int classID, int action,
                                                      int sequence, bool selfUpdate, AniPlayState playState,
                                                      AniPlayType playType);

  int getPlayerType() override { return PlayerTypeClip; }
  engine::RefPtr<BaseAniPlayer> clone(bool) override;
  void reset() override;
  // The same data applies at once. Other data is attached by a task on the main thread's next turn;
  // until then the old animation keeps playing. A later request overrides an earlier one that is still
  // waiting, and asking for the current data again cancels it.
  void resetAnimation(const AnimationID& id) override;
  void setPlayState(AniPlayState state, bool reset) override;
  void setPlayType(AniPlayType type, bool reset) override;
  void autoSetSequenceID() override;
  void setActionID(int action) override;
  int getActionCount() override;
  int getSequenceCount() override;
  int getSequenceCount(int action) override;
  void setSequenceID(int sequence) override;
  int getSuitChangeID(int imageIndex) override;
  void setSuitChange(int imageIndex, int suitIndex) override;
  bool isKeyFrameDataNeedToDeal() override;
  int getKeyFrameBaseData(KeyFrameBaseType type) override;
  int getKeyFrameBaseData(int action, int sequence, KeyFrameBaseType type) override;
  int getKeyFrameCustomData(int id) override;
  int getKeyFrameCustomData(int action, int sequence, int id) override;
  engine::Rect getKeyFrameCustomZoneData(int id) override;
  engine::Rect getKeyFrameCustomZoneData(int action, int sequence, int id) override;
  bool isKeyFrameBaseDataExist(KeyFrameBaseType type) override;
  bool isKeyFrameCustomDataExist(int id) override;
  bool isKeyFrameCustomZoneDataExist(int id) override;
  bool isKeyFrameBaseDataExist(int action, int sequence, KeyFrameBaseType type) override;
  bool isKeyFrameCustomDataExist(int action, int sequence, int id) override;
  bool isKeyFrameCustomZoneDataExist(int action, int sequence, int id) override;
  // The current frame's boxes in the frame's coordinates (y downward); (-1, -1, -1, -1) without data.
  engine::Rect getAttackBox() override;
  engine::Rect getCollisionBox() override;
  void setShowColAtkBoxRect(bool show) override;

  // With self update off: rebuild, advance one tick, redraw the box outlines.
  void update(float dt) override;
  // With self update on, the same three steps come before the children are drawn.
  void visit(engine::DrawContext& context, const engine::Mat4& parentTransform) override;

  // One sprite per part slot, drawn in slot order.
  void initAllPlayerAniChildren();

 private:
  ClipAniPlayer() = default;

  // The three steps of a tick. False when the play-over callback ran: the callback may have reset or
  // removed the player, so nothing more is done in this step.
  bool step();
  void rebuildIfDirty();
  // Advances time by one update. False when the play-over callback ran.
  bool advance();
  bool firePlayOver();
  void drawBoxes();
  // The picture an image shows with the suit in force, kept per image so that a rebuild asks the
  // texture cache only when the suit changes. Null (logged) when the picture cannot be loaded.
  struct Picture {
    int suit = -1;
    engine::RefPtr<engine::Texture> texture;
    bool additive = false;
    uint32_t checked = 0;  // the picture epoch in which the texture and suit were last found right
  };
  // Finds the picture again; rebuilds call it only for a picture not checked in the current epoch.
  const Picture* pictureOf(int imageIndex, const engine::Renderer* renderer);
  // Starts a new picture epoch when the renderer is not the one the pictures were last checked with.
  void checkPictureRenderer(const engine::Renderer* renderer);
  void applyAnimationID(const AnimationID& id);
  void applyPendingData();
  // The current entry's duration, looked up again only when the entry changes.
  int currentDuration();

  // First, after the player's common tick fields: what a tick and a rebuild read.
  // The entry the cached duration belongs to.
  const AnimationData* durationData_ = nullptr;
  int durationAction_ = 0;
  int durationSequence_ = 0;
  int duration_ = 0;
  // Slots past this one are hidden already, so a rebuild hides only the slots the last one showed.
  int shownSlots_ = 0;
  // Every picture is checked again, once, after a suit changes or the renderer goes: until then a
  // picture checked in the current epoch is used as it is.
  uint32_t pictureEpoch_ = 1;
  std::vector<Picture> pictures_;  // by image index
  const engine::Renderer* pictureRenderer_ = nullptr;
  std::weak_ptr<const void> pictureRendererLifetime_;
  std::shared_ptr<AnimationData> pendingData_;  // data waiting for the swap task
  AnimationID pendingID_;
  bool swapTaskPosted_ = false;
};

}  // namespace kx
