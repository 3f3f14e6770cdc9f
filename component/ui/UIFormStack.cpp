/*
 * Tracks the screens of the current scene and moves them on and off, while the scene's nodes own
 * them. initUISystem has to run first, because each new form goes on one of the layers made there.
 * Main and top forms share one map by name and are reused, whereas pop-ups stand in an ordered
 * list and are made anew for each call. Closing a form drops its entry at once and posts the
 * node's removal to the task queue. Popping the last pop-up also fades out the blur backdrop.
 */
#include "component/ui/UIFormStack.h"

#include <algorithm>

#include "component/common/GlobleConfig.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/render/ImageNode.h"
#include "engine/render/ShaderProgram.h"

namespace kx {

namespace {

constexpr float kBlurFadeIn = 0.5f;
constexpr float kBlurFadeOut = 0.5f;
constexpr float kObjectsFadeIn = 0.3f;
constexpr float kBlurRadius = 4.0f;
constexpr float kBlurSamples = 4.0f;
// The fades of the backdrop and of the game objects, so a new one stops only the old fade.
constexpr int kBlurFadeTag = 110;

// Stopping has to come before running: both fades carry the same tag, so a later stop would end
// the new one too.
void runFade(engine::Node* node, std::unique_ptr<engine::Action> fade) {
  node->stopActionsByTag(kBlurFadeTag);
  fade->setTag(kBlurFadeTag);
  node->runAction(std::move(fade));
}

// Takes the form out of the scene on the engine's next turn, if it is still there then.
void removeOnNextTurn(UIBase* form) {
  // The task holds a weak reference, so a form destroyed before the task runs reads back as null
  // and is skipped.
  engine::WeakRef<UIBase> weak(form);
  engine::TaskQueue::main().post([weak] {
    if (UIBase* node = weak.get()) node->removeFromParent();
  });
}

engine::RefPtr<engine::Node> addLayer(engine::Node* scene, int zOrder) {
  engine::RefPtr<engine::Node> layer = engine::Node::create();
  scene->addChild(layer, zOrder);
  return layer;
}

}  // namespace

void UIFormStack::initUISystem(engine::Node* scene) {
  // Clearing comes before the null check, so a null scene leaves the layer references empty, and
  // later calls that need a layer return without making a form.
  clearForms();
  if (!scene) return;
  formLayer_ = addLayer(scene, kFormLayerZOrder);
  popUpLayer_ = addLayer(scene, kPopUpLayerZOrder);
  teachLayer_ = addLayer(scene, kTeachLayerZOrder);
  topLayer_ = addLayer(scene, kTopLayerZOrder);
}

// Drops references only; no node is taken from its parent here. blurCapture_ and blurImage_ are
// kept, so the next scene draws into the same two images.
void UIFormStack::clearForms() {
  current_.reset();
  forms_.clear();
  popUps_.clear();
  formLayer_.reset();
  popUpLayer_.reset();
  teachLayer_.reset();
  topLayer_.reset();
  blurBackdrop_.reset();
}

// --- Main and top forms

UIBase* UIFormStack::findForm(std::string_view name) const {
  auto it = forms_.find(name);
  // Null stands both for an unknown name and for an entry whose form has been destroyed; the show
  // calls then make the form again and overwrite the stale entry.
  return it == forms_.end() ? nullptr : it->second.get();
}

void UIFormStack::runWithFormByName(const std::string& name) {
  UIBase* current = current_.get();
  if (current && current->getFormName() == name) return;
  // The map also holds the top forms, so a name first shown by showTopFormByName is found here and
  // runs its enter action on the layer it already has.
  if (UIBase* made = findForm(name)) {
    if (current) current->runOutAction();
    current_ = made;
    made->runEnterAction();
    return;
  }
  engine::Node* layer = formLayer_.get();
  if (!layer) {
    engine::log("UIManager: the form %s cannot be shown: the scene has no UI layers", name.c_str());
    return;
  }
  // A form that cannot be made leaves the one shown where it is, rather than a blank screen.
  engine::RefPtr<UIBase> form = factory_.createFormByName(name, true);
  if (!form) {
    engine::log("UIManager: the form %s is not in the UI data; the form shown stays", name.c_str());
    return;
  }
  // Filed and made current before addChild, so whatever runs as the form joins the scene already
  // finds it by name and as the current form. Until then the local RefPtr keeps it alive, as the
  // map and current_ are weak.
  forms_[name] = form.get();
  if (current) current->runOutAction();
  current_ = form.get();
  layer->addChild(form.get());
}

UIBase* UIFormStack::showTopFormByName(std::string_view name) {
  if (UIBase* made = findForm(name)) {
    made->runEnterAction();
    return made;
  }
  engine::Node* layer = topLayer_.get();
  if (!layer) return nullptr;
  engine::RefPtr<UIBase> form = factory_.createFormByName(name, true);
  if (!form) return nullptr;
  forms_[std::string(name)] = form.get();
  layer->addChild(form.get());
  return form.get();
}

void UIFormStack::removeExistFormFromMapByName(std::string_view name) {
  auto it = forms_.find(name);
  if (it == forms_.end()) return;
  // Without this reset, a later runWithFormByName of the same name would take the form as already
  // shown while it is alive, and return.
  if (current_.get() == it->second.get()) current_.reset();
  forms_.erase(it);
}

void UIFormStack::closeFormByName(const std::string& name) {
  // Looked up before the name is forgotten, since the lookup uses the same map. The name is free
  // at once: showing it again before the posted removal runs makes a second form, and the removal
  // takes out just the old one.
  if (UIBase* form = findForm(name)) removeOnNextTurn(form);
  removeExistFormFromMapByName(name);
}

// --- Pop-ups

void UIFormStack::prunePopUps() {
  std::erase_if(popUps_, [](const engine::WeakRef<UIBase>& form) { return form.expired(); });
}

UIBase* UIFormStack::findPopUp(std::string_view name) const {
  for (const engine::WeakRef<UIBase>& entry : popUps_) {
    UIBase* form = entry.get();
    if (form && form->getFormName() == name) return form;
  }
  return nullptr;
}

UIBase* UIFormStack::popUpFormByName(std::string_view name, bool /*flag*/) {
  engine::Node* layer = popUpLayer_.get();
  if (!layer) return nullptr;
  // An open pop-up of the same name is not looked for, so the stack can hold two of them.
  engine::RefPtr<UIBase> form = factory_.createFormByName(name, true);
  if (!form) return nullptr;
  layer->addChild(form.get());
  prunePopUps();
  popUps_.emplace_back(form.get());
  return form.get();
}

UIBase* UIFormStack::getTopPopUpForm() const {
  // Destroyed entries are skipped rather than erased, as the method is const: for [A, B,
  // destroyed] it returns B.
  for (auto it = popUps_.rbegin(); it != popUps_.rend(); ++it) {
    if (UIBase* form = it->get()) return form;
  }
  return nullptr;
}

size_t UIFormStack::getPopUpFormCount() const {
  return size_t(std::count_if(popUps_.begin(), popUps_.end(),
                              [](const engine::WeakRef<UIBase>& form) { return !form.expired(); }));
}

// The index must be below popUps_.size(). The form is read before its entry is erased, and
// destroyed entries are pruned before the empty test so that they don't hold the blur up: popping
// B from [destroyed, B] leaves [destroyed], then nothing, and the backdrop fades out.
void UIFormStack::popAt(size_t index) {
  UIBase* form = popUps_[index].get();
  popUps_.erase(popUps_.begin() + std::ptrdiff_t(index));
  if (form) removeOnNextTurn(form);
  prunePopUps();
  if (popUps_.empty()) showBlurEffect(false);
}

void UIFormStack::removePopUpForm() {
  prunePopUps();
  if (!popUps_.empty()) popAt(popUps_.size() - 1);
}

void UIFormStack::removePopUpForm(UIBase* form) {
  // A destroyed entry also reads as null, so a null argument would match it in the loop below.
  if (!form) return;
  for (size_t i = 0; i < popUps_.size(); ++i) {
    if (popUps_[i].get() == form) {
      popAt(i);
      return;
    }
  }
}

void UIFormStack::removePopUpFormByName(std::string_view name) {
  removePopUpForm(findPopUp(name));
}

void UIFormStack::runOutActionOfTopPopUpForm() {
  if (UIBase* top = getTopPopUpForm()) top->runOutAction();
}

// --- Blur backdrop

bool UIFormStack::isBlurEffectShown() const {
  // Stays true through the fade-out, because the backdrop is hidden only by the Hide that ends the
  // sequence.
  const engine::Node* backdrop = blurBackdrop_.get();
  return backdrop && backdrop->isVisible();
}

void UIFormStack::captureBlurredScreen() {
  engine::Application* app = engine::Application::instance();
  engine::Scene* scene = app ? app->runningScene() : nullptr;
  if (!scene) return;
  const engine::Size size = GlobleConfig::getInstance().designSize;
  const int width = int(size.width), height = int(size.height);
  // Both images are made once, at the design size, and reused. Two are needed because the blur
  // reads the texture of the first while it draws into the second.
  if (!blurCapture_) blurCapture_ = engine::RenderTextureNode::create(width, height, false);
  if (!blurImage_) blurImage_ = engine::RenderTextureNode::create(width, height, false);
  if (!blurCapture_ || !blurImage_) return;
  blurCapture_->begin();
  blurCapture_->render(scene);
  blurCapture_->end();
  // The capture comes out bottom row first; the blurred copy is flipped upright as it is drawn.
  engine::RefPtr<engine::ImageNode> blurred =
      engine::ImageNode::createWithTexture(engine::RefPtr<engine::Texture>(blurCapture_->texture()));
  // With no blur program the picture is still copied, just without the blur.
  if (engine::RefPtr<engine::ShaderProgram> blur = engine::ShaderProgram::blur()) {
    blur->setUniform("resolution", engine::Vec2(size.width, size.height));
    blur->setUniform("blurRadius", kBlurRadius);
    blur->setUniform("sampleNum", kBlurSamples);
    blurred->setProgram(blur);
  }
  blurred->setRotationSkew(180.0f, 0.0f);
  blurred->setPosition(size.width / 2, size.height / 2);
  blurImage_->begin();
  blurImage_->render(blurred.get());
  blurImage_->end();
}

void UIFormStack::showBlurEffect(bool show) {
  engine::Node* objects = GameObjectManager::getInstance().getRootNode();
  if (!show) {
    if (engine::Node* backdrop = blurBackdrop_.get(); backdrop && backdrop->isVisible()) {
      runFade(backdrop, engine::Sequence::of(engine::fadeOut(kBlurFadeOut), engine::Hide::create()));
    }
    if (objects && !objects->isVisible()) {
      objects->setVisible(true);
      runFade(objects, engine::fadeIn(kObjectsFadeIn));
    }
    return;
  }
  engine::Node* layer = popUpLayer_.get();
  if (!layer) return;
  // Captured before the steps below touch the backdrop or the game objects, so the picture is of
  // the screen as the call found it.
  captureBlurredScreen();
  if (!blurImage_) {
    engine::log("UIManager: no offscreen image for the blur backdrop; the pop-up opens without it");
    return;
  }
  // A backdrop from an earlier call needs no new picture: it shows the texture of blurImage_,
  // which captureBlurredScreen redraws in place.
  engine::Node* backdrop = blurBackdrop_.get();
  if (!backdrop) {
    const engine::Size size = GlobleConfig::getInstance().designSize;
    engine::RefPtr<engine::Node> holder = engine::Node::create();
    // The fades run on the holder, so its opacity has to reach the picture inside it.
    holder->setCascadeOpacityEnabled(true);
    engine::RefPtr<engine::ImageNode> picture =
        engine::ImageNode::createWithTexture(engine::RefPtr<engine::Texture>(blurImage_->texture()));
    picture->setRotationSkew(180.0f, 0.0f);
    picture->setPosition(size.width / 2, size.height / 2);
    holder->addChild(picture);
    layer->addChild(holder, kBlurBackdropZOrder);
    blurBackdrop_ = holder.get();
    backdrop = holder.get();
  }
  // An earlier fade-out ended in Hide, so a reused backdrop must be made visible again; opacity 0
  // is where the fade-in starts.
  backdrop->setVisible(true);
  backdrop->setOpacity(0);
  runFade(backdrop, engine::fadeIn(kBlurFadeIn));
  if (objects) {
    objects->setCascadeOpacityEnabled(true);
    runFade(objects, engine::Sequence::of(engine::fadeOut(kBlurFadeOut), engine::Hide::create()));
  }
}

}  // namespace kx
