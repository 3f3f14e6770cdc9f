// Condition 3 (name, mode): mode 1, the group left last was `name`; any other mode, it was not.
#pragma once

#include <string>

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class CondPreGroupNameTest {
 public:
  explicit CondPreGroupNameTest(const kx::AIParams& params) : name(params.getString(0)), mode(params.getInt(1)) {}
  bool operator()(kx::AINameMachine&, kx::AINameContext& context) const {
    return (context.preGroupName == name) == (mode == 1);
  }

  std::string name;
  int mode;
};

}  // namespace moq
