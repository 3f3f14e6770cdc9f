// The background music: one OpenAL source fed by a small ring of buffers that the frame refills from the
// mp3 decoder, so a long track never sits decoded in memory. Looping rewinds the decoder when it runs
// dry; a stream that ran dry because a frame came late is restarted by the next refill.
// Needs the owning context to be current for every call.
#pragma once

#include <AL/al.h>

#include <array>
#include <memory>

#include "engine/audio/Mp3Decoder.h"

namespace engine {

class MusicStream {
 public:
  MusicStream();
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // Starts the track from its beginning; false (and silence) when the bytes are not an mp3 stream.
  bool start(Bytes bytes, bool loop);
  void pause();
  void resume();
  // Silences the track and rewinds it; it stays loaded.
  void stop();
  bool isPlaying() const { return state_ == State::Playing; }
  void setGain(float gain);
  // Tops up the buffers that have finished playing.
  void refill();

 private:
  enum class State { Stopped, Playing, Paused };
  static constexpr size_t kBufferCount = 4;
  static constexpr size_t kBufferFrames = 4096;

  // Decodes into one buffer and queues it; false when the track has ended.
  bool queue(ALuint buffer);
  void unqueueAll();

  ALuint source_ = 0;
  std::array<ALuint, kBufferCount> buffers_{};
  std::unique_ptr<Mp3Decoder> decoder_;
  std::unique_ptr<int16_t[]> scratch_;
  bool loop_ = false;
  bool ended_ = false;
  State state_ = State::Stopped;
};

}  // namespace engine
