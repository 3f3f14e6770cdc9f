#include "component/teach/UITeachLayerBase.h"

#include "component/common/GlobleConfig.h"
#include "component/teach/TeachManager.h"
#include "engine/core/InputRouter.h"

namespace kx {

UITeachLayerBase::~UITeachLayerBase() {
  if (listener_) engine::InputRouter::shared().remove(listener_.get());
}

bool UITeachLayerBase::init() {
  formName_ = kElementName;
  elementName_ = kElementName;
  setContentSize(GlobleConfig::getInstance().designSize);

  listener_ = engine::TouchOneByOneHandler::create();
  listener_->onBegan = [this](const engine::Touch& touch, engine::InputEvent& event) {
    return onTouchBegan(touch, event);
  };
  listener_->onMoved = [this](const engine::Touch& touch, engine::InputEvent& event) { onTouchMoved(touch, event); };
  listener_->onEnded = [this](const engine::Touch& touch, engine::InputEvent& event) { onTouchEnded(touch, event); };
  listener_->swallowTouches = true;
  // The router orders listeners by the draw order of their nodes: the overlay's layer is above the forms.
  engine::InputRouter::shared().add(this, listener_);
  scheduleUpdate();

  clipper = engine::StencilClip::create();
  clipper->setInverted(true);
  clipper->setAlphaThreshold(kInitialAlphaThreshold);
  addChild(clipper);
  stencil = engine::Node::create();
  clipper->setStencil(stencil);
  return true;
}

void UITeachLayerBase::setSwallowTouches(bool swallow) {
  listener_->swallowTouches = swallow;
}

bool UITeachLayerBase::isSwallowTouches() const {
  return listener_->swallowTouches;
}

void UITeachLayerBase::update(float seconds) {
  // The overlay may be the runner's last reference once its step ends the tutorial.
  const engine::RefPtr<UITeachLayerBase> keep(this);
  TeachManager::getInstance().update(this, seconds);
  ++stepFrames;
}

bool UITeachLayerBase::onTouchBegan(const engine::Touch& touch, engine::InputEvent& event) {
  return TeachManager::getInstance().doTouchBegan(this, touch, event);
}

void UITeachLayerBase::onTouchMoved(const engine::Touch& touch, engine::InputEvent& event) {
  TeachManager::getInstance().doTouchMoved(this, touch, event);
}

void UITeachLayerBase::onTouchEnded(const engine::Touch& touch, engine::InputEvent& event) {
  TeachManager::getInstance().doTouchEnded(this, touch, event);
}

}  // namespace kx
