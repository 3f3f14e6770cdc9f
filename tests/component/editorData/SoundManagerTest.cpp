/*
 * Checks the sound manager by the calls it makes: a test writes a name table into a temporary
 * directory, loads it and compares the strings the recording player collected with the ones
 * expected. The fixture installs a new recorder and resets the shared manager before each test and
 * undoes this afterwards, so that no table, queue or on/off switch carries over into the next
 * test. The last test uses neither fixture nor recorder: it plays an MP3 through a loopback OpenAL
 * output and measures the rendered samples.
 */
#include "component/editorData/SoundManager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/OpenALAudioOut.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "tests/support/TestFiles.h"
#include "tools/content/formats/MusicTableFormat.h"

namespace {

using kx::SoundManager;
using testing_support::TempDir;

// Writes down every call the manager makes of its player.
class RecordingAudioOut : public engine::AudioOut {
 public:
  std::vector<std::string> calls;

  EffectId playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
    std::ostringstream call;
    call << "effect " << path << " loop=" << loop << " pitch=" << pitch << " pan=" << pan << " gain=" << gain;
    calls.push_back(call.str());
    // The id is the number of calls recorded so far, this one included, so the first effect after
    // a clear gets 1 and 0 is not handed out.
    return EffectId(calls.size());
  }
  void stopEffect(EffectId id) override { calls.push_back("stop " + std::to_string(id)); }
  void stopAllEffects() override { calls.push_back("stop all"); }
  void preloadEffect(const std::string& path) override { calls.push_back("preload " + path); }
  void unloadEffect(const std::string& path) override { calls.push_back("unload " + path); }
  void preloadMusic(const std::string& path) override { calls.push_back("preload music " + path); }
  void playMusic(const std::string& path, bool loop) override {
    calls.push_back("music " + path + (loop ? " looping" : " once"));
  }
  void pauseMusic() override { calls.push_back("pause music"); }
  void resumeMusic() override { calls.push_back("resume music"); }
  void stopMusic() override { calls.push_back("stop music"); }
  // Playback is not simulated: this answers false even right after playMusic.
  bool isMusicPlaying() const override { return false; }
  void update(float) override {}
};

// Builds the exact string that RecordingAudioOut::playEffect records for pan 0 and gain 1, so the
// two formats must change together. Both use a plain stream: bools print as 0 or 1, and a pitch of
// 1.0f prints as "1".
std::string effect(const std::string& path, float pitch = 1.0f, bool loop = false) {
  std::ostringstream call;
  call << "effect " << path << " loop=" << loop << " pitch=" << pitch << " pan=0 gain=1";
  return call.str();
}

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = std::make_shared<RecordingAudioOut>();
    // Starting away from 1 lets VolumesStartAtOneAndAreClamped tell a volume set by the manager
    // from one the player already had.
    audio->setMusicVolume(0.3f);
    audio->setEffectsVolume(0.3f);
    engine::AudioOut::install(audio);
    // Done with the recorder already installed, so whatever a new manager does to its player
    // reaches this recorder.
    SoundManager::resetInstance();
    engine::Assets::shared().setSearchPaths({dir.str()});
  }
  void TearDown() override {
    // The reverse of SetUp's order: the manager goes first, while its player is still installed.
    SoundManager::resetInstance();
    engine::AudioOut::install(nullptr);
    engine::Assets::shared().reset();
  }

  // Writes the table, loads it into the shared manager and then clears the recorder, so a test
  // sees only the calls it causes itself. Calling it again replaces the table of the same manager.
  SoundManager& load(const std::vector<std::string>& names) {
    dir.write("Scene/music.bin", content::writeMusicTable(names));
    SoundManager& sounds = SoundManager::getInstance();
    sounds.initWithFile("Scene/music.bin");
    audio->calls.clear();
    return sounds;
  }

  // A table whose id i is the name "s<i>.wav".
  SoundManager& loadNumbered(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("s" + std::to_string(i) + ".wav");
    return load(names);
  }

  TempDir dir;
  std::shared_ptr<RecordingAudioOut> audio;
};

TEST_F(SoundManagerTest, EachNameIsPlayedFromSoundsWithAnMp3Extension) {
  // The old extension does not matter, as .wav and .ogg both end up as .mp3, and a name in
  // multi-byte characters comes through unchanged.
  SoundManager& sounds = load({"boom.wav", "hit.ogg", "x", "挥刀.wav"});
  EXPECT_EQ(sounds.getSoundPaths(),
            (std::vector<std::string>{"sounds/boom.mp3", "sounds/hit.mp3", "soundmp3", "sounds/挥刀.mp3"}));
  engine::LogCapture log;
  // Id 1 is the second name, since ids count from 0. The second argument is true, yet the expected
  // call has loop=0: for a sound played by id it does not turn looping on.
  sounds.playSound(1, true, false);
  EXPECT_EQ(audio->calls, std::vector<std::string>{effect("sounds/hit.mp3")});
  EXPECT_EQ(log.lines(), std::vector<std::string>{"------------PlaySound:sounds/hit.mp3---------------------"});
}

TEST_F(SoundManagerTest, ReadsATableWrittenByHand) {
  // The layout is a 16-bit count, high byte first, then for each name a 16-bit length and its
  // bytes: here 2 names of 5 bytes each.
  dir.write("Scene/music.bin", testing_support::bytes({0x00, 0x02, 0x00, 0x05, 'a', '.', 'w', 'a', 'v', 0x00, 0x05, 'b',
                                                       '.', 'o', 'g', 'g', 0xEE}));
  SoundManager& sounds = SoundManager::getInstance();
  sounds.initWithFile("Scene/music.bin");
  // The byte after the second name is not part of the table and is ignored.
  EXPECT_EQ(sounds.getSoundPaths(), (std::vector<std::string>{"sounds/a.mp3", "sounds/b.mp3"}));
}

TEST_F(SoundManagerTest, AFileThatDoesNotLoadWholeLeavesTheTableEmpty) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Each case breaks off at a different point of the layout: before the count, inside it, between
  // names (2 counted, 1 present) and inside a name (9 bytes announced, 3 present).
  const std::vector<Case> cases = {
      {"empty", {}},
      {"count only half there", {0x00}},
      {"fewer names than counted", {0x00, 0x02, 0x00, 0x01, 'a'}},
      {"name cut short", {0x00, 0x01, 0x00, 0x09, 'a', '.', 'w'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A good table is loaded first, so an empty result shows that the failed load cleared the old
    // names and did not just leave them alone. It must be loaded anew in each round because the
    // round before emptied it.
    SoundManager& sounds = load({"old.wav"});
    dir.write("Scene/music.bin", c.bytes);
    engine::LogCapture log;
    sounds.initWithFile("Scene/music.bin");
    EXPECT_TRUE(sounds.getSoundPaths().empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"LoadFile :Scene/music.bin Failed!"});
    // Id 0 was valid in the old table, so silence here means that no stale entry is left.
    sounds.playSound(0, false, false);
    EXPECT_TRUE(audio->calls.empty());
  }
  engine::LogCapture log;
  SoundManager::getInstance().initWithFile("Scene/none.bin");
  EXPECT_EQ(log.lines(), std::vector<std::string>{"LoadFile :Scene/none.bin Failed!"});
}

TEST_F(SoundManagerTest, AFightFramePlaysEachQueuedIdOnceInAscendingOrder) {
  SoundManager& sounds = loadNumbered(6);
  sounds.setQueueing(true);
  // The third argument asks for queueing. Four requests shrink to the two distinct ids 2 and 4,
  // and the order of the requests is lost.
  for (int id : {4, 4, 2, 4}) sounds.playSound(id, false, true);
  EXPECT_TRUE(audio->calls.empty());
  EXPECT_EQ(sounds.queuedCount(), 2u);

  sounds.doLogic();
  EXPECT_EQ(audio->calls, (std::vector<std::string>{effect("sounds/s2.mp3"), effect("sounds/s4.mp3")}));
  EXPECT_EQ(sounds.queuedCount(), 0u);
  // The first doLogic emptied the queue, so a second one adds nothing and the count of calls stays
  // at 2.
  sounds.doLogic();
  EXPECT_EQ(audio->calls.size(), 2u);

  // Unqueued requests play at once even during a fight.
  sounds.playSound(5, false, false);
  EXPECT_EQ(audio->calls.back(), effect("sounds/s5.mp3"));
}

TEST_F(SoundManagerTest, OutsideAFightQueuedRequestsPlayAtOnce) {
  SoundManager& sounds = loadNumbered(6);
  // The same requests as in the fight test, but with queueing never switched on: duplicates are
  // kept and the order is that of the requests.
  for (int id : {4, 4, 2, 4}) sounds.playSound(id, false, true);
  EXPECT_EQ(audio->calls, (std::vector<std::string>{effect("sounds/s4.mp3"), effect("sounds/s4.mp3"),
                                                    effect("sounds/s2.mp3"), effect("sounds/s4.mp3")}));
  EXPECT_EQ(sounds.queuedCount(), 0u);
}

TEST_F(SoundManagerTest, NothingPlaysOrQueuesForBadIdsOrWithSoundsOff) {
  SoundManager& sounds = loadNumbered(3);
  sounds.setQueueing(true);
  engine::LogCapture log;
  // The table holds ids 0 to 2, so these lie just below it, just past its end and far beyond it.
  // Each is tried both queued and unqueued.
  for (int id : {-1, 3, 32767}) {
    sounds.playSound(id, false, true);
    sounds.playSound(id, false, false);
  }
  // Id 1 is valid, so from here on only the switch can keep the manager silent, for sounds by id
  // as well as by path.
  sounds.setSoundCanPlay(false);
  EXPECT_FALSE(sounds.isSoundCanPlay());
  sounds.playSound(1, false, true);
  sounds.playSound(1, false, false);
  sounds.playSound("sounds/win.mp3", false);
  sounds.playSound("sounds/coin.mp3", 1.5f, false);
  EXPECT_EQ(sounds.queuedCount(), 0u);
  sounds.doLogic();
  EXPECT_TRUE(audio->calls.empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SoundManagerTest, SwitchingQueueingEmptiesTheQueue) {
  SoundManager& sounds = loadNumbered(6);
  // A fighter made during play updates after the fight frame's doLogic and queues a sound...
  sounds.setQueueing(true);
  sounds.playSound(3, false, true);
  // ...then the stage load switches queueing off and the next fight switches it on again.
  sounds.setQueueing(false);
  EXPECT_EQ(sounds.queuedCount(), 0u);
  sounds.setQueueing(true);
  sounds.doLogic();
  EXPECT_TRUE(audio->calls.empty());

  sounds.playSound(1, false, true);
  // Queueing is already on, yet setting it again still drops the waiting sound 1: the call empties
  // the queue even when the state does not change.
  sounds.setQueueing(true);
  EXPECT_EQ(sounds.queuedCount(), 0u);
}

TEST_F(SoundManagerTest, EffectsByPathKeepTheirLoopAndPitch) {
  // The table is empty, which shows that playing by path does not depend on it.
  SoundManager& sounds = loadNumbered(0);
  sounds.playSound("sounds/win.mp3", false);
  sounds.playSound("sounds/useEnergy.mp3", true);
  sounds.playSound("sounds/count.mp3", 1.25f, false);
  EXPECT_EQ(audio->calls, (std::vector<std::string>{effect("sounds/win.mp3"), effect("sounds/useEnergy.mp3", 1, true),
                                                    effect("sounds/count.mp3", 1.25f)}));
}

TEST_F(SoundManagerTest, MusicLoopsAndStaysPausedWhileMusicIsOff) {
  SoundManager& sounds = loadNumbered(0);
  sounds.playMusic("musics/readymenu.mp3");
  sounds.playMusic("");
  sounds.setMusicCanPlay(false);
  // Music requested while music is off is still handed to the player and paused at once. That is
  // why switching music on again only needs a resume to make this newer track heard, with no
  // second play call.
  sounds.playMusic("musics/Daybreak.mp3");
  sounds.setMusicCanPlay(true);
  EXPECT_TRUE(sounds.isMusicCanPlay());
  sounds.setMusicPause();
  sounds.setMusicResume();
  sounds.setMusicStop();
  EXPECT_EQ(audio->calls, (std::vector<std::string>{"music musics/readymenu.mp3 looping", "pause music",
                                                    "music musics/Daybreak.mp3 looping", "pause music", "resume music",
                                                    "pause music", "resume music", "stop music"}));
}

TEST_F(SoundManagerTest, VolumesStartAtOneAndAreClamped) {
  SoundManager& sounds = loadNumbered(0);
  EXPECT_EQ(sounds.getMusicVolume(), 1.0f);
  EXPECT_EQ(sounds.getSoundVolume(), 1.0f);
  // The float divisor matters: 35 / 100 in integers would give 0.
  sounds.setMusicVolume(35 / 100.0f);
  sounds.setSoundVolume(1.7f);
  EXPECT_FLOAT_EQ(sounds.getMusicVolume(), 0.35f);
  EXPECT_EQ(sounds.getSoundVolume(), 1.0f);
  sounds.setMusicVolume(-0.5f);
  EXPECT_EQ(sounds.getMusicVolume(), 0.0f);
  // The clamped value, not the -0.5 passed in, is what reaches the player.
  EXPECT_EQ(audio->musicVolume(), 0.0f);
}

TEST_F(SoundManagerTest, UnloadingTheTableStopsEffectsFirst) {
  SoundManager& sounds = load({"a.wav", "b.wav"});
  sounds.preloadSound("sounds/x.mp3");
  sounds.preloadMusic("musics/y.mp3");
  sounds.unloadEffect("sounds/x.mp3");
  sounds.setAllSoundStop();
  // Records nothing: in the expected list the first "stop all" comes from setAllSoundStop, and the
  // second opens the unload, which then goes through the table in order.
  sounds.preloadAllEditorSound();
  sounds.unloadAllEffectFromEditor();
  EXPECT_EQ(audio->calls,
            (std::vector<std::string>{"preload sounds/x.mp3", "preload music musics/y.mp3", "unload sounds/x.mp3",
                                      "stop all", "stop all", "unload sounds/a.mp3", "unload sounds/b.mp3"}));
}

TEST(SoundManagerOnLoopback, ATableSoundIsHeard) {
  TempDir dir;
  // The table says hit.ogg while the file on disk is sounds/hit.mp3, so the tone is heard only if
  // the manager maps the name to the right path.
  dir.write("Scene/music.bin", content::writeMusicTable({"hit.ogg"}));
  dir.write("sounds/hit.mp3",
            testing_support::readBytes(testing_support::sourceDir() / "tests/fixtures/audio/tone440.mp3"));
  engine::Assets::shared().setSearchPaths({dir.str()});
  std::shared_ptr<engine::OpenALAudioOut> audio =
      engine::OpenALAudioOut::open(engine::OpenALAudioOut::Output::Loopback);
  ASSERT_NE(audio, nullptr);
  double energy = 0.0;
  audio->setRenderTap([&](const float* samples, size_t frames) {
    // The samples are interleaved stereo, two per frame. Summing squares keeps positive and
    // negative halves of the wave from cancelling, and silence would leave the sum at 0.
    for (size_t i = 0; i < 2 * frames; ++i) energy += double(samples[i]) * samples[i];
  });
  engine::AudioOut::install(audio);
  SoundManager::resetInstance();
  SoundManager::getInstance().initWithFile("Scene/music.bin");
  SoundManager::getInstance().playSound(0, false, false);
  // Thirty steps of 1/60 s render half a second of sound.
  for (int frame = 0; frame < 30; ++frame) audio->update(1.0f / 60.0f);
  EXPECT_GT(energy, 100.0);

  SoundManager::resetInstance();
  engine::AudioOut::install(nullptr);
  engine::Assets::shared().reset();
}

}  // namespace
