// "Scene/questvar.bin" in the content tool. The JSON form lists the variates with their kinds; the
// number of entries is the number of variates:
//
//   {"format": "questvar",
//    "variates": [{"index": 0, "kind": 0}, {"index": 1, "kind": 2}]}
//
// Kind 0 and 1 keep their value across stages; 2 and above are set back to 0 at every stage load.
#include "component/editorData/EditorDataManager.h"
#include "engine/core/Assets.h"
#include "tools/content/formats/FormatSupport.h"
#include "tools/content/formats/QuestVarWriter.h"

namespace content {

namespace {

class QuestVarFormat : public Format {
 public:
  std::string name() const override { return "questvar"; }
  std::string description() const override { return "system variates: one index and kind per variate"; }
  std::vector<std::string> patterns() const override { return {"Scene/questvar.bin"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override {
    DumpReader in(bytes);
    const int count = in.count16("variate");
    JsonOut variates = out.array("variates");
    for (int i = 0; i < count; ++i) {
      const int index = in.uint8();
      variates.pushObject().add("index", index).add("kind", in.int8());
    }
    in.finish(out);
  }

  engine::Bytes build(const JsonIn& in) const override {
    rejectUnknownMembers(in, {"format", "variates", "trailingBytes"});
    QuestVarSource data;
    const JsonIn variates = in["variates"];
    for (size_t i = 0; i < variates.size(); ++i) {
      const JsonIn entry = variates.at(i);
      rejectUnknownMembers(entry, {"index", "kind"});
      data.entries.push_back({entry["index"].uint8(), entry["kind"].int8()});
    }
    return withTrailingBytes(writeQuestVar(data), in);
  }

  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override {
    const FreshInstance<kx::EditorDataManager> fresh;
    const bool loaded = checkWithLoader(root, relativePath, 2, report, [](const std::string& path) {
      kx::EditorDataManager::getInstance().initSystemVariatesAndQuestVarWithFile(path);
    });
    if (loaded) checkIndices(root + "/" + relativePath, relativePath, report);
  }

 private:
  // The game skips an entry whose index is not a variate, so its kind silently goes nowhere.
  static void checkIndices(const std::string& fullPath, const std::string& file, CheckReport& report) {
    std::optional<engine::Bytes> bytes = engine::Assets::readFileAt(fullPath);
    if (!bytes) return;
    kx::InputStream in(std::move(*bytes));
    const int count = in.ReadJInt16();
    for (int i = 0; i < count && !in.failed(); ++i) {
      const int index = in.ReadUInt8();
      in.ReadInt8();
      if (index >= count) {
        report.problem(file, "entry " + std::to_string(i) + " names variate " + std::to_string(index) +
                                 ", outside 0.." + std::to_string(count - 1) + "; the game ignores it");
      }
    }
  }
};
RUCKWERK_CONTENT_FORMAT(QuestVarFormat);

}  // namespace

}  // namespace content
