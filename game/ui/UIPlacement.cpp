/*
 * Translates what the editor stored for a control into engine terms: positions, animations and
 * colours. Editor rectangles count y downwards while the engine counts it upwards, so points are
 * flipped with the design height. A widget calls placeOnBlock first, which stores the block
 * rectangle on the control; moveToAnchor reads that rectangle back together with the anchor type,
 * and anchorOffset gives the way back from the anchor point to the block's centre.
 */
#include "game/ui/UIPlacement.h"

#include "component/common/GlobleConfig.h"
#include "component/ui/UIManager.h"

namespace moq {

namespace {

float designHeight() {
  return kx::GlobleConfig::getInstance().designSize.height;
}

}  // namespace

void UIPlacement::placeOnBlock(kx::UIBase& control) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  const std::string& form = control.getFormName();
  const std::string& element = control.getElementName();
  const engine::Rect block = ui.getBlockRect(form, element);
  control.setBlockRect(block);
  control.setLocalZOrder(ui.getBlockDataByType(form, element, kx::FormDataType::ZOrder));
  // With a design height of 640, a block at y 100 and 40 high has its middle at 120, which becomes
  // 520 here.
  const engine::Vec2 centre(block.midX(), designHeight() - block.midY());
  control.setPosition(centre);
  control.setHomePosition(centre);
  control.setContentSize(block.size);
  // A block not marked hidden leaves the visibility as it was; nothing is shown again here.
  if (ui.getBlockDataByType(form, element, kx::FormDataType::Hidden) == 1) control.setVisible(false);
}

// setAnchorType is virtual, and a widget such as UIProgressBar moves itself and lays out its inner
// nodes in it. For such a widget the block must be placed and the inner nodes made before this
// call.
void UIPlacement::readCommonFields(kx::UIBase& control, const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  control.setAnchorType(kx::anchorTypeOf(ui.fieldInt(record, kAnchorField)));
  control.setEnterActionId(ui.fieldInt(record, kEnterActionField));
  control.setOutActionId(ui.fieldInt(record, kOutActionField));
}

engine::Vec2 UIPlacement::anchorPointOfBlock(const engine::Rect& b, kx::UIAnchorType anchor) {
  using A = kx::UIAnchorType;
  const float x = b.minX(), y = b.minY(), w = b.size.width, h = b.size.height;
  switch (anchor) {
    case A::TopLeft:
      return {x, y};
    case A::BottomLeft:
      return {x, y + h};
    case A::TopRight:
      return {x + w, y};
    case A::BottomRight:
      return {x + w, y + h};
    case A::TopCenter:
      return {x + w / 2, y};
    case A::BottomCenter:
      return {x + w / 2, y + h};
    case A::LeftCenter:
      return {x, y + h / 2};
    case A::RightCenter:
      return {x + w, y + h / 2};
    case A::Center:
      break;
  }
  // Center, and a value outside the enumeration, end here.
  return {x + w / 2, y + h / 2};
}

// Needs the block rectangle and the anchor type on the control. Position and home are set
// together, so they agree afterwards.
void UIPlacement::moveToAnchor(kx::UIBase& control) {
  const engine::Vec2 editor = anchorPointOfBlock(control.getBlockRect(), control.getAnchorType());
  engine::Vec2 point(editor.x, designHeight() - editor.y);
  // Measured the way addElement measures, from the parent control's home.
  if (const auto* owner = dynamic_cast<const kx::UIBase*>(control.parent())) point = owner->elementPositionOf(point);
  control.setPosition(point);
  control.setHomePosition(point);
}

// The offsets are in engine coordinates, y up, so a top anchor gives a negative y. A 100 x 40
// block anchored TopLeft gives (50, -20): from the block's top left corner, half the width to the
// right and half the height down.
engine::Vec2 UIPlacement::anchorOffset(kx::UIAnchorType anchor, engine::Size size) {
  using A = kx::UIAnchorType;
  const float w = size.width / 2, h = size.height / 2;
  switch (anchor) {
    case A::TopLeft:
      return {w, -h};
    case A::BottomLeft:
      return {w, h};
    case A::TopRight:
      return {-w, -h};
    case A::BottomRight:
      return {-w, h};
    case A::TopCenter:
      return {0, -h};
    case A::BottomCenter:
      return {0, h};
    case A::LeftCenter:
      return {w, 0};
    case A::RightCenter:
      return {-w, 0};
    case A::Center:
      break;
  }
  return {0, 0};
}

namespace {

engine::RefPtr<kx::AniPlayer> animationOf(const kx::UIBase& control, kx::FormDataType fileType,
                                          kx::FormDataType actionType, kx::FormDataType frameType, bool loopOnNoFrame) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  const std::string& form = control.getFormName();
  const std::string& element = control.getElementName();
  const int file = ui.getBlockDataByType(form, element, fileType);
  // A negative id means the block names no animation, so callers must expect null.
  if (file < 0) return nullptr;
  const int action = ui.getBlockDataByType(form, element, actionType);
  const int frame = ui.getBlockDataByType(form, element, frameType);
  const bool noFrame = frame == -1;
  // The comparison covers four cases. With loopOnNoFrame false, frame -1 stops and frame 5 loops;
  // with it true, frame -1 loops and frame 5 stops.
  const kx::AniPlayState state = noFrame == loopOnNoFrame ? kx::AniPlayStateLoop : kx::AniPlayStateStop;
  // The -1 marker must not reach the player as a frame number, so it becomes 0.
  return kx::AniPlayer::create(ui.getAniFileNameByUIAniID(file), action, noFrame ? 0 : frame, true, state,
                               kx::AniPlayTypeForward);
}

}  // namespace

engine::RefPtr<kx::AniPlayer> UIPlacement::createBlockAnimation(const kx::UIBase& control, bool loopOnNoFrame) {
  return animationOf(control, kx::FormDataType::AniFile, kx::FormDataType::AniAction, kx::FormDataType::AniFrame,
                     loopOnNoFrame);
}

engine::RefPtr<kx::AniPlayer> UIPlacement::createSecondBlockAnimation(const kx::UIBase& control, bool loopOnNoFrame) {
  return animationOf(control, kx::FormDataType::AltAniFile, kx::FormDataType::AltAniAction,
                     kx::FormDataType::AltAniFrame, loopOnNoFrame);
}

std::string UIPlacement::picturePath(const std::string& name) {
  // An empty name stays empty instead of becoming a bare folder path; UIProgressBar::makeBar
  // relies on that to tell that there is no picture.
  return name.empty() ? std::string() : kx::GlobleConfig::getInstance().getAnimationImagePath(name);
}

void UIPlacement::tint(engine::Node& node, uint32_t argb) {
  node.setColor(rgbOf(argb));
  node.setOpacity(uint8_t(argb >> 24));
}

engine::Color4B UIPlacement::colorOf(uint32_t argb) {
  // Each cast keeps the low eight bits of the shifted value: 0x80FF4020 gives red 255, green 64,
  // blue 32 and opacity 128.
  return {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
}

engine::Color3B UIPlacement::rgbOf(uint32_t argb) {
  return {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb)};
}

}  // namespace moq
