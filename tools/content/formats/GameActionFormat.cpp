// "gameaction.bin" in the content tool. The declarations list the action types with the value kinds of
// their parameters by name (Int32, Int16, Fixed100, Point, Point100, Vec3, String; a number for any other
// code). Each control action may have an initial state and an action tree; a tree node names its type
// by the game's name for it (a number outside the game's types, a negative number for a node that ends
// at once) and gives its parameters in declaration order:
//
//   {"format": "game-action",
//    "declarations": [{"name": "sequence", "elements": []},
//                     {"name": "moveBy", "elements": ["Fixed100", "Point"]}],
//    "actions": [
//      {"state": {"offset": [0, -40], "colour": "0x00FFFFFF"},
//       "action": {"type": "sequence", "children": [{"type": "moveBy", "params": [0.25, [0, 40]]}]}},
//      {}]}
//
// Parameters by code: Int32 and Int16 a number; Fixed100 the decimal it stands for (0.25 is stored as 25);
// Point [x, y]; Point100 [x, y] as decimals; Vec3 [x, y, z]; String a string; a parameter whose code reads
// nothing (or that its declaration has no code for) is null. The state's members and their defaults:
// "offset" [0, 0], "scale" [1, 1] (hundredths in the file), "rotation" [0, 0, 0], "colour" "0xFFFFFFFF".
// A flag the game reads as "none" although it is not 0 is kept as "stateFlag" or "actionFlag".
#include <algorithm>
#include <set>

#include "component/editorData/NodeActionDataManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Log.h"
#include "game/ui/NodeActionCreater.h"
#include "tools/content/ContentError.h"
#include "tools/content/formats/EditorValueJson.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/GameActionWriter.h"
#include "tools/content/formats/UILayoutCheck.h"

namespace content {

namespace {

using Code = kx::SourceActionType;
using Kind = kx::ActionValueKind;
using Node = GameActionSource::Node;
using Parameter = GameActionSource::Parameter;

// Indexed by element code, so "Fixed100" stands at 3. Slot 0 is null because code 0 has no name;
// isParameterCode must hold before a code is used as an index.
constexpr const char* kCodeNames[] = {nullptr, "Int32", "Int16", "Fixed100", "Point", "Point100", "Vec3", "String"};
constexpr int kMaxDepth = kx::NodeActionDataManager::kMaxTreeDepth;

bool isParameterCode(int code) {
  return code >= Code::Int32 && code <= Code::String;
}

// A number is taken as it is, even one that has a name, so 3 and "Fixed100" give the same code. A
// code outside the named range keeps its number, which is how odd declarations survive a round
// trip.
int codeFromJson(const JsonIn& in) {
  if (!in.isString()) return in.int16();
  const std::string name = in.string();
  for (int code = Code::Int32; code <= Code::String; ++code) {
    if (name == kCodeNames[code]) return code;
  }
  in.fail("unknown element \"" + name +
          "\" (expected Int32, Int16, Fixed100, Point, Point100, Vec3, String or a number)");
}

// The code parameter i of a node of `type` is read with: 0 when the declarations give none.
int parameterCode(const std::vector<GameActionSource::Declaration>& declarations, int type, size_t i) {
  // Types and parameters beyond the declarations are accepted in a file. They get code 0, which
  // the switches over codes treat as reading nothing.
  if (type < 0 || size_t(type) >= declarations.size()) return 0;
  const std::vector<int>& elements = declarations[size_t(type)].elements;
  return i < elements.size() ? elements[i] : 0;
}

// --- Binary to source

class SourceReader {
 public:
  explicit SourceReader(DumpReader& in) : in_(in) {}

  // Reads the file front to back in one pass. The declarations have to be complete before the
  // first tree, because node looks up in them how many bytes a parameter takes.
  GameActionSource read() {
    GameActionSource data;
    data.declarations.resize(size_t(in_.count16("declaration")));
    for (GameActionSource::Declaration& declaration : data.declarations) {
      declaration.name = in_.string();
      declaration.elements.resize(size_t(in_.count16("element")));
      for (int& code : declaration.elements) code = in_.int16();
    }
    data.actions.resize(size_t(in_.count16("control action")));
    for (GameActionSource::ControlAction& action : data.actions) {
      action.stateFlag = in_.int8();
      // The eight state fields follow only a flag of exactly 1; after any other value the action
      // flag comes next. The flag itself is kept so that build can write it again.
      if (action.stateFlag == 1) {
        GameActionSource::State& s = action.state;
        s.offsetX = in_.int32();
        s.offsetY = in_.int32();
        s.scaleX100 = in_.int32();
        s.scaleY100 = in_.int32();
        s.rotationX = in_.int16();
        s.rotationY = in_.int16();
        s.rotationZ = in_.int16();
        s.colour = uint32_t(in_.int32());
      }
      action.actionFlag = in_.int16();
      // The state flag is one byte and this one is two, but the rule is the same: only 1 announces
      // a tree. The root counts as level 1.
      if (action.actionFlag == 1) node(data, action.action, 1);
    }
    return data;
  }

 private:
  // Reads a node and then, depth first, its children. Parameters carry no type or size in the
  // file, so the declared code alone decides how far the reader moves; a wrong code would shift
  // all that follows.
  void node(const GameActionSource& data, Node& node, int depth) {
    if (depth > kMaxDepth) in_.fail("action trees nest deeper than " + std::to_string(kMaxDepth) + " levels");
    node.type = in_.int16();
    // A negative type is the whole node: no parameter count and no child count follow it, and
    // reading them would eat the bytes of the next item.
    if (node.type < 0) return;
    node.parameters.resize(size_t(in_.count16("parameter")));
    for (size_t i = 0; i < node.parameters.size(); ++i) {
      Parameter& p = node.parameters[i];
      switch (parameterCode(data.declarations, node.type, i)) {
        case Code::Int32:
        // Fixed100 stays raw here, so 0.25 is held as 25; the division happens when the JSON is
        // written.
        case Code::Fixed100:
          p.x = in_.int32();
          break;
        case Code::Int16:
          p.x = in_.int16();
          break;
        case Code::Point:
        case Code::Point100:
          p.x = in_.int32();
          p.y = in_.int32();
          break;
        case Code::Vec3:
          p.x = in_.int32();
          p.y = in_.int32();
          p.z = in_.int32();
          break;
        case Code::String:
          p.text = in_.string();
          break;
        // Consumes no bytes, but the parameter keeps its slot in the list, so the count and the
        // positions of the later ones are preserved.
        default:
          break;
      }
    }
    node.children.resize(size_t(in_.count16("child")));
    // this-> is needed because the argument node hides the method of that name.
    for (Node& child : node.children) this->node(data, child, depth + 1);
  }

  DumpReader& in_;
};

// --- Source to JSON and back

void pushPair(JsonOut& out, int64_t x, int64_t y, bool hundredths) {
  JsonOut pair = out.pushArray();
  if (hundredths) {
    pair.push(hundredthsToJson(x)).push(hundredthsToJson(y));
  } else {
    pair.push(x).push(y);
  }
}

// Writes one parameter in the shape parameterFromJson expects for the same code; the two switches
// and the one in SourceReader::node have to agree on each code.
void parameterToJson(JsonOut& params, int code, const Parameter& p) {
  switch (code) {
    case Code::Int32:
    case Code::Int16:
      params.push(p.x);
      break;
    case Code::Fixed100:
      params.push(hundredthsToJson(p.x));
      break;
    case Code::Point:
    case Code::Point100:
      pushPair(params, p.x, p.y, code == Code::Point100);
      break;
    case Code::Vec3: {
      JsonOut vector = params.pushArray();
      vector.push(p.x).push(p.y).push(p.z);
      break;
    }
    case Code::String:
      params.push(p.text);
      break;
    default:
      // The null holds the place, so the parameters after it keep their index and with it their
      // declared code.
      params.raw().PushBack(rapidjson::Value(), params.allocator());
      break;
  }
}

Parameter parameterFromJson(const JsonIn& in, int code) {
  Parameter p;
  // Demands the exact length, so [0, 40, 5] for a Point is an error and the 5 is not dropped
  // silently.
  auto numbers = [&](size_t count) {
    if (!in.isArray() || in.size() != count) in.fail("expected " + std::to_string(count) + " numbers");
  };
  switch (code) {
    case Code::Int32:
      p.x = in.int32();
      break;
    case Code::Int16:
      p.x = in.int16();
      break;
    case Code::Fixed100:
      p.x = hundredthsFromJson(in);
      break;
    case Code::Point:
      numbers(2);
      p.x = in.at(0).int32();
      p.y = in.at(1).int32();
      break;
    case Code::Point100:
      numbers(2);
      p.x = hundredthsFromJson(in.at(0));
      p.y = hundredthsFromJson(in.at(1));
      break;
    case Code::Vec3:
      numbers(3);
      p.x = in.at(0).int32();
      p.y = in.at(1).int32();
      p.z = in.at(2).int32();
      break;
    case Code::String:
      p.text = in.string();
      break;
    default:
      if (!in.isNull()) {
        in.fail(code == 0 ? "the declarations give this parameter no code, so it reads nothing: it must be null"
                          : "element code " + std::to_string(code) + " reads nothing: the parameter must be null");
      }
      break;
  }
  return p;
}

// Recurses in step with SourceReader::node and leaves out empty lists, which nodeFromJson reads
// back as empty. The declarations are passed down since a parameter's JSON shape depends on its
// declared code.
void nodeToJson(const GameActionSource& data, const Node& node, JsonOut out) {
  if (const char* name = moq::NodeActionCreater::typeName(node.type)) {
    out.add("type", name);
  } else {
    out.add("type", node.type);
  }
  if (node.type < 0) return;
  if (!node.parameters.empty()) {
    JsonOut params = out.array("params");
    for (size_t i = 0; i < node.parameters.size(); ++i) {
      parameterToJson(params, parameterCode(data.declarations, node.type, i), node.parameters[i]);
    }
  }
  if (!node.children.empty()) {
    JsonOut children = out.array("children");
    for (const Node& child : node.children) nodeToJson(data, child, children.pushObject());
  }
}

// Names are looked up in the game's own list of types, so no second list has to be kept here. A
// number is accepted whether or not its type has a name.
int typeFromJson(const JsonIn& in) {
  if (!in.isString()) return in.int16();
  const std::string name = in.string();
  for (const moq::NodeActionTypeInfo& info : moq::NodeActionCreater::types()) {
    if (name == info.name) return info.type;
  }
  in.fail("no action type is named \"" + name + "\"");
}

// Inverse of nodeToJson. data must already hold all declarations, because they tell how each
// parameter is spelled; the root is called with depth 1.
Node nodeFromJson(const GameActionSource& data, const JsonIn& in, int depth) {
  rejectUnknownMembers(in, {"type", "params", "children"});
  if (depth > kMaxDepth) in.fail("action trees nest deeper than " + std::to_string(kMaxDepth) + " levels");
  Node node;
  node.type = typeFromJson(in["type"]);
  const std::optional<JsonIn> params = in.find("params");
  const std::optional<JsonIn> children = in.find("children");
  // The file has no room for lists after a negative type, so even an empty "params" or "children"
  // is an error.
  if (node.type < 0) {
    if (params || children) in.fail("a node of a negative type ends at once: it has no parameters or children");
    return node;
  }
  if (params) {
    for (size_t i = 0; i < params->size(); ++i) {
      // The code goes by position: with elements Fixed100 and Point, params [0.25, [0, 40]] give x
      // = 25, then x = 0 and y = 40.
      node.parameters.push_back(parameterFromJson(params->at(i), parameterCode(data.declarations, node.type, i)));
    }
  }
  if (children) {
    for (size_t i = 0; i < children->size(); ++i) {
      node.children.push_back(nodeFromJson(data, children->at(i), depth + 1));
    }
  }
  return node;
}

// Writes just the members that differ from a default State. stateFromJson starts from the same
// defaults, so changing one also changes what existing sources mean.
void stateToJson(const GameActionSource::State& s, JsonOut out) {
  const GameActionSource::State defaults;
  if (s.offsetX != defaults.offsetX || s.offsetY != defaults.offsetY) {
    out.array("offset").push(int64_t(s.offsetX)).push(int64_t(s.offsetY));
  }
  if (s.scaleX100 != defaults.scaleX100 || s.scaleY100 != defaults.scaleY100) {
    out.array("scale").push(hundredthsToJson(s.scaleX100)).push(hundredthsToJson(s.scaleY100));
  }
  if (s.rotationX != 0 || s.rotationY != 0 || s.rotationZ != 0) {
    out.array("rotation").push(s.rotationX).push(s.rotationY).push(s.rotationZ);
  }
  if (s.colour != defaults.colour) out.add("colour", hexUInt32(s.colour));
}

// Members left out keep the defaults of State. Each list present must have its full length, so a
// lone x cannot leave y unnoticed at its default.
GameActionSource::State stateFromJson(const JsonIn& in) {
  rejectUnknownMembers(in, {"offset", "scale", "rotation", "colour"});
  GameActionSource::State s;
  auto numbers = [](const JsonIn& member, size_t count) {
    if (!member.isArray() || member.size() != count) member.fail("expected " + std::to_string(count) + " numbers");
  };
  if (const std::optional<JsonIn> offset = in.find("offset")) {
    numbers(*offset, 2);
    s.offsetX = offset->at(0).int32();
    s.offsetY = offset->at(1).int32();
  }
  if (const std::optional<JsonIn> scale = in.find("scale")) {
    numbers(*scale, 2);
    s.scaleX100 = int32_t(hundredthsFromJson(scale->at(0)));
    s.scaleY100 = int32_t(hundredthsFromJson(scale->at(1)));
  }
  if (const std::optional<JsonIn> rotation = in.find("rotation")) {
    numbers(*rotation, 3);
    s.rotationX = rotation->at(0).int16();
    s.rotationY = rotation->at(1).int16();
    s.rotationZ = rotation->at(2).int16();
  }
  if (const std::optional<JsonIn> colour = in.find("colour")) s.colour = uint32FromJson(*colour);
  return s;
}

// A flag whose value says "present" only when it is 1: the member's presence, or the kept odd value.
int flagFromJson(const JsonIn& in, std::string_view member, std::string_view flagKey, int64_t min, int64_t max) {
  // Without a kept flag, presence alone decides: 1 or 0. With one, the two must agree: a flag of 1
  // needs the member and another value forbids it, since the reader expects the content after 1
  // and nowhere else. A stateFlag of 2 with no "state" is returned as 2.
  const bool present = in.has(member);
  const std::optional<JsonIn> flag = in.find(flagKey);
  if (!flag) return present ? 1 : 0;
  const int value = int(flag->integer(min, max));
  if (value == 1 && !present) flag->fail("a flag of 1 needs the \"" + std::string(member) + "\" it announces");
  if (value != 1 && present) flag->fail("only a flag of 1 is followed by \"" + std::string(member) + "\"");
  return value;
}

// --- Check

std::string typeLabel(int type) {
  const char* name = moq::NodeActionCreater::typeName(type);
  return "action type " + std::to_string(type) + (name ? std::string(" (") + name + ")" : "");
}

// Declarations whose codes put a parameter in another pool than the one the game's creator reads it
// from: the creator then reads the neutral value.
void checkDeclarations(const kx::NodeActionDataManager& actions, const std::string& file, CheckReport& report) {
  // Goes through the declared types the game also knows. Kinds are compared, not codes, so two
  // codes of one kind count as equal; a declaration longer than the game's list gets no report for
  // its extra parameters.
  for (int t = 0; t < actions.getActionTypeCount(); ++t) {
    const moq::NodeActionTypeInfo* info = moq::NodeActionCreater::typeInfo(t);
    if (!info) continue;
    const std::vector<int32_t>& codes = actions.getActionType(t)->elements;
    for (size_t i = 0; i < info->parameters.size() && i < codes.size(); ++i) {
      const Kind declared = kx::actionValueKindOf(codes[i]);
      if (declared == info->parameters[i]) continue;
      report.problem(file, typeLabel(t) + " declares parameter " + std::to_string(i) + " with code " +
                               std::to_string(codes[i]) + " (" + kx::actionValueKindName(declared) +
                               "), but the game reads " + kx::actionValueKindName(info->parameters[i]) + " there");
    }
    if (codes.size() < info->requiredParameters()) {
      report.problem(file, typeLabel(t) + " declares " + std::to_string(codes.size()) +
                               " parameters, but the game reads " + std::to_string(info->requiredParameters()) +
                               ": the others read as 0");
    }
  }
}

// Walks the loaded trees and reports nodes the game cannot carry out as written. controlAction
// sets where_ and then descends through node, which hands known types to references; problem puts
// where_ in front of each message. The manager, the file name and the report are held by reference
// and must outlive the object.
class TreeCheck {
 public:
  TreeCheck(const kx::NodeActionDataManager& actions, const std::string& file, CheckReport& report)
      : actions_(actions), file_(file), report_(report) {}

  // The form names the layout knows, when there is a layout next to the file.
  void setForms(std::set<std::string> forms) { forms_ = std::move(forms); }

  void controlAction(int index) {
    where_ = "control action " + std::to_string(index);
    const kx::ControlActionData* control = actions_.getControlActionData(index);
    if (control->action.isRoot) node(control->action);
  }

 private:
  void problem(const std::string& what) { report_.problem(file_, where_ + ": " + what); }

  void node(const kx::ActionData& data) {
    if (data.type < 0) return;
    const moq::NodeActionTypeInfo* info = moq::NodeActionCreater::typeInfo(data.type);
    // The order matters: the number of parameters is judged only for a type that is known and
    // declared, so a node gets at most one of these three messages.
    if (!info) {
      problem("action type " + std::to_string(data.type) + " is not one the game knows, so it gives no action");
    } else if (data.type >= actions_.getActionTypeCount()) {
      problem(typeLabel(data.type) + " is not declared, so its parameters read nothing");
    } else if (data.parameters.size() < info->requiredParameters()) {
      problem(typeLabel(data.type) + " has " + std::to_string(data.parameters.size()) + " parameters of the " +
              std::to_string(info->requiredParameters()) + " it reads: the others read as 0");
    }
    if (info) references(data, *info);
    // Children are visited even below an unknown type, so one run reports the problems of the
    // whole tree.
    for (const kx::ActionData& child : data.children) node(child);
  }

  void references(const kx::ActionData& data, const moq::NodeActionTypeInfo& info) {
    // These numbers pick the types whose first parameter points at something outside the node: a
    // control action, a form or a name to play. They are matched by number, so they must follow
    // the game's type list.
    if (info.type == 44) {
      const int index = actions_.paramInt(data, 0);
      if (!actions_.getControlActionData(index)) {
        problem("runs control action " + std::to_string(index) + ", but the file has " +
                std::to_string(actions_.getControlActionCount()));
      }
    } else if ((info.type == 45 || info.type == 46 || info.type == 49) && forms_) {
      const std::string& form = actions_.paramString(data, 0);
      if (!forms_->count(form)) problem(typeLabel(info.type) + " names form \"" + form + "\", which the layout lacks");
    } else if (info.type == 52 && actions_.paramString(data, 0).size() < 3) {
      problem("plays \"" + actions_.paramString(data, 0) +
              "\", too short a name to carry an extension: it plays nothing");
    }
  }

  const kx::NodeActionDataManager& actions_;
  const std::string& file_;
  CheckReport& report_;
  // Unset means no layout was loaded, which differs from a loaded layout with no forms: there each
  // named form is reported.
  std::optional<std::set<std::string>> forms_;
  std::string where_;
};

// Loads the layout that lies beside the action file: for "demo/gameaction.bin" it tries
// "demo/UI/uiform.bin". Answers nullopt when that does not load, so that the check can go on
// without form names.
std::optional<std::set<std::string>> layoutForms(const std::string& root, const std::string& relativePath) {
  const std::string folder = relativePath.substr(0, relativePath.size() - trailingComponents(relativePath, 1).size());
  const FreshInstance<kx::UIManager> fresh;
  if (!loadUILayoutQuietly(root, folder + "UI/uiform.bin")) return std::nullopt;
  const kx::UIManager& ui = kx::UIManager::getInstance();
  std::set<std::string> forms;
  // The names are copied into strings because fresh resets the manager when the function returns.
  for (int f = 0; f < ui.getFormCount(); ++f) forms.insert(std::string(ui.getFormName(f)));
  return forms;
}

// Moves a file through GameActionSource in both directions: SourceReader fills it and dump prints
// it, build fills it from JSON and writeGameAction turns it into bytes. check goes another way and
// judges what the game's manager has loaded.
class GameActionFormat : public Format {
 public:
  std::string name() const override { return "game-action"; }
  std::string description() const override { return "node actions: action type declarations and control actions"; }
  std::vector<std::string> patterns() const override { return {"gameaction.bin"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override {
    DumpReader in(bytes);
    const GameActionSource data = SourceReader(in).read();
    JsonOut declarations = out.array("declarations");
    for (const GameActionSource::Declaration& declaration : data.declarations) {
      JsonOut entry = declarations.pushObject();
      entry.add("name", declaration.name);
      JsonOut elements = entry.array("elements");
      for (int code : declaration.elements) {
        if (isParameterCode(code)) {
          elements.push(std::string_view(kCodeNames[code]));
        } else {
          elements.push(code);
        }
      }
    }
    JsonOut actions = out.array("actions");
    for (const GameActionSource::ControlAction& action : data.actions) {
      JsonOut entry = actions.pushObject();
      // A flag of 0 adds nothing to the entry, 1 adds the state even if all its members are
      // defaults, and another value is kept as a number, so build can tell the three cases apart.
      if (action.stateFlag == 1) {
        stateToJson(action.state, entry.object("state"));
      } else if (action.stateFlag != 0) {
        entry.add("stateFlag", action.stateFlag);
      }
      if (action.actionFlag == 1) {
        nodeToJson(data, action.action, entry.object("action"));
      } else if (action.actionFlag != 0) {
        entry.add("actionFlag", action.actionFlag);
      }
    }
    in.finish(out);
  }

  engine::Bytes build(const JsonIn& in) const override {
    rejectUnknownMembers(in, {"format", "declarations", "actions", "trailingBytes"});
    GameActionSource data;
    // Comes before the actions because nodeFromJson spells parameters by these declarations; in
    // the JSON the two members may stand in either order.
    if (const std::optional<JsonIn> declarations = in.find("declarations")) {
      for (size_t t = 0; t < declarations->size(); ++t) {
        const JsonIn declaration = declarations->at(t);
        rejectUnknownMembers(declaration, {"name", "elements"});
        GameActionSource::Declaration entry{declaration["name"].string(), {}};
        if (const std::optional<JsonIn> elements = declaration.find("elements")) {
          for (size_t e = 0; e < elements->size(); ++e) entry.elements.push_back(codeFromJson(elements->at(e)));
        }
        data.declarations.push_back(std::move(entry));
      }
    }
    const JsonIn actions = in["actions"];
    for (size_t c = 0; c < actions.size(); ++c) {
      const JsonIn action = actions.at(c);
      rejectUnknownMembers(action, {"state", "stateFlag", "action", "actionFlag"});
      GameActionSource::ControlAction entry;
      // The bounds are those of the file's field, 8 bits here and 16 for the action flag. A result
      // of 1 also proves that the member is there to be read.
      entry.stateFlag = flagFromJson(action, "state", "stateFlag", INT8_MIN, INT8_MAX);
      if (entry.stateFlag == 1) entry.state = stateFromJson(action["state"]);
      entry.actionFlag = flagFromJson(action, "action", "actionFlag", INT16_MIN, INT16_MAX);
      if (entry.actionFlag == 1) entry.action = nodeFromJson(data, action["action"], 1);
      data.actions.push_back(std::move(entry));
    }
    return withTrailingBytes(writeGameAction(data), in);
  }

  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override {
    const std::optional<std::set<std::string>> forms = layoutForms(root, relativePath);
    // Has to live to the end of check, since actions below refers into this manager.
    const FreshInstance<kx::NodeActionDataManager> fresh;
    const bool loaded = checkWithLoader(root, relativePath, 1, report, [](const std::string& path) {
      kx::NodeActionDataManager::getInstance().initWithFile(path);
    });
    if (!loaded) return;
    const kx::NodeActionDataManager& actions = kx::NodeActionDataManager::getInstance();
    // What the parameter reads log on the way is reported here already.
    const engine::LogCapture quiet;
    checkDeclarations(actions, relativePath, report);
    TreeCheck trees(actions, relativePath, report);
    if (forms) trees.setForms(*forms);
    for (int c = 0; c < actions.getControlActionCount(); ++c) trees.controlAction(c);
  }
};
RUCKWERK_CONTENT_FORMAT(GameActionFormat);

}  // namespace

}  // namespace content
