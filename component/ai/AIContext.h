// The state an AI machine hands to each of its conditions and actions: who owns the machine, what a
// finding condition found during this run, how long the current group has been running and which group
// came before it. AINameContext adds named integers that the AI data reads and writes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kx {

class BaseObject;

struct AIContext {
  struct DataInGame {
    int value = -1;  // until assigned
  };

  // Runs since the last group change: 0 right after a change, 1 during the first run in the new group.
  int groupFrames = 0;
  // The object that owns the machine; not owned.
  BaseObject* owner = nullptr;
  // Found by a finding condition during the current run; cleared at the start of every run, so it is
  // only meaningful inside a run. Not owned.
  BaseObject* target = nullptr;
  // The group that was current before the last change; empty at start.
  std::string preGroupName;
};

class AINameContext : public AIContext {
 public:
  bool contains(std::string_view name) const { return namedData.find(name) != namedData.end(); }
  // Stores or replaces the handle. A condition still holding the old handle keeps seeing the old record.
  void set(const std::string& name, std::shared_ptr<DataInGame> data) { namedData[name] = std::move(data); }
  // The stored handle, or an empty one when the name was never set.
  std::shared_ptr<DataInGame> get(std::string_view name) const {
    const auto found = namedData.find(name);
    return found == namedData.end() ? nullptr : found->second;
  }

  // Names the code gives a meaning: "canChangeAIGroup" (written by the owner); "_forceLand", "_landTest",
  // "_atkedObj" and "_catchedObj" are never stored, they stand for commands and owner state. Any other
  // name is the AI data's own variable.
  std::map<std::string, std::shared_ptr<DataInGame>, std::less<>> namedData;
};

}  // namespace kx
