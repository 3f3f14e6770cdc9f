/*
 * Tests whether the animations, pictures and other files that content refers to exist and can be
 * loaded, and reports failures with the place that names them. The two helpers return the problem
 * as text that completes the caller's sentence, and an empty string means there is none. They run
 * through report.verdict, under keys whose prefix keeps an animation and a picture of the same
 * name apart.
 */
#include "tools/content/formats/ReferenceCheck.h"

#include "component/common/GlobleConfig.h"
#include "component/editorData/AnimationData.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace content {

namespace {

// The decoder's own words for why a picture cannot be used, without its "image: <path>" prefix.
std::string pictureProblem(const std::string& gamePath) {
  const std::optional<engine::Bytes> bytes = engine::Assets::shared().readFile(gamePath);
  if (!bytes) return "is missing";
  // The capture must exist before decode runs, because the reason is taken from the first line
  // logged during decoding.
  engine::LogCapture capture;
  if (engine::Image::decode(*bytes, gamePath)) return "";
  const std::vector<std::string> lines = capture.lines();
  std::string reason = lines.empty() ? "is not a picture" : lines.front();
  // The caller's message already names the path, so "image: a.png is cut short" is reduced to "is
  // cut short".
  const std::string prefix = "image: " + gamePath + " ";
  if (reason.compare(0, prefix.size(), prefix) == 0) reason.erase(0, prefix.size());
  return reason;
}

std::string animationProblem(const std::string& name) {
  const kx::GlobleConfig& config = kx::GlobleConfig::getInstance();
  const std::string actor = config.getAnimationDataPath(name);
  engine::Assets& assets = engine::Assets::shared();
  // The actor file takes precedence: if it exists but does not load, that is the result even when
  // a skeleton file is there. The skeleton is only tested for existence.
  if (assets.exists(actor)) {
    engine::LogCapture quiet;
    return kx::AnimationData::createWithFileName(actor) ? "" : actor + ", which the game cannot load";
  }
  const std::string skeleton = config.getSpineAnimationDataPath(name);
  if (assets.exists(skeleton)) return "";
  return actor + " (or " + skeleton + "), which is missing";
}

}  // namespace

void checkAnimationReference(const std::string& name, const std::string& file, const std::string& where,
                             CheckReport& report) {
  // An animation whose actor file is already marked as a failed source gets no second report here.
  if (report.isFailedSource(kx::GlobleConfig::getInstance().getAnimationDataPath(name))) return;
  const std::string& problem = report.verdict("animation:" + name, [&] { return animationProblem(name); });
  if (!problem.empty()) report.problem(file, where + ": names the animation " + problem);
}

void checkPictureReference(const std::string& gamePath, const std::string& file, const std::string& where,
                           CheckReport& report) {
  const std::string& problem = report.verdict("picture:" + gamePath, [&] { return pictureProblem(gamePath); });
  if (!problem.empty()) report.problem(file, where + ": the picture " + gamePath + " " + problem);
}

// Returns true only if the file was read and accepted by loads. A failed source gives false
// without a new report.
bool checkFileReference(const std::string& gamePath, const char* what, const std::string& file,
                        const std::string& where, CheckReport& report,
                        const std::function<bool(const engine::Bytes&)>& loads) {
  if (report.isFailedSource(gamePath)) return false;
  const std::optional<engine::Bytes> bytes = engine::Assets::shared().readFile(gamePath);
  // The missing case must be tested first, since loads is handed the contents of the optional.
  const char* problem = !bytes ? "which is missing" : !loads(*bytes) ? "which the game cannot load" : nullptr;
  if (problem) report.problem(file, where + ": names the " + std::string(what) + " " + gamePath + ", " + problem);
  return !problem;
}

}  // namespace content
