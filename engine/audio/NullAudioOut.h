// An audio player that plays nothing: for machines where OpenAL cannot be opened at all, and for tests
// that do not listen. It keeps the volumes and the music state so the rest of the game reads them back.
#pragma once

#include "engine/audio/AudioOut.h"

namespace engine {

class NullAudioOut : public AudioOut {
 public:
  EffectId playEffect(const std::string&, bool, float, float, float) override { return kNoEffect; }
  void stopEffect(EffectId) override {}
  void stopAllEffects() override {}
  void preloadEffect(const std::string&) override {}
  void unloadEffect(const std::string&) override {}

  void preloadMusic(const std::string&) override {}
  void playMusic(const std::string& path, bool) override {
    hasMusic_ = !path.empty();
    paused_ = false;
  }
  void pauseMusic() override { paused_ = hasMusic_; }
  void resumeMusic() override { paused_ = false; }
  void stopMusic() override { hasMusic_ = paused_ = false; }
  bool isMusicPlaying() const override { return hasMusic_ && !paused_; }

  void update(float) override {}

 private:
  bool hasMusic_ = false;
  bool paused_ = false;
};

}  // namespace engine
