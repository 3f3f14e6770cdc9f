#include "component/teach/UITeachLayerBase.h"

#include "component/common/GlobleConfig.h"
#include "component/teach/TeachManager.h"

namespace kx {

bool UITeachLayerBase::init() {
  setUIElementName(kElementName, kElementName);
  setContentSize(GlobleConfig::getInstance().designSize);

  auto listener = engine::TouchOneByOneHandler::create();
  listener->onBegan = [this](const engine::Touch& touch, engine::InputEvent& event) {
    return onTouchBegan(touch, event);
  };
  listener->onMoved = [this](const engine::Touch& touch, engine::InputEvent& event) { onTouchMoved(touch, event); };
  listener->onEnded = [this](const engine::Touch& touch, engine::InputEvent& event) { onTouchEnded(touch, event); };
  listener->swallowTouches = true;
  // The router orders listeners by the draw order of their nodes: the overlay's layer is above the forms.
  setTouchListener(listener);
  scheduleUpdate();

  clipper = engine::StencilClip::create();
  clipper->setInverted(true);
  clipper->setAlphaThreshold(kInitialAlphaThreshold);
  addChild(clipper);
  stencil = engine::Node::create();
  clipper->setStencil(stencil);
  return true;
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
