// Writes "UI/uiform.bin": the UI animation file table, the second name table, then the forms, each its
// block count, its name and its blocks. A block is its name, its father's name and values 0..21, and
// values 22..24 after them only for blocks of kind 3.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "component/ui/UIFormData.h"
#include "engine/core/Assets.h"

namespace content {

struct UIFormSource {
  using Values = std::array<int, kx::kFormDataTypeCount>;
  // A block as the editor leaves a new one: no animations (-1, looping), unscaled, extras -1.
  static Values defaultValues();

  struct Block {
    std::string name;
    std::string father;
    Values values = defaultValues();

    int& operator[](kx::FormDataType type) { return values[size_t(type)]; }
    int operator[](kx::FormDataType type) const { return values[size_t(type)]; }
  };
  struct Form {
    std::string name;
    std::vector<Block> blocks;  // block 0 is the form's own
  };
  struct SecondName {
    std::vector<int16_t> values;  // read and dropped by the game
    std::string name;
  };

  std::vector<std::string> aniFiles;
  std::vector<SecondName> secondNames;
  std::vector<Form> forms;
};

engine::Bytes writeUIForm(const UIFormSource& data);

}  // namespace content
