// The AI data of "AIData.bin", read once at preload: the schema that says which parameter values follow
// each condition and action type in the file, the AI types (named machines of named states, each state a
// list of condition/action blocks), and three pools that hold the parameter values themselves.
//
// A condition or action keeps its parameters as indices into the pools: params[k] is an index into the
// integer, string or list pool, according to the kind of the k-th element of its type's schema that
// reads a value. The pools count independently, so the first integer, the first string and the first
// list of the file all have index 0. AIParams reads them back by kind.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "component/common/SingletonT.h"

namespace kx {

class InputStream;

// The kind code of one parameter element of a schema entry. Codes outside these (7 and up, negative)
// read nothing and give no parameter.
enum AIElementType : int {
  AIElementInt32 = 0,    // JInt32, integer pool
  AIElementString = 1,   // StringUTF8, string pool
  AIElementInt16 = 2,    // JInt16 sign-extended, integer pool
  AIElementString3 = 3,  // read as code 1; the editor tells them apart, the game does not
  AIElementInt16B = 4,   // read as code 2
  AIElementPair = 5,     // two JInt32, list pool as [first, second]
  AIElementList = 6,     // JInt32 count n, then n JInt32, list pool
};

// The pool an element kind reads into.
enum class AIValuePool { None, Int, String, List };
AIValuePool poolOfElement(int kind);
// "an integer", "a string", "a list" or "nothing", for the log and the content tool's reports.
const char* poolName(AIValuePool pool);

struct AIBaseType {
  int id = 0;
  std::vector<AIElementType> elements;  // file order, unknown codes included
  // The elements that read a value, in order: params[k] of a record of this type was read by
  // valueKinds[k]. Kept apart so that codes which read nothing cost nothing per record.
  std::vector<AIElementType> valueKinds;
};
using AICondType = AIBaseType;
using AIActionType = AIBaseType;

struct AIBase {
  int type = 0;
  std::vector<int> params;  // pool indices, one per element of a known kind
};

struct AICond : AIBase {
  int orNext = 0;  // non-zero joins this condition to the next one by OR, zero by AND
};

struct AIAction : AIBase {};

struct AICondActionBlock {
  std::vector<AICond> conds;
  std::vector<AIAction> actions;      // run when the conditions hold
  std::vector<AIAction> elseActions;  // run when they do not
};

struct AIState {
  std::string name;
  std::vector<AICondActionBlock> blocks;
};

// Addressed by its position in the file: a fighter's aiID.
struct AIType {
  std::string name;
  std::vector<AIState> states;
};

class AIDataManager : public SingletonT<AIDataManager> {
 public:
  // Replaces everything loaded before. A missing, empty, truncated or malformed file is logged and
  // leaves the manager empty: every AI id is then out of range and no machine is built.
  void initWithFile(const std::string& path);
  // The same from a stream already open; `path` names it in the log.
  void initWithStream(InputStream& in, const std::string& path);

  int getAITypeCount() const { return int(aiTypes_.size()); }
  // Null for an AI id outside the data.
  const AIType* getAIType(int aiID) const;
  const std::vector<AIType>& getAITypes() const { return aiTypes_; }

  // The schema by type id; a later entry of the file with the same id replaced an earlier one.
  const std::map<int, AICondType>& getCondTypes() const { return condTypes_; }
  const std::map<int, AIActionType>& getActionTypes() const { return actionTypes_; }
  // Null when the schema has no entry for the id. A condition or action of a type the schema lacks
  // read no values, and its type got an empty entry.
  const AICondType* getCondType(int id) const;
  const AIActionType* getActionType(int id) const;

  // Pool entries by index; 0, "" or an empty list for an index the pool does not hold.
  int getIntValue(int index) const;
  const std::string& getStringValue(int index) const;
  const std::vector<int>& getListValue(int index) const;
  // The next free index of each pool: the number of values of that pool in the file.
  int intCounter() const { return int(intValues_.size()); }
  int stringCounter() const { return int(stringValues_.size()); }
  int listCounter() const { return int(listValues_.size()); }

 private:
  friend class SingletonT<AIDataManager>;
  AIDataManager() = default;

  // The parts of the file, front to back, into this manager; they stop once the stream has failed.
  void readSchema(InputStream& in, std::map<int, AIBaseType>& table);
  void readTypes(InputStream& in);
  void readBlock(InputStream& in, AICondActionBlock& block);
  // The values of one condition or action after its type id, as its schema entry gives them.
  void readValues(InputStream& in, std::map<int, AIBaseType>& table, AIBase& record);

  std::vector<AIType> aiTypes_;
  std::map<int, AICondType> condTypes_;
  std::map<int, AIActionType> actionTypes_;
  // Indices are handed out densely from 0, so each pool is a vector indexed by them.
  std::vector<int> intValues_;
  std::vector<std::string> stringValues_;
  std::vector<std::vector<int>> listValues_;
};

}  // namespace kx
