// The node actions of "gameaction.bin": trees of action records the editor composes (moves, fades,
// eases, sequences, calls that open or close forms, sounds), each control action with an optional
// initial state. The manager does not know the action kinds: a creator per action type (registered by
// the game) turns a record and its built children into an engine action. A control action is built on
// first request and cached; every request gets its own clone, which binds to the node that runs it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/common/SingletonT.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/actions/Containers.h"

namespace engine {
class Node;
}

namespace kx {

class InputStream;

// The declaration of an action type: a name (not used by the game) and the codes of its parameters.
struct SourceActionType {
  enum BaseElementType : int {
    Int32 = 1,     // JInt32: integer
    Int16 = 2,     // JInt16: integer
    Fixed100 = 3,  // JInt32 v: float v / 100
    Point = 4,     // JInt32 x, y: point
    Point100 = 5,  // JInt32 x, y: point (x / 100, y / 100)
    Vec3 = 6,      // JInt32 x, y, z: 3D vector
    String = 7,    // StringUTF8
  };
  std::string name;
  std::vector<int32_t> elements;
};

// The pools a parameter can live in; codes outside 1..7 read nothing and belong to none.
enum class ActionValueKind { None, Int, Float, Point, Vec3, String };
ActionValueKind actionValueKindOf(int elementCode);
// "an integer", "a float", ... for messages.
const char* actionValueKindName(ActionValueKind kind);

// One parameter of a record: its index in the pool of its kind, and the code that put it there.
struct ActionParameter {
  int32_t findIndex = 0;
  int32_t code = 0;
};

// One node of an action tree.
struct ActionData {
  int32_t type = -1;    // -1: none
  bool isRoot = false;  // the root of a control action that has an action
  std::vector<ActionParameter> parameters;
  std::vector<ActionData> children;  // in file order
};

struct ControlActionData {
  bool hasInitialState = false;
  engine::Vec2 offset;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  engine::Vec3 rotation;
  engine::Color4B colour;  // white
  ActionData action;
};

// A control action index with its type spelled out.
struct GameActionID {
  int32_t value = -1;
};

// Turns a record and the actions built for its children (nulls left out) into an action, or none.
using ActionCreater = std::function<std::unique_ptr<engine::Action>(const ActionData&, engine::ActionList)>;
// Wraps the action about to run (which may be none) into another, or none.
using ActionWrap = std::function<std::unique_ptr<engine::Action>(std::unique_ptr<engine::Action>)>;

class NodeActionDataManager : public SingletonT<NodeActionDataManager> {
 public:
  // Deeper trees are refused: reading and building recurse once per level.
  static constexpr int kMaxTreeDepth = 64;

  // Reads the file; a missing, empty, truncated or too deeply nested file is logged and loads nothing.
  void initWithFile(const std::string& path);
  // The same from a stream already open; `path` names it in the log.
  void initWithStream(InputStream& in, const std::string& path);

  // Sets the creator of a type, replacing an earlier one. Actions built before are built again.
  void registActionCreaterFunc(int type, ActionCreater creater);
  bool hasActionCreater(int type) const { return creaters_.count(type) != 0; }

  // A fresh copy of control action `index`'s action for the caller to run; none outside the control
  // actions, without an action tree, or when the tree's type has no creator.
  std::unique_ptr<engine::Action> getGameActionBy(int index);
  std::unique_ptr<engine::Action> getGameActionBy(GameActionID id) { return getGameActionBy(id.value); }
  // Applies the initial state of control action `index` to the node: moves it by the offset (from
  // where it is, again on every call), sets colour, opacity, scale and 3D rotation. False, changing
  // nothing, without a node, a valid index or an initial state.
  bool setInitDataTo(engine::Node* node, int index) const;
  // Nothing without a node or outside the control actions. Otherwise applies the initial state, takes
  // the action, wraps it when a wrap is given, tags it when tag >= 0, and runs it on the node.
  void runActionByNodeBy(engine::Node* node, int index, const ActionWrap& wrap, int tag);
  void runActionByNode(engine::Node* node, int index, int tag) { runActionByNodeBy(node, index, nullptr, tag); }

  // Pool values by find index; 0, 0.0, the zero point, the zero vector or "" outside the pool.
  int getIntDataByFindIndex(int findIndex) const;
  float getFloatDataByFindIndex(int findIndex) const;
  engine::Vec2 getVec2DataByFindIndex(int findIndex) const;
  engine::Vec3 getVec3DataByFindIndex(int findIndex) const;
  const std::string& getStringDataByFindIndex(int findIndex) const;

  // Parameter i of a record read as the kind a creator wants. A missing parameter, or one whose
  // declared code puts it in another pool, reads as the neutral value (a kind mismatch is logged once).
  int paramInt(const ActionData& data, size_t i) const;
  float paramFloat(const ActionData& data, size_t i) const;
  engine::Vec2 paramVec2(const ActionData& data, size_t i) const;
  engine::Vec3 paramVec3(const ActionData& data, size_t i) const;
  const std::string& paramString(const ActionData& data, size_t i) const;

  int getControlActionCount() const { return int(controls_.size()); }
  const ControlActionData* getControlActionData(int index) const;
  int getActionTypeCount() const { return int(types_.size()); }
  const SourceActionType* getActionType(int type) const;

 private:
  friend class SingletonT<NodeActionDataManager>;
  NodeActionDataManager() = default;

  struct Reader;
  void clear();
  std::unique_ptr<engine::Action> createGameActionBy(const ActionData& data) const;
  const ActionParameter* parameterOf(const ActionData& data, size_t i, ActionValueKind wanted) const;

  std::vector<SourceActionType> types_;
  std::vector<ControlActionData> controls_;
  std::vector<int32_t> intPool_;
  std::vector<float> floatPool_;
  std::vector<engine::Vec2> pointPool_;
  std::vector<engine::Vec3> vec3Pool_;
  std::vector<std::string> stringPool_;

  std::map<int32_t, ActionCreater> creaters_;
  // By control index: not built yet, or the built action (none included).
  std::vector<std::optional<std::unique_ptr<engine::Action>>> cache_;
  mutable bool mismatchLogged_ = false;
};

}  // namespace kx
