/*
 * Builds the dialog box, fills it with a line and ends that line on a touch or Enter. open builds
 * the panel before attaching it, so refreshByDialogInfo finds its box and labels in place. Each
 * refresh restarts a delay that update counts down, and both input handlers consult it before
 * calling doShowNextDialogLogic. That call clears the driver's scriptHold, then either keeps the
 * panel or hides it and queues its removal.
 */
#include "game/script/ScriptDialogPanel.h"

#include "component/common/GlobleConfig.h"
#include "component/editorData/AniPlayer.h"
#include "engine/core/InputRouter.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/FillNode.h"
#include "engine/text/SystemFontLabel.h"
#include "game/object/GameManager.h"

namespace moq {

namespace {

constexpr float kMargin = 24.0f;
constexpr float kBoxHeight = 132.0f;
constexpr float kPortraitWidth = 120.0f;
constexpr float kPortraitScale = 1.5f;
constexpr float kNameSize = 22.0f;
constexpr float kTextSize = 20.0f;
constexpr const char* kFont = "Arial";
constexpr engine::Color4B kBoxColor{16, 18, 32, 210};
constexpr engine::Color4B kNameColor{255, 214, 96, 255};
constexpr engine::Color4B kTextColor{255, 255, 255, 255};

}  // namespace

engine::RefPtr<ScriptDialogPanel> ScriptDialogPanel::open(engine::Node* parent) {
  if (!parent) return nullptr;
  engine::RefPtr<ScriptDialogPanel> panel = engine::makeRef<ScriptDialogPanel>();
  if (!panel->build()) return nullptr;
  parent->addChild(panel, kZOrder);
  return panel;
}

// The handlers capture a raw this, so they must leave the router before the panel's memory goes.
// Either is null when build stopped early.
ScriptDialogPanel::~ScriptDialogPanel() {
  engine::InputRouter& router = engine::InputRouter::shared();
  if (touches_) router.remove(touches_.get());
  if (keys_) router.remove(keys_.get());
}

bool ScriptDialogPanel::build() {
  const engine::Size design = kx::GlobleConfig::getInstance().designSize;
  const float width = design.width - 2.0f * kMargin;
  box_ = engine::FillNode::create(kBoxColor, {width, kBoxHeight});
  // Along the top of the screen: the fighters stand on the ground band below.
  box_->setPosition(kMargin, design.height - kMargin - kBoxHeight);
  addChild(box_);
  name_ = engine::SystemFontLabel::create("", kFont, kNameSize);
  // Wraps at the box width less 168: a portrait's 120 and two margins of 24. Text starting at 144
  // beside a left portrait therefore ends 24 short of the right edge. Height 0 sets no fixed
  // height.
  text_ = engine::SystemFontLabel::create("", kFont, kTextSize, {width - kPortraitWidth - 2.0f * kMargin, 0.0f});
  for (engine::SystemFontLabel* label : {name_.get(), text_.get()}) {
    if (!label) return false;
    label->setAnchorPoint({0.0f, 1.0f});
    box_->addChild(label);
  }
  name_->setTextColor(kNameColor);
  text_->setTextColor(kTextColor);

  // The panel takes every touch while it is up: the fight under it waits for the line.
  touches_ = engine::TouchOneByOneHandler::create();
  touches_->swallowTouches = true;
  touches_->onBegan = [this](const engine::Touch&, engine::InputEvent&) {
    // A touch during the delay ends nothing, yet is still claimed by the true below.
    if (isTakingTouches()) doShowNextDialogLogic();
    return true;
  };
  keys_ = engine::KeyHandler::create();
  keys_->onPressed = [this](engine::Key key, engine::InputEvent& event) {
    // Other keys pass on untouched; Enter is stopped even while the delay runs.
    if (key != engine::Key::Enter) return;
    event.stopPropagation();
    if (isTakingTouches()) doShowNextDialogLogic();
  };
  engine::InputRouter::shared().add(this, touches_);
  engine::InputRouter::shared().add(this, keys_);
  scheduleUpdate();
  return true;
}

void ScriptDialogPanel::refreshByDialogInfo(const scriptAction::DialogInfo& line) {
  line_ = line;
  closing_ = false;
  if (portrait_) {
    portrait_->removeFromParent();
    portrait_.reset();
  }
  const float boxWidth = box_->contentSize().width;
  // Either id being negative means no portrait, and the words then start at the plain margin.
  const bool hasPortrait = line.portrait.classID >= 0 && line.portrait.actionID >= 0;
  if (hasPortrait) portrait_ = kx::AniPlayer::create(line.portrait);
  // The portrait stands on the box's bottom edge, at the side the layout names; the words take the rest.
  const float portraitX = line.layout ? boxWidth - kPortraitWidth / 2.0f : kPortraitWidth / 2.0f;
  const float textX = portrait_ && !line.layout ? kPortraitWidth + kMargin : kMargin;
  if (portrait_) {
    portrait_->setScale(kPortraitScale);
    portrait_->setPosition(portraitX, 12.0f);
    box_->addChild(portrait_);
  }
  name_->setString(line.name);
  name_->setPosition(textX, kBoxHeight - 12.0f);
  text_->setString(line.text);
  text_->setPosition(textX, kBoxHeight - 48.0f);
  setVisible(true);
  // Set anew for each line, so the tap that ended the previous one cannot also skip this one.
  acceptDelay_ = kTouchDelaySeconds;
}

void ScriptDialogPanel::doShowNextDialogLogic() {
  // The hidden panel can still get input until the queued removal runs; this keeps a second tap
  // from releasing the scripts again.
  if (closing_) return;
  GameManager::getInstance().scriptHold = false;
  if (line_.keepOpen) return;
  closing_ = true;
  setVisible(false);
  // Weak, because the panel may be gone by the time the task runs.
  engine::WeakRef<ScriptDialogPanel> self(this);
  // Not from inside the touch dispatch that holds this panel.
  engine::TaskQueue::main().post([self] {
    if (ScriptDialogPanel* panel = self.get()) panel->removeFromParent();
  });
}

void ScriptDialogPanel::update(float dt) {
  if (acceptDelay_ > 0.0f) acceptDelay_ -= dt;
}

const std::string& ScriptDialogPanel::shownName() const {
  return name_->getString();
}

const std::string& ScriptDialogPanel::shownText() const {
  return text_->getString();
}

}  // namespace moq
