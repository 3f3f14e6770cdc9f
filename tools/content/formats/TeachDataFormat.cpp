// "teachData.bin" in the content tool: the JSON form is described in TeachDataJson.h. `check` loads the
// file through the game's loader and then reports what would stop a tutorial or show it wrong: source
// types whose elements are not the kinds the game's steps read, steps of a kind the game does not have,
// areas that can never be tapped or dragged, node actions that gameaction.bin lacks (or that never end
// where the step waits for their end), pictures that are missing, and pointer animations that the UI
// layout's animation table does not have.
#include <optional>

#include "component/common/GlobleConfig.h"
#include "component/editorData/InputStream.h"
#include "component/editorData/NodeActionDataManager.h"
#include "component/teach/TeachDataManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/teach/TeachTypes.h"
#include "game/ui/NodeActionCreater.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/ReferenceCheck.h"
#include "tools/content/formats/TeachDataJson.h"
#include "tools/content/formats/UILayoutCheck.h"

namespace content {

namespace {

using Kind = kx::SourceTeachType;
// Both paths are relative to the folder of the checked file, and they also appear in the problem
// texts.
constexpr const char* kNodeActionFile = "gameaction.bin";
constexpr const char* kLayoutFile = "UI/uiform.bin";

// Loads the node actions of the content folder into the (fresh) manager with the game's creators; false
// when the folder has none.
bool loadNodeActionsQuietly(const std::string& folder) {
  std::optional<engine::Bytes> bytes = engine::Assets::readFileAt(folder + kNodeActionFile);
  // A missing file is no problem in itself: checkAction reports it when a step names an action.
  if (!bytes) return false;
  // Lives until the function returns, so it spans the load as well as the setup of the creators.
  const engine::LogCapture quiet;
  kx::InputStream in(std::move(*bytes));
  kx::NodeActionDataManager::getInstance().initWithStream(in, kNodeActionFile);
  moq::NodeActionCreater::init();
  return true;
}

// Walks the tutorials that the game's managers hold, so these must be loaded before run() is
// called. checkStep stores its position in teach_ and step_, and the short accessors, the paths
// and the element checks all read that position instead of taking it as arguments. Calling one of
// them outside checkStep would look at the step visited last.
class TeachDataChecker {
 public:
  TeachDataChecker(const std::string& file, CheckReport& report, bool hasActions, bool hasLayout)
      : file_(file), report_(report), hasActions_(hasActions), hasLayout_(hasLayout) {}

  void run() {
    const std::vector<moq::TeachTypeInfo>& kinds = moq::teachTypeInfos();
    // Source types and kinds are paired by position, up to the shorter of the two lists. With 7
    // types in the file and 5 kinds, positions 0 to 4 are compared; types 5 and 6 come up in
    // checkStep if a step uses them.
    for (int p = 0; p < data().getSourceTypeCount() && size_t(p) < kinds.size(); ++p)
      checkSourceType(p, kinds[size_t(p)]);
    for (int t = 0; t < data().getTeachDataCount(); ++t) {
      for (int s = 0; s < data().getTeachDataCountByIndex(t); ++s) checkStep(t, s);
    }
  }

 private:
  static const kx::TeachDataManager& data() { return kx::TeachDataManager::getInstance(); }
  static const kx::NodeActionDataManager& actions() { return kx::NodeActionDataManager::getInstance(); }

  void checkSourceType(int position, const moq::TeachTypeInfo& kind) {
    const kx::SourceTeachType& type = *data().getSourceType(position);
    for (size_t e = 0; e < kind.elements.size(); ++e) {
      // A negative result is taken as "no element" in the message below. The loop runs over the
      // elements the game reads, so extra elements at the end of the file's type are not reported.
      const int found = type[int(e)];
      if (found == kind.elements[e].kind) continue;
      report_.problem(file_, "$.sourceTypes[" + std::to_string(position) + "].elements[" + std::to_string(e) +
                                 "]: the game's " + kind.name + " step reads " + kind.elements[e].name + " there as " +
                                 kindLabel(kind.elements[e].kind) + ", but the file gives " +
                                 (found < 0 ? std::string("no element") : kindLabel(found)));
    }
  }

  static std::string kindLabel(int code) {
    // Indexed by kind code, with a null at 0 that the range test below keeps from being used. The
    // words are those of the JSON form, so a report can be compared with a dump.
    static const char* const kNames[] = {nullptr, "int", "string", "rect", "float", "pair", "list", "point", "action"};
    return code >= 1 && code <= 8 ? kNames[code] : "code " + std::to_string(code);
  }

  // The JSON path of a value: by its element name when the step is of a named kind, else by position.
  std::string where(const moq::TeachTypeInfo& kind, int element) const {
    const kx::TeachData& step = data().getTeachDataByIndex(teach_, step_);
    const kx::SourceTeachType& type = *data().getSourceType(step.sourceType);
    // A path uses names under the same conditions as teachDataToJson: the step has a value for
    // each element, and the type has the kind's elements in the same order. Otherwise element 3 is
    // shown as ".values[3]". Comparing the sizes first also keeps the loop below inside
    // type.elements.
    bool named = step.values.size() == kind.elements.size() && type.elements.size() == kind.elements.size();
    for (size_t e = 0; named && e < kind.elements.size(); ++e) named = type.elements[e] == kind.elements[e].kind;
    return stepPath() + (named ? std::string(".") + kind.elements[size_t(element)].name
                               : ".values[" + std::to_string(element) + "]");
  }
  std::string stepPath() const { return "$.tutorials[" + std::to_string(teach_) + "][" + std::to_string(step_) + "]"; }
  void problem(const std::string& path, const std::string& what) { report_.problem(file_, path + ": " + what); }

  int integer(int e) const { return data().getTeachIntDataBy(teach_, step_, e); }
  int list(int e) const { return data().getTeachListDataBy(teach_, step_, e); }
  int action(int e) const { return data().getTeachActionDataBy(teach_, step_, e); }
  const std::string& text(int e) const { return data().getTeachStringDataBy(teach_, step_, e); }
  engine::Rect rect(int e) const { return data().getTeachRectDataBy(teach_, step_, e); }

  void checkStep(int teach, int step) {
    // Set before anything else, because stepPath(), where() and the accessors depend on both.
    teach_ = teach;
    step_ = step;
    const int type = data().getTeachDataSourceTypeByIndex(teach, step);
    const std::vector<moq::TeachTypeInfo>& kinds = moq::teachTypeInfos();
    // A step's type is a position in the game's list of kinds. Past its end there is no element
    // table to check against, so the step gets this one problem and nothing more.
    if (type >= int(kinds.size())) {
      problem(stepPath() + ".type", "source type " + std::to_string(type) +
                                        " is none of the game's kinds of step: the tutorial skips the step");
      return;
    }
    const moq::TeachTypeInfo& kind = kinds[size_t(type)];
    // Node actions are found through the kind's table, so this loop serves every kind of step. The
    // switch below instead uses fixed element positions, which have to follow the tap and drag
    // tables if those change.
    for (size_t e = 0; e < kind.elements.size(); ++e) {
      const int element = int(e);
      if (kind.elements[e].kind == Kind::NodeAction) checkAction(kind, element, waitsForEnd(type, element));
    }
    switch (type) {
      case moq::TeachTypeTap:
        // A null text turns the area check off. With 1 or more in element 12 an area that cannot
        // be tapped is accepted; with 0 the tap is the way on, so the area is checked.
        checkArea(kind, 0, integer(12) >= 1 ? nullptr : "tapped, and the step never completes by itself");
        // The list choice is a switch: the picture element is looked at when it is 1.
        if (list(1) == 1) picture(kind, 3);
        bubble(kind, 13);
        pointer(kind, 7);
        break;
      case moq::TeachTypeDrag:
        checkArea(kind, 2, "dragged from");
        checkArea(kind, 3, "dragged to");
        // One switch covers both pictures of a drag, so each of them is checked when it is 1.
        if (list(4) == 1) {
          picture(kind, 7);
          picture(kind, 10);
        }
        bubble(kind, 21);
        pointer(kind, 13);
        break;
      default:
        break;
    }
  }

  // Where a step waits for the end of the action to go on: a wait's end action, and the one action of a
  // mask action or a show-mask step.
  static bool waitsForEnd(int type, int element) {
    // The element is compared for the wait alone, which has other node actions that it does not
    // wait for. For the other two types it need not be, since checkStep asks about node action
    // elements only.
    return (type == moq::TeachTypeWait && element == 2) || type == moq::TeachTypeMaskAction ||
           type == moq::TeachTypeShowMask;
  }

  void checkAction(const moq::TeachTypeInfo& kind, int element, bool waited) {
    const int id = action(element);
    // A negative id means that the step names no action; -1 is also what the JSON form fills in
    // for an action left out.
    if (id < 0) return;
    if (!hasActions_) {
      problem(where(kind, element), "names node action " + std::to_string(id) + ", but the content has no " +
                                        kNodeActionFile + ": it runs nothing");
      return;
    }
    if (!actions().getControlActionData(id)) {
      problem(where(kind, element), "names node action " + std::to_string(id) + ", which " + kNodeActionFile +
                                        " lacks (it has " + std::to_string(actions().getControlActionCount()) +
                                        "): it runs nothing");
      return;
    }
    // An endless action is a problem only where the step waits for it; elsewhere the id merely has
    // to exist.
    if (!waited) return;
    const engine::LogCapture quiet;
    // The action is built to ask whether it ends, is not run here, and is destroyed on return.
    // Building relies on the creators set up by loadNodeActionsQuietly. A null result is passed
    // over without a report.
    const std::unique_ptr<engine::Action> built = kx::NodeActionDataManager::getInstance().getGameActionBy(id);
    if (built && built->isForever()) {
      problem(where(kind, element), "node action " + std::to_string(id) +
                                        " never ends, and the step waits for its end: the tutorial stops there");
    }
  }

  void checkArea(const moq::TeachTypeInfo& kind, int element, const char* doing) {
    if (!doing) return;
    const engine::Rect area = rect(element);
    // At most one problem is reported per area, the missing size first. The second test compares
    // with a rectangle of the design size at the origin: for a design 800 wide, an area starting
    // at x 900 is reported, while one that is partly on the screen passes.
    if (area.size.width <= 0 || area.size.height <= 0) {
      problem(where(kind, element), std::string("the area has no size, so it can never be ") + doing);
    } else if (!area.intersects({engine::Vec2(), kx::GlobleConfig::getInstance().designSize})) {
      problem(where(kind, element), std::string("the area lies off the screen, so it can never be ") + doing);
    }
  }

  void picture(const moq::TeachTypeInfo& kind, int element) {
    const std::string& path = text(element);
    if (path.empty()) {
      problem(where(kind, element), "names no picture: the cut-out is not shown");
      return;
    }
    checkPictureReference(path, file_, where(kind, element), report_);
  }

  void bubble(const moq::TeachTypeInfo& kind, int first) {
    // Relative to `first` come the switch at +0, the text at +1 and the picture at +3; for a tap
    // these are elements 13, 14 and 16. A bubble that is switched off, or lacks its text or its
    // picture, is skipped without a report.
    if (list(first) != 1 || text(first + 1).empty() || text(first + 3).empty()) return;
    checkPictureReference(text(first + 3), file_, where(kind, first + 3), report_);
  }

  void pointer(const moq::TeachTypeInfo& kind, int element) {
    // The first number is an index into the layout's animation files. A negative number in either
    // place means that no pointer is wanted, which is why the usual pair is -1, -1.
    const std::vector<int>& animation = data().getTeachAniDataBy(teach_, step_, element);
    if (animation[0] < 0 || animation[1] < 0) return;
    if (!hasLayout_) {
      problem(where(kind, element), "names UI animation file " + std::to_string(animation[0]) +
                                        ", but the content has no " + kLayoutFile + ": no pointer is shown");
      return;
    }
    const kx::UIManager& ui = kx::UIManager::getInstance();
    // Valid indices run from 0 to the count less one, so an index equal to the count is reported
    // too. This has to precede the lookup of the file name below.
    if (animation[0] >= ui.getAniFileCount()) {
      problem(where(kind, element), "names UI animation file " + std::to_string(animation[0]) + ", which " +
                                        kLayoutFile + " lacks (it has " + std::to_string(ui.getAniFileCount()) +
                                        "): no pointer is shown");
      return;
    }
    checkAnimationReference(ui.getAniFileNameByUIAniID(animation[0]), file_, where(kind, element), report_);
  }

  // Held by reference, as is the report: both must outlive the checker.
  const std::string& file_;
  CheckReport& report_;
  bool hasActions_;
  bool hasLayout_;
  int teach_ = 0;
  int step_ = 0;
};

// dump and build convert between bytes and JSON by way of TeachDataSource, while check goes
// through the game's own managers.
class TeachDataFormat : public Format {
 public:
  std::string name() const override { return "teach-data"; }
  std::string description() const override { return "tutorials: source types and the steps of each tutorial"; }
  std::vector<std::string> patterns() const override { return {"teachData.bin"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override {
    DumpReader in(bytes);
    const TeachDataSource data = readTeachDataForDump(in);
    teachDataToJson(data, out);
    // Comes last because readTeachDataForDump stops after the last step, and whatever follows is
    // still in the reader.
    in.finish(out);
  }

  engine::Bytes build(const JsonIn& in) const override {
    // The JSON is passed a second time because TeachDataSource has no place for bytes after the
    // last step.
    return withTrailingBytes(writeTeachData(teachDataFromJson(in)), in);
  }

  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override {
    // All three stay alive until check returns, since the loaders and TeachDataChecker reach the
    // managers through getInstance().
    const FreshInstance<kx::TeachDataManager> teaches;
    const FreshInstance<kx::NodeActionDataManager> actions;
    const FreshInstance<kx::UIManager> ui;
    // Cuts off the file name and keeps the slash: "data/teachData.bin" gives "data/", and a bare
    // file name gives an empty folder. The names appended below rely on that slash.
    const std::string folder = relativePath.substr(0, relativePath.size() - trailingComponents(relativePath, 1).size());
    // Actions and layout are loaded ahead of the tutorials, because the step checks look ids up in
    // them.
    const bool hasActions = loadNodeActionsQuietly(root + "/" + folder);
    const bool hasLayout = loadUILayoutQuietly(root, folder + kLayoutFile);
    checkWithLoader(root, relativePath, 1, report, [&](const std::string& path) {
      // Fills the manager that the checker reads, so it has to run first. It stands before the
      // capture, which therefore does not cover the loader's own messages.
      kx::TeachDataManager::getInstance().initWithFile(path);
      // Inside the load, so that pictures and animations are looked for where the game would.
      const engine::LogCapture quiet;
      TeachDataChecker(relativePath, report, hasActions, hasLayout).run();
    });
  }
};
RUCKWERK_CONTENT_FORMAT(TeachDataFormat);

}  // namespace

}  // namespace content
