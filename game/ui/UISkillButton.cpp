/*
 * Builds a skill button out of a UIButton child that carries the cover, the number and the icon as
 * its own children. Each factory calls holdButton before anything that adds a picture, because the
 * pictures are placed from the button's anchor type and parented to it. Once scheduled, update
 * passes wanted_ to the show-data function, and show carries the differences from applied_ over to
 * the nodes. A missing cover or label stays null and is skipped, while its state is still
 * recorded.
 */
#include "game/ui/UISkillButton.h"

#include <algorithm>

#include "component/common/GlobleConfig.h"
#include "component/ui/UIManager.h"
#include "engine/core/TaskQueue.h"
#include "engine/text/FontLibrary.h"
#include "game/ui/UIPlacement.h"

namespace moq {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

// The block's second animation, looping from frame 0.
engine::RefPtr<kx::AniPlayer> coverOf(const kx::UIBase& control) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  const std::string& form = control.getFormName();
  const std::string& element = control.getElementName();
  const int file = ui.getBlockDataByType(form, element, kx::FormDataType::AltAniFile);
  // A negative id means the block names no second animation; the null result leaves the control
  // without a cover.
  if (file < 0) return nullptr;
  return kx::AniPlayer::create(ui.getAniFileNameByUIAniID(file),
                               ui.getBlockDataByType(form, element, kx::FormDataType::AltAniAction), 0, true,
                               kx::AniPlayStateLoop, kx::AniPlayTypeForward);
}

}  // namespace

engine::RefPtr<kx::UIBase> UISkillButton::create(const std::string& form, const std::string& element,
                                                 const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  engine::RefPtr<UISkillButton> skill = engine::makeRef<UISkillButton>();
  skill->setUIElementName(form, element);
  UIPlacement::placeOnBlock(*skill);
  // Field 9 is a font here, so the button's typed read of it gives the scale press look.
  skill->holdButton(engine::RefPtr<UIButton>(static_cast<UIButton*>(UIButton::create(form, element, record).get())));
  UIPlacement::readCommonFields(*skill, record);
  UIPlacement::moveToAnchor(*skill);
  // The cover and the label get their position once, when they are added, so the size and the
  // button's anchor have to be settled by now.
  skill->holdCover(coverOf(*skill));
  skill->makeNumberLabel(ui.fieldString(record, NumberFont), ui.fieldUInt(record, NumberColour));
  skill->skillIndex_ = ui.fieldInt(record, SkillIndex);
  skill->scheduleUpdate();
  return skill;
}

engine::RefPtr<UISkillButton> UISkillButton::createWith(int formIndex, int blockIndex, const std::string& numberFont,
                                                        int touchMode) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  engine::RefPtr<UISkillButton> skill = engine::makeRef<UISkillButton>();
  skill->setUIElementName(ui.getFormName(formIndex), ui.getBlockName(formIndex, blockIndex));
  UIPlacement::placeOnBlock(*skill);
  skill->holdButton(UIButton::createWith(formIndex, blockIndex, touchMode));
  skill->holdCover(coverOf(*skill));
  skill->makeNumberLabel(numberFont, kWhite);
  skill->scheduleUpdate();
  return skill;
}

engine::RefPtr<UISkillButton> UISkillButton::createWith(const std::string& numberFont, int skillIndex,
                                                        const kx::AnimationID& icon, const kx::AnimationID& cover,
                                                        const std::string& font, int touchMode) {
  engine::RefPtr<UISkillButton> skill = engine::makeRef<UISkillButton>();
  skill->holdButton(UIButton::createWith(std::string(), 0, kx::AniPlayStateLoop, touchMode));
  // With a negative class cover_ stays null, and show then only records the ready state.
  if (cover.classID >= 0) skill->holdCover(kx::AniPlayer::create(cover));
  skill->makeNumberLabel(numberFont.empty() ? font : numberFont, kWhite);
  skill->skillIndex_ = skillIndex;
  if (icon.classID >= 0) skill->attachIcon(icon);
  // Both records start with this icon, so the first update sees an icon change only if the
  // function writes a different one.
  skill->wanted_.icon = icon;
  skill->applied_.icon = icon;
  skill->scheduleUpdate();
  return skill;
}

// The button must not be null. It is a child, so its position counts from this control's origin;
// any offset left in its position or home position would be added to this control's own.
void UISkillButton::holdButton(engine::RefPtr<UIButton> button) {
  button_ = std::move(button);
  button_->setPosition(0, 0);
  button_->setHomePosition({0, 0});
  addChild(button_);
}

engine::Vec2 UISkillButton::pictureOffset() const {
  return UIPlacement::anchorOffset(button_->getAnchorType(), contentSize());
}

// Starts hidden to agree with applied_, whose ready is true at first: show touches the cover only
// when ready changes.
void UISkillButton::holdCover(engine::RefPtr<kx::AniPlayer> cover) {
  cover_ = std::move(cover);
  if (!cover_) return;
  cover_->setVisible(false);
  cover_->setPosition(pictureOffset());
  button_->addChild(cover_, kCoverZOrder);
}

// Hidden at first, matching the number 0 in applied_; the first different number sets both the
// text and the visibility.
void UISkillButton::makeNumberLabel(const std::string& font, uint32_t argb) {
  if (font.empty() || !engine::FontLibrary::shared().bitmapFont(font)) return;
  number_ = engine::BitmapFontLabel::create("", font);
  number_->setTextColor(UIPlacement::colorOf(argb));
  number_->setAnchorPoint({0.5f, 0.5f});
  number_->setVisible(false);
  number_->setPosition(pictureOffset());
  button_->addChild(number_, kCoverZOrder);
}

void UISkillButton::attachIcon(const kx::AnimationID& icon) {
  icon_ = kx::AniPlayer::create(icon);
  if (!icon_) return;
  icon_->setPosition(pictureOffset());
  button_->addChild(icon_);
}

void UISkillButton::setEnableUserTouch(bool enable) {
  kx::UIBase::setEnableUserTouch(enable);
  button_->setEnableUserTouch(enable);
}

void UISkillButton::setContentSize(engine::Size size) {
  kx::UIBase::setContentSize(size);
  // A size can arrive before holdButton has run, since the factories place the control first.
  if (button_) button_->setContentSize(size);
}

void UISkillButton::update(float) {
  if (!showData_) return;
  // wanted_ keeps its values between frames, so whatever the function leaves alone stays as it was
  // last time.
  showData_(this, wanted_, skillIndex_);
  if (!(wanted_ == applied_)) show(wanted_);
}

void UISkillButton::show(const UISkillShowData& wanted) {
  if (!(wanted.icon == applied_.icon)) {
    applied_.icon = wanted.icon;
    // The first icon is attached on the engine's next turn; later ones are noted, not shown.
    if (!icon_ && !iconPending_ && wanted.icon.classID >= 0) {
      // icon_ stays null until the task runs, so this flag keeps a second icon change from posting
      // another attach. It is never cleared: at most one icon is posted in the button's life.
      iconPending_ = true;
      // The button may be gone when the task runs, so it holds a weak reference, and a copy of the
      // id because wanted refers to a member that later frames overwrite.
      engine::WeakRef<UISkillButton> weak(this);
      const kx::AnimationID id = wanted.icon;
      engine::TaskQueue::main().post([weak, id] {
        if (UISkillButton* self = weak.get()) self->attachIcon(id);
      });
    }
  }
  if (wanted.ready != applied_.ready) {
    applied_.ready = wanted.ready;
    if (cover_) cover_->setVisible(!wanted.ready);
  }
  if (wanted.number != applied_.number) {
    applied_.number = wanted.number;
    if (number_) {
      // The number counts frames; a player reads a cool-down in whole seconds.
      const int fps = std::max(1, int(kx::GlobleConfig::getInstance().fps));
      // Rounds up, so the last part of a second still shows 1: at 30 fps, 31 frames give 60 / 30 =
      // 2, while 30 frames and 1 frame both give 1. At 0 the label is hidden. The lower bound of 1
      // on fps prevents a division by zero.
      number_->setString(std::to_string((wanted.number + fps - 1) / fps));
      number_->setVisible(wanted.number > 0);
    }
  }
}

}  // namespace moq
