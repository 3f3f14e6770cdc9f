// The audio player on OpenAL Soft. Effects play on a fixed pool of sources from buffers cached by path;
// the music streams through MusicStream. Only mp3 files are played; other files are logged and skipped.
//
// With no output device (or only OpenAL's "No Output" device, as on a headless machine) it opens a
// loopback device instead: update() mixes each frame's worth of sound and hands it to the render tap,
// if any, so the game runs the same everywhere and tests can measure what was played.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioOut.h"
#include "engine/audio/MusicStream.h"

namespace engine {

class OpenALAudioOut : public AudioOut {
 public:
  enum class Output {
    Automatic,  // the default device, or the loopback device when there is none
    Loopback,   // always the loopback device (tests)
  };
  static constexpr int kLoopbackRate = 44100;
  static constexpr size_t kSourceCount = 32;

  // Null when OpenAL cannot open even a loopback device.
  static std::unique_ptr<OpenALAudioOut> open(Output output = Output::Automatic);
  ~OpenALAudioOut() override;
  OpenALAudioOut(const OpenALAudioOut&) = delete;
  OpenALAudioOut& operator=(const OpenALAudioOut&) = delete;

  EffectId playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(EffectId id) override;
  void stopAllEffects() override;
  void preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;
  bool isEffectPlaying(EffectId id);

  void preloadMusic(const std::string& path) override;
  void playMusic(const std::string& path, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic() override;
  bool isMusicPlaying() const override;

  void update(float dt) override;

  bool usesLoopback() const { return loopback_; }
  // Receives every block the loopback device mixes: interleaved stereo floats, left first.
  using RenderTap = std::function<void(const float* samples, size_t frames)>;
  void setRenderTap(RenderTap tap) { tap_ = std::move(tap); }

 protected:
  void volumesChanged() override;

 private:
  using RenderSamples = void (*)(ALCdevice*, ALCvoid*, ALCsizei);

  struct Slot {
    ALuint source = 0;
    EffectId id = kNoEffect;
    ALuint buffer = 0;
    float gain = 1.0f;
    uint64_t started = 0;
  };

  OpenALAudioOut(ALCdevice* device, ALCcontext* context, bool loopback, RenderSamples render);
  void makeCurrent() const;
  // The cached buffer of a path, decoding it on first use; 0 when it cannot be played.
  ALuint bufferFor(const std::string& path);
  bool isBusy(const Slot& slot) const;
  Slot* freeSlot();
  Slot* slotOf(EffectId id);
  // The file's bytes, or nothing (logged) when it is missing or not an mp3 file.
  std::optional<Bytes> readMp3(const std::string& path, const char* what);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool loopback_ = false;
  RenderSamples render_ = nullptr;
  RenderTap tap_;
  std::vector<float> mix_;
  double pendingFrames_ = 0.0;

  std::vector<Slot> slots_;
  std::unordered_map<std::string, ALuint> buffers_;
  // Paths that could not be played, so a missing sound is logged once and not searched every frame.
  std::unordered_set<std::string> unplayable_;
  EffectId nextId_ = 1;
  uint64_t startCount_ = 0;

  std::unique_ptr<MusicStream> music_;
  std::string musicPath_;
  Bytes musicBytes_;
};

}  // namespace engine
