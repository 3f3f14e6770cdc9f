/*
 * Reads action declarations and control action trees from a stream, stores parameter values once
 * each in pools by kind, and builds engine actions from the trees on request. A nested reader
 * fills the manager directly, and a refused file empties it again. Building goes from the leaves
 * up through the registered creators, which fetch their values through the param functions. The
 * built action is cached per control action and handed out as clones. Loading discards the cache
 * but keeps the creators, so they can be registered before or after it.
 */
#include "component/editorData/NodeActionDataManager.h"

#include <array>
#include <bit>
#include <unordered_map>

#include "component/editorData/InputStream.h"
#include "component/editorData/LoadLog.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace kx {

namespace {

// The string getters return references, so their neutral value has to outlive the call.
const std::string kNoText;

// Pool maps use the bit pattern as the key, which makes equality exact and gives the point and
// vector keys a plain integer order.
uint32_t bits(float value) {
  return std::bit_cast<uint32_t>(value);
}

}  // namespace

const char* actionValueKindName(ActionValueKind kind) {
  switch (kind) {
    case ActionValueKind::Int:
      return "an integer";
    case ActionValueKind::Float:
      return "a float";
    case ActionValueKind::Point:
      return "a point";
    case ActionValueKind::Vec3:
      return "a 3D vector";
    case ActionValueKind::String:
      return "a string";
    case ActionValueKind::None:
      break;
  }
  return "nothing";
}

// Has to agree with Reader::parameter: the kind returned for a code must name the pool that the
// reader fills for it. Codes that differ only in how the value is stored share a kind, so a
// creator need not know which was used.
ActionValueKind actionValueKindOf(int elementCode) {
  switch (elementCode) {
    case SourceActionType::Int32:
    case SourceActionType::Int16:
      return ActionValueKind::Int;
    case SourceActionType::Fixed100:
      return ActionValueKind::Float;
    case SourceActionType::Point:
    case SourceActionType::Point100:
      return ActionValueKind::Point;
    case SourceActionType::Vec3:
      return ActionValueKind::Vec3;
    case SourceActionType::String:
      return ActionValueKind::String;
    default:
      return ActionValueKind::None;
  }
}

// Reads the control actions. Values go into the pools through value-to-index maps that live only
// while reading; equal values share an index (points by their converted value, so the same point in
// whole pixels and in hundredths is one entry).
struct NodeActionDataManager::Reader {
  Reader(InputStream& stream, NodeActionDataManager& manager)
      : in(stream), data(manager), parameterBudget(stream.size()) {}

  InputStream& in;
  NodeActionDataManager& data;
  // A parameter whose code reads nothing costs no bytes, so a count alone could make us store any
  // number of them; real parameters take two bytes or more, so no file needs more slots than bytes.
  size_t parameterBudget;
  // One map per pool. Int32 and Int16 values share the first, so a 5 stored either way gets the
  // same index.
  std::unordered_map<int32_t, int> ints;
  std::unordered_map<uint32_t, int> floats;
  std::map<std::array<uint32_t, 2>, int> points;
  std::map<std::array<uint32_t, 3>, int> vectors;
  std::unordered_map<std::string, int> strings;
  std::string undeclared;  // the first parameter without a declared code
  std::string refusal;     // why the file is refused, when it is not just truncated

  // Offers the pool's current size as the index of a new key and appends only when the key was
  // new. With a pool of 5 and 9, asking for 9 gives 1, and asking for 7 appends it and gives 2.
  template <class Map, class Key, class Value>
  static int32_t indexOf(Map& map, Key key, std::vector<Value>& pool, Value value) {
    const auto [it, added] = map.try_emplace(key, int(pool.size()));
    if (added) pool.push_back(std::move(value));
    return it->second;
  }

  // The code decides how many bytes are consumed, so a wrong declaration shifts everything read
  // after it. It is stored with the index because the index alone does not tell which pool it
  // belongs to.
  ActionParameter parameter(int code) {
    switch (code) {
      case SourceActionType::Int32: {
        const int32_t v = in.ReadJInt32();
        return {indexOf(ints, v, data.intPool_, v), code};
      }
      case SourceActionType::Int16: {
        const int32_t v = in.ReadJInt16();
        return {indexOf(ints, v, data.intPool_, v), code};
      }
      case SourceActionType::Fixed100: {
        // Stored in hundredths: 150 becomes 1.5.
        const float v = float(in.ReadJInt32()) / 100.0f;
        return {indexOf(floats, bits(v), data.floatPool_, v), code};
      }
      case SourceActionType::Point:
      case SourceActionType::Point100: {
        // The pair 100, 200 in hundredths and the pair 1, 2 in whole pixels both become (1, 2) and
        // share an index.
        const float scale = code == SourceActionType::Point ? 1.0f : 100.0f;
        const float x = float(in.ReadJInt32()) / scale;
        const float y = float(in.ReadJInt32()) / scale;
        return {indexOf(points, std::array{bits(x), bits(y)}, data.pointPool_, engine::Vec2(x, y)), code};
      }
      case SourceActionType::Vec3: {
        // Separate statements keep the reads in stream order; as constructor arguments they could
        // be evaluated in any order.
        const float x = float(in.ReadJInt32());
        const float y = float(in.ReadJInt32());
        const float z = float(in.ReadJInt32());
        return {indexOf(vectors, std::array{bits(x), bits(y), bits(z)}, data.vec3Pool_, engine::Vec3(x, y, z)), code};
      }
      case SourceActionType::String: {
        std::string v = in.ReadStringUTF8();
        return {indexOf(strings, v, data.stringPool_, v), code};
      }
      default:
        // Nothing is read. Code 0 belongs to no pool, so parameterOf rejects the entry and its
        // index is not used.
        return {0, 0};
    }
  }

  // Reads one record and, through recursion, its whole subtree in file order. False stops the
  // entire load; refusal is set only when the cause is something other than malformed data.
  bool node(ActionData& node, int depth) {
    // The root is level 1, so level 64 is still read and level 65 is refused before any of its
    // bytes are consumed.
    if (depth > kMaxTreeDepth) {
      refusal = "action trees nest deeper than " + std::to_string(kMaxTreeDepth) + " levels";
      return false;
    }
    node.type = in.ReadJInt16();
    // A negative type is the whole record: no parameter count or child count follows it.
    if (node.type < 0) return !in.failed();
    // Null for a type beyond the declarations. All parameters of such a record then count as
    // undeclared.
    const SourceActionType* declaration = data.getActionType(node.type);
    const int count = in.ReadJInt16();
    if (count > 0) {
      // The budget is shared by all trees of the file and is checked before memory is reserved. In
      // a stream of 100 bytes, a record with 60 parameters leaves 40, so a later one with 50 is
      // refused.
      if (size_t(count) > parameterBudget) {
        refusal = "holds more action parameters than its bytes can carry";
        return false;
      }
      parameterBudget -= size_t(count);
      node.parameters.reserve(size_t(count));
      for (int i = 0; i < count && !in.failed(); ++i) {
        const bool declared = declaration && size_t(i) < declaration->elements.size();
        if (!declared && undeclared.empty()) {
          undeclared = "parameter " + std::to_string(i) + " of action type " + std::to_string(node.type);
        }
        // An undeclared parameter still takes a slot, so the record has as many parameters as the
        // file states.
        node.parameters.push_back(parameter(declared ? declaration->elements[size_t(i)] : 0));
      }
    }
    const int childCount = in.ReadJInt16();
    // A child takes at least the two bytes of its type.
    if (!in.checkCount(childCount, 2)) return false;
    node.children.resize(size_t(std::max(childCount, 0)));
    for (ActionData& child : node.children) {
      // The parameter named node hides the member function, hence the explicit this.
      if (!this->node(child, depth + 1)) return false;
    }
    return !in.failed();
  }

  // Both parts are optional: the initial state is present when the first byte is 1, the tree when
  // the following JInt16 is 1. Without a tree the action keeps type -1 and is not marked as a
  // root.
  bool controlAction(ControlActionData& control) {
    control.hasInitialState = in.ReadInt8() == 1;
    if (control.hasInitialState) {
      const float x = float(in.ReadJInt32());
      const float y = float(in.ReadJInt32());
      control.offset = {x, y};
      control.scaleX = float(in.ReadJInt32()) / 100.0f;
      control.scaleY = float(in.ReadJInt32()) / 100.0f;
      const float rx = float(in.ReadJInt16());
      const float ry = float(in.ReadJInt16());
      const float rz = float(in.ReadJInt16());
      control.rotation = {rx, ry, rz};
      const uint32_t argb = in.ReadJUInt32();
      // Alpha is in the top byte. 0x80FF4000 gives red 255, green 64, blue 0 and alpha 128.
      control.colour = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
    }
    if (in.ReadJInt16() != 1) return !in.failed();
    control.action.isRoot = true;
    return node(control.action, 1);
  }

  // The declarations come first in the stream and must be complete before any tree is read,
  // because node looks up its parameter codes in them.
  bool all() {
    const int typeCount = in.ReadJInt16();
    // A type takes at least a string count and a code count, two bytes each.
    if (!in.checkCount(typeCount, 4)) return false;
    data.types_.resize(size_t(std::max(typeCount, 0)));
    for (SourceActionType& type : data.types_) {
      type.name = in.ReadStringUTF8();
      const int codeCount = in.ReadJInt16();
      if (!in.checkCount(codeCount, 2)) return false;
      for (int i = 0; i < codeCount; ++i) type.elements.push_back(in.ReadJInt16());
    }
    const int controlCount = in.ReadJInt16();
    // A control action takes at least its state byte and the JInt16 that announces a tree.
    if (!in.checkCount(controlCount, 3)) return false;
    data.controls_.resize(size_t(std::max(controlCount, 0)));
    for (ControlActionData& control : data.controls_) {
      if (!controlAction(control)) return false;
    }
    return !in.failed();
  }
};

// Empties what came from the file. The creators stay, since the game registers them, and so does
// the flag that limits the mismatch message to one.
void NodeActionDataManager::clear() {
  types_.clear();
  controls_.clear();
  intPool_.clear();
  floatPool_.clear();
  pointPool_.clear();
  vec3Pool_.clear();
  stringPool_.clear();
  cache_.clear();
}

void NodeActionDataManager::initWithFile(const std::string& path) {
  InputStream in(path);
  initWithStream(in, path);
}

void NodeActionDataManager::initWithStream(InputStream& in, const std::string& path) {
  // The old data goes before the new file is looked at, so a failed load leaves the manager empty
  // rather than with its earlier contents.
  clear();
  if (!hasContent(in, path)) return;
  Reader reader(in, *this);
  if (!reader.all() || in.failed()) {
    // The reader has written straight into the manager, so whatever it stored before stopping has
    // to be removed.
    clear();
    if (reader.refusal.empty()) {
      logLoadFileMalformed(path, in);
    } else {
      logLoadFileFailed(path, reader.refusal);
    }
    return;
  }
  // This is only reported; the file stays loaded.
  if (!reader.undeclared.empty()) {
    engine::log("LoadFile :%s %s has no declared code: such parameters read nothing", path.c_str(),
                reader.undeclared.c_str());
  }
  // One empty slot per control action. getGameActionBy checks its index against the cache alone
  // and then uses it on controls_, so the two sizes must stay equal.
  cache_.resize(controls_.size());
}

void NodeActionDataManager::registActionCreaterFunc(int type, ActionCreater creater) {
  creaters_[type] = std::move(creater);
  // Actions built with the creator this one replaces would no longer be what the table says.
  for (auto& slot : cache_) slot.reset();
}

// Children are built before their parent, since the creator takes ownership of the finished list.
// A child that yields nothing is left out, so a creator can receive fewer actions than the record
// has children and must not pair them by position.
std::unique_ptr<engine::Action> NodeActionDataManager::createGameActionBy(const ActionData& data) const {
  engine::ActionList children;
  children.reserve(data.children.size());
  for (const ActionData& child : data.children) {
    if (std::unique_ptr<engine::Action> built = createGameActionBy(child)) children.push_back(std::move(built));
  }
  const auto creater = creaters_.find(data.type);
  // Without a creator the record is dropped together with the children just built; a parent is
  // still built from its remaining children.
  if (creater == creaters_.end()) return nullptr;
  return creater->second(data, std::move(children));
}

std::unique_ptr<engine::Action> NodeActionDataManager::getGameActionBy(int index) {
  if (index < 0 || size_t(index) >= cache_.size()) return nullptr;
  // The slot has two levels: an empty optional means not tried yet, a held null means tried
  // without result. A tree that yields nothing is therefore not rebuilt on each request.
  std::optional<std::unique_ptr<engine::Action>>& slot = cache_[size_t(index)];
  if (!slot) slot = createGameActionBy(controls_[size_t(index)].action);
  // The cached action serves only as the pattern for clones and is never run itself.
  return *slot ? (*slot)->clone() : nullptr;
}

bool NodeActionDataManager::setInitDataTo(engine::Node* node, int index) const {
  const ControlActionData* control = getControlActionData(index);
  if (!node || !control || !control->hasInitialState) return false;
  // Relative to the present position: a node at (10, 20) with offset (5, -3) moves to (15, 17),
  // and a second call takes it to (20, 14).
  node->setPosition(node->position() + control->offset);
  node->setColor({control->colour.r, control->colour.g, control->colour.b});
  node->setOpacity(control->colour.a);
  node->setScale(control->scaleX, control->scaleY);
  node->setRotation3D(control->rotation);
  return true;
}

void NodeActionDataManager::runActionByNodeBy(engine::Node* node, int index, const ActionWrap& wrap, int tag) {
  if (!node || !getControlActionData(index)) return;
  // The result is ignored, because a control action without an initial state may still have an
  // action to run.
  setInitDataTo(node, index);
  std::unique_ptr<engine::Action> action = getGameActionBy(index);
  // The wrap is called even when there is no action, so it can supply one of its own.
  if (wrap) action = wrap(std::move(action));
  if (!action) return;
  // Set after wrapping, so the tag is on the outermost action, the one the node runs.
  if (tag >= 0) action->setTag(tag);
  node->runAction(std::move(action));
}

// --- Pools and parameters

int NodeActionDataManager::getIntDataByFindIndex(int findIndex) const {
  // The sign is tested before the cast, which would turn a negative index into a huge one. The
  // other pool getters follow the same pattern.
  return findIndex >= 0 && size_t(findIndex) < intPool_.size() ? intPool_[size_t(findIndex)] : 0;
}

float NodeActionDataManager::getFloatDataByFindIndex(int findIndex) const {
  return findIndex >= 0 && size_t(findIndex) < floatPool_.size() ? floatPool_[size_t(findIndex)] : 0.0f;
}

engine::Vec2 NodeActionDataManager::getVec2DataByFindIndex(int findIndex) const {
  return findIndex >= 0 && size_t(findIndex) < pointPool_.size() ? pointPool_[size_t(findIndex)] : engine::Vec2();
}

engine::Vec3 NodeActionDataManager::getVec3DataByFindIndex(int findIndex) const {
  return findIndex >= 0 && size_t(findIndex) < vec3Pool_.size() ? vec3Pool_[size_t(findIndex)] : engine::Vec3();
}

const std::string& NodeActionDataManager::getStringDataByFindIndex(int findIndex) const {
  return findIndex >= 0 && size_t(findIndex) < stringPool_.size() ? stringPool_[size_t(findIndex)] : kNoText;
}

// Returns the parameter only if its code belongs to the wanted kind, otherwise null, which the
// param functions turn into their neutral value. Kinds are not converted: an integer parameter
// read as a float gives 0.0.
const ActionParameter* NodeActionDataManager::parameterOf(const ActionData& data, size_t i,
                                                          ActionValueKind wanted) const {
  if (i >= data.parameters.size()) return nullptr;
  const ActionParameter& parameter = data.parameters[i];
  const ActionValueKind declared = actionValueKindOf(parameter.code);
  if (declared == wanted) return &parameter;
  // An index is only meaningful in the pool of the code that made it; read elsewhere it would name an
  // unrelated value.
  if (declared != ActionValueKind::None && !mismatchLogged_) {
    mismatchLogged_ = true;
    engine::log(
        "gameaction.bin: action type %d reads parameter %zu as %s, but it is declared as %s (code %d); it "
        "reads as the neutral value",
        data.type, i, actionValueKindName(wanted), actionValueKindName(declared), parameter.code);
  }
  return nullptr;
}

int NodeActionDataManager::paramInt(const ActionData& data, size_t i) const {
  const ActionParameter* p = parameterOf(data, i, ActionValueKind::Int);
  return p ? getIntDataByFindIndex(p->findIndex) : 0;
}

float NodeActionDataManager::paramFloat(const ActionData& data, size_t i) const {
  const ActionParameter* p = parameterOf(data, i, ActionValueKind::Float);
  return p ? getFloatDataByFindIndex(p->findIndex) : 0.0f;
}

engine::Vec2 NodeActionDataManager::paramVec2(const ActionData& data, size_t i) const {
  const ActionParameter* p = parameterOf(data, i, ActionValueKind::Point);
  return p ? getVec2DataByFindIndex(p->findIndex) : engine::Vec2();
}

engine::Vec3 NodeActionDataManager::paramVec3(const ActionData& data, size_t i) const {
  const ActionParameter* p = parameterOf(data, i, ActionValueKind::Vec3);
  return p ? getVec3DataByFindIndex(p->findIndex) : engine::Vec3();
}

const std::string& NodeActionDataManager::paramString(const ActionData& data, size_t i) const {
  const ActionParameter* p = parameterOf(data, i, ActionValueKind::String);
  return p ? getStringDataByFindIndex(p->findIndex) : kNoText;
}

// The pointer leads into the vector, so it is valid only until the next load.
const ControlActionData* NodeActionDataManager::getControlActionData(int index) const {
  return index >= 0 && size_t(index) < controls_.size() ? &controls_[size_t(index)] : nullptr;
}

// Also used by the reader while it loads, when types_ is already complete.
const SourceActionType* NodeActionDataManager::getActionType(int type) const {
  return type >= 0 && size_t(type) < types_.size() ? &types_[size_t(type)] : nullptr;
}

}  // namespace kx
