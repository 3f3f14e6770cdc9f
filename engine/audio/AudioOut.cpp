/*
 * Keeps the process-wide player in one function-local static, filled with a default backend when
 * it is first asked for, and passes volumes through a common clamp before volumesChanged tells the
 * backend.
 */
#include "engine/audio/AudioOut.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/NullAudioOut.h"
#include "engine/audio/OpenALAudioOut.h"

namespace engine {

namespace {

std::shared_ptr<AudioOut>& installed() {
  static std::shared_ptr<AudioOut> audio;
  return audio;
}

}  // namespace

std::shared_ptr<AudioOut> AudioOut::shared() {
  std::shared_ptr<AudioOut>& audio = installed();
  if (!audio) audio = makeDefault();
  return audio;
}

// Code already holding the earlier player keeps that one alive and goes on using it; installing
// null makes the next shared() build a fresh default.
void AudioOut::install(std::shared_ptr<AudioOut> audio) {
  installed() = std::move(audio);
}

std::shared_ptr<AudioOut> AudioOut::makeDefault() {
  if (std::unique_ptr<OpenALAudioOut> openAL = OpenALAudioOut::open()) return openAL;
  return std::make_shared<NullAudioOut>();
}

float AudioOut::clampUnit(float value, float fallback) {
  if (std::isnan(value)) return fallback;
  return std::clamp(value, 0.0f, 1.0f);
}

float AudioOut::clampPitch(float pitch) {
  return std::isnan(pitch) || pitch <= 0.0f ? 1.0f : pitch;
}

float AudioOut::clampPan(float pan) {
  if (std::isnan(pan)) return 0.0f;
  return std::clamp(pan, -1.0f, 1.0f);
}

void AudioOut::setEffectsVolume(float volume) {
  // The current volume is the fallback: at 0.4, a NaN leaves 0.4, while 1.7 becomes 1.
  effectsVolume_ = clampUnit(volume, effectsVolume_);
  volumesChanged();
}

void AudioOut::setMusicVolume(float volume) {
  musicVolume_ = clampUnit(volume, musicVolume_);
  volumesChanged();
}

}  // namespace engine
