/*
 * Maps sound ids to file paths and passes playback requests to the shared audio output. Loading
 * turns the table's names into paths whose positions are the ids. Effects obey the soundCanPlay
 * switch, and an id request can also wait in a queue until doLogic starts it. Music requested
 * while switched off is started and paused at once, so that switching it on can resume it.
 */
#include "component/editorData/SoundManager.h"

#include "engine/core/Log.h"

namespace kx {

SoundManager::SoundManager() : audio(engine::AudioOut::shared()) {
  audio->setMusicVolume(1.0f);
  audio->setEffectsVolume(1.0f);
}

std::optional<std::vector<std::string>> SoundManager::readSoundNames(InputStream& in) {
  const int count = in.ReadJInt16();
  // Every name takes at least its two-byte length.
  if (!in.checkCount(count, 2)) return std::nullopt;
  std::vector<std::string> names;
  for (int i = 0; i < count && !in.failed(); ++i) names.push_back(in.ReadStringUTF8());
  // An empty list is a valid table; nullopt marks a failed read, and names read before the failure
  // are dropped.
  if (in.failed()) return std::nullopt;
  return names;
}

std::string SoundManager::soundPath(const std::string& name) {
  // The editor's names end in a three-letter extension; the prefix keeps the path long enough even when
  // a name does not.
  std::string path = "sounds/" + name;
  // The table name "hit.wav" becomes "sounds/hit.mp3". On a path shorter than three characters
  // size() - 3 would wrap around.
  path.replace(path.size() - 3, 3, "mp3");
  return path;
}

void SoundManager::initWithFile(const std::string& path) {
  soundPaths.clear();
  InputStream in(path);
  std::optional<std::vector<std::string>> names;
  if (in.valid()) names = readSoundNames(in);
  // Unset both for an invalid stream and for a malformed table, so one branch logs either.
  if (!names) {
    engine::log("LoadFile :%s Failed!", path.c_str());
    return;
  }
  for (const std::string& name : *names) soundPaths.push_back(soundPath(name));
}

void SoundManager::playSound(int id, bool loop, bool queued) {
  // A queued request passes this test twice, here and when doLogic starts it, so sound switched
  // off in between silences it.
  if (id < 0 || static_cast<size_t>(id) >= soundPaths.size() || !soundCanPlay) return;
  if (queued && queueing) {
    frameQueue.emplace(id, id);
    return;
  }
  const std::string& path = soundPaths[static_cast<size_t>(id)];
  engine::log("------------PlaySound:%s---------------------", path.c_str());
  audio->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::playSound(const std::string& path, bool loop) {
  if (soundCanPlay) audio->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

void SoundManager::playSound(const std::string& path, float pitch, bool loop) {
  if (soundCanPlay) audio->playEffect(path, loop, pitch, 0.0f, 1.0f);
}

void SoundManager::doLogic() {
  if (frameQueue.empty()) return;
  // The last argument must be false: with true the ids would go back to the queue instead of
  // sounding.
  for (const auto& [id, queuedId] : frameQueue) playSound(queuedId, false, false);
  frameQueue.clear();
}

void SoundManager::setQueueing(bool on) {
  frameQueue.clear();
  queueing = on;
}

void SoundManager::playMusic(const std::string& path) {
  // An empty path leaves the current music as it is.
  if (path.empty()) return;
  audio->playMusic(path, true);
  if (!musicCanPlay) audio->pauseMusic();
}

void SoundManager::setMusicVolume(float volume) {
  audio->setMusicVolume(volume);
}
void SoundManager::setSoundVolume(float volume) {
  audio->setEffectsVolume(volume);
}
float SoundManager::getMusicVolume() const {
  return audio->musicVolume();
}
float SoundManager::getSoundVolume() const {
  return audio->effectsVolume();
}

void SoundManager::setMusicCanPlay(bool canPlay) {
  musicCanPlay = canPlay;
  if (canPlay) {
    audio->resumeMusic();
  } else {
    audio->pauseMusic();
  }
}

void SoundManager::setMusicPause() {
  audio->pauseMusic();
}
void SoundManager::setMusicResume() {
  audio->resumeMusic();
}
void SoundManager::setMusicStop() {
  audio->stopMusic();
}
void SoundManager::setAllSoundStop() {
  audio->stopAllEffects();
}
void SoundManager::preloadSound(const std::string& path) {
  audio->preloadEffect(path);
}
void SoundManager::preloadMusic(const std::string& path) {
  audio->preloadMusic(path);
}
void SoundManager::unloadEffect(const std::string& path) {
  audio->unloadEffect(path);
}

void SoundManager::unloadAllEffectFromEditor() {
  // Effects played by path stop as well, but only the table's files are unloaded. soundPaths keeps
  // its entries, so the ids keep their meaning.
  audio->stopAllEffects();
  for (const std::string& path : soundPaths) audio->unloadEffect(path);
}

}  // namespace kx
