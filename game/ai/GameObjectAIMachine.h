// The AI machine of a fighter: the machine built from the AI data for the fighter's AI type, seen through
// ObjectAIMachine. The object rules' group-change calls take the name of the group being switched to; the
// machine's own calls take none, so every change (asked by the object rules or by an action of the AI
// data) notes the name first and the calls read it from there.
#pragma once

#include <memory>
#include <string>

#include "component/ai/AIMachineT.h"
#include "game/object/ObjectAIMachine.h"

namespace moq {

class GameObject;

class GameObjectAIMachine : public ObjectAIMachine {
 public:
  // The machine of `owner` built from AI type `aiID`, its first group current; none when the AI data has
  // no such type or the type has no groups.
  static std::unique_ptr<GameObjectAIMachine> create(GameObject& owner, int aiID);

  bool isInited() const override;
  void run() override;
  void changeGroup(const std::string& name) override;
  std::string getCurGroupName() const override;
  int getGroupFrames() const override;
  void setContextValue(const std::string& name, int value) override;
  int getContextValue(const std::string& name, int absent) const override;
  void addChangeGroupCallFunc(ChangeGroupCall call) override;

  // The machine itself, for what reads it beyond the object rules.
  kx::AINameMachine& machine();

 private:
  // Notes the name of every change before the machine runs its calls.
  class NamingMachine : public kx::AINameMachine {
   public:
    using kx::AINameMachine::AINameMachine;
    void changeGroup(const std::string& name) override;
    std::string changingTo;
  };

  GameObjectAIMachine(GameObject& owner);

  std::unique_ptr<NamingMachine> machine_;
};

}  // namespace moq
