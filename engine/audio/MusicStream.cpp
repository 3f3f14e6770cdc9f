/*
 * Moves decoded mp3 samples into an OpenAL source a buffer at a time. start() fills the buffers
 * through queue() and sets the source playing; refill() then takes back the spent ones and passes
 * them through queue() again. state_ records what the caller asked for, which can differ from the
 * source's own state when the source runs dry, and refill() brings the two together.
 */
#include "engine/audio/MusicStream.h"

namespace engine {

// The scratch block has room for two channels, so a full stereo read of 4096 frames (8192 samples)
// fits.
MusicStream::MusicStream() : scratch_(new int16_t[kBufferFrames * 2]) {
  alGenSources(1, &source_);
  alGenBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(source_, AL_LOOPING, AL_FALSE);
}

MusicStream::~MusicStream() {
  alSourceStop(source_);
  // OpenAL refuses to delete a buffer that is still attached to a source, so the queue is detached
  // first.
  alSourcei(source_, AL_BUFFER, 0);
  alDeleteSources(1, &source_);
  alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

void MusicStream::unqueueAll() {
  alSourceStop(source_);
  // Detaching the buffer list releases every queued buffer at once, processed or not.
  alSourcei(source_, AL_BUFFER, 0);
}

bool MusicStream::start(Bytes bytes, bool loop) {
  unqueueAll();
  state_ = State::Stopped;
  auto decoder = std::make_unique<Mp3Decoder>();
  if (!decoder->open(std::move(bytes), false)) {
    decoder_.reset();
    return false;
  }
  decoder_ = std::move(decoder);
  loop_ = loop;
  ended_ = false;
  // Four full buffers hold 16384 frames, about 0.37 seconds at 44100 Hz, which is how late a
  // refill may come before the source runs dry. A short track ends the loop early.
  for (ALuint buffer : buffers_) {
    if (!queue(buffer)) break;
  }
  state_ = State::Playing;
  alSourcePlay(source_);
  return true;
}

bool MusicStream::queue(ALuint buffer) {
  if (ended_ || !decoder_) return false;
  size_t frames = decoder_->read(scratch_.get(), kBufferFrames);
  // The rewind is tried once per call, so a looped stream that yields no samples ends instead of
  // spinning here. The last read before the end may be short, which puts the loop's seam between
  // two buffers.
  if (frames == 0 && loop_ && decoder_->rewind()) frames = decoder_->read(scratch_.get(), kBufferFrames);
  if (frames == 0) {
    ended_ = true;
    return false;
  }
  const int channels = decoder_->channels();
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.get(),
               static_cast<ALsizei>(frames * static_cast<size_t>(channels) * sizeof(int16_t)), decoder_->sampleRate());
  alSourceQueueBuffers(source_, 1, &buffer);
  return true;
}

void MusicStream::refill() {
  if (state_ != State::Playing) return;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (ALint i = 0; i < processed; ++i) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    // Once the track has ended nothing is queued again, so the queue shrinks until the check below
    // finds it empty.
    queue(buffer);
  }
  ALint queued = 0, sourceState = 0;
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(source_, AL_SOURCE_STATE, &sourceState);
  // A source that is not playing either ran dry while samples remained, and is started again, or
  // has played the whole track, and the state becomes Stopped.
  if (sourceState == AL_PLAYING) return;
  if (queued > 0) {
    alSourcePlay(source_);
  } else {
    state_ = State::Stopped;
  }
}

void MusicStream::pause() {
  if (state_ != State::Playing) return;
  alSourcePause(source_);
  state_ = State::Paused;
}

void MusicStream::resume() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  ALint sourceState = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &sourceState);
  // A source that ran dry before the pause is stopped, not paused: the refill restarts it with fresh
  // buffers instead of replaying the spent ones.
  if (sourceState == AL_PAUSED) alSourcePlay(source_);
  refill();
}

void MusicStream::stop() {
  unqueueAll();
  state_ = State::Stopped;
  if (decoder_) decoder_->rewind();
  ended_ = false;
}

void MusicStream::setGain(float gain) {
  alSourcef(source_, AL_GAIN, gain);
}

}  // namespace engine
