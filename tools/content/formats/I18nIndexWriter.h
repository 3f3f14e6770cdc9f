// Writes the language index "i18n/i18n.bin": the extra pairs and extra lists (kept, not read by the
// game), the language tags (index 0 is the source language), then for each of the four kinds of text
// the source texts with their ids.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"

namespace content {

// The JSON names of the four kinds of text, in file order.
inline constexpr std::array<const char*, 4> kTextKindNames = {"gameData", "ui", "dialog", "extra"};

struct I18nIndexSource {
  struct Text {
    std::string text;
    int32_t id = 0;
  };
  std::vector<std::pair<std::string, std::string>> pairs;
  std::vector<std::pair<std::string, std::vector<std::string>>> lists;
  std::vector<std::string> languages;
  std::array<std::vector<Text>, 4> texts;
};

engine::Bytes writeI18nIndex(const I18nIndexSource& data);

}  // namespace content
