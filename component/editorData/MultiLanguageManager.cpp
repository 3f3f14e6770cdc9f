/*
 * Loads the language index and one language's translations, and answers lookups by going from
 * source text to id to translation, separately per kind. The index has to be loaded first: it
 * fills the tag tables that changeLanguageByTag checks and the ids that translate needs. Both
 * loads parse into locals and move them into the members only once the whole stream has been read,
 * so a broken file leaves the earlier state intact. A language change loads the texts, sets the
 * current tag and index, and then runs the listeners.
 */
#include "component/editorData/MultiLanguageManager.h"

#include <algorithm>

#include "component/editorData/InputStream.h"
#include "component/editorData/LoadLog.h"

namespace kx {

namespace {

// getLanguageTag returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNoTag;

// Four sections, one per kind: a JInt32 count, then entries of a text and an id. The index file writes
// the text first, the language files the id first. The first entry of a repeated key is kept.
template <class Map, class ReadEntry>
void readSections(InputStream& in, std::array<Map, MultiLanguageManager::kKindCount>& sections, ReadEntry&& read) {
  for (Map& section : sections) {
    const int32_t count = in.ReadJInt32();
    // An entry holds at least a string count and a JInt32.
    if (!in.checkCount(count, 6)) return;
    for (int32_t i = 0; i < count && !in.failed(); ++i) read(section);
  }
}

}  // namespace

void MultiLanguageManager::initWithFile(const std::string& path) {
  InputStream in(path);
  initWithStream(in, path);
}

void MultiLanguageManager::initWithStream(InputStream& in, const std::string& path) {
  if (!hasContent(in, path)) return;

  // Everything is collected in locals first; the members are not touched until the failure check
  // below has passed.
  std::unordered_map<std::string, std::string> pairs;
  const int pairCount = in.ReadJInt16();
  if (in.checkCount(pairCount, 4)) {
    for (int i = 0; i < pairCount && !in.failed(); ++i) {
      // Key and value are read in separate statements because C++ does not fix the order in which
      // call arguments are evaluated, and the stream holds the key first.
      std::string key = in.ReadStringUTF8();
      std::string value = in.ReadStringUTF8();
      pairs.emplace(std::move(key), std::move(value));
    }
  }
  std::unordered_map<std::string, std::vector<std::string>> lists;
  const int listCount = in.ReadJInt16();
  if (in.checkCount(listCount, 4)) {
    for (int i = 0; i < listCount && !in.failed(); ++i) {
      std::string key = in.ReadStringUTF8();
      const int n = in.ReadJInt16();
      std::vector<std::string> values;
      if (!in.checkCount(n, 2)) break;
      for (int k = 0; k < n && !in.failed(); ++k) values.push_back(in.ReadStringUTF8());
      lists.emplace(std::move(key), std::move(values));
    }
  }
  const int tagCount = in.ReadJInt16();
  std::vector<std::string> tags;
  if (in.checkCount(tagCount, 2)) {
    for (int i = 0; i < tagCount && !in.failed(); ++i) tags.push_back(in.ReadStringUTF8());
  }
  std::array<std::map<std::string, int32_t, std::less<>>, kKindCount> sources;
  readSections(in, sources, [&in](auto& section) {
    std::string text = in.ReadStringUTF8();
    const int32_t id = in.ReadJInt32();
    section.emplace(std::move(text), id);
  });
  if (in.failed()) {
    logLoadFileMalformed(path, in);
    return;
  }

  extraPairs_ = std::move(pairs);
  extraLists_ = std::move(lists);
  sourceTexts_ = std::move(sources);
  // The old translations are keyed by ids of the old index, so they are dropped with it. Index 0
  // shows source texts and needs none.
  translations_ = {};
  tagToIndex_.clear();
  indexToTag_.clear();
  for (size_t i = 0; i < tags.size(); ++i) {
    tagToIndex_.emplace(tags[i], int32_t(i));  // a repeated tag keeps its first index
    // Each position keeps its tag, even a repeated one. For the tags a, b, a the tag a maps to 0,
    // while indexes 0 and 2 both give a and the language count is 3.
    indexToTag_.emplace(int32_t(i), tags[i]);
  }
  languageCount_ = int32_t(tags.size());
  currentTag_ = tags.empty() ? std::string() : tags.front();
  previousTag_ = currentTag_;
  currentIndex_ = 0;
}

// Listeners run after the new texts and tag are in place, so they can fetch strings at once. The
// previous tag is updated last, which lets them still ask which language was left.
void MultiLanguageManager::changeLanguageByTag(const std::string& tag) {
  auto it = tagToIndex_.find(tag);
  if (it == tagToIndex_.end()) return;
  const int32_t index = it->second;
  initAnotherLanguageDataWithTag(tag);
  currentTag_ = tag;
  currentIndex_ = index;
  // Copies taken before any listener runs, so one that adds or removes listeners cannot disturb
  // this round.
  const std::vector<ChangeListener> changeListeners = changeListeners_;
  // An owner removed by a listener is still called in this round, so it has to stay alive until
  // the round is over.
  const auto ownerListeners = ownerListeners_;
  for (const ChangeListener& listener : changeListeners) listener();
  for (const auto& [owner, listener] : ownerListeners) listener(owner);
  previousTag_ = tag;
}

// Replaces the texts only; the current tag, the index and the listeners are left to
// changeLanguageByTag. The tag becomes part of the path, so one that is not in the index is turned
// away before a file is opened.
void MultiLanguageManager::initAnotherLanguageDataWithTag(const std::string& tag) {
  if (!isLanguageExist(tag)) return;
  const std::string path = "i18n/" + tag + "/data.bin";
  InputStream in(path);
  initLanguageDataWithStream(in, path);
}

void MultiLanguageManager::initLanguageDataWithStream(InputStream& in, const std::string& path) {
  if (!hasContent(in, path)) return;
  Translations translations;
  readSections(in, translations, [&in](auto& section) {
    const int32_t id = in.ReadJInt32();
    std::string text = in.ReadStringUTF8();
    section.emplace(id, std::move(text));
  });
  if (in.failed()) {
    logLoadFileMalformed(path, in);
    return;
  }
  translations_ = std::move(translations);
}

// Searches by tag instead of returning currentIndex_, which is 0 even when the index listed no
// languages; the empty tag then gives -1.
int32_t MultiLanguageManager::getCurrentLanguageIndex() const {
  auto it = tagToIndex_.find(currentTag_);
  return it == tagToIndex_.end() ? -1 : it->second;
}

const std::string& MultiLanguageManager::getLanguageTag(int32_t index) const {
  auto it = indexToTag_.find(index);
  return it == indexToTag_.end() ? kNoTag : it->second;
}

// Needs a kind from 0 to 3, since it indexes the arrays without a check; the callers see to that.
// When either lookup finds nothing, out is left as it was.
bool MultiLanguageManager::translate(const std::string& text, int kind, std::string& out) const {
  const auto& sources = sourceTexts_[size_t(kind)];
  auto id = sources.find(text);
  if (id == sources.end()) return false;
  const auto& translations = translations_[size_t(kind)];
  auto translation = translations.find(id->second);
  if (translation == translations.end()) return false;
  out = translation->second;
  return true;
}

std::string MultiLanguageManager::getString(const std::string& text, InterpretDataType kind, bool fallback) const {
  // The source language is never looked up, even if translations have been loaded for its tag.
  if (currentIndex_ == 0) return text;
  std::string out;
  // A kind outside the enum's values skips the direct lookup but can still be answered by the
  // fallback.
  const bool known = kind >= 0 && kind < kKindCount;
  if (known && translate(text, kind, out)) return out;
  if (fallback) {
    for (int other = 0; other < kKindCount; ++other) {
      // The kind already tried is passed over: UIText with fallback tries 1, then 0, 2 and 3.
      if (other != kind && translate(text, other, out)) return out;
    }
  }
  return text;
}

// Looks at the loaded translations whatever the current index is, so it can be true while
// getString still returns the source text.
bool MultiLanguageManager::isStringExists(const std::string& text) const {
  std::string out;
  for (int kind = 0; kind < kKindCount; ++kind) {
    if (translate(text, kind, out)) return true;
  }
  return false;
}

void MultiLanguageManager::addChangeListener(ChangeListener listener) {
  changeListeners_.push_back(std::move(listener));
}

void MultiLanguageManager::addOwnerListener(void* owner, OwnerListener listener) {
  auto it = std::find_if(ownerListeners_.begin(), ownerListeners_.end(),
                         [owner](const auto& entry) { return entry.first == owner; });
  if (it != ownerListeners_.end()) {
    // An owner has one listener. Replacing it keeps the owner's place in the calling order.
    it->second = std::move(listener);
  } else {
    ownerListeners_.emplace_back(owner, std::move(listener));
  }
}

void MultiLanguageManager::removeOwnerListener(void* owner) {
  std::erase_if(ownerListeners_, [owner](const auto& entry) { return entry.first == owner; });
}

}  // namespace kx
