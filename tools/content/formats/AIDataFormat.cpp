// "AIData.bin" in the content tool: the JSON form is described in AIDataJson.h. `check` loads the file
// through the game's loader and then reports what would make the game's machines misbehave quietly:
// types the catalogues do not know or whose schema entry disagrees with what the catalogue reads,
// group changes to groups the AI type lacks, duplicate state names, and groups that the fight code
// asks every fighter for.
#include <set>

#include "component/ai/AIDataManager.h"
#include "tools/content/formats/AIDataJson.h"
#include "tools/content/formats/AISignatures.h"
#include "tools/content/formats/FormatSupport.h"

namespace content {

namespace {

// Works in two passes that share usedConds_ and usedActions_: checkType goes through each AI type
// and notes the condition and action types its blocks use, then checkSchema compares those with
// the catalogues. The object keeps references only, so the data, the file name and the report must
// outlive it.
class AIDataChecker {
 public:
  AIDataChecker(const kx::AIDataManager& data, const std::string& file, CheckReport& report)
      : data_(data), file_(file), report_(report) {}

  void run() {
    // This pass has to come first, because it fills the two sets the loops below walk; in the
    // other order they would find them empty and report nothing. The result of getAIType is
    // dereferenced untested, which relies on every id below the count having a type.
    for (int id = 0; id < data_.getAITypeCount(); ++id) checkType(id, *data_.getAIType(id));
    // A type is compared once however many blocks use it, in ascending id order. A schema entry
    // that no block uses is not looked at.
    for (int type : usedConds_) {
      checkSchema("condition", aiCondSignatures(), "always holds", data_.getCondType(type), type);
    }
    for (int type : usedActions_) {
      checkSchema("action", aiActionSignatures(), "does nothing", data_.getActionType(type), type);
    }
  }

 private:
  void checkType(int id, const kx::AIType& type) {
    const std::string what = "AI type " + std::to_string(id) + " (" + type.name + ")";
    std::set<std::string> names;
    // The names are gathered from all states before any action is examined, so a change to a state
    // further down the list counts as known. Three states of one name give two reports, one for
    // each failed insert.
    for (const kx::AIState& state : type.states) {
      if (!names.insert(state.name).second) {
        report_.problem(file_, what + " has two states named \"" + state.name +
                                   "\": the game gives the second one's blocks to the first");
      }
    }
    for (const std::string& group : aiGroupsTheCodeRequests()) {
      if (!names.count(group)) {
        report_.problem(file_, what + " has no state \"" + group +
                                   "\", which the fight code switches to: the machine would stop there");
      }
    }
    // Keeps a missing target to one report per AI type, naming the first state that asks for it.
    // If "stand" and "land" both change to a missing "run", only "stand" is named.
    std::set<std::string> reported;
    for (const kx::AIState& state : type.states) {
      for (const kx::AICondActionBlock& block : state.blocks) {
        for (const kx::AICond& cond : block.conds) usedConds_.insert(cond.type);
        for (const auto* list : {&block.actions, &block.elseActions}) {
          for (const kx::AIAction& action : *list) {
            usedActions_.insert(action.type);
            const std::string target = changeGroupTarget(action);
            // The order of the tests matters: the target is inserted only once it is known to be
            // missing. An empty target stands for an action that is no group change, and also for
            // an empty group name.
            if (!target.empty() && !names.count(target) && reported.insert(target).second) {
              report_.problem(file_, what + " state \"" + state.name + "\" changes to group \"" + target +
                                         "\", which the type lacks: the machine would stop there");
            }
          }
        }
      }
    }
  }

  // The group an action changes to, when it is a change of group whose schema gives it a string.
  std::string changeGroupTarget(const kx::AIAction& action) const {
    // The result is used without a null test, so the action catalogue must keep a class under
    // exactly this name.
    const AISignature* changeGroup = findAISignature(aiActionSignatures(), "ActionChangeGroupT");
    if (action.type != changeGroup->id || action.params.empty()) return {};
    const kx::AIActionType* schema = data_.getActionType(action.type);
    // A parameter is an index into the pool its kind selects. Only when the first kind belongs to
    // the string pool may params[0] be looked up as a string; otherwise the index would fetch an
    // unrelated text.
    if (!schema || schema->valueKinds.empty() || kx::poolOfElement(schema->valueKinds[0]) != kx::AIValuePool::String) {
      return {};
    }
    return data_.getStringValue(action.params[0]);
  }

  void checkSchema(const char* what, const std::vector<AISignature>& catalogue, const char* unknownEffect,
                   const kx::AIBaseType* schema, int type) {
    const std::string name = std::string(what) + " type " + std::to_string(type);
    const AISignature* signature = findAISignature(catalogue, type);
    if (!signature) {
      report_.problem(file_, name + " is not one the game knows: it " + unknownEffect);
      return;
    }
    const std::string named = name + " (" + signature->className + ")";
    // A missing schema entry counts as giving no values. CondKeyStateTest reads two, so without an
    // entry it is reported as 0 against 2, while a class without parameters passes.
    const size_t given = schema ? schema->valueKinds.size() : 0;
    if (given < signature->params.size()) {
      report_.problem(file_, named + " gives " + std::to_string(given) +
                                 " values by its schema entry but the game reads " +
                                 std::to_string(signature->params.size()) + ": the rest read as 0, \"\" or empty");
    }
    // The smaller count keeps both indexes in range and also protects the null schema, for which
    // given is 0 and the loop never runs. Values beyond those the catalogue lists are not
    // reported.
    for (size_t k = 0; k < std::min(given, signature->params.size()); ++k) {
      // Pools are compared instead of codes, so two codes that share a pool count as agreeing.
      const kx::AIValuePool wanted = kx::poolOfElement(signature->params[k].elementCode);
      const kx::AIValuePool found = kx::poolOfElement(schema->valueKinds[k]);
      if (found != wanted) {
        report_.problem(file_, named + " parameter " + std::to_string(k) + " (" + signature->params[k].name + ") is " +
                                   kx::poolName(found) + " in the schema but the game reads " + kx::poolName(wanted) +
                                   ": it gets an unrelated value");
      }
    }
  }

  const kx::AIDataManager& data_;
  const std::string& file_;
  CheckReport& report_;
  std::set<int> usedConds_;
  std::set<int> usedActions_;
};

class AIDataFormat : public Format {
 public:
  std::string name() const override { return "ai-data"; }
  std::string description() const override {
    return "AI machines: condition and action schemas, AI types with their states and blocks";
  }
  std::vector<std::string> patterns() const override { return {"AIData.bin"}; }

  void dump(const engine::Bytes& bytes, JsonOut out) const override {
    DumpReader in(bytes);
    const AIDataSource data = readAIDataForDump(in);
    aiDataToJson(data, out);
    // Has to follow the read, which leaves the bytes past the last AI type in the reader.
    in.finish(out);
  }

  engine::Bytes build(const JsonIn& in) const override {
    return withTrailingBytes(writeAIData(aiDataFromJson(in)), in);
  }

  void check(const std::string& root, const std::string& relativePath, CheckReport& report) const override {
    // Lives to the end of the function, so it spans both the load and the checker, which go
    // through the same singleton.
    const FreshInstance<kx::AIDataManager> fresh;
    const bool loaded = checkWithLoader(root, relativePath, 1, report, [](const std::string& path) {
      kx::AIDataManager::getInstance().initWithFile(path);
    });
    if (loaded) AIDataChecker(kx::AIDataManager::getInstance(), relativePath, report).run();
  }
};
RUCKWERK_CONTENT_FORMAT(AIDataFormat);

}  // namespace

}  // namespace content
