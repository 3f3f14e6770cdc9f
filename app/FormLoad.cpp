/*
 * Reads the UI data through the engine's loaders and turns what they log into one problem line,
 * either to list the form names or to make one form's scene. Both functions first ask whether the
 * UI file exists, then load under a LoadFailureWatch, and a failure it reports ends them before a
 * form is looked up.
 */
#include "app/FormLoad.h"

#include <algorithm>

#include "component/editorData/LoadLog.h"
#include "component/ui/UIManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/ui/FormView.h"

namespace app {

namespace {

constexpr const char* kFormFile = "UI/uiform.bin";

}  // namespace

std::vector<std::string> formsOfContent(std::string& problem) {
  if (!engine::Assets::shared().exists(kFormFile)) {
    problem = std::string("the content has no forms (no ") + kFormFile + ")";
    return {};
  }
  kx::UIManager& ui = kx::UIManager::getInstance();
  // Listing the forms is no load a person watches: what the loader logged is dropped.
  kx::LoadFailureWatch watch;
  ui.initUIDataWithFile(kFormFile);
  // The reason is copied out before the log is dropped, as the problem line below is built from
  // it.
  const std::string failure = watch.failure();
  watch.discard();
  if (!failure.empty()) {
    problem = "the content's forms cannot be read: " + failure;
    return {};
  }
  std::vector<std::string> names;
  // The search through the names already taken keeps file order: forms a, b, a are listed as a, b.
  for (int i = 0; i < ui.getFormCount(); ++i) {
    const std::string name(ui.getFormName(i));
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  if (names.empty()) problem = std::string("the content has no forms (") + kFormFile + " holds none)";
  return names;
}

FormLoad loadForm(const std::string& name) {
  FormLoad result;
  if (!engine::Assets::shared().exists(kFormFile)) {
    result.problem = std::string("the content has no forms (no ") + kFormFile + ")";
    return result;
  }
  // What was logged by files that loaded (a missing picture) goes on to the log when the watch ends.
  kx::LoadFailureWatch watch;
  moq::FormView::loadUI();
  if (const std::string failure = watch.failure(); !failure.empty()) {
    watch.discard();
    result.problem = "the form " + name + " cannot be shown: " + failure;
    return result;
  }
  if (!moq::FormView::hasForm(name)) {
    result.problem = "the content has no form " + name + " (--list-forms prints the forms it has)";
    return result;
  }
  result.scene = moq::FormView::create(name);
  // The name is known but no scene came of it, so the caller still gets a problem to print with
  // the null scene.
  if (!result.scene) {
    result.problem = "the form " + name + " cannot be shown";
    return result;
  }
  return result;
}

}  // namespace app
