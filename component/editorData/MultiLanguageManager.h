// Texts in several languages. Editor data holds every text in one source language; "i18n/i18n.bin" lists
// the languages and gives each source text an id per kind of text, and "i18n/<tag>/data.bin" gives the
// translation of each id in one language. Code passes the source text and shows what comes back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "component/common/SelfWatcher.h"
#include "component/common/SingletonT.h"

namespace kx {

class InputStream;

class MultiLanguageManager : public SingletonT<MultiLanguageManager> {
 public:
  // The kind of a text; each kind has its own id space.
  enum InterpretDataType : int32_t {
    GameDataText = 0,  // strings of the game data
    UIText = 1,        // control labels, rich texts, stage mission descriptions
    DialogText = 2,    // stage-script dialog lines
    ExtraText = 3,     // loaded like the others; nothing asks for it
  };
  static constexpr int kKindCount = 4;

  using ChangeListener = std::function<void()>;
  using OwnerListener = std::function<void(void* owner)>;

  // Reads the language index. The first tag becomes current (index 0, the source language); an index
  // without tags leaves the tag empty, so every text passes through. A missing or broken file loads
  // nothing.
  void initWithFile(const std::string& path);
  // Nothing for a tag that is not in the index. Otherwise loads that language's texts, makes it
  // current, tells the listeners, and only then sets the previous tag.
  void changeLanguageByTag(const std::string& tag);
  // Replaces the translations by those of "i18n/<tag>/data.bin". A file that is missing or broken keeps
  // the translations in use.
  void initAnotherLanguageDataWithTag(const std::string& tag);
  // The same two loads from a stream already open; `path` names it in the log.
  void initWithStream(InputStream& in, const std::string& path);
  void initLanguageDataWithStream(InputStream& in, const std::string& path);

  bool isLanguageExist(const std::string& tag) const { return tagToIndex_.count(tag) != 0; }
  // The index of the current tag, -1 when the index does not list it.
  int32_t getCurrentLanguageIndex() const;
  // The translation of `text` as `kind`; with fallback the other kinds in order 0..3; else the text.
  std::string getString(const std::string& text, InterpretDataType kind, bool fallback) const;
  // Whether some kind, 0 to 3, gives the text an id that has a translation.
  bool isStringExists(const std::string& text) const;

  const std::string& getCurrentLanguageTag() const { return currentTag_; }
  const std::string& getPreviousLanguageTag() const { return previousTag_; }
  int32_t getLanguageCount() const { return languageCount_; }
  // "" for an index that is not listed.
  const std::string& getLanguageTag(int32_t index) const;

  // Listeners run after each language change: the change listeners in the order added, then the owner
  // listeners in the order their owners were first added. A listener may add or remove listeners; that
  // takes effect from the next change.
  void addChangeListener(ChangeListener listener);
  void addOwnerListener(void* owner, OwnerListener listener);
  void removeOwnerListener(void* owner);

  // Lets deferred work find out whether the manager still exists.
  std::weak_ptr<void> watch() const { return watcher_.watch(); }

 private:
  friend class SingletonT<MultiLanguageManager>;
  MultiLanguageManager() = default;

  using Translations = std::array<std::map<int32_t, std::string>, kKindCount>;
  bool translate(const std::string& text, int kind, std::string& out) const;

  std::string currentTag_;
  std::string previousTag_;
  int32_t currentIndex_ = 0;
  int32_t languageCount_ = 0;
  std::unordered_map<std::string, int32_t> tagToIndex_;
  std::unordered_map<int32_t, std::string> indexToTag_;
  std::array<std::map<std::string, int32_t, std::less<>>, kKindCount> sourceTexts_;
  Translations translations_;
  std::unordered_map<std::string, std::string> extraPairs_;
  std::unordered_map<std::string, std::vector<std::string>> extraLists_;
  std::vector<ChangeListener> changeListeners_;
  std::vector<std::pair<void*, OwnerListener>> ownerListeners_;
  SelfWatcher watcher_;
};

}  // namespace kx
