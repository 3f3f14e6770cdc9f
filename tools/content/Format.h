// One editor file format as the content tool sees it: where its files live, how its binary turns into
// JSON and back, and what the game's own loader says of a file. Each format registers itself from its
// own source file with RUCKWERK_CONTENT_FORMAT, so adding a format touches no shared list.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/core/Assets.h"
#include "tools/content/Json.h"

namespace content {

// Problems found by `check`, each with the file it concerns (a reason that concerns one value starts
// with its JSON path: "$.classes[2].className: ..."), and what the check learned of the files that
// other files name, so that a picture named by a hundred clips is decoded once.
class CheckReport {
 public:
  void problem(const std::string& file, const std::string& reason) { problems_.push_back({file, reason}); }
  struct Problem {
    std::string file;
    std::string reason;
  };
  const std::vector<Problem>& problems() const { return problems_; }
  bool ok() const { return problems_.empty(); }

  // What `find` says of the thing `key` names ("" when it is fine, else why not), asked once per check.
  const std::string& verdict(const std::string& key, const std::function<std::string()>& find);

  // A file whose JSON source did not build: its problem is reported at the source, so the files that
  // name it say nothing more of it.
  void sourceFailed(const std::string& gamePath) { failedSources_.insert(gamePath); }
  bool isFailedSource(const std::string& gamePath) const { return failedSources_.count(gamePath) != 0; }

 private:
  std::vector<Problem> problems_;
  std::set<std::string> failedSources_;
  std::map<std::string, std::string> verdicts_;
};

class Format {
 public:
  virtual ~Format() = default;

  // Short name used in JSON sources ("format": name) and by --format.
  virtual std::string name() const = 0;
  virtual std::string description() const = 0;
  // Paths of this format's binaries relative to a content root, with * inside a path component
  // ("gamedata.bin", "Scene/*.sc"). A file matches when its last components match the pattern.
  virtual std::vector<std::string> patterns() const = 0;

  // Binary to JSON: fills `out` (an object). Throws ContentError when the bytes are not this format.
  virtual void dump(const engine::Bytes& bytes, JsonOut out) const = 0;
  // JSON to binary. Throws ContentError naming the JSON path of what is wrong.
  virtual engine::Bytes build(const JsonIn& in) const = 0;
  // Loads the file at `relativePath` of `root` (already on the engine's search paths) through the game's
  // loader and reports what is wrong with it. The default reports nothing.
  virtual void check(const std::string& root, const std::string& relativePath, CheckReport& report) const {}
};

class FormatRegistry {
 public:
  static FormatRegistry& instance();

  void add(std::unique_ptr<Format> format);
  // Sorted by name.
  std::vector<const Format*> formats() const;
  const Format* byName(const std::string& name) const;
  // The format whose pattern matches the path most specifically, or null.
  const Format* forPath(const std::string& path) const;

 private:
  std::vector<std::unique_ptr<Format>> formats_;
};

// True when the last components of `path` match the components of `pattern` (fnmatch within each).
bool pathMatches(const std::string& path, const std::string& pattern);

template <class F>
struct FormatRegistration {
  FormatRegistration() { FormatRegistry::instance().add(std::make_unique<F>()); }
};

}  // namespace content

#define RUCKWERK_CONTENT_FORMAT(FormatClass) \
  static const ::content::FormatRegistration<FormatClass> registration_##FormatClass
