/*
 * Serialises a GameActionSource in one forward pass into a local stream whose bytes are the
 * result. writeGameAction puts the declarations first, then passes each action tree to writeNode,
 * which recurses depth first and calls writeParameter for every parameter. Parameters are written
 * without a type tag of their own, so the declaration table handed down through the recursion
 * decides how each one is encoded.
 */
#include "tools/content/formats/GameActionWriter.h"

#include <algorithm>

#include "component/editorData/NodeActionDataManager.h"
#include "tools/content/OutputStream.h"

namespace content {

namespace {

using Code = kx::SourceActionType;

void writeParameter(OutputStream& out, int code, const GameActionSource::Parameter& p) {
  switch (code) {
    case Code::Int32:
    case Code::Fixed100:
      out.WriteJInt32(p.x);
      break;
    case Code::Int16:
      // x is 64 bits wide but the call takes an int. Clamping first turns 4294967297 into
      // 2147483647, where a bare cast would wrap it to 1.
      out.WriteJInt16(int(std::clamp<int64_t>(p.x, INT32_MIN, INT32_MAX)));
      break;
    case Code::Point:
    case Code::Point100:
      out.WriteJInt32(p.x);
      out.WriteJInt32(p.y);
      break;
    case Code::Vec3:
      out.WriteJInt32(p.x);
      out.WriteJInt32(p.y);
      out.WriteJInt32(p.z);
      break;
    case Code::String:
      out.WriteStringUTF8(p.text);
      break;
    default:
      break;
  }
}

void writeNode(OutputStream& out, const GameActionSource& data, const GameActionSource::Node& node) {
  out.WriteJInt16(node.type);
  if (node.type < 0) return;
  // Negative types have already returned, so the cast to size_t is sound. A type past the table
  // leaves codes null.
  const std::vector<int>* codes =
      size_t(node.type) < data.declarations.size() ? &data.declarations[size_t(node.type)].elements : nullptr;
  out.WriteCount16(node.parameters.size());
  for (size_t i = 0; i < node.parameters.size(); ++i) {
    // Code 0 matches no case, so an undeclared parameter adds no bytes although the count above
    // includes it.
    writeParameter(out, codes && i < codes->size() ? (*codes)[i] : 0, node.parameters[i]);
  }
  out.WriteCount16(node.children.size());
  for (const GameActionSource::Node& child : node.children) writeNode(out, data, child);
}

}  // namespace

engine::Bytes writeGameAction(const GameActionSource& data) {
  OutputStream out;
  out.WriteCount16(data.declarations.size());
  for (const GameActionSource::Declaration& declaration : data.declarations) {
    out.WriteStringUTF8(declaration.name);
    out.WriteCount16(declaration.elements.size());
    for (int code : declaration.elements) out.WriteJInt16(code);
  }
  out.WriteCount16(data.actions.size());
  for (const GameActionSource::ControlAction& action : data.actions) {
    out.WriteInt8(action.stateFlag);
    if (action.stateFlag == 1) {
      const GameActionSource::State& s = action.state;
      out.WriteJInt32(s.offsetX);
      out.WriteJInt32(s.offsetY);
      out.WriteJInt32(s.scaleX100);
      out.WriteJInt32(s.scaleY100);
      out.WriteJInt16(s.rotationX);
      out.WriteJInt16(s.rotationY);
      out.WriteJInt16(s.rotationZ);
      out.WriteJUInt32(s.colour);
    }
    out.WriteJInt16(action.actionFlag);
    if (action.actionFlag == 1) writeNode(out, data, action.action);
  }
  return out.take();
}

}  // namespace content
