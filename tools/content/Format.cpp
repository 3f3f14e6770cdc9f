/*
 * Keeps the list of content formats and picks the one responsible for a path. The registry owns
 * the formats and hands out plain pointers, which stay good as long as it does. Patterns are
 * compared with the end of a path, and the most specific match wins.
 */
#include "tools/content/Format.h"

#include <fnmatch.h>

#include <algorithm>

namespace content {

// Runs find only for a key not seen before and then returns the stored answer. If find throws,
// nothing is stored.
const std::string& CheckReport::verdict(const std::string& key, const std::function<std::string()>& find) {
  auto it = verdicts_.find(key);
  if (it == verdicts_.end()) it = verdicts_.emplace(key, find()).first;
  return it->second;
}

// Created on first use, whatever the order in which static objects are set up.
FormatRegistry& FormatRegistry::instance() {
  static FormatRegistry registry;
  return registry;
}

void FormatRegistry::add(std::unique_ptr<Format> format) {
  formats_.push_back(std::move(format));
}

std::vector<const Format*> FormatRegistry::formats() const {
  std::vector<const Format*> list;
  for (const auto& format : formats_) list.push_back(format.get());
  std::sort(list.begin(), list.end(), [](const Format* a, const Format* b) { return a->name() < b->name(); });
  return list;
}

const Format* FormatRegistry::byName(const std::string& name) const {
  for (const auto& format : formats_) {
    if (format->name() == name) return format.get();
  }
  return nullptr;
}

namespace {

// Empty parts are dropped, so "a//b/" gives "a" and "b".
std::vector<std::string> components(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// More literal characters make a pattern more specific: "Scene/questvar.bin" beats "Scene/*.bin".
size_t specificity(const std::string& pattern) {
  return size_t(std::count_if(pattern.begin(), pattern.end(), [](char c) { return c != '*' && c != '?'; }));
}

}  // namespace

bool pathMatches(const std::string& path, const std::string& pattern) {
  const std::vector<std::string> pathParts = components(path);
  const std::vector<std::string> patternParts = components(pattern);
  if (patternParts.empty() || patternParts.size() > pathParts.size()) return false;
  const size_t offset = pathParts.size() - patternParts.size();
  for (size_t i = 0; i < patternParts.size(); ++i) {
    if (fnmatch(patternParts[i].c_str(), pathParts[offset + i].c_str(), 0) != 0) return false;
  }
  return true;
}

const Format* FormatRegistry::forPath(const std::string& path) const {
  const Format* best = nullptr;
  size_t bestScore = 0;
  for (const auto& format : formats_) {
    for (const std::string& pattern : format->patterns()) {
      // Without the test for no match yet, a pattern of wildcards alone, scoring 0, could never
      // win. On a tie the format added first stays.
      if (pathMatches(path, pattern) && (!best || specificity(pattern) > bestScore)) {
        best = format.get();
        bestScore = specificity(pattern);
      }
    }
  }
  return best;
}

}  // namespace content
