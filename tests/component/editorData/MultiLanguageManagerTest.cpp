/*
 * Runs the language manager on small files made for each test. A text is translated in two steps:
 * the index file maps it to an id within one of four kinds, and the data file of the chosen
 * language maps that id to the translated text. The index has to be loaded first, since it also
 * lists the language tags; changing the language then brings in that language's data file. A text
 * with no translation comes back as it is, and a data file that cannot be read leaves the earlier
 * translations in use.
 */
#include "component/editorData/MultiLanguageManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/component/editorData/EditorDataFixture.h"
#include "tools/content/formats/I18nIndexWriter.h"
#include "tools/content/formats/LanguageDataWriter.h"

namespace {

using content::I18nIndexSource;
using content::LanguageDataSource;
using kx::MultiLanguageManager;
using testing_support::bytes;

// Built around the awkward cases: "Scn" is listed twice, "Start" has two ids in one kind, and
// "Shared" has id 2 in kind 0 but id 4 in kind 3. The pairs and lists come before the tags in the
// file, so the tags are right only if those were read to their exact end.
I18nIndexSource sampleIndex() {
  I18nIndexSource index;
  index.pairs = {{"k", "first"}, {"k", "second"}};
  index.lists = {{"l", {"a", "b"}}};
  index.languages = {"EN", "Scn", "JP", "Scn"};
  index.texts[0] = {{"Knight", 1}, {"Shared", 2}};
  index.texts[1] = {{"Start", 7}, {"Start", 8}, {"Only UI", 9}};
  index.texts[2] = {{"Hello", 1}};
  index.texts[3] = {{"Shared", 4}};
  return index;
}

// Leaves gaps on purpose: id 2 of kind 0 and all of kind 2 have no translation. Id 1 appears twice
// to show that the first entry counts. Some tests store the same data under "EN" or "JP", where
// the tag matters and not the language of the texts.
LanguageDataSource chinese() {
  LanguageDataSource data;
  data.texts[0] = {{1, "骑士"}, {1, "not this"}};
  data.texts[1] = {{7, "开始"}, {9, "界面"}};
  data.texts[3] = {{4, "共享"}};
  return data;
}

class MultiLanguageManagerTest : public ManagerTest<MultiLanguageManager> {
 protected:
  void loadIndex() { manager().initWithFile(put("i18n/i18n.bin", content::writeI18nIndex(sampleIndex()))); }
  // Only writes the file. The tests call changeLanguageByTag afterwards to have it used.
  void putLanguage(const std::string& tag, const LanguageDataSource& data) {
    put("i18n/" + tag + "/data.bin", content::writeLanguageData(data));
  }
};

// The file stored for "EN" does translate "Start", so getting "Start" back shows that the first
// tag is treated as the source language and its translations are not applied, even after changing
// to it explicitly.
TEST_F(MultiLanguageManagerTest, TheFirstTagIsCurrentAndTextsPassThroughInTheSourceLanguage) {
  loadIndex();
  putLanguage("EN", chinese());
  const MultiLanguageManager& texts = manager();
  EXPECT_EQ(texts.getCurrentLanguageTag(), "EN");
  EXPECT_EQ(texts.getPreviousLanguageTag(), "EN");
  EXPECT_EQ(texts.getCurrentLanguageIndex(), 0);
  // The count is of entries, so the repeated "Scn" counts twice.
  EXPECT_EQ(texts.getLanguageCount(), 4);
  EXPECT_TRUE(texts.isLanguageExist("JP"));
  EXPECT_FALSE(texts.isLanguageExist("DE"));
  EXPECT_EQ(texts.getString("Start", MultiLanguageManager::UIText, true), "Start");
  manager().changeLanguageByTag("EN");
  EXPECT_EQ(manager().getString("Start", MultiLanguageManager::UIText, true), "Start");
}

TEST_F(MultiLanguageManagerTest, TranslatesByKindWithFallbackInKindOrder) {
  loadIndex();
  putLanguage("Scn", chinese());
  manager().changeLanguageByTag("Scn");
  const MultiLanguageManager& texts = manager();
  EXPECT_EQ(texts.getCurrentLanguageIndex(), 1);
  EXPECT_EQ(texts.getString("Start", MultiLanguageManager::UIText, false), "开始");
  // "Start" is listed in kind 1 alone. Without fallback the dialog kind has nothing for it and the
  // key comes back; with fallback the other kinds are tried and kind 1 supplies the text.
  EXPECT_EQ(texts.getString("Start", MultiLanguageManager::DialogText, false), "Start");
  EXPECT_EQ(texts.getString("Start", MultiLanguageManager::DialogText, true), "开始");
  // Kind 0 gives "Shared" id 2, which has no translation; kind 3 gives id 4, which has.
  EXPECT_EQ(texts.getString("Shared", MultiLanguageManager::GameDataText, false), "Shared");
  EXPECT_EQ(texts.getString("Shared", MultiLanguageManager::GameDataText, true), "共享");
  // Repeated keys keep their first entry in both files.
  EXPECT_EQ(texts.getString("Knight", MultiLanguageManager::GameDataText, false), "骑士");
  EXPECT_EQ(texts.getString("Hello", MultiLanguageManager::DialogText, true), "Hello");
  EXPECT_EQ(texts.getString("unknown", MultiLanguageManager::UIText, true), "unknown");
  EXPECT_TRUE(texts.isStringExists("Only UI"));
  EXPECT_TRUE(texts.isStringExists("Shared"));
  // "Hello" is in the index, but the language data has no text for it, and that is not enough to
  // count as existing.
  EXPECT_FALSE(texts.isStringExists("Hello"));
  // A repeated tag keeps its first index.
  EXPECT_EQ(texts.getLanguageTag(3), "Scn");
  // "Scn" stands at 1 and 3, and the change goes to index 1.
  manager().changeLanguageByTag("Scn");
  EXPECT_EQ(texts.getCurrentLanguageIndex(), 1);
}

TEST_F(MultiLanguageManagerTest, ListenersRunAfterTheChangeAndMayChangeTheListenersSafely) {
  loadIndex();
  putLanguage("JP", chinese());
  std::vector<std::string> calls;
  MultiLanguageManager& texts = manager();
  // Just the addresses matter: they identify the owners when listeners are removed or called.
  int owner1 = 0, owner2 = 0;
  // This listener changes both lists while they are being run, which would upset a loop going over
  // the lists themselves.
  texts.addChangeListener([&] {
    calls.push_back("change " + texts.getCurrentLanguageTag() + " after " + texts.getPreviousLanguageTag());
    texts.addChangeListener([&] { calls.push_back("added"); });
    texts.removeOwnerListener(&owner1);
  });
  texts.addOwnerListener(&owner2, [&](void* owner) { calls.push_back(owner == &owner2 ? "owner2" : "?"); });
  texts.addOwnerListener(&owner1, [&](void*) { calls.push_back("owner1"); });
  texts.changeLanguageByTag("JP");
  // The copies taken before the round still hold owner 1; what the listener changed counts next time.
  EXPECT_EQ(calls, (std::vector<std::string>{"change JP after EN", "owner2", "owner1"}));
  // During the round the previous tag was still "EN", as the first call recorded; once the
  // listeners have run it catches up with the current one.
  EXPECT_EQ(texts.getPreviousLanguageTag(), "JP");
  calls.clear();
  // "DE" is not in the index, so nothing changes and no listener runs.
  texts.changeLanguageByTag("DE");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(texts.getCurrentLanguageTag(), "JP");
  texts.changeLanguageByTag("EN");
  // The listener added in the first round now runs, and owner 1 is gone. The first listener has
  // just added another "added", but that one has to wait for the next round, so the word appears
  // once.
  EXPECT_EQ(calls, (std::vector<std::string>{"change EN after JP", "added", "owner2"}));
  const std::weak_ptr<void> watch = texts.watch();
  EXPECT_FALSE(watch.expired());
  // This destroys the manager, which is what the watch reports. The reference texts is no longer
  // valid from here on.
  MultiLanguageManager::resetInstance();
  EXPECT_TRUE(watch.expired());
}

TEST_F(MultiLanguageManagerTest, AMissingOrBrokenLanguageFileKeepsTheTranslationsInUse) {
  loadIndex();
  putLanguage("Scn", chinese());
  manager().changeLanguageByTag("Scn");
  engine::Bytes broken = content::writeLanguageData(chinese());
  // One byte short is enough to make the whole file unusable, even though the entries before the
  // cut are intact.
  broken.pop_back();
  put("i18n/JP/data.bin", broken);
  engine::LogCapture log;
  manager().changeLanguageByTag("JP");
  EXPECT_TRUE(log.contains("LoadFile :i18n/JP/data.bin Failed!"));
  // The language itself does change to "JP", index 2; it is the texts that stay with those loaded
  // for "Scn".
  EXPECT_EQ(manager().getCurrentLanguageIndex(), 2);
  EXPECT_EQ(manager().getString("Start", MultiLanguageManager::UIText, false), "开始");
  // A count of 0x7FFFFFFF stops at the bytes left instead of looping.
  put("i18n/JP/data.bin", bytes({0x7F, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01}));
  manager().changeLanguageByTag("JP");
  EXPECT_EQ(manager().getString("Start", MultiLanguageManager::UIText, false), "开始");
  std::filesystem::remove(dir.path() / "i18n/JP/data.bin");
  manager().changeLanguageByTag("JP");
  EXPECT_EQ(manager().getCurrentLanguageTag(), "JP");
  EXPECT_EQ(manager().getString("Start", MultiLanguageManager::UIText, false), "开始");
}

TEST_F(MultiLanguageManagerTest, WithoutAnIndexOrTagsEveryTextPassesThrough) {
  MultiLanguageManager& texts = manager();
  // No file has been written yet, so this load finds nothing and leaves the index at -1.
  texts.initWithFile("i18n/i18n.bin");
  EXPECT_EQ(texts.getCurrentLanguageIndex(), -1);
  EXPECT_EQ(texts.getString("Start", MultiLanguageManager::UIText, true), "Start");
  texts.changeLanguageByTag("Scn");
  EXPECT_EQ(texts.getCurrentLanguageTag(), "");

  // An index with no tags (hand-written: no pairs, no lists, no tags, four empty sections).
  texts.initWithFile(put("i18n/i18n.bin", bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
  EXPECT_EQ(texts.getCurrentLanguageTag(), "");
  EXPECT_EQ(texts.getCurrentLanguageIndex(), -1);
  EXPECT_EQ(texts.getString("Start", MultiLanguageManager::UIText, true), "Start");

  const engine::Bytes good = content::writeI18nIndex(sampleIndex());
  // Cuts the file at every length short of the full one, so each possible place of truncation is
  // tried.
  for (size_t size = 0; size < good.size(); ++size) {
    SCOPED_TRACE(size);
    // A fresh manager per length keeps one round from affecting the next. It also ends the life of
    // the object behind texts, so the loop calls manager() anew.
    MultiLanguageManager::resetInstance();
    put("i18n/i18n.bin", engine::Bytes(good.begin(), good.begin() + long(size)));
    engine::LogCapture log;
    manager().initWithFile("i18n/i18n.bin");
    EXPECT_TRUE(log.contains("LoadFile :i18n/i18n.bin Failed!"));
    // Many of the cuts come after the tags, yet no tag is kept: a file that fails partway adds no
    // languages.
    EXPECT_FALSE(manager().isLanguageExist("EN"));
    EXPECT_EQ(manager().getLanguageCount(), 0);
  }
}

// Pins the layout without the writers, so a mistake shared by writer and reader cannot hide. "B"
// is used because "A", being first, is the source language and would not be translated. The id
// 0x00010005 is 65536 + 5 = 65541, which needs more than two bytes.
TEST_F(MultiLanguageManagerTest, ReadsBytesWrittenByHand) {
  manager().initWithFile(put("i18n/i18n.bin", bytes({
                                                  0x00, 0x00, 0x00, 0x00,                         // no pairs, no lists
                                                  0x00, 0x02, 0x00, 0x01, 'A',  0x00, 0x01, 'B',  // tags A, B
                                                  0x00, 0x00, 0x00, 0x00,                         // kind 0: none
                                                  0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 'o',  'k',
                                                  0x00, 0x01, 0x00, 0x05,  // kind 1: "ok" -> 65541
                                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                              })));
  // Here the id comes before the text, the other way round from the index, where the text comes
  // first.
  put("i18n/B/data.bin", bytes({0x00, 0x00, 0x00, 0x00,                                           // kind 0: none
                                0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x05, 0x00, 0x01, 'K',  // 65541 -> "K"
                                0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
  manager().changeLanguageByTag("B");
  EXPECT_EQ(manager().getString("ok", MultiLanguageManager::UIText, false), "K");
}

}  // namespace
