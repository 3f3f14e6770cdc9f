/*
 * Shows a block's animation in a box and, from a control record, adds a backdrop, touch handling
 * and a player mode. initBox sets the names and the scale before the first player is made;
 * readBoxRecord then applies the mode to that player. Each later animation, including the second
 * one a mode asks for, passes through setPlayer, which retires the old player and scales and
 * places the new one. Player swaps started by an ended animation wait for the main task queue.
 */
#include "game/ui/UIAniBox.h"

#include "component/editorData/NodeActionDataManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/TaskQueue.h"
#include "engine/widgets/WidgetTouch.h"
#include "game/ui/UIPlacement.h"

namespace moq {

namespace {

// A block's scale in percent: exactly 100 leaves the animation as it is.
float scaleOf(int percent) {
  return percent == 100 ? 1.0f : float(percent) / 100.0f;
}

}  // namespace

engine::RefPtr<kx::UIBase> UIAniBox::create(const std::string& form, const std::string& element,
                                            const kx::UISourceControlData& record) {
  engine::RefPtr<UIAniBox> box = engine::makeRef<UIAniBox>();
  box->initBox(form, element);
  UIPlacement::readCommonFields(*box, record);
  box->readBoxRecord(record);
  return box;
}

engine::RefPtr<UIAniBox> UIAniBox::createWith(int formIndex, int blockIndex) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  // With no record read, such a box gets no backdrop and no touch listener, and its player mode
  // stays Loop.
  engine::RefPtr<UIAniBox> box = engine::makeRef<UIAniBox>();
  box->initBox(std::string(ui.getFormName(formIndex)), std::string(ui.getBlockName(formIndex, blockIndex)));
  box->setAnchorType(kx::UIAnchorType::Center);
  return box;
}

void UIAniBox::initBox(const std::string& form, const std::string& element) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  // The names come first because placement and animation are worked out from the box alone. The
  // scale has to be known before setPlayer, which applies it to the new player.
  setUIElementName(form, element);
  UIPlacement::placeOnBlock(*this);
  scale_ = {scaleOf(ui.getBlockDataByType(form, element, kx::FormDataType::ScaleXPercent)),
            scaleOf(ui.getBlockDataByType(form, element, kx::FormDataType::ScaleYPercent))};
  setPlayer(UIPlacement::createBlockAnimation(*this));
}

void UIAniBox::readBoxRecord(const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  // Colour 0 means no backdrop at all.
  if (const uint32_t colour = ui.fieldUInt(record, Backdrop); colour != 0) {
    // A speck scaled far past the screen's edges: it covers everything behind the box wherever it stands.
    backdrop_ = engine::FillNode::create(UIPlacement::colorOf(colour), {1, 1});
    // Centred, so the scaling grows it evenly: one unit times 10000 reaches 5000 units to each
    // side of its position.
    backdrop_->setAnchorPoint({0.5f, 0.5f});
    backdrop_->setScale(kBackdropScale);
    addChild(backdrop_, kBackdropZOrder);
  }
  listen(ui.fieldInt(record, TouchMode), ui.fieldInt(record, OutsideAction));
  playerMode_ = ui.fieldInt(record, PlayerMode);
  setAniplayerPlayerState();
}

void UIAniBox::listen(int mode, int outsideAction) {
  // Other modes register no listener, so the box itself claims no touches.
  if (mode != Tap && mode != Modal) return;
  auto listener = engine::TouchOneByOneHandler::create();
  listener->swallowTouches = true;
  listener->onBegan = [this, mode](const engine::Touch& touch, engine::InputEvent&) {
    // A box that is hidden, itself or through a parent, must claim nothing; otherwise an unseen
    // modal box would swallow every touch.
    if (!engine::ui::isVisibleInTree(*this)) return false;
    // Only Tap looks at the touch switch and the position. Modal claims touches anywhere, which
    // keeps them from the handlers behind it.
    if (mode == Tap && (!getEnableUserTouch() || !isTouchRectHit(touch.location))) return false;
    callTouchEnter();
    return true;
  };
  if (mode == Modal) {
    listener->onEnded = [this, outsideAction](const engine::Touch& touch, engine::InputEvent&) {
      // The end point alone decides: a touch that begins inside and is released outside runs the
      // action too. A negative outsideAction means there is none.
      if (outsideAction >= 0 && !isTouchRectHit(touch.location)) {
        kx::NodeActionDataManager::getInstance().runActionByNode(this, outsideAction, -1);
      }
    };
  }
  setTouchListener(listener);
}

void UIAniBox::setPlayer(engine::RefPtr<kx::AniPlayer> player) {
  if (player_) {
    // Replaced from inside the old player's own callbacks too: it leaves on the engine's next turn.
    engine::WeakRef<kx::AniPlayer> old(player_.get());
    engine::TaskQueue::main().post([old] {
      if (kx::AniPlayer* node = old.get()) node->removeFromParent();
    });
  }
  player_ = std::move(player);
  // A null player is allowed: the old one still leaves and the box stays empty.
  if (!player_) return;
  player_->setScale(scale_.x, scale_.y);
  addChild(player_);
  placePlayer();
}

void UIAniBox::placePlayer() {
  if (player_) player_->setPosition(UIPlacement::anchorOffset(getAnchorType(), contentSize()));
}

void UIAniBox::setAnchorType(kx::UIAnchorType type) {
  // The base class stores the type first, since placePlayer reads it back to find the player's
  // offset.
  kx::UIBase::setAnchorType(type);
  UIPlacement::moveToAnchor(*this);
  placePlayer();
}

void UIAniBox::setAnimationID(const kx::AnimationID& id) {
  // The player mode is not applied to an animation set this way, and a play-over callback on the
  // old player is not carried over.
  setPlayer(kx::AniPlayer::create(id));
}

void UIAniBox::setAnimationID(const std::string& file, int action, int frame, kx::AniPlayState state) {
  setPlayer(kx::AniPlayer::create(file, action, frame, true, state, kx::AniPlayTypeForward));
}

void UIAniBox::reset() {
  setPlayer(UIPlacement::createBlockAnimation(*this));
  // The new player knows nothing of the mode, so it is applied again, which also sets up the
  // second animation anew.
  setAniplayerPlayerState();
}

void UIAniBox::setAniplayerPlayerState() {
  if (!player_) return;
  switch (playerMode_) {
    case Loop:
      player_->setPlayState(kx::AniPlayStateLoop, false);
      break;
    case Once:
      player_->setPlayState(kx::AniPlayStateOnce, false);
      break;
    case OnceThenLoopSecond:
    case OnceThenSecondOnce: {
      player_->setPlayState(kx::AniPlayStateOnce, false);
      // Weak, because the box may be gone before the animation ends or before the posted task
      // runs. The switch is posted since it replaces the very player whose callback is running.
      engine::WeakRef<UIAniBox> box(this);
      player_->setPlayOverFunction([box](void*) {
        engine::TaskQueue::main().post([box] {
          if (UIAniBox* alive = box.get()) alive->switchToSecondAnimation();
        });
      });
      break;
    }
    default:
      break;
  }
}

void UIAniBox::switchToSecondAnimation() {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  const std::string& form = getFormName();
  const std::string& element = getElementName();
  const int file = ui.getBlockDataByType(form, element, kx::FormDataType::AltAniFile);
  // A negative file number means the block has no second animation, and the first one stays.
  if (file < 0) return;
  const int frame = ui.getBlockDataByType(form, element, kx::FormDataType::AltAniFrame);
  // A negative frame starts at 0. The new player gets no play-over callback, so the chain ends
  // with this animation, looping or played once.
  setAnimationID(ui.getAniFileNameByUIAniID(file), ui.getBlockDataByType(form, element, kx::FormDataType::AltAniAction),
                 frame < 0 ? 0 : frame,
                 playerMode_ == OnceThenLoopSecond ? kx::AniPlayStateLoop : kx::AniPlayStateOnce);
}

}  // namespace moq
