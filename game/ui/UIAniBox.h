// A box showing its block's animation (type index 0), the base of buttons and check-box groups. A plain
// box may also lay a colour over everything behind it (a dimmer), take taps, or be modal: take every
// touch while it shows and run a node action when a touch ends outside it (closing a pop-up). Its
// player mode plays the animation once, or once and then the block's second animation.
#pragma once

#include <string>

#include "component/editorData/AniPlayer.h"
#include "component/ui/UIBase.h"
#include "component/ui/UIControlData.h"
#include "engine/render/FillNode.h"

namespace moq {

class UIAniBox : public kx::UIBase {
 public:
  enum Field { Backdrop = 3, TouchMode = 4, OutsideAction = 5, PlayerMode = 6 };
  enum Touch { NoTouch = 0, Tap = 1, Modal = 2 };
  enum Mode { Loop = 0, Once = 1, OnceThenLoopSecond = 2, OnceThenSecondOnce = 3 };
  static constexpr int kBackdropZOrder = -1;
  static constexpr float kBackdropScale = 10000;

  static engine::RefPtr<kx::UIBase> create(const std::string& form, const std::string& element,
                                           const kx::UISourceControlData& record);
  // A box from a block alone, with no record.
  static engine::RefPtr<UIAniBox> createWith(int formIndex, int blockIndex);

  // Replace the animation (the old player leaves the scene on the engine's next turn) and place the
  // new one by the anchor again. Without a player of that animation, the box shows none.
  void setAnimationID(const kx::AnimationID& id);
  void setAnimationID(const std::string& file, int action, int frame, kx::AniPlayState state);
  // The block's animation from its start, in the player mode.
  void reset();
  void setAniplayerPlayerState();
  kx::AniPlayer* getAniPlayer() const { return player_.get(); }
  int getPlayerMode() const { return playerMode_; }
  engine::FillNode* getBackdrop() const { return backdrop_.get(); }
  void setAnchorType(kx::UIAnchorType type) override;

 protected:
  // Names, placement, the block's animation and its scale.
  void initBox(const std::string& form, const std::string& element);
  void setPlayer(engine::RefPtr<kx::AniPlayer> player);
  void placePlayer();

  engine::RefPtr<kx::AniPlayer> player_;
  int playerMode_ = Loop;

 private:
  void readBoxRecord(const kx::UISourceControlData& record);
  void listen(int mode, int outsideAction);
  void switchToSecondAnimation();

  engine::RefPtr<engine::FillNode> backdrop_;
  engine::Vec2 scale_{1, 1};
};

}  // namespace moq
