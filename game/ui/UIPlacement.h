// How every widget stands where the editor drew it: from its block it takes its rectangle, draw order,
// size and visibility, and from its record the fields all widgets share (anchor type, enter and out
// action). The anchor type moves the control to that point of its block; the widget's inner picture is
// then offset by what anchorOffset gives, so it stays where the editor drew it.
#pragma once

#include <cstdint>

#include <string>

#include "component/editorData/AniPlayer.h"
#include "component/ui/UIBase.h"
#include "component/ui/UIControlData.h"
#include "engine/core/Color.h"

namespace moq {

struct UIPlacement {
  // Record fields every widget reads.
  static constexpr int kAnchorField = 0;
  static constexpr int kEnterActionField = 1;
  static constexpr int kOutActionField = 2;

  // Block rectangle, draw order, the block's centre in design coordinates (the home position), the
  // block's size as the content size, and Hidden. The control is named already.
  static void placeOnBlock(kx::UIBase& control);
  // Anchor type, enter action and out action from the record. The anchor is only stored here; a widget
  // applies it with moveToAnchor.
  static void readCommonFields(kx::UIBase& control, const kx::UISourceControlData& record);
  // The point of the block the anchor stands for, in editor coordinates (y down).
  static engine::Vec2 anchorPointOfBlock(const engine::Rect& block, kx::UIAnchorType anchor);
  // Moves the control to its block's anchor point (in design coordinates while it hangs below no
  // control, else measured from the parent control's home, as UIBase::addElement places elements) and
  // records that as its home position.
  static void moveToAnchor(kx::UIBase& control);
  // Where the inner picture goes from the control for the picture to stay on the block's centre.
  static engine::Vec2 anchorOffset(kx::UIAnchorType anchor, engine::Size size);

  // The block's animation (AniFile, AniAction, AniFrame), or null when it names none or the file does
  // not load. AniFrame -1 shows frame 0 standing still, another frame starts there and loops;
  // loopOnNoFrame turns that round (check boxes).
  static engine::RefPtr<kx::AniPlayer> createBlockAnimation(const kx::UIBase& control, bool loopOnNoFrame = false);
  // The same with the block's second animation (AltAniFile, AltAniAction, AltAniFrame).
  static engine::RefPtr<kx::AniPlayer> createSecondBlockAnimation(const kx::UIBase& control, bool loopOnNoFrame);
  // A picture named by a record, through the configured picture folder; "" for no name.
  static std::string picturePath(const std::string& name);
  // Colour and opacity from 0xAARRGGBB on a node.
  static void tint(engine::Node& node, uint32_t argb);

  // 0xAARRGGBB: colour from the low 24 bits, opacity from the top byte.
  static engine::Color4B colorOf(uint32_t argb);
  static engine::Color3B rgbOf(uint32_t argb);
};

}  // namespace moq
