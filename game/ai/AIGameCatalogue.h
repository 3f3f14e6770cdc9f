// The game's AI catalogues: every condition type (16) and action type (14) the AI data names by number,
// each one small class of cond/ or action/ named as the editor names the type. The machine builder
// takes them from here:
//
//   kx::AINameMachine machine(owner);
//   moq::initGameAIMachine(machine, owner->aiID);   // built from AIData.bin, first group current
//   machine.run();                                  // once a frame
//
// A condition type the catalogue lacks holds always (entry 0); an action type it lacks does nothing and
// is logged once (a group change to its first parameter, read as a name, would strand the machine).
#pragma once

#include <span>

#include "component/ai/AICatalogue.h"
#include "component/ai/AIMachineIniter.h"

namespace moq {

std::span<const kx::AICondUnit> getCondDict();
std::span<const kx::AIActionUnit> getActionDict();

// The machine builder over the game's catalogues and the given AI data.
kx::AIMachineIniter gameAIMachineIniter(const kx::AIDataManager& data = kx::AIDataManager::getInstance());

// Builds the machine from the AI type `aiID` and makes its first group current. False for an id outside
// the data (the machine is left as it was, not inited when it was new) and for a type without states.
bool initGameAIMachine(kx::AINameMachine& machine, int aiID);

}  // namespace moq
