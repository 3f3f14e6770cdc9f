// An object's AI machine as the object rules use it: run it once a frame, switch its group, read the
// current group and how many runs it has made in it, write the named values of its context, and be told
// of every group change. The machine built from the AI data stands behind this; FighterHooks::makeAI
// builds one for an object and its AI id.
#pragma once

#include <functional>
#include <string>

namespace moq {

class ObjectAIMachine {
 public:
  // Called at every group change, before the switch, with the name of the group being switched to.
  using ChangeGroupCall = std::function<void(const std::string& newGroup)>;

  virtual ~ObjectAIMachine() = default;

  // True once the machine was built from data; only such a machine is run.
  virtual bool isInited() const = 0;
  // One evaluation step.
  virtual void run() = 0;
  // Runs the change-group calls, then makes the named group current (none when no group bears it).
  virtual void changeGroup(const std::string& name) = 0;
  // Empty when there is no current group.
  virtual std::string getCurGroupName() const = 0;
  // Runs since the last group change: 0 right after one.
  virtual int getGroupFrames() const = 0;
  // Stores the named value in the machine's context.
  virtual void setContextValue(const std::string& name, int value) = 0;
  // The stored named value, or `absent` when the name was never set.
  virtual int getContextValue(const std::string& name, int absent) const = 0;
  virtual void addChangeGroupCallFunc(ChangeGroupCall call) = 0;
};

}  // namespace moq
