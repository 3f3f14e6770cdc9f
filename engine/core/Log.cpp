/*
 * Formats each printf-style message into a string and hands it to one process-wide sink, or to
 * stderr while that sink is empty. One mutex guards the sink and stays locked during delivery, so
 * lines from several threads arrive one at a time and a sink must not call log() itself. A capture
 * installs its own collector as the sink and puts the former one back when it is destroyed.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the real write.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  if (length > 0) {
    line.resize(static_cast<size_t>(length));
    // The limit counts the terminator, which lands on the string's own trailing null: "abc" has
    // length 3 and limit 4.
    std::vsnprintf(line.data(), line.size() + 1, format, args);
  }
  va_end(args);

  std::lock_guard<std::mutex> lock(sinkMutex());
  if (currentSink()) {
    currentSink()(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void setLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  currentSink() = std::move(sink);
}

void resetLogSink() {
  setLogSink(nullptr);
}

struct LogCapture::State {
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

LogCapture::LogCapture() : state_(std::make_unique<State>()) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  previous_ = currentSink();
  State* state = state_.get();
  currentSink() = [state](const std::string& line) {
    std::lock_guard<std::mutex> inner(state->mutex);
    state->lines.push_back(line);
  };
}

LogCapture::~LogCapture() {
  {
    std::lock_guard<std::mutex> lock(sinkMutex());
    // Captures must end in reverse order of creation, since each restores the sink it found.
    currentSink() = std::move(previous_);
  }
}

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->lines;
}

bool LogCapture::contains(const std::string& text) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  for (const std::string& line : state_->lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->lines.clear();
}

}  // namespace engine
