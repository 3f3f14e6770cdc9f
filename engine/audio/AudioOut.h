// The audio player the game talks to: short effects started by path (with loop, pitch, pan and gain) and
// one background music track. Backends: OpenALAudioOut (a real device, or a loopback device rendered
// once per frame when there is no output) and NullAudioOut. Main thread only.
//
// Effects are identified by the id play returns; 0 means nothing was started. Volumes live here so that
// every backend clamps them the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioOut {
 public:
  using EffectId = uint32_t;
  static constexpr EffectId kNoEffect = 0;

  virtual ~AudioOut() = default;

  // The process-wide player. Made on first use (OpenAL when it can open a device, else the null
  // backend) unless one was installed. Managers take it when they are constructed, so install before
  // creating them (tests install a fake, then reset the managers).
  static std::shared_ptr<AudioOut> shared();
  static void install(std::shared_ptr<AudioOut> audio);
  // The OpenAL backend when it can be opened, else the null backend.
  static std::shared_ptr<AudioOut> makeDefault();

  // Pitch multiplies the playback rate (1 is as recorded; 0 or less, or not a number, plays at 1), pan
  // goes from -1 (left) to 1 (right), gain from 0 to 1 is scaled by the effect volume. Pan and gain out of
  // range are clamped; when they are not numbers they take 0 (centre) and 1.
  virtual EffectId playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stopEffect(EffectId id) = 0;
  virtual void stopAllEffects() = 0;
  // Decodes and keeps a path, so its first play does not decode. Unloading stops the plays using it.
  virtual void preloadEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;

  // One music track at a time; playing another replaces it. Stopping keeps the track loaded.
  virtual void preloadMusic(const std::string& path) = 0;
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void stopMusic() = 0;
  virtual bool isMusicPlaying() const = 0;

  // Called once per frame by the frame loop with the frame's time step: keeps the music stream filled
  // and, on a loopback device, mixes that much sound.
  virtual void update(float dt) = 0;

  // Volumes from 0 to 1, clamped; a value that is not a number leaves the volume as it was.
  void setEffectsVolume(float volume);
  float effectsVolume() const { return effectsVolume_; }
  void setMusicVolume(float volume);
  float musicVolume() const { return musicVolume_; }

  // The clamps every backend applies.
  static float clampUnit(float value, float fallback);
  static float clampPitch(float pitch);
  static float clampPan(float pan);

 protected:
  // A volume changed; backends apply it to what is playing.
  virtual void volumesChanged() {}

 private:
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
};

}  // namespace engine
