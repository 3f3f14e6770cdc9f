// Decodes an mp3 file held in memory to 16-bit PCM with libmpg123, gapless (the encoder's padding at
// both ends is cut, so a looped track has no click at the seam). Effects decode a whole file at once,
// mixed down to mono so that pan can place them; music decodes a little at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Assets.h"

struct mpg123_handle_struct;

namespace engine {

class Mp3Decoder {
 public:
  Mp3Decoder() = default;
  ~Mp3Decoder();
  Mp3Decoder(const Mp3Decoder&) = delete;
  Mp3Decoder& operator=(const Mp3Decoder&) = delete;

  // Takes the file's bytes. False when they hold no mp3 stream the decoder can read.
  bool open(Bytes bytes, bool mixToMono);
  bool isOpen() const { return handle_ != nullptr; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }

  // Fills up to `frames` frames of interleaved samples; returns the frames written. 0 means the end of
  // the stream (or a stream that cannot be decoded further).
  size_t read(int16_t* out, size_t frames);
  // Back to the first sample, in the same format, even after the stream met a frame it could not
  // decode.
  bool rewind();

  // The whole stream as mono samples; empty when the bytes are not an mp3 stream.
  struct Pcm {
    std::vector<int16_t> samples;
    int sampleRate = 0;
  };
  static Pcm decodeMono(Bytes bytes);

  // The file in memory, walked by the reader callbacks libmpg123 is given.
  struct Memory {
    Bytes bytes;
    size_t position = 0;
  };

 private:
  void close();

  mpg123_handle_struct* handle_ = nullptr;
  Memory memory_;
  int sampleRate_ = 0;
  int channels_ = 0;
  bool mixToMono_ = false;
};

}  // namespace engine
