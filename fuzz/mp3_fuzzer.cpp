// fuzz: -max_len=65536
// Decodes fuzz input as mp3, both ways the game does: an effect decoded whole to mono, and music
// streamed a little at a time and looped by rewinding. An accepted stream has an MPEG sample rate and
// one or two channels, no read gives more frames than asked for, nothing decodes to more samples than
// the frames the bytes can hold, and a rewound stream plays the same samples again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/Mp3Decoder.h"

namespace {

bool mpegRate(int rate) {
  for (int allowed : {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000})
    if (rate == allowed) return true;
  return false;
}

// A frame header takes four bytes and a frame decodes to at most 1152 samples per channel.
size_t mostFrames(size_t bytes) {
  return (bytes / 4 + 1) * 1152;
}

std::vector<int16_t> stream(engine::Mp3Decoder& decoder, const uint8_t* chunks, size_t chunkCount) {
  std::vector<int16_t> samples;
  const size_t channels = size_t(decoder.channels());
  for (size_t i = 0;; ++i) {
    const size_t wanted = 1 + (chunkCount ? chunks[i % chunkCount] : 255) * 16;
    const size_t used = samples.size();
    samples.resize(used + wanted * channels);
    const size_t got = decoder.read(samples.data() + used, wanted);
    if (got > wanted) std::abort();
    samples.resize(used + got * channels);
    if (got == 0) return samples;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::Bytes bytes(data, data + size);
  const engine::Mp3Decoder::Pcm pcm = engine::Mp3Decoder::decodeMono(bytes);
  if (!pcm.samples.empty() && !mpegRate(pcm.sampleRate)) std::abort();
  if (pcm.samples.size() > mostFrames(size)) std::abort();

  engine::Mp3Decoder decoder;
  if (!decoder.open(bytes, false)) return 0;
  if (!mpegRate(decoder.sampleRate()) || decoder.channels() < 1 || decoder.channels() > 2) std::abort();
  // The first bytes choose the read sizes, so reads end inside frames as well as on their edges.
  const size_t chunkCount = std::min<size_t>(size, 8);
  const std::vector<int16_t> first = stream(decoder, data, chunkCount);
  if (first.size() > mostFrames(size) * size_t(decoder.channels())) std::abort();
  if (!decoder.rewind()) return 0;
  if (stream(decoder, data + 1, chunkCount ? chunkCount - 1 : 0) != first) std::abort();
  return 0;
}
