// The engine's log: printf-style lines with no levels, written to stderr unless a test captures them.
// Formats are always constant strings; text from files, the network or the player goes in as an argument.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where finished log lines go. The default sink writes each line to stderr followed by a newline.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);
void resetLogSink();

// Collects every line logged while it exists (tests). Nested captures restore the previous sink.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  bool contains(const std::string& text) const;
  void clear();

 private:
  struct State;
  std::unique_ptr<State> state_;
  LogSink previous_;
};

}  // namespace engine
