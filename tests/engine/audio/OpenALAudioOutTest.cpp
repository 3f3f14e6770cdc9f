// The OpenAL player on its loopback device: what it mixes is caught through the render tap and measured.
#include "engine/audio/OpenALAudioOut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "tests/support/TestFiles.h"

namespace {

using engine::AudioOut;
using engine::OpenALAudioOut;

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kTone = "tone440.mp3";           // one second of 440 Hz, mono
constexpr const char* kStereo = "stereo440l660r.mp3";  // half a second: 440 Hz left, 660 Hz right

// Interleaved stereo as mixed, with the measures the tests need.
struct Mix {
  std::vector<float> samples;

  size_t frames() const { return samples.size() / 2; }
  // Mean square of one channel (0 left, 1 right) over frames [from, to).
  double energy(int channel, size_t from, size_t to) const {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(samples[2 * i + channel]) * samples[2 * i + channel];
    return to > from ? sum / double(to - from) : 0.0;
  }
  double energy(size_t from, size_t to) const { return energy(0, from, to) + energy(1, from, to); }
  // The frequency of one channel (or of left plus right, by default) over frames [from, to), from its
  // rising zero crossings placed between samples by linear interpolation.
  static constexpr int kBoth = -1;
  double frequency(size_t from, size_t to, int channel = kBoth) const {
    const auto value = [&](size_t i) {
      return channel == kBoth ? double(samples[2 * i]) + samples[2 * i + 1] : double(samples[2 * i + channel]);
    };
    double first = -1.0, last = -1.0;
    int cycles = -1;
    for (size_t i = from + 1; i < to; ++i) {
      const double a = value(i - 1), b = value(i);
      if (a < 0.0 && b >= 0.0) {
        const double at = double(i - 1) + a / (a - b);
        if (first < 0.0) first = at;
        last = at;
        ++cycles;
      }
    }
    return cycles > 0 ? cycles * OpenALAudioOut::kLoopbackRate / (last - first) : 0.0;
  }
};

class OpenALAudioOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Assets::shared().setSearchPaths({(testing_support::sourceDir() / "tests/fixtures/audio").string()});
    audio = OpenALAudioOut::open(OpenALAudioOut::Output::Loopback);
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->usesLoopback());
    audio->setRenderTap([this](const float* samples, size_t frames) {
      mix.samples.insert(mix.samples.end(), samples, samples + 2 * frames);
    });
  }
  void TearDown() override { engine::Assets::shared().reset(); }

  // Runs frames for about that long; returns the frame index where this stretch began.
  size_t play(double seconds) {
    const size_t begin = mix.frames();
    for (int i = 0; i < int(std::lround(seconds * 60)); ++i) audio->update(kFrame);
    return begin;
  }

  std::unique_ptr<OpenALAudioOut> audio;
  Mix mix;
};

constexpr size_t kRate = OpenALAudioOut::kLoopbackRate;
// A stretch well inside the one-second tone, clear of its first and last samples.
constexpr size_t kSteadyFrom = kRate / 10, kSteadyTo = kRate / 2;

TEST(OpenALAudioOut, WithoutAnOutputDeviceItMixesOnTheLoopbackDevice) {
  // The test environment leaves OpenAL only its null backend, which plays nowhere.
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  if (!drivers || std::string(drivers) != "null") GTEST_SKIP() << "needs ALSOFT_DRIVERS=null";
  const std::unique_ptr<OpenALAudioOut> audio = OpenALAudioOut::open();
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->usesLoopback());
}

TEST_F(OpenALAudioOutTest, EachFrameMixesOneSixtiethOfASecond) {
  play(1.0);
  EXPECT_EQ(mix.frames(), kRate);
}

TEST_F(OpenALAudioOutTest, PitchScalesTheFrequency) {
  for (float pitch : {1.0f, 1.5f, 0.5f}) {
    SCOPED_TRACE(pitch);
    audio->stopAllEffects();
    mix.samples.clear();
    ASSERT_NE(audio->playEffect(kTone, false, pitch, 0.0f, 1.0f), AudioOut::kNoEffect);
    play(0.6);
    EXPECT_NEAR(mix.frequency(kSteadyFrom, kSteadyTo), 440.0 * pitch, 3.0);
  }
}

TEST_F(OpenALAudioOutTest, PanPutsTheEnergyOnOneSide) {
  struct Case {
    float pan;
    double leftShare;  // of the total energy
  };
  for (const Case c : {Case{-1.0f, 1.0}, Case{1.0f, 0.0}, Case{0.0f, 0.5}, Case{-5.0f, 1.0}}) {
    SCOPED_TRACE(c.pan);
    audio->stopAllEffects();
    const size_t begin = play(0.1);
    audio->playEffect(kTone, false, 1.0f, c.pan, 1.0f);
    play(0.5);
    const double left = mix.energy(0, begin + kSteadyFrom, begin + kSteadyTo);
    const double right = mix.energy(1, begin + kSteadyFrom, begin + kSteadyTo);
    ASSERT_GT(left + right, 0.01);
    EXPECT_NEAR(left / (left + right), c.leftShare, 0.01);
  }
}

TEST_F(OpenALAudioOutTest, GainAndEffectVolumeScaleTheLevel) {
  audio->playEffect(kTone, false, 1.0f, 0.0f, 1.0f);
  play(0.5);
  const double full = mix.energy(kSteadyFrom, kSteadyTo);
  ASSERT_GT(full, 0.01);

  struct Case {
    float gain, volume;
    double share;  // of the full energy: the amplitude factor squared
  };
  for (const Case c :
       {Case{0.5f, 1.0f, 0.25}, Case{1.0f, 0.5f, 0.25}, Case{0.5f, 0.5f, 0.0625}, Case{2.0f, 1.5f, 1.0}}) {
    SCOPED_TRACE(testing::Message() << c.gain << " " << c.volume);
    audio->stopAllEffects();
    audio->setEffectsVolume(c.volume);
    const size_t begin = play(0.1);
    audio->playEffect(kTone, false, 1.0f, 0.0f, c.gain);
    play(0.5);
    EXPECT_NEAR(mix.energy(begin + kSteadyFrom, begin + kSteadyTo) / full, c.share, 0.01);
  }

  // A volume change reaches sounds already playing.
  audio->stopAllEffects();
  audio->setEffectsVolume(1.0f);
  audio->playEffect(kTone, false, 1.0f, 0.0f, 1.0f);
  const size_t sounding = play(0.2);
  audio->setEffectsVolume(0.0f);
  const size_t silenced = play(0.3);
  EXPECT_GT(mix.energy(sounding + kRate / 10, silenced), 0.01);
  // OpenAL eases a gain change in over its next mixing block; a twentieth of a second later it is silent.
  EXPECT_EQ(mix.energy(silenced + kRate / 20, mix.frames()), 0.0);
}

TEST_F(OpenALAudioOutTest, StopOneStopAllAndLoops) {
  const AudioOut::EffectId once = audio->playEffect(kTone, false, 1.0f, -1.0f, 1.0f);
  const AudioOut::EffectId looped = audio->playEffect(kTone, true, 1.0f, 1.0f, 1.0f);
  ASSERT_NE(once, looped);
  play(0.2);
  audio->stopEffect(once);
  size_t begin = play(1.5);
  EXPECT_FALSE(audio->isEffectPlaying(once));
  EXPECT_TRUE(audio->isEffectPlaying(looped));
  // Left is silent from the stop; right goes on past the one-second tone because it loops.
  EXPECT_EQ(mix.energy(0, begin + 1, mix.frames()), 0.0);
  EXPECT_GT(mix.energy(1, mix.frames() - kRate / 10, mix.frames()), 0.01);

  audio->stopAllEffects();
  begin = play(0.2);
  EXPECT_FALSE(audio->isEffectPlaying(looped));
  EXPECT_EQ(mix.energy(begin + 1, mix.frames()), 0.0);
}

TEST_F(OpenALAudioOutTest, WithEverySourceBusyTheOldestSoundGivesWay) {
  std::vector<AudioOut::EffectId> ids;
  for (size_t i = 0; i <= OpenALAudioOut::kSourceCount; ++i) ids.push_back(audio->playEffect(kTone, false, 1, 0, 1));
  const AudioOut::EffectId looped = audio->playEffect(kTone, true, 1, 0, 1);
  EXPECT_FALSE(audio->isEffectPlaying(ids[0]));
  EXPECT_FALSE(audio->isEffectPlaying(ids[1]));
  EXPECT_TRUE(audio->isEffectPlaying(ids[2]));
  EXPECT_TRUE(audio->isEffectPlaying(ids.back()));
  EXPECT_TRUE(audio->isEffectPlaying(looped));
}

TEST_F(OpenALAudioOutTest, OnlyReadableMp3FilesPlayAndEachFailureIsLoggedOnce) {
  testing_support::TempDir dir;
  dir.write("sounds/hit.ogg", std::string("OggS not really"));
  dir.write("sounds/noise.mp3", std::string(3000, 'x'));
  engine::Assets::shared().addSearchPath(dir.str());

  struct Case {
    const char* path;
    const char* logged;
  };
  for (const Case c : {Case{"sounds/hit.ogg", "Audio: effect sounds/hit.ogg is not an mp3 file, skipped"},
                       Case{"sounds/gone.mp3", "Audio: cannot read effect sounds/gone.mp3"},
                       Case{"sounds/noise.mp3", "Audio: cannot decode effect sounds/noise.mp3"}}) {
    SCOPED_TRACE(c.path);
    engine::LogCapture log;
    EXPECT_EQ(audio->playEffect(c.path, false, 1, 0, 1), AudioOut::kNoEffect);
    EXPECT_EQ(audio->playEffect(c.path, false, 1, 0, 1), AudioOut::kNoEffect);
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.logged});
  }
  play(0.2);
  EXPECT_EQ(mix.energy(0, mix.frames()), 0.0);
}

TEST_F(OpenALAudioOutTest, UnloadingStopsTheSoundAndTheNextPlayDecodesAgain) {
  audio->preloadEffect(kTone);
  const AudioOut::EffectId id = audio->playEffect(kTone, true, 1, 0, 1);
  play(0.1);
  audio->unloadEffect(kTone);
  EXPECT_FALSE(audio->isEffectPlaying(id));
  size_t begin = play(0.2);
  EXPECT_EQ(mix.energy(begin + 1, mix.frames()), 0.0);

  audio->playEffect(kTone, false, 1, 0, 1);
  begin = play(0.5);
  EXPECT_NEAR(mix.frequency(begin + kSteadyFrom, begin + kSteadyTo), 440.0, 3.0);
}

TEST_F(OpenALAudioOutTest, MusicPausesAndResumesWhereItWas) {
  audio->playMusic(kTone, true);
  EXPECT_TRUE(audio->isMusicPlaying());
  play(0.3);
  EXPECT_NEAR(mix.frequency(kSteadyFrom, mix.frames()), 440.0, 3.0);

  audio->pauseMusic();
  EXPECT_FALSE(audio->isMusicPlaying());
  const size_t paused = play(1.0);
  EXPECT_EQ(mix.energy(paused + 1, mix.frames()), 0.0);

  audio->resumeMusic();
  EXPECT_TRUE(audio->isMusicPlaying());
  const size_t resumed = play(0.3);
  EXPECT_GT(mix.energy(resumed + 1, mix.frames()), 0.05);
  EXPECT_NEAR(mix.frequency(resumed + 1, mix.frames()), 440.0, 3.0);

  audio->stopMusic();
  EXPECT_FALSE(audio->isMusicPlaying());
  audio->resumeMusic();
  EXPECT_FALSE(audio->isMusicPlaying());
  const size_t stopped = play(0.3);
  EXPECT_EQ(mix.energy(stopped + 1, mix.frames()), 0.0);
}

TEST_F(OpenALAudioOutTest, MusicIsRefilledEveryFrameAndLoopsOrEnds) {
  struct Case {
    bool loop;
    bool soundingAtTheEnd;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.loop);
    audio->playMusic(kTone, c.loop);
    // Far longer than the few buffers the stream holds at once, and past the end of the track.
    const size_t begin = play(2.5);
    EXPECT_EQ(audio->isMusicPlaying(), c.soundingAtTheEnd);
    const double tail = mix.energy(mix.frames() - kRate / 5, mix.frames());
    EXPECT_EQ(tail > 0.05, c.soundingAtTheEnd) << tail;
    // Whole and without gaps while the track sounds: the level holds in every tenth of a second.
    for (size_t from = begin + kRate / 10; from + kRate / 10 <= begin + kRate * 9 / 10; from += kRate / 10) {
      EXPECT_GT(mix.energy(from, from + kRate / 10), 0.05) << from;
    }
  }
}

TEST_F(OpenALAudioOutTest, MusicKeepsItsChannelsAndEffectsAreMixedToOne) {
  audio->playMusic(kStereo, false);
  play(0.4);
  EXPECT_NEAR(mix.frequency(kSteadyFrom, kRate * 3 / 10, 0), 440.0, 3.0);
  EXPECT_NEAR(mix.frequency(kSteadyFrom, kRate * 3 / 10, 1), 660.0, 3.0);
  audio->stopMusic();

  // Mixed to one channel so that pan can place it: centred, both sides carry the same signal.
  const size_t begin = play(0.1);
  audio->playEffect(kStereo, false, 1.0f, 0.0f, 1.0f);
  play(0.4);
  double difference = 0.0;
  for (size_t i = begin + kSteadyFrom; i < begin + kRate * 3 / 10; ++i) {
    difference = std::max(difference, std::abs(double(mix.samples[2 * i]) - mix.samples[2 * i + 1]));
  }
  EXPECT_GT(mix.energy(begin + kSteadyFrom, begin + kRate * 3 / 10), 0.01);
  EXPECT_LT(difference, 1e-4);
}

TEST_F(OpenALAudioOutTest, MusicVolumeScalesTheMusic) {
  audio->playMusic(kTone, true);
  play(0.5);
  const double full = mix.energy(kSteadyFrom, kSteadyTo);
  audio->setMusicVolume(0.5f);
  const size_t begin = play(0.5);
  EXPECT_NEAR(mix.energy(begin + kRate / 10, mix.frames()) / full, 0.25, 0.01);
}

TEST_F(OpenALAudioOutTest, MusicOtherThanMp3IsSkipped) {
  engine::LogCapture log;
  audio->playMusic("musics/theme.ogg", true);
  EXPECT_FALSE(audio->isMusicPlaying());
  EXPECT_TRUE(log.contains("Audio: music musics/theme.ogg is not an mp3 file, skipped"));
}

}  // namespace
