// Opens the forms of the content for `--list-forms` and `--view-form` the way a content author wants to
// hear about them: a UI file that does not load is named with the loader's reason, and a form that is
// not there says so and where to find the forms the content has.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace app {

struct FormLoad {
  engine::RefPtr<engine::Scene> scene;  // null when the form cannot be shown
  std::string problem;                  // why, when scene is null
};

// The form names of the content on the search paths, in file order, each once; empty with the reason in
// `problem` when "UI/uiform.bin" is missing or does not load.
std::vector<std::string> formsOfContent(std::string& problem);

// Loads the UI data (and the node actions) of the content on the search paths and makes the form view
// of NAME.
FormLoad loadForm(const std::string& name);

}  // namespace app
