#include "engine/audio/Mp3Decoder.h"

#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

mpg123_ssize_t readMemory(void* handle, void* out, size_t count) {
  auto* memory = static_cast<Mp3Decoder::Memory*>(handle);
  const size_t n = std::min(count, memory->bytes.size() - memory->position);
  if (n > 0) std::memcpy(out, memory->bytes.data() + memory->position, n);
  memory->position += n;
  return static_cast<mpg123_ssize_t>(n);
}

off_t seekMemory(void* handle, off_t offset, int whence) {
  auto* memory = static_cast<Mp3Decoder::Memory*>(handle);
  const off_t size = static_cast<off_t>(memory->bytes.size());
  off_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<off_t>(memory->position);
  if (whence == SEEK_END) base = size;
  const off_t target = base + offset;
  if (target < 0 || target > size) return -1;
  memory->position = static_cast<size_t>(target);
  return target;
}

}  // namespace

Mp3Decoder::~Mp3Decoder() {
  close();
}

void Mp3Decoder::close() {
  if (handle_) {
    mpg123_close(handle_);
    mpg123_delete(handle_);
    handle_ = nullptr;
  }
  sampleRate_ = channels_ = 0;
}

bool Mp3Decoder::open(Bytes bytes, bool mixToMono) {
  close();
  static std::once_flag initialised;
  std::call_once(initialised, [] { mpg123_init(); });

  memory_.bytes = std::move(bytes);
  memory_.position = 0;
  int error = MPG123_OK;
  handle_ = mpg123_new(nullptr, &error);
  if (!handle_) return false;
  long flags = MPG123_GAPLESS | MPG123_QUIET;
  if (mixToMono) flags |= MPG123_MONO_MIX;
  bool ok = mpg123_param(handle_, MPG123_FLAGS, flags, 0.0) == MPG123_OK &&
            mpg123_replace_reader_handle(handle_, readMemory, seekMemory, nullptr) == MPG123_OK &&
            mpg123_open_handle(handle_, &memory_) == MPG123_OK;
  long rate = 0;
  int channels = 0, encoding = 0;
  // The format is known only once the first frame is parsed; it is then pinned to 16-bit samples.
  ok = ok && mpg123_getformat(handle_, &rate, &channels, &encoding) == MPG123_OK && rate > 0;
  if (ok) {
    channels = mixToMono ? 1 : channels;
    ok = mpg123_format_none(handle_) == MPG123_OK &&
         mpg123_format(handle_, rate, mixToMono ? MPG123_MONO : channels, MPG123_ENC_SIGNED_16) == MPG123_OK;
  }
  if (!ok || channels < 1 || channels > 2) {
    close();
    return false;
  }
  sampleRate_ = static_cast<int>(rate);
  channels_ = channels;
  mixToMono_ = mixToMono;
  return true;
}

size_t Mp3Decoder::read(int16_t* out, size_t frames) {
  if (!handle_) return 0;
  const size_t wanted = frames * static_cast<size_t>(channels_) * sizeof(int16_t);
  size_t done = 0;
  while (done < wanted) {
    size_t got = 0;
    const int result = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out) + done, wanted - done, &got);
    done += got;
    // A new format mid-stream is not something our files do; the samples go on in the pinned format.
    if (result == MPG123_NEW_FORMAT) continue;
    if (result != MPG123_OK || got == 0) break;
  }
  return done / (static_cast<size_t>(channels_) * sizeof(int16_t));
}

// Opened afresh rather than sought: after a stream error (a frame in a format other than the pinned
// one) the decoder's seek no longer lands on the first sample, and a looped track would restart
// somewhere in its middle.
bool Mp3Decoder::rewind() {
  if (!handle_) return false;
  Bytes bytes = std::move(memory_.bytes);
  return open(std::move(bytes), mixToMono_);
}

Mp3Decoder::Pcm Mp3Decoder::decodeMono(Bytes bytes) {
  Pcm pcm;
  Mp3Decoder decoder;
  if (!decoder.open(std::move(bytes), true)) return pcm;
  pcm.sampleRate = decoder.sampleRate();
  constexpr size_t kChunk = 8192;
  for (;;) {
    const size_t used = pcm.samples.size();
    pcm.samples.resize(used + kChunk);
    const size_t got = decoder.read(pcm.samples.data() + used, kChunk);
    pcm.samples.resize(used + got);
    if (got == 0) break;
  }
  return pcm;
}

}  // namespace engine
