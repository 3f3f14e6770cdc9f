// fuzz: -max_len=65536
// Builds fuzz input as a JSON source of the content tool, the way an author's file is built: its
// "format" member picks the format. Whatever the text, the tool answers with a ContentError or with
// bytes, never with another exception or a crash; and bytes it built dump again and build back to the
// very same bytes, for every format.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "fuzz/support/QuietLog.h"
#include "tools/content/ContentError.h"
#include "tools/content/ContentTool.h"
#include "tools/content/Format.h"
#include "tools/content/Json.h"

namespace {

// Where a file of the format lies: its first pattern with every '*' standing for one name.
std::string pathOf(const content::Format& format) {
  std::string path = format.patterns().front();
  for (size_t star; (star = path.find('*')) != std::string::npos;) path.replace(star, 1, "fuzz");
  return path;
}

const content::Format* formatOf(const std::string& text) {
  try {
    const rapidjson::Document document = content::parseJson(text, "fuzz.json");
    if (!document.IsObject()) return nullptr;
    const auto found = document.FindMember("format");
    if (found == document.MemberEnd() || !found->value.IsString()) return nullptr;
    return content::FormatRegistry::instance().byName(found->value.GetString());
  } catch (const content::ContentError&) {
    return nullptr;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const content::Format* format = formatOf(text);
  if (!format) return 0;
  const std::string path = pathOf(*format);
  engine::Bytes built;
  try {
    built = content::buildSource(path, text);
  } catch (const content::ContentError&) {
    return 0;
  }
  // What the tool wrote it must read: a dump that fails here is a file the tool cannot round-trip.
  try {
    const std::string dumped = content::dumpBinary(path, built);
    if (content::buildSource(path, dumped) != built) std::abort();
  } catch (const content::ContentError&) {
    std::abort();
  }
  return 0;
}
