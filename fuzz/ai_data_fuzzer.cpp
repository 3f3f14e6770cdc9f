// Fuzzes the loader of "AIData.bin", the machines built from what it loaded, and the content tool's
// dump: no input may crash, whatever loads must build into machines that run and change groups safely,
// and whatever dumps must build back to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "component/ai/AIMachineIniter.h"
#include "component/ai/AIReportOnce.h"
#include "component/editorData/InputStream.h"
#include "fuzz/support/QuietLog.h"
#include "tools/content/formats/FormatSupport.h"

namespace {

// Reads its first parameters as every kind, whatever the schema says, and answers from what it read.
int sumOf(const kx::AIParams& params) {
  int sum = 0;
  for (size_t k = 0; k < 4; ++k) {
    sum += params.getInt(k) & 0xFF;
    sum += int(params.getString(k).size());
    const std::vector<int>& list = params.getList(k);
    sum += int(list.size()) + (list.empty() ? 0 : list.back() & 0xFF);
  }
  return sum;
}

struct CondFromParams {
  explicit CondFromParams(const kx::AIParams& params) : holds(sumOf(params) % 2 == 0) {}
  bool operator()(kx::AINameMachine&, kx::AINameContext& context) const { return holds || context.groupFrames % 3; }
  bool holds;
};

// Changes to the group its first string names, as the catalogue's change of group does.
struct ActionChangeGroup {
  explicit ActionChangeGroup(const kx::AIParams& params) : name(params.getString(0)) {}
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine& machine, kx::AINameContext&) const {
    machine.changeGroup(name);
    return kx::AIMachine::Break;
  }
  std::string name;
};

struct ActionFromParams {
  explicit ActionFromParams(const kx::AIParams& params) : value(sumOf(params)) {}
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine&, kx::AINameContext& context) {
    context.set("v", std::make_shared<kx::AINameContext::DataInGame>(kx::AINameContext::DataInGame{++value}));
    return value % 5 == 0 ? kx::AIMachine::Break : kx::AIMachine::Continue;
  }
  int value;
};

const kx::AICondUnit kConds[] = {kx::AICondUnit::of<CondFromParams>(0), kx::AICondUnit::of<CondFromParams>(1)};
const kx::AIActionUnit kActions[] = {kx::AIActionUnit::of<ActionChangeGroup>(0),
                                     kx::AIActionUnit::of<ActionFromParams>(1)};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  kx::AIReportOnce::resetInstance();
  const engine::Bytes bytes(data, data + size);
  kx::AIDataManager& manager = kx::AIDataManager::getInstance();
  kx::InputStream in(bytes);
  manager.initWithStream(in, "AIData.bin");
  const kx::AIMachineIniter initer(kConds, kActions);
  for (int aiID = -1; aiID <= std::min(manager.getAITypeCount(), 16); ++aiID) {
    kx::AINameMachine machine;
    initer.initByEditorAIID(machine, aiID);
    if (!machine.units.empty()) machine.changeGroup(machine.units.front().name);
    for (int frame = 0; frame < 12; ++frame) {
      machine.run();
      if (frame % 4 == 3 && !machine.units.empty()) {
        machine.changeGroup(machine.units[size_t(frame) % machine.units.size()].name);
      }
    }
    machine.changeGroup("missing");
    machine.run();
  }
  if (!content::dumpBuildsBack("AIData.bin", bytes)) __builtin_trap();
  return 0;
}
