// The forms on screen in the current scene, on four layers above everything else: the main form (one at
// a time, switched by name), the pop-up stack, the tutorial overlay and the top forms. The node actions
// of the editor's buttons drive it by name (UIFormCommands).
//
// It holds weak references only: the scene owns the forms. A form taken off the stack leaves the scene
// on the engine's next turn, so a form may close itself from its own button's handler or action.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "component/ui/UIBase.h"
#include "component/ui/UIControlFactory.h"
#include "component/ui/UIFormCommands.h"
#include "engine/render/RenderTextureNode.h"

namespace kx {

class UIFormStack : public UIFormCommands {
 public:
  static constexpr int kFormLayerZOrder = 100;
  static constexpr int kPopUpLayerZOrder = 101;
  static constexpr int kTeachLayerZOrder = 102;
  static constexpr int kTopLayerZOrder = 103;
  // The blur backdrop sits below every pop-up.
  static constexpr int kBlurBackdropZOrder = -1;

  explicit UIFormStack(UIControlFactory& factory) : factory_(factory) {}

  // A new scene: its four layers, no forms, an empty pop-up stack, no blur backdrop.
  void initUISystem(engine::Node* scene);
  engine::Node* getFormLayer() const { return formLayer_.get(); }
  engine::Node* getPopUpLayer() const { return popUpLayer_.get(); }
  engine::Node* getTeachLayer() const { return teachLayer_.get(); }
  engine::Node* getTopLayer() const { return topLayer_.get(); }

  // --- The main form and the top forms.
  // Makes the named form the main form: the one shown runs its out action (it stays in the scene; its
  // out action takes it off screen), the named one its enter action, made and added to the form layer
  // the first time in this scene. Nothing changes when it is the main form already, or when it cannot
  // be made (logged).
  void runWithFormByName(const std::string& name) override;
  UIBase* getCurrentForm() const { return current_.get(); }
  // Runs the enter action of the named top form again, or makes it and adds it to the top layer.
  UIBase* showTopFormByName(std::string_view name);
  // A main or top form made in this scene, or its first child (the form's class below its root), as T.
  template <class T = UIBase>
  T* getFormByName(std::string_view name) const {
    return castForm<T>(findForm(name));
  }
  // Forgets the name; the form stays where it is.
  void removeExistFormFromMapByName(std::string_view name);
  // Takes a main or top form of that name out of the scene and forgets it.
  void closeFormByName(const std::string& name) override;

  // --- Pop-ups.
  // Makes the form (running its enter action), adds it to the pop-up layer and pushes it; null when
  // there is no pop-up layer or no such form. The flag has no effect.
  UIBase* popUpFormByName(std::string_view name, bool flag);
  void popUpFormByName(const std::string& name) override { popUpFormByName(name, true); }
  template <class T>
  T* popUpFormByNameTo(std::string_view name, bool flag) {
    return castForm<T>(popUpFormByName(name, flag));
  }
  // Pops the top pop-up; nothing when there is none.
  void removePopUpForm() override;
  // Pops this pop-up wherever it stands in the stack, so a form closing itself never closes another
  // one opened above it; nothing for a form that is not on the stack (a second close).
  void removePopUpForm(UIBase* form);
  // The lowest pop-up of that name; nothing when there is none.
  void removePopUpFormByName(std::string_view name);
  template <class T = UIBase>
  T* getPopUpForm(std::string_view name) const {
    return castForm<T>(findPopUp(name));
  }
  bool isPopUpFormExit(std::string_view name) const { return findPopUp(name) != nullptr; }
  UIBase* getTopPopUpForm() const;
  size_t getPopUpFormCount() const;
  void runOutActionOfTopPopUpForm() override;

  // --- The blur backdrop: the screen as it is, blurred, under the pop-ups, with the game objects
  // faded out; false fades it out and brings the game objects back.
  void showBlurEffect(bool show);
  bool isBlurEffectShown() const;

 protected:
  // Forgets the forms and the layers and empties the pop-up stack.
  void clearForms();

 private:
  template <class T>
  static T* castForm(UIBase* form) {
    if (!form) return nullptr;
    if (T* cast = dynamic_cast<T*>(form)) return cast;
    const auto& children = form->children();
    return children.empty() ? nullptr : dynamic_cast<T*>(children.front().get());
  }
  UIBase* findForm(std::string_view name) const;
  UIBase* findPopUp(std::string_view name) const;
  void prunePopUps();
  // Takes entry i off the stack and the form out of the scene on the next turn.
  void popAt(size_t index);
  void captureBlurredScreen();

  UIControlFactory& factory_;
  engine::WeakRef<engine::Node> formLayer_;
  engine::WeakRef<engine::Node> popUpLayer_;
  engine::WeakRef<engine::Node> teachLayer_;
  engine::WeakRef<engine::Node> topLayer_;
  engine::WeakRef<UIBase> current_;
  std::map<std::string, engine::WeakRef<UIBase>, std::less<>> forms_;
  std::vector<engine::WeakRef<UIBase>> popUps_;  // bottom first

  engine::WeakRef<engine::Node> blurBackdrop_;
  engine::RefPtr<engine::RenderTextureNode> blurCapture_;
  engine::RefPtr<engine::RenderTextureNode> blurImage_;
};

}  // namespace kx
