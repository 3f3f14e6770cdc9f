#include "game/ui/UISkillButton.h"

#include <algorithm>

#include "component/common/GlobleConfig.h"
#include "component/ui/UIManager.h"
#include "engine/core/TaskQueue.h"
#include "engine/text/FontLibrary.h"
#include "game/ui/UIPlacement.h"

namespace moq {

engine::RefPtr<kx::UIBase> UISkillButton::create(const std::string& form, const std::string& element,
                                                 const kx::UISourceControlData& record) {
  const kx::UIManager& ui = kx::UIManager::getInstance();
  engine::RefPtr<UISkillButton> skill = engine::makeRef<UISkillButton>();
  skill->setUIElementName(form, element);
  UIPlacement::placeOnBlock(*skill);
  // The button stands on the skill button's origin; field 9 is a font here, so its typed read gives
  // the button the scale press look.
  skill->button_ = engine::RefPtr<UIButton>(static_cast<UIButton*>(UIButton::create(form, element, record).get()));
  skill->button_->setPosition(0, 0);
  skill->button_->setHomePosition({0, 0});
  skill->addChild(skill->button_);
  UIPlacement::readCommonFields(*skill, record);
  UIPlacement::moveToAnchor(*skill);
  // The cover: the block's second animation, looping from frame 0, hidden until the skill waits.
  const int coverFile = ui.getBlockDataByType(form, element, kx::FormDataType::AltAniFile);
  if (coverFile >= 0) {
    skill->cover_ = kx::AniPlayer::create(ui.getAniFileNameByUIAniID(coverFile),
                                          ui.getBlockDataByType(form, element, kx::FormDataType::AltAniAction), 0, true,
                                          kx::AniPlayStateLoop, kx::AniPlayTypeForward);
  }
  if (skill->cover_) {
    skill->cover_->setVisible(false);
    skill->cover_->setPosition(UIPlacement::anchorOffset(skill->button_->getAnchorType(), skill->contentSize()));
    skill->button_->addChild(skill->cover_, kCoverZOrder);
  }
  const std::string font = ui.fieldString(record, NumberFont);
  if (!font.empty() && engine::FontLibrary::shared().bitmapFont(font)) {
    skill->number_ = engine::BitmapFontLabel::create("", font);
    skill->number_->setTextColor(UIPlacement::colorOf(ui.fieldUInt(record, NumberColour)));
    skill->number_->setAnchorPoint({0.5f, 0.5f});
    skill->number_->setVisible(false);
    skill->number_->setPosition(UIPlacement::anchorOffset(skill->button_->getAnchorType(), skill->contentSize()));
    skill->button_->addChild(skill->number_, kCoverZOrder);
  }
  skill->skillIndex_ = ui.fieldInt(record, SkillIndex);
  skill->scheduleUpdate();
  return skill;
}

void UISkillButton::setEnableUserTouch(bool enable) {
  kx::UIBase::setEnableUserTouch(enable);
  button_->setEnableUserTouch(enable);
}

void UISkillButton::setContentSize(engine::Size size) {
  kx::UIBase::setContentSize(size);
  if (button_) button_->setContentSize(size);
}

void UISkillButton::update(float) {
  if (!showData_) return;
  showData_(this, wanted_, skillIndex_);
  if (!(wanted_ == applied_)) show(wanted_);
}

void UISkillButton::show(const UISkillShowData& wanted) {
  if (!(wanted.icon == applied_.icon)) {
    applied_.icon = wanted.icon;
    // The first icon is attached on the engine's next turn; later ones are noted, not shown.
    if (!icon_ && !iconPending_ && wanted.icon.classID >= 0) {
      iconPending_ = true;
      engine::WeakRef<UISkillButton> weak(this);
      const kx::AnimationID id = wanted.icon;
      engine::TaskQueue::main().post([weak, id] {
        UISkillButton* self = weak.get();
        if (!self) return;
        self->icon_ = kx::AniPlayer::create(id);
        if (self->icon_) {
          self->icon_->setPosition(UIPlacement::anchorOffset(self->button_->getAnchorType(), self->contentSize()));
          self->button_->addChild(self->icon_);
        }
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
      number_->setString(std::to_string((wanted.number + fps - 1) / fps));
      number_->setVisible(wanted.number > 0);
    }
  }
}

}  // namespace moq
