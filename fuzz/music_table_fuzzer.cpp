// fuzz: -max_len=4096
// Feeds arbitrary bytes to the sound table's loader and to the content tool's form of it. Whatever the
// bytes, loading must stay inside the buffer, every loaded name must give a path, and any file the dump
// accepts must build back to exactly the same bytes.
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "component/editorData/InputStream.h"
#include "component/editorData/SoundManager.h"
#include "tools/content/ContentTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::Bytes bytes(data, data + size);
  kx::InputStream in(bytes);
  if (const auto names = kx::SoundManager::readSoundNames(in)) {
    for (const std::string& name : *names) {
      if (kx::SoundManager::soundPath(name).size() != name.size() + 7) std::abort();
    }
  }

  std::string json;
  try {
    json = content::dumpBinary("Scene/music.bin", bytes);
  } catch (const std::exception&) {
    return 0;
  }
  if (content::buildSource("Scene/music.bin", json) != bytes) std::abort();
  return 0;
}
