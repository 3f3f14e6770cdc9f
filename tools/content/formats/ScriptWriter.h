// Writes "Scene/script.bin": the stage scripts of every level, then their dialog texts, each section an
// offset table indexed by level followed by the levels' slots (ScriptManager.h has the layout). A level's
// slot is written from its scripts and texts, or as raw bytes when a dump found a slot the game reads
// but the named form cannot reproduce.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "game/script/ScriptBlock.h"
#include "game/script/ScriptManager.h"

namespace content {

struct ScriptSource {
  using Step = moq::ScriptManager::Step;
  using Script = moq::ScriptManager::Script;
  using Text = moq::ScriptManager::DialogText;
  struct Level {
    std::vector<Script> scripts;
    engine::Bytes scriptPadding;  // after the scripts, inside the slot
    std::optional<engine::Bytes> rawScripts;
    std::vector<Text> texts;
    engine::Bytes textPadding;
    std::optional<engine::Bytes> rawTexts;
  };
  std::vector<Level> levels;
  // How many levels each section's table lists: the first that many levels.
  size_t scriptLevelCount = 0;
  size_t textLevelCount = 0;
};

engine::Bytes writeScriptFile(const ScriptSource& data);
// A level's slot of each section as the named form writes it (raw slots as they are).
engine::Bytes writeScriptSlot(const ScriptSource::Level& level);
engine::Bytes writeTextSlot(const ScriptSource::Level& level);

// A condition block: the trigger, the count, and each condition's type and values by its table row.
moq::ScriptBytes writeConditionBlock(int trigger, const std::vector<moq::ScriptEntry>& conditions);
// An action block: the count, and each action's type and values (type 30: its count and all its groups).
moq::ScriptBytes writeActionBlock(const std::vector<moq::ScriptEntry>& actions);

}  // namespace content
