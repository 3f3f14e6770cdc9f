// One skeletal animation as the game plays it: the skeleton ("EFFECT/<name>.json") with its texture
// atlas ("EFFECT/<name>.atlas"), and what the game adds in the companion file "ANIMATION/<name>.sp":
// the skeleton's animations numbered as action ids, an attack and a collision box per action, and sound
// timelines appended to the animations they name. Shared by every player that shows it and cached by
// name in EditorDataManager; nothing changes after loading.
//
// Companion file, in the stream encodings: JInt16 A; A x { StringUTF8 animation; JInt16 k; k x
// { StringUTF8 time in seconds as decimal text; JInt16 sound id } }; JInt16 M; M x { StringUTF8
// animation; attack box JInt16 x1, y1, x2, y2; collision box the same }. Action i is the i-th entry; a
// box is kept as the rectangle (x1, y1, x2 - x1, y2 - y1).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace kx {

class InputStream;

class SpineAnimationData {
 public:
  // The companion file taken apart, before it is attached to a skeleton.
  struct Companion {
    struct SoundFrame {
      float time = 0;
      int32_t soundId = 0;
    };
    struct SoundTimeline {
      std::string animation;
      std::vector<SoundFrame> frames;
    };
    struct Action {
      std::string animation;
      engine::Rect attackBox;
      engine::Rect collisionBox;
    };
    std::vector<SoundTimeline> soundTimelines;
    std::vector<Action> actions;
  };

  // Loads the three files of the animation `name`. None (logged) when the atlas or the skeleton cannot be
  // read; a companion file that is missing or broken leaves the data without actions.
  static std::shared_ptr<SpineAnimationData> createWithFileName(const std::string& name);
  // The same from an atlas and skeleton already loaded (tests, tools); the companion file comes from
  // `companionPath` through the asset search paths.
  static std::shared_ptr<SpineAnimationData> createWithSkeleton(std::shared_ptr<engine::skeleton::Atlas> atlas,
                                                                std::shared_ptr<engine::skeleton::SkeletonData> data,
                                                                const std::string& companionPath);

  // Reads a companion file whole; false when the stream ends early (a negative count counts as 0, as
  // everywhere in the editor files). Times that are not decimal numbers read as 0, each logged with
  // `path`.
  static bool readCompanion(InputStream& in, const std::string& path, Companion& out);
  // Decimal text in the "C" locale whatever the process's locale is ("0.5", "1", "-2.5e-1"); nothing
  // when the whole text is not one finite number.
  static std::optional<float> parseTime(const std::string& text);

  // Reads the companion file at `path` (when skeleton data is present and the file opens) and attaches
  // it: each sound timeline with frames is appended to the skeleton animation of its name (one naming an
  // animation the skeleton lacks is dropped), and the actions fill the maps.
  void addSoundTimeLineData(const std::string& path);
  // The same from a stream already open; `path` names it in the log.
  void addSoundTimeLineData(InputStream& in, const std::string& path);

  const std::shared_ptr<engine::skeleton::Atlas>& getAtlas() const { return atlas_; }
  const std::shared_ptr<engine::skeleton::SkeletonData>& getSkeletonData() const { return skeletonData_; }
  // The file name the data was loaded by (without folder and extension).
  const std::string& getFileName() const { return fileName_; }
  void setFileName(const std::string& name) { fileName_ = name; }

  // The animation name of an action, or "".
  const std::string& getActionNameByIndex(int action) const;
  // The action of an animation name, or -1 (the last action of that name when several share it).
  int getActionIndexByName(const std::string& animation) const;
  int getActionCount() const { return int(actionNames_.size()); }
  // The animation names of sound timelines that were dropped because the skeleton lacks them.
  const std::vector<std::string>& getDroppedSoundTimelines() const { return droppedSoundTimelines_; }
  // The boxes of an action; the zero rectangle for an action the file does not list. A skeleton has one
  // box per action, so the sequence is not used.
  engine::Rect getAttackBox(int action, int sequence) const;
  engine::Rect getCollisionBox(int action, int sequence) const;

 private:
  SpineAnimationData() = default;

  std::shared_ptr<engine::skeleton::Atlas> atlas_;
  std::shared_ptr<engine::skeleton::SkeletonData> skeletonData_;
  std::string fileName_;
  std::map<int32_t, std::string> actionNames_;
  std::map<std::string, int32_t> actionIds_;
  // By action id, so that two actions on one animation keep their own boxes.
  std::map<int32_t, engine::Rect> collisionBoxes_;
  std::map<int32_t, engine::Rect> attackBoxes_;
  std::vector<std::string> droppedSoundTimelines_;
};

}  // namespace kx
