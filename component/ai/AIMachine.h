// What every AI machine is to the code around it: something whose group can be changed, and the answer
// an action gives the machine (go on with the next block, or end this run).
#pragma once

#include <string>

namespace kx {

class AIMachine {
 public:
  enum ActionRet_t : int {
    Continue = 0,
    Break = 1,  // ends the current run of the machine
  };

  virtual ~AIMachine() = default;

  virtual void changeGroup(const std::string& name) = 0;

 protected:
  AIMachine() = default;
  AIMachine(const AIMachine&) = default;
  AIMachine(AIMachine&&) = default;
  AIMachine& operator=(const AIMachine&) = default;
  AIMachine& operator=(AIMachine&&) = default;
};

}  // namespace kx
