// The base of the upgrade, reward and shop screens, on the menu forms' helpers for elements by editor name
// (every element is optional, so each helper does nothing for a missing one): the form's refresh functions, which run
// once when the form enters the scene and again after every UI refresh, and closing a pop-up through
// its out action, once. The run data answers through account(); without it the forms show their plain
// layout.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "game/ui/MenuForm.h"

namespace moq {

class RDGameData;
class RDHeroData;

class GameFormBase : public MenuForm {
 public:
  static constexpr engine::Color3B kGrey{128, 128, 128};
  static constexpr engine::Color3B kRed{255, 64, 64};

  // Builds the layout, then initForm wires the elements.
  bool initWith(const kx::CustomControlCreateFuncParameters& parameters) override;
  void onEnter() override;

  // Calls the form's refresh functions in the order they were added.
  void refresh();
  // The control the form stack holds: the form's root above this class.
  kx::UIBase* getFormRoot();
  // Runs the form's out action once and takes the pop-up off the stack when no element runs its out
  // action any more (content whose out action closes the pop-up already has done so by then). False
  // when the form is closing already, so a second tap never acts twice. The function runs once the out
  // action has ended, before the form leaves.
  bool closeForm(std::function<void()> afterOutAction = nullptr);
  bool isClosing() const { return closing_; }

  // The hero on show, or null before the run data is made.
  static RDHeroData* currentHero();

 protected:
  virtual void initForm() {}
  void addRefresh(std::function<void()> function) { refreshes_.push_back(std::move(function)); }

  template <class T = kx::UIBase>
  T* element(std::string_view name) {
    return getChildByName<T>(name);
  }
  // The element's colour (a tint over its pictures and texts).
  void setTint(std::string_view name, engine::Color3B color);
  // Takes touches (white) or not (grey).
  void setTouchable(std::string_view name, bool touchable);
  using MenuForm::onTap;
  void onTap(std::string_view name, std::function<void()> function) {
    MenuForm::onTap(name, [function = std::move(function)](kx::UIBase*) { function(); });
  }
  // A check box becoming checked.
  void onChecked(std::string_view name, std::function<void()> function);

 private:
  void watchOutActionEnd(std::function<void()> afterOutAction);
  static void watchOutActionEndOf(engine::WeakRef<kx::UIBase> root, std::function<void()> afterOutAction);

  std::vector<std::function<void()>> refreshes_;
  bool closing_ = false;
};

}  // namespace moq
