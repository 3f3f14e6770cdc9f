// What node actions ask of the form stack: the editor's button and out actions open, close and switch
// forms by name (node-action types 45 to 49). The form stack implements this; the UI manager hands it to
// the actions, so they can be built and tested before, and apart from, the forms they drive.
#pragma once

#include <string>

namespace kx {

class UIFormCommands {
 public:
  virtual ~UIFormCommands() = default;

  // If a main or top form of that name was created in this scene, takes it out of the scene; then
  // forgets the name.
  virtual void closeFormByName(const std::string& name) = 0;
  // Makes the named form the main form of the scene.
  virtual void runWithFormByName(const std::string& name) = 0;
  // Takes the top pop-up off the stack (and out of the scene); nothing when there is none.
  virtual void removePopUpForm() = 0;
  // Runs the out action of the top pop-up; nothing when there is none.
  virtual void runOutActionOfTopPopUpForm() = 0;
  // Pops the named form up above the others.
  virtual void popUpFormByName(const std::string& name) = 0;
};

}  // namespace kx
