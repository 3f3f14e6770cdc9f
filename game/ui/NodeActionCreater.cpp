/*
 * Turns node action records into engine actions through one table indexed by type number. Each row
 * pairs a number and name with the kinds of its parameters and a creator, and init hands the
 * creators to the data manager. A creator receives the record and its child actions already built:
 * containers, repeats and eases consume the children, while the other types ignore them and read
 * parameters by position. Sounds, form commands and nested control actions wrap a call, so their
 * effect comes when the action runs, not when it is created.
 */
#include "game/ui/NodeActionCreater.h"

#include <unordered_map>

#include "component/editorData/SoundManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/actions/ActionManager.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Ease.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/core/actions/SplineActions.h"
#include "engine/core/actions/TransformActions.h"

namespace moq {

namespace {

using engine::Action;
using engine::ActionList;
using kx::ActionData;
using Kind = kx::ActionValueKind;
using ActionPtr = std::unique_ptr<Action>;

// The short names let a row's list read like a signature: {F, P} means a float in p0 and a point
// in p1. The order has to match the indices that the row's creator reads.
constexpr Kind I = Kind::Int;
constexpr Kind F = Kind::Float;
constexpr Kind P = Kind::Point;
constexpr Kind V = Kind::Vec3;
constexpr Kind S = Kind::String;

// The creators read parameters through this while the action is being built; what a running action
// needs later is captured by value.
const kx::NodeActionDataManager& data() {
  return kx::NodeActionDataManager::getInstance();
}

// Parameter readers: p0, p1, ... as the kind the type names.
int pInt(const ActionData& d, size_t i) {
  return data().paramInt(d, i);
}
float pFloat(const ActionData& d, size_t i) {
  return data().paramFloat(d, i);
}
engine::Vec2 pPoint(const ActionData& d, size_t i) {
  return data().paramVec2(d, i);
}
uint8_t lowByte(int value) {
  // Values wrap instead of being clamped: 255 stays 255, 256 becomes 0 and -1 becomes 255.
  return uint8_t(value & 0xFF);
}

// The points of a spline from parameter `first` on (at most ten); the spline leaves out those marked
// with -1 and gives no action when none is left.
std::vector<engine::Vec2> pathPoints(const ActionData& d, size_t first) {
  std::vector<engine::Vec2> points;
  // Stops at the end of the record or after the maximum number of points, whichever comes first.
  // With ten points and first = 2, indices 2 to 11 are read; with first = 1, indices 1 to 10.
  for (size_t i = first; i < d.parameters.size() && i < first + NodeActionTypeInfo::kMaxPathPoints; ++i) {
    points.push_back(pPoint(d, i));
  }
  return points;
}

kx::ActionCreater containerOf(bool together) {
  return [together](const ActionData&, ActionList children) -> ActionPtr {
    // A container without children yields no action at all, so whoever receives the result must
    // accept null.
    if (children.empty()) return nullptr;
    if (together) return engine::Spawn::create(std::move(children));
    return engine::Sequence::create(std::move(children));
  };
}

kx::ActionCreater easeOf(engine::EaseType type) {
  return [type](const ActionData&, ActionList children) -> ActionPtr {
    if (children.empty()) return nullptr;
    // An ease shapes exactly one action. Further children are destroyed with the list, so several
    // actions have to be wrapped in a sequence or spawn first.
    return engine::EaseAction::create(std::move(children.front()), type);
  };
}

// The form commands of types 45..49 go to the form stack the UI manager names.
kx::ActionCreater formCommand(int type, std::function<void(kx::UIFormCommands&, const std::string&)> command) {
  return [type, command](const ActionData& d, ActionList) -> ActionPtr {
    // The name is copied into the action, which then no longer depends on the record. Types 47 and
    // 48 declare no parameter, and their commands ignore this name.
    const std::string name = data().paramString(d, 0);
    return engine::CallFunc::create([type, command, name] {
      // The form stack is looked up when the action runs, so actions can be built before there is
      // one.
      if (kx::UIFormCommands* forms = kx::UIManager::getInstance().getFormCommands()) {
        command(*forms, name);
        return;
      }
      // All five form command types share this flag, because they come from the same lambda. Only
      // the first command that finds no stack is logged, with its type; later ones do nothing and
      // stay silent.
      static bool logged = false;
      if (!logged) {
        logged = true;
        engine::log("node action type %d: there is no form stack to run it", type);
      }
    });
  };
}

// Type 44 runs on the node that runs the action; a node takes a bounded number of them per step.
bool mayRunAgain(const engine::Node* node, int controlIndex) {
  static uint64_t serial = 0;
  // The node's address serves only as a key and is never dereferenced. The counts are thrown away
  // when the step changes, so a node destroyed since then leaves nothing behind that matters.
  static std::unordered_map<const engine::Node*, int> runs;
  const uint64_t now = engine::ActionManager::shared().stepSerial();
  // A new step serial starts the counting afresh for all nodes at once.
  if (now != serial) {
    serial = now;
    runs.clear();
  }
  // A node not seen in this step starts at 0 and is counted before the comparison. If the limit
  // were 3, runs 1 to 3 would pass and the fourth would be refused. Without a limit, a control
  // action that leads back to itself with no delay could keep starting itself within one frame.
  if (++runs[node] <= NodeActionCreater::kMaxRunsPerNodeAndStep) return true;
  // One message for the whole run of the program; later refusals, also on other nodes, drop the
  // action without a word.
  static bool logged = false;
  if (!logged) {
    logged = true;
    engine::log(
        "node action type 44: control action %d was run more than %d times on one node in one frame; the "
        "rest are dropped",
        controlIndex, NodeActionCreater::kMaxRunsPerNodeAndStep);
  }
  return false;
}

ActionPtr runControlAction(const ActionData& d, ActionList) {
  const int index = pInt(d, 0);
  // The node is not known when the action is built, so it comes in as the argument of the call.
  // The count is only touched for a real node, since the null test stands first.
  return engine::CallFuncN::create([index](engine::Node* node) {
    if (node && mayRunAgain(node, index)) kx::NodeActionDataManager::getInstance().runActionByNode(node, index, -1);
  });
}

ActionPtr playSound(const ActionData& d, ActionList) {
  const std::string& file = data().paramString(d, 0);
  const float pitch = pFloat(d, 1);
  // The length is unsigned, so subtracting 3 from a shorter one would wrap to a huge number and
  // substr would keep the whole name: "ab" would turn into "abmp3". A normal name such as
  // "hit.wav" keeps "hit." and becomes "hit.mp3".
  if (file.size() < 3) {
    engine::log("node action type 52: sound file \"%s\" is too short to end in an extension; nothing is played",
                file.c_str());
    // An action that does nothing is returned instead of null, so the record still yields a valid
    // step for a sequence around it.
    return engine::CallFunc::create(nullptr);
  }
  // The extension is replaced as it stands; the name is used without the sound table's folder.
  const std::string path = file.substr(0, file.size() - 3) + "mp3";
  return engine::CallFuncN::create([path, pitch](engine::Node* node) {
    // Visibility is tested at the moment of playing, so a node hidden after the action was built
    // stays silent.
    if (node && node->isVisible()) kx::SoundManager::getInstance().playSound(path, pitch, false);
  });
}

// A row's position must equal its type number, because typeInfo uses the number as the index. New
// types go at the end, with kTypeCount raised to match; a row inserted in the middle would shift
// every later type onto the wrong creator.
std::vector<NodeActionTypeInfo> makeTypes() {
  using namespace engine;
  using E = EaseType;
  // Calling front on an empty list is undefined, so the rows that use this test for an empty list
  // first.
  auto first = [](ActionList& children) { return std::move(children.front()); };
  std::vector<NodeActionTypeInfo> types = {
      {0, "sequence", {}, false, containerOf(false)},
      {1, "spawn", {}, false, containerOf(true)},
      {2,
       "repeatForever",
       {},
       false,
       [first](const ActionData&, ActionList c) -> ActionPtr {
         // Only the first child is repeated, as with the eases; without a child there is no
         // action.
         return c.empty() ? nullptr : RepeatForever::create(first(c));
       }},
      {3,
       "repeat",
       {I},
       false,
       [first](const ActionData& d, ActionList c) -> ActionPtr {
         return c.empty() ? nullptr : Repeat::create(first(c), pInt(d, 0));
       }},
      {4,
       "moveTo",
       {F, P},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr { return MoveTo::create(pFloat(d, 0), pPoint(d, 1)); }},
      {5,
       "moveBy",
       {F, P},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr { return MoveBy::create(pFloat(d, 0), pPoint(d, 1)); }},
      {6,
       "scaleTo",
       {F, F, F},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr {
         return ScaleTo::create(pFloat(d, 0), pFloat(d, 1), pFloat(d, 2));
       }},
      {7,
       "scaleBy",
       {F, F, F},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr {
         return ScaleBy::create(pFloat(d, 0), pFloat(d, 1), pFloat(d, 2));
       }},
      {8,
       "rotateTo",
       {F, V},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr {
         // Rotation takes three components, which the short readers above do not cover, so the
         // data manager is asked directly.
         return RotateTo::create(pFloat(d, 0), data().paramVec3(d, 1));
       }},
      {9,
       "rotateBy",
       {F, V},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr {
         return RotateBy::create(pFloat(d, 0), data().paramVec3(d, 1));
       }},
      {10,
       "skewTo",
       {F, F, F},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr {
         return SkewTo::create(pFloat(d, 0), pFloat(d, 1), pFloat(d, 2));
       }},
      {11,
       "skewBy",
       {F, F, F},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr {
         return SkewBy::create(pFloat(d, 0), pFloat(d, 1), pFloat(d, 2));
       }},
      {12,
       "jumpTo",
       {F, P, F, I},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr {
         return JumpTo::create(pFloat(d, 0), pPoint(d, 1), pFloat(d, 2), pInt(d, 3));
       }},
      {13,
       "jumpBy",
       {F, P, F, I},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr {
         return JumpBy::create(pFloat(d, 0), pPoint(d, 1), pFloat(d, 2), pInt(d, 3));
       }},
      {14,
       "bezierTo",
       {F, P, P, P},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr {
         return BezierTo::create(pFloat(d, 0), pPoint(d, 1), pPoint(d, 2), pPoint(d, 3));
       }},
      {15,
       "bezierBy",
       {F, P, P, P},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr {
         return BezierBy::create(pFloat(d, 0), pPoint(d, 1), pPoint(d, 2), pPoint(d, 3));
       }},
      {16, "fadeIn", {F}, false, [](const ActionData& d, ActionList) -> ActionPtr { return fadeIn(pFloat(d, 0)); }},
      {17, "fadeOut", {F}, false, [](const ActionData& d, ActionList) -> ActionPtr { return fadeOut(pFloat(d, 0)); }},
      {18,
       "fadeTo",
       {F, I},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr { return FadeTo::create(pFloat(d, 0), lowByte(pInt(d, 1))); }},
      {19,
       "tintTo",
       {F, I, I, I},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr {
         // Each channel goes through lowByte, so a stored 256 gives 0 and not full strength.
         return TintTo::create(pFloat(d, 0), {lowByte(pInt(d, 1)), lowByte(pInt(d, 2)), lowByte(pInt(d, 3))});
       }},
      {20,
       "tintBy",
       {F, I, I, I},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr {
         // These are changes, not colours, and may be negative. They stay signed 16-bit values;
         // lowByte would turn -20 into 236.
         return TintBy::create(pFloat(d, 0), int16_t(pInt(d, 1)), int16_t(pInt(d, 2)), int16_t(pInt(d, 3)));
       }},
      {21,
       "blink",
       {F, I},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr { return Blink::create(pFloat(d, 0), pInt(d, 1)); }},
      {22,
       "delay",
       {F},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr { return DelayTime::create(pFloat(d, 0)); }},
      {23,
       "orbitCamera",
       {F, F, F, F, F, F, F},
       false,
       [](const ActionData& d, ActionList) -> ActionPtr {
         return OrbitCamera::create(pFloat(d, 0), pFloat(d, 1), pFloat(d, 2), pFloat(d, 3), pFloat(d, 4), pFloat(d, 5),
                                    pFloat(d, 6));
       }},
      {24,
       "cardinalSplineTo",
       {F, F, P, P, P, P, P, P, P, P, P, P},
       true,
       [](const ActionData& d, ActionList) -> ActionPtr {
         // The record stores the second float in p1, before the points, while create takes it
         // after them. The points therefore start at p2, and at p1 in the Catmull-Rom rows, which
         // have no such float.
         return CardinalSplineTo::create(pFloat(d, 0), pathPoints(d, 2), pFloat(d, 1));
       }},
      {25,
       "cardinalSplineBy",
       {F, F, P, P, P, P, P, P, P, P, P, P},
       true,
       [](const ActionData& d, ActionList) -> ActionPtr {
         return CardinalSplineBy::create(pFloat(d, 0), pathPoints(d, 2), pFloat(d, 1));
       }},
      {26,
       "catmullRomTo",
       {F, P, P, P, P, P, P, P, P, P, P},
       true,
       [](const ActionData& d, ActionList) -> ActionPtr { return catmullRomTo(pFloat(d, 0), pathPoints(d, 1)); }},
      {27,
       "catmullRomBy",
       {F, P, P, P, P, P, P, P, P, P, P},
       true,
       [](const ActionData& d, ActionList) -> ActionPtr { return catmullRomBy(pFloat(d, 0), pathPoints(d, 1)); }},
      {28, "bounceIn", {}, false, easeOf(E::BounceIn)},
      {29, "bounceOut", {}, false, easeOf(E::BounceOut)},
      {30, "bounceInOut", {}, false, easeOf(E::BounceInOut)},
      {31, "backIn", {}, false, easeOf(E::BackIn)},
      {32, "backOut", {}, false, easeOf(E::BackOut)},
      {33, "backInOut", {}, false, easeOf(E::BackInOut)},
      {34, "elasticIn", {}, false, easeOf(E::ElasticIn)},
      {35, "elasticOut", {}, false, easeOf(E::ElasticOut)},
      {36, "elasticInOut", {}, false, easeOf(E::ElasticInOut)},
      {37, "exponentialIn", {}, false, easeOf(E::ExponentialIn)},
      {38, "exponentialOut", {}, false, easeOf(E::ExponentialOut)},
      {39, "exponentialInOut", {}, false, easeOf(E::ExponentialInOut)},
      {40, "sineIn", {}, false, easeOf(E::SineIn)},
      {41, "sineOut", {}, false, easeOf(E::SineOut)},
      {42, "sineInOut", {}, false, easeOf(E::SineInOut)},
      // The editor's placeholder call: its number is kept in the file and does nothing.
      {43, "call", {I}, false, [](const ActionData&, ActionList) -> ActionPtr { return CallFunc::create(nullptr); }},
      {44, "runControlAction", {I}, false, runControlAction},
      {45,
       "closeForm",
       {S},
       false,
       formCommand(45, [](kx::UIFormCommands& f, const std::string& name) { f.closeFormByName(name); })},
      {46,
       "runWithForm",
       {S},
       false,
       formCommand(46, [](kx::UIFormCommands& f, const std::string& name) { f.runWithFormByName(name); })},
      {47,
       "removePopUpForm",
       {},
       false,
       formCommand(47, [](kx::UIFormCommands& f, const std::string&) { f.removePopUpForm(); })},
      {48,
       "popUpFormOutAction",
       {},
       false,
       formCommand(48, [](kx::UIFormCommands& f, const std::string&) { f.runOutActionOfTopPopUpForm(); })},
      {49,
       "popUpForm",
       {S},
       false,
       formCommand(49, [](kx::UIFormCommands& f, const std::string& name) { f.popUpFormByName(name); })},
      {50, "hide", {}, false, [](const ActionData&, ActionList) -> ActionPtr { return Hide::create(); }},
      {51, "show", {}, false, [](const ActionData&, ActionList) -> ActionPtr { return Show::create(); }},
      {52, "playSound", {S, F}, false, playSound},
      {53, "removeSelf", {}, false, [](const ActionData&, ActionList) -> ActionPtr { return RemoveSelf::create(); }},
  };
  return types;
}

}  // namespace

const std::vector<NodeActionTypeInfo>& NodeActionCreater::types() {
  // Built on the first call and unchanged afterwards, so references to the table and pointers to
  // its rows stay valid while the program runs.
  static const std::vector<NodeActionTypeInfo> table = makeTypes();
  return table;
}

const NodeActionTypeInfo* NodeActionCreater::typeInfo(int type) {
  // The range is tested before the cast, since a negative type would become a huge index. The last
  // type in the table is 53; 54 and above give null.
  if (type < 0 || type >= kTypeCount) return nullptr;
  return &types()[size_t(type)];
}

const char* NodeActionCreater::typeName(int type) {
  const NodeActionTypeInfo* info = typeInfo(type);
  // Null for an unknown type, so a caller that prints the name has to test it first.
  return info ? info->name : nullptr;
}

void NodeActionCreater::init() {
  kx::NodeActionDataManager& manager = kx::NodeActionDataManager::getInstance();
  // The manager gets the creators of this table only here, so this has to happen before records
  // are turned into actions.
  for (const NodeActionTypeInfo& info : types()) manager.registActionCreaterFunc(info.type, info.create);
  const int declared = manager.getActionTypeCount();
  // This only logs; all creators are registered either way. If the file declares 50 of the 54
  // types, the message names types 50 to 53. A count of 0 or less passes without a message, and so
  // does a file that declares more types than the table has.
  if (declared > 0 && declared < kTypeCount) {
    engine::log("gameaction.bin declares %d action types; records of types %d to %d read no parameters", declared,
                declared, kTypeCount - 1);
  }
}

}  // namespace moq
