// The game's node-action types 0..53: what each type of a "gameaction.bin" record becomes as an engine
// action, and which parameters it reads. init() registers them with the node-action manager at
// preload; the content tool reads the same table to name the types and to check declarations.
#pragma once

#include <string>
#include <vector>

#include "component/editorData/NodeActionDataManager.h"

namespace moq {

struct NodeActionTypeInfo {
  int type;
  const char* name;
  // What the creator reads, parameter by parameter.
  std::vector<kx::ActionValueKind> parameters;
  // The spline types end in up to ten points, which a record may leave out; every other parameter is
  // needed, or the creator reads its neutral value.
  bool endsInPointList = false;
  kx::ActionCreater create;

  size_t requiredParameters() const { return parameters.size() - (endsInPointList ? kMaxPathPoints : 0); }
  static constexpr size_t kMaxPathPoints = 10;
};

class NodeActionCreater {
 public:
  static constexpr int kTypeCount = 54;
  // Type 44 runs a control action on the node that runs it; content can make such runs fan out (a
  // spawn of two runs of its own control action doubles every frame), so one node takes at most this
  // many of them within one action step and the rest are dropped.
  static constexpr int kMaxRunsPerNodeAndStep = 8;

  static void init();
  // By type, 0..53.
  static const std::vector<NodeActionTypeInfo>& types();
  // Null outside 0..53.
  static const NodeActionTypeInfo* typeInfo(int type);
  // Null outside 0..53; the type's name otherwise.
  static const char* typeName(int type);
};

}  // namespace moq
