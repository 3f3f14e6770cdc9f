// System fonts by name: content asks for a font like "aa" or "Arial" rather than a file, and this table
// (configured by the game, with a default entry) says which file and face that is. The resolved face
// starts the usual fallback chain, so a name that maps to a Latin font still shows CJK text.
#pragma once

#include <map>
#include <string>

#include "engine/text/FontLibrary.h"

namespace engine {

struct SystemFontEntry {
  std::string path;
  int faceIndex = 0;
  bool operator==(const SystemFontEntry&) const = default;
};

class SystemFontTable {
 public:
  static SystemFontTable& shared();

  SystemFontTable();

  // Names are matched without regard to ASCII case.
  void set(const std::string& name, const SystemFontEntry& entry);
  void setDefault(const SystemFontEntry& entry) { default_ = entry; }
  // The entry for a name, the default entry for a name not in the table.
  SystemFontEntry resolve(const std::string& name) const;
  FontChain chain(const std::string& name, FontLibrary& library = FontLibrary::shared()) const;

  // Back to the built-in table (tests).
  void reset();

 private:
  static std::string fold(const std::string& name);

  std::map<std::string, SystemFontEntry> entries_;
  SystemFontEntry default_;
};

}  // namespace engine
