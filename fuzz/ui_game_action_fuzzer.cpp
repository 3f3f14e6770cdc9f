// Fuzzes the loader of the node actions "gameaction.bin", building them through the game's creator
// table and running them on a node for a few frames, and the content tool's dump: no input may crash
// or hang, and whatever dumps must build back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "component/editorData/InputStream.h"
#include "component/editorData/NodeActionDataManager.h"
#include "engine/core/Node.h"
#include "fuzz/support/QuietLog.h"
#include "fuzz/support/RunningStage.h"
#include "game/ui/NodeActionCreater.h"
#include "tools/content/formats/FormatSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  static fuzz::RunningStage stage;
  const engine::Bytes bytes(data, data + size);
  kx::NodeActionDataManager& actions = kx::NodeActionDataManager::getInstance();
  kx::InputStream in(bytes);
  actions.initWithStream(in, "gameaction.bin");
  moq::NodeActionCreater::init();
  for (int index = -1; index <= actions.getControlActionCount() && index < 16; ++index) {
    engine::RefPtr<engine::Node> node = engine::Node::create();
    stage.scene->addChild(node);
    actions.runActionByNode(node.get(), index, index);
    stage.app.step(3);
    node->removeFromParent();
  }
  if (!content::dumpBuildsBack("gameaction.bin", bytes)) __builtin_trap();
  return 0;
}
