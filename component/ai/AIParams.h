// Reads the parameters of one condition or action record back from the pools of AIDataManager, the way
// the catalogue classes want them: parameter k as an int, a string or a list.
//
// A parameter the record does not have (the schema declares fewer elements than the class reads) and
// an index the pool does not hold both give the neutral value (0, "", an empty list). A parameter of
// another kind than the class reads (a string where it wants an int) is looked up in the pool asked
// for, which gives an unrelated value: that is the file's fault, and it is logged once per type.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "component/ai/AIDataManager.h"

namespace kx {

class AIParams {
 public:
  // Which schema the record's type id is looked up in.
  enum class Table { Cond, Action };

  AIParams(const AIDataManager& data, Table table, const AIBase& record)
      : data_(data), table_(table), record_(record) {}

  int getInt(size_t k) const { return data_.getIntValue(index(k, AIValuePool::Int)); }
  const std::string& getString(size_t k) const { return data_.getStringValue(index(k, AIValuePool::String)); }
  const std::vector<int>& getList(size_t k) const { return data_.getListValue(index(k, AIValuePool::List)); }

  size_t size() const { return record_.params.size(); }
  const AIBase& record() const { return record_; }
  int typeId() const { return record_.type; }
  Table table() const { return table_; }

 private:
  // The pool index of parameter k, or -1 when the record has no parameter k.
  int index(size_t k, AIValuePool wanted) const;
  void reportOnce(const std::string& fault) const;

  const AIDataManager& data_;
  Table table_;
  const AIBase& record_;
};

}  // namespace kx
