/*
 * Checks the limits that volume, pitch and pan are held to, and which player the shared slot hands
 * out after each install.
 */
#include "engine/audio/AudioOut.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/NullAudioOut.h"

namespace {

using engine::AudioOut;

TEST(AudioOut, VolumesAreClampedToZeroToOne) {
  engine::NullAudioOut audio;
  EXPECT_EQ(audio.musicVolume(), 1.0f);
  EXPECT_EQ(audio.effectsVolume(), 1.0f);
  struct Case {
    float set, expected;
  };
  for (const Case c :
       {Case{0.4f, 0.4f}, Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{NAN, 0.0f} /* unchanged */, Case{INFINITY, 1.0f}}) {
    SCOPED_TRACE(c.set);
    // Both volumes carry over between cases: NAN expects 0 only because -0.2 was clamped to 0 just
    // before it.
    audio.setMusicVolume(c.set);
    audio.setEffectsVolume(c.set);
    EXPECT_EQ(audio.musicVolume(), c.expected);
    EXPECT_EQ(audio.effectsVolume(), c.expected);
  }
}

TEST(AudioOut, PitchAndPanClamps) {
  EXPECT_EQ(AudioOut::clampPitch(1.5f), 1.5f);
  // A pitch of zero or below falls back to 1, not to some smallest pitch.
  EXPECT_EQ(AudioOut::clampPitch(0.0f), 1.0f);
  EXPECT_EQ(AudioOut::clampPitch(-2.0f), 1.0f);
  EXPECT_EQ(AudioOut::clampPitch(NAN), 1.0f);
  EXPECT_EQ(AudioOut::clampPan(-3.0f), -1.0f);
  EXPECT_EQ(AudioOut::clampPan(0.25f), 0.25f);
  EXPECT_EQ(AudioOut::clampPan(NAN), 0.0f);
}

TEST(AudioOut, TheInstalledPlayerIsTheSharedOne) {
  auto null = std::make_shared<engine::NullAudioOut>();
  AudioOut::install(null);
  EXPECT_EQ(AudioOut::shared(), null);
  AudioOut::install(nullptr);
  EXPECT_NE(AudioOut::shared(), nullptr);
  // Leaves no player of this test behind for later ones.
  AudioOut::install(nullptr);
}

}  // namespace
