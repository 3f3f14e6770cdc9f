/*
 * Opens an OpenAL device, plays effects from a pool of sources and passes music on to MusicStream.
 * An effect goes from its path to a cached buffer in bufferFor(), then to a slot from freeSlot(),
 * and the id given back is how later calls find that slot. Methods that touch OpenAL make this
 * player's context current first, because OpenAL calls act on whichever context is current.
 * update() refills the music and, on a loopback device, also mixes the sound that fits the time
 * step.
 */
#include "engine/audio/OpenALAudioOut.h"

#include <AL/alext.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// What OpenAL Soft calls the device of its null backend: it accepts sound and plays it nowhere.
constexpr const char* kNoOutputDevice = "No Output";
// A long stall (a debugger, a slow load) is not caught up: one update mixes at most this much.
constexpr double kMaxMixSeconds = 0.25;

// The case of the extension does not matter: "theme.MP3" passes. The cast to unsigned char is
// needed because tolower is undefined for negative char values.
bool isMp3Path(const std::string& path) {
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".mp3";
}

// Some OpenAL Soft versions name an open device only in the full device list, so both names are asked.
bool isNoOutputDevice(ALCdevice* device) {
  for (ALCenum which : {ALC_ALL_DEVICES_SPECIFIER, ALC_DEVICE_SPECIFIER}) {
    const char* name = alcGetString(device, which);
    if (name && std::strcmp(name, kNoOutputDevice) == 0) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<OpenALAudioOut> OpenALAudioOut::open(Output output) {
  if (output == Output::Automatic) {
    if (ALCdevice* device = alcOpenDevice(nullptr)) {
      ALCcontext* context = nullptr;
      // For the "No Output" device the context stays null, so the device is closed below and the
      // loopback device is tried, as when context creation fails.
      if (!isNoOutputDevice(device)) context = alcCreateContext(device, nullptr);
      if (context) return std::unique_ptr<OpenALAudioOut>(new OpenALAudioOut(device, context, false, nullptr));
      alcCloseDevice(device);
    }
  }
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    log("Audio: no output device and no loopback device; sound is off");
    return nullptr;
  }
  // The loopback functions belong to an extension, so they are looked up by name at run time and
  // either may come back null.
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
  if (!device || !render) {
    if (device) alcCloseDevice(device);
    log("Audio: cannot open a loopback device; sound is off");
    return nullptr;
  }
  // Name and value pairs, ended by 0. Stereo floats at kLoopbackRate must match what update()
  // renders: two floats a frame in mix_, with frames counted at that same rate.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               kLoopbackRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    log("Audio: cannot mix on the loopback device; sound is off");
    return nullptr;
  }
  return std::unique_ptr<OpenALAudioOut>(new OpenALAudioOut(device, context, true, render));
}

// Takes over the device and context, which the destructor releases. The context has to be current
// before the first source is made, and the music stream must exist before volumesChanged() sets
// its gain.
OpenALAudioOut::OpenALAudioOut(ALCdevice* device, ALCcontext* context, bool loopback, RenderSamples render)
    : device_(device), context_(context), loopback_(loopback), render_(render) {
  makeCurrent();
  // Pan is the only placement effects get: no fading with distance.
  alDistanceModel(AL_NONE);
  slots_.resize(kSourceCount);
  for (Slot& slot : slots_) {
    alGenSources(1, &slot.source);
    alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
  }
  music_ = std::make_unique<MusicStream>();
  volumesChanged();
}

// Sources go before the buffers they may still hold, and all of them before the context they live
// in. The context is made not current before it is destroyed, and the device is closed last.
OpenALAudioOut::~OpenALAudioOut() {
  makeCurrent();
  music_.reset();
  for (Slot& slot : slots_) {
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    alDeleteSources(1, &slot.source);
  }
  for (auto& [path, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenALAudioOut::makeCurrent() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

std::optional<Bytes> OpenALAudioOut::readMp3(const std::string& path, const char* what) {
  if (!isMp3Path(path)) {
    log("Audio: %s %s is not an mp3 file, skipped", what, path.c_str());
    return std::nullopt;
  }
  std::optional<Bytes> bytes = Assets::shared().readFile(path);
  if (!bytes) log("Audio: cannot read %s %s", what, path.c_str());
  return bytes;
}

// A failed path is remembered and gives 0 at once until unloadEffect() forgets it. An empty path
// gives 0 without a log line.
ALuint OpenALAudioOut::bufferFor(const std::string& path) {
  if (auto found = buffers_.find(path); found != buffers_.end()) return found->second;
  if (path.empty() || unplayable_.count(path)) return 0;
  std::optional<Bytes> bytes = readMp3(path, "effect");
  Mp3Decoder::Pcm pcm;
  if (bytes) {
    pcm = Mp3Decoder::decodeMono(std::move(*bytes));
    if (pcm.samples.empty()) log("Audio: cannot decode effect %s", path.c_str());
  }
  if (pcm.samples.empty()) {
    unplayable_.insert(path);
    return 0;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  // The samples are mono because OpenAL positions mono buffers but plays stereo ones without
  // placing them, so pan would have no effect.
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)),
               pcm.sampleRate);
  buffers_.emplace(path, buffer);
  return buffer;
}

// A slot keeps its id after its sound ends, so the source itself is asked whether it is still in
// use.
bool OpenALAudioOut::isBusy(const Slot& slot) const {
  if (slot.id == kNoEffect) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

OpenALAudioOut::Slot* OpenALAudioOut::freeSlot() {
  // With every source busy, the sound that started first gives way; loops give way last.
  const auto rank = [](const Slot& slot) {
    ALint looping = AL_FALSE;
    alGetSourcei(slot.source, AL_LOOPING, &looping);
    // Start counts stay far below 2^62, so a loop started 5th ranks above a one-shot started 900th
    // and the one-shot is replaced first. Among loops the earliest goes.
    return slot.started + (looping == AL_TRUE ? uint64_t(1) << 62 : 0);
  };
  Slot* oldest = nullptr;
  uint64_t oldestRank = 0;
  for (Slot& slot : slots_) {
    if (!isBusy(slot)) return &slot;
    const uint64_t slotRank = rank(slot);
    if (!oldest || slotRank < oldestRank) {
      oldest = &slot;
      oldestRank = slotRank;
    }
  }
  return oldest;
}

OpenALAudioOut::Slot* OpenALAudioOut::slotOf(EffectId id) {
  // Unused slots carry kNoEffect, so without this check that id would match one of them. An id
  // whose slot was given to a newer sound matches nothing.
  if (id == kNoEffect) return nullptr;
  for (Slot& slot : slots_) {
    if (slot.id == id) return &slot;
  }
  return nullptr;
}

AudioOut::EffectId OpenALAudioOut::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  makeCurrent();
  const ALuint buffer = bufferFor(path);
  if (buffer == 0) return kNoEffect;
  Slot* slot = freeSlot();
  // A source must not be playing when its buffer is changed, and freeSlot() may have returned a
  // busy one.
  alSourceStop(slot->source);
  alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(slot->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(slot->source, AL_PITCH, clampPitch(pitch));
  // On the unit circle in front of the listener: -1 is hard left, 0 straight ahead, 1 hard right.
  const float x = clampPan(pan);
  // A pan of 0.6 gives the position (0.6, 0, -0.8), at distance 1. The clamp keeps the value under
  // the root from going negative.
  alSource3f(slot->source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
  // The effect's own gain is stored unscaled so that volumesChanged() can work it out afresh: 0.5
  // at an effects volume of 0.4 plays at 0.2.
  slot->gain = clampUnit(gain, 1.0f);
  alSourcef(slot->source, AL_GAIN, slot->gain * effectsVolume());
  slot->buffer = buffer;
  slot->started = ++startCount_;
  slot->id = nextId_++;
  // After the counter wraps, 0 is skipped because it means that nothing was started.
  if (nextId_ == kNoEffect) nextId_ = 1;
  alSourcePlay(slot->source);
  return slot->id;
}

bool OpenALAudioOut::isEffectPlaying(EffectId id) {
  makeCurrent();
  Slot* slot = slotOf(id);
  return slot && isBusy(*slot);
}

void OpenALAudioOut::stopEffect(EffectId id) {
  makeCurrent();
  // The slot keeps its id and buffer; its source now reads as stopped, which is enough for
  // freeSlot() to hand it out again.
  if (Slot* slot = slotOf(id)) alSourceStop(slot->source);
}

void OpenALAudioOut::stopAllEffects() {
  makeCurrent();
  for (Slot& slot : slots_) alSourceStop(slot.source);
}

void OpenALAudioOut::preloadEffect(const std::string& path) {
  makeCurrent();
  bufferFor(path);
}

void OpenALAudioOut::unloadEffect(const std::string& path) {
  makeCurrent();
  // Forgetting an earlier failure lets the next play or preload try the file again.
  unplayable_.erase(path);
  auto found = buffers_.find(path);
  if (found == buffers_.end()) return;
  for (Slot& slot : slots_) {
    // Sounds that have finished match too, since their source still holds the buffer.
    if (slot.buffer != found->second) continue;
    // A buffer still attached to a source cannot be deleted.
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    slot.buffer = 0;
    slot.id = kNoEffect;
  }
  alDeleteBuffers(1, &found->second);
  buffers_.erase(found);
}

void OpenALAudioOut::preloadMusic(const std::string& path) {
  if (path == musicPath_ && !musicBytes_.empty()) return;
  std::optional<Bytes> bytes = readMp3(path, "music");
  // A failed read leaves the previous track's path and bytes in place, which playMusic() relies on
  // to notice the failure.
  if (!bytes) return;
  musicPath_ = path;
  musicBytes_ = std::move(*bytes);
}

void OpenALAudioOut::playMusic(const std::string& path, bool loop) {
  makeCurrent();
  music_->stop();
  preloadMusic(path);
  // The paths differ when the new file could not be read; the old track was stopped above, so the
  // result is silence.
  if (path != musicPath_) return;
  // The bytes are passed without a move, so musicBytes_ stays filled and playing the same path
  // again does not read the file.
  if (!music_->start(musicBytes_, loop)) log("Audio: cannot decode music %s", path.c_str());
}

void OpenALAudioOut::pauseMusic() {
  makeCurrent();
  music_->pause();
}

void OpenALAudioOut::resumeMusic() {
  makeCurrent();
  music_->resume();
}

void OpenALAudioOut::stopMusic() {
  makeCurrent();
  music_->stop();
}

bool OpenALAudioOut::isMusicPlaying() const {
  // Reads the stream's recorded state and makes no OpenAL call, so the context need not be
  // current. A track that has ended counts as playing until a refill notices.
  return music_->isPlaying();
}

void OpenALAudioOut::volumesChanged() {
  makeCurrent();
  music_->setGain(musicVolume());
  for (Slot& slot : slots_) alSourcef(slot.source, AL_GAIN, slot.gain * effectsVolume());
}

void OpenALAudioOut::update(float dt) {
  makeCurrent();
  music_->refill();
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (!loopback_ || !(dt > 0.0f)) return;
  // The fraction of a frame is carried over so that rounding does not make the sound drift from
  // the game's time: a step of 0.001 seconds is 44.1 frames, of which 44 are mixed now and 0.1
  // waits. The cap limits one step to 11025 frames.
  pendingFrames_ += std::min(static_cast<double>(dt), kMaxMixSeconds) * kLoopbackRate;
  const size_t frames = static_cast<size_t>(pendingFrames_);
  if (frames == 0) return;
  pendingFrames_ -= static_cast<double>(frames);
  mix_.resize(frames * 2);
  render_(device_, mix_.data(), static_cast<ALCsizei>(frames));
  if (tap_) tap_(mix_.data(), frames);
}

}  // namespace engine
