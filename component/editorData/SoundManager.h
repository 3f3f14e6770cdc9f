// The sound table "Scene/music.bin" and the game's way to sound: effects by table id or by path, and the
// background music. During a fight, effects requested by id with `queued` are gathered for the frame and
// started at its end, each id once, however many fighters reached the same sound frame.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "component/common/SingletonT.h"
#include "component/editorData/InputStream.h"
#include "engine/audio/AudioOut.h"

namespace kx {

class SoundManager : public SingletonT<SoundManager> {
 public:
  // Reads the table; a missing or malformed file leaves it empty.
  void initWithFile(const std::string& path);
  // The table's names in file order, or nothing when the stream does not hold a whole table.
  static std::optional<std::vector<std::string>> readSoundNames(InputStream& in);
  // Where a table name is played from: "sounds/" + name with the last three characters made "mp3".
  static std::string soundPath(const std::string& name);

  // By table id. `loop` is not used: table sounds never loop.
  void playSound(int id, bool loop, bool queued);
  void playSound(const std::string& path, bool loop);
  void playSound(const std::string& path, float pitch, bool loop);
  // Starts the queued ids in ascending order and empties the queue; once per fight frame.
  void doLogic();

  // Switching queueing either way empties the queue, so requests left from one fight never sound in
  // the next.
  void setQueueing(bool queueing);
  bool isQueueing() const { return queueing; }

  void playMusic(const std::string& path);
  void setMusicVolume(float volume);
  void setSoundVolume(float volume);
  float getMusicVolume() const;
  float getSoundVolume() const;

  void setMusicCanPlay(bool canPlay);
  void setSoundCanPlay(bool canPlay) { soundCanPlay = canPlay; }
  bool isMusicCanPlay() const { return musicCanPlay; }
  bool isSoundCanPlay() const { return soundCanPlay; }
  void setMusicPause();
  void setMusicResume();
  void setMusicStop();
  void setAllSoundStop();

  void preloadAllEditorSound() {}
  void preloadSound(const std::string& path);
  void preloadMusic(const std::string& path);
  void unloadEffect(const std::string& path);
  void unloadAllEffectFromEditor();

  const std::vector<std::string>& getSoundPaths() const { return soundPaths; }
  size_t queuedCount() const { return frameQueue.size(); }

 private:
  friend class SingletonT<SoundManager>;
  SoundManager();

  std::map<int32_t, int32_t> frameQueue;
  bool soundCanPlay = true;
  bool musicCanPlay = true;
  std::vector<std::string> soundPaths;
  std::shared_ptr<engine::AudioOut> audio;
  bool queueing = false;
};

}  // namespace kx
