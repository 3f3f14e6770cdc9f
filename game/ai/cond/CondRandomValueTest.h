// Condition 4 (threshold, range): a draw of Tools::Random(0, range) is below the threshold. Range -1
// draws nothing and gives 0; a negative range draws from range .. 0.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"
#include "component/common/Tools.h"

namespace moq {

class CondRandomValueTest {
 public:
  explicit CondRandomValueTest(const kx::AIParams& params) : threshold(params.getInt(0)), range(params.getInt(1)) {}
  bool operator()(kx::AINameMachine&, kx::AINameContext&) const { return kx::Tools::Random(0, range) < threshold; }

  int threshold;
  int range;
};

}  // namespace moq
