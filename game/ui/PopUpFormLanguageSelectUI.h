// "language": one button per language of the index file: "bt1" the first ("EN"), "bt4" the second
// ("Scn"), "bt2" the third ("Tcn"), "bt5" the fourth ("JP") and "bt3" a fifth, shown only when the
// index file lists one. The current language's button takes no touches (grey). Choosing another one switches
// the texts, keeps the tag in the account, and starts the menus again in it (from the preload scene,
// the cover; elsewhere, the hub). In the preload scene the first language is always applied, and while
// it is current "bt6" (the way out without choosing) is hidden.
#pragma once

#include <string>

#include "game/ui/GameFormBase.h"

namespace moq {

class PopUpFormLanguageSelectUI : public GameFormBase {
 public:
  // The button of each language index 0 to 4.
  static constexpr const char* kButtons[5] = {"bt1", "bt4", "bt2", "bt5", "bt3"};

  // Switches to the language at that index of the index file; false when it is current (outside the
  // preload scene), not in the file, or the form is closing.
  bool selectLanguage(int index);
  // Whether the running scene is the preload scene.
  static bool isInPreloadScene();

 protected:
  void initForm() override;

 private:
  void refreshButtons();
};

}  // namespace moq
