// Writes "gameaction.bin": the action type declarations (a name and parameter codes each), then the
// control actions. A control action is a flag byte and, when it is 1, the initial state; then a JInt16
// flag and, when it is 1, the action tree. A tree node is its type (a negative type ends the node), its
// parameters in the encodings its declaration gives, then its children.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace content {

struct GameActionSource {
  struct Declaration {
    std::string name;
    std::vector<int> elements;
  };
  // A parameter as the file holds it: x for the one-number codes (hundredths for code 3), x and y for
  // points, x, y, z for vectors, text for strings. A code outside 1..7, or a parameter its declaration
  // has no code for, writes nothing.
  struct Parameter {
    int64_t x = 0, y = 0, z = 0;
    std::string text;
  };
  struct Node {
    int type = -1;
    std::vector<Parameter> parameters;
    std::vector<Node> children;
  };
  struct State {
    int32_t offsetX = 0, offsetY = 0;
    int32_t scaleX100 = 100, scaleY100 = 100;
    int rotationX = 0, rotationY = 0, rotationZ = 0;
    uint32_t colour = 0xFFFFFFFF;
  };
  struct ControlAction {
    int stateFlag = 0;  // the state is written only when this is 1
    State state;
    int actionFlag = 0;  // the tree is written only when this is 1
    Node action;
  };

  std::vector<Declaration> declarations;
  std::vector<ControlAction> actions;
};

engine::Bytes writeGameAction(const GameActionSource& data);

}  // namespace content
