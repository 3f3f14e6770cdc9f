// What the game's AI catalogues read from each condition and action type: the class that a type id
// builds and its parameters in order, each with the value kind the class reads it as. The "ai-data"
// format names types by these classes, writes this schema when a source gives none, and `check`
// compares a file's schema with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/content/formats/AIDataWriter.h"

namespace content {

struct AISignature {
  struct Param {
    const char* name;
    int elementCode;  // the kind the catalogue reads: 0 an integer, 1 a string, 5 a pair, 6 a list
  };
  int id;
  const char* className;
  std::vector<Param> params;
};

const std::vector<AISignature>& aiCondSignatures();
const std::vector<AISignature>& aiActionSignatures();
// By type id or by class name; null when the catalogue has no such type.
const AISignature* findAISignature(const std::vector<AISignature>& table, int id);
const AISignature* findAISignature(const std::vector<AISignature>& table, std::string_view className);

// One schema entry per type of the table, its elements the kinds of its parameters.
std::vector<AIDataSource::SchemaEntry> aiStandardSchema(const std::vector<AISignature>& table);

// The groups the fight code switches every fighter's machine to by name, whatever its data: a machine
// that lacks one of them stops at the first such switch.
const std::vector<std::string>& aiGroupsTheCodeRequests();

}  // namespace content
