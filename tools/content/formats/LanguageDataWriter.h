// Writes a language file "i18n/<tag>/data.bin": for each of the four kinds of text, the translations
// by text id. Unlike the index, an entry gives the id first.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace content {

struct LanguageDataSource {
  struct Translation {
    int32_t id = 0;
    std::string text;
  };
  std::array<std::vector<Translation>, 4> texts;
};

engine::Bytes writeLanguageData(const LanguageDataSource& data);

}  // namespace content
