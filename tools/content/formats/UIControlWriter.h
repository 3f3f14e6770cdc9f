// Writes "UI/uicontrol.bin": the control type catalogue (a name and element codes per type), then the
// groups, one per form, each a list of controls. A control is its name and type index; a type of 0 or
// more is followed by the field count and the fields, each in the encoding of its type's element code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace content {

struct UIControlSource {
  struct Type {
    std::string name;
    std::vector<int> elements;
  };
  // A field as the file holds it: text for code 1, the raw integer for the others (hundredths for
  // Fixed100); a code outside 1..6 writes nothing.
  struct Field {
    std::string text;
    int64_t number = 0;

    static Field of(std::string text) { return {std::move(text), 0}; }
    static Field of(int64_t number) { return {{}, number}; }
  };
  struct Control {
    std::string name;
    int type = -1;  // negative: the entry ends after it
    std::vector<Field> fields;
  };
  struct Group {
    std::string name;
    std::vector<Control> controls;
  };

  std::vector<Type> types;
  std::vector<Group> groups;
};

// Throws ContentError for a control whose type is not in the catalogue or that has more fields than its
// type has elements: the game refuses such a file.
engine::Bytes writeUIControl(const UIControlSource& data);

}  // namespace content
