/*
 * Loads the typed game tables and the 16-bit system variates from streams, answers lookups on
 * them, and keeps actor and skeletal animations in maps by name. A table load fills the type
 * tables, builds the small index that lookups check their bounds against, and then keeps the
 * file's bytes, because text cells hold only positions in them. Lookups go through the index to a
 * cell; pairs and texts then become shared objects on first request. A new load frees those
 * objects, so references from an earlier load must not be kept across it.
 */
#include "component/editorData/EditorDataManager.h"

#include <algorithm>
#include <utility>

#include "component/common/GlobleConfig.h"
#include "component/editorData/GameDataReader.h"
#include "component/editorData/InputStream.h"
#include "component/editorData/LoadLog.h"
#include "component/editorData/SceneCommonDataManager.h"
#include "engine/core/Log.h"

namespace kx {

void EditorDataManager::initGameDataWithFile(const std::string& path) {
  InputStream in(path);
  initGameDataWithStream(in, path);
}

void EditorDataManager::initGameDataWithStream(InputStream& in, const std::string& path) {
  types_.clear();
  index_.clear();
  // The text cache is keyed by views into fileBytes_, so both caches are emptied before the bytes
  // they depend on are released.
  pairObjects_.reset();
  textObjects_.reset();
  engine::Bytes().swap(fileBytes_);
  if (!hasContent(in, path)) return;
  GameDataReader reader(in, path);
  if (!reader.read()) {
    // The reader may have logged the failure itself; checking avoids a second message for the same
    // file.
    if (!reader.reported()) logLoadFileMalformed(path, in);
    return;
  }
  // Tables are taken over only after a complete read, so a failed one leaves everything empty. The
  // index must follow, as it stores pointers into these tables.
  types_ = std::move(reader.tables());
  buildIndex();
  fileBytes_ = in.takeBytes();
}

void EditorDataManager::initSystemVariatesAndQuestVarWithFile(const std::string& path) {
  InputStream in(path);
  initSystemVariatesAndQuestVarWithStream(in, path);
}

void EditorDataManager::initSystemVariatesAndQuestVarWithStream(InputStream& in, const std::string& path) {
  variateValues_.clear();
  variateKinds_.clear();
  if (!hasContent(in, path)) return;
  const int count = in.ReadJInt16();
  // Each variate takes two bytes, an index and a kind, so the count is checked against that size
  // before anything is allocated.
  if (!in.checkCount(count, 2)) {
    logLoadFileMalformed(path, in);
    return;
  }
  const size_t n = size_t(std::max(count, 0));
  // Kinds are gathered locally so that a truncated file leaves both member lists empty. Entries
  // may come in any order: a repeated index takes the last kind, and an unnamed variate keeps kind
  // 0.
  std::vector<int8_t> kinds(n, 0);
  for (size_t i = 0; i < n && !in.failed(); ++i) {
    // The index byte is read unsigned, so content with more than 128 variates can give kinds to
    // variates 128..255; for up to 128 variates this reads exactly as a signed byte would.
    const int index = in.ReadUInt8();
    const int kind = in.ReadInt8();
    if (size_t(index) < n) kinds[size_t(index)] = int8_t(kind);
  }
  if (in.failed()) {
    logLoadFileMalformed(path, in);
    return;
  }
  // Both lists get the same length here, which resetLocalLSystemVariates relies on when it walks
  // them with one index.
  variateValues_.assign(n, 0);
  variateKinds_ = std::move(kinds);
}

void EditorDataManager::buildIndex() {
  index_.clear();
  for (const TypeTable& t : types_) {
    index_.push_back({t.values.get(), uint32_t(t.recordCount), uint32_t(t.type.fieldKinds.size())});
  }
}

const std::vector<int>& EditorDataManager::pairAt(uint32_t packed) const {
  // Each half is narrowed to 16 bits to restore its sign: 0x0005FFFE gives 5 and -2.
  return pairObjects_.get(packed, [packed] {
    return std::vector<int>{int16_t(packed >> 16), int16_t(packed & 0xFFFF)};
  });
}

const std::string& EditorDataManager::textAt(uint32_t place) const {
  const std::string_view text = GameDataReader::textAt(fileBytes_.data(), place);
  return textObjects_.get(text, [text] { return std::string(text); });
}

const std::string& EditorDataManager::getString(int type, int record, int field) const {
  const Field found = fieldAt(type, record, field);
  // The kind is tested before the reference is read, since only text and pair fields have a
  // reference cell of their own.
  return found.table && found.kind == Kind0String ? textAt(reference(found)) : emptyString_;
}

const void* EditorDataManager::getData(int type, int record, int field) const {
  const Field found = fieldAt(type, record, field);
  if (!found.table) return nullptr;
  if (found.kind == Kind0String) return &textAt(reference(found));
  if (isPairKind(found.kind)) return &pairAt(reference(found));
  return valueCell(found);
}

int EditorDataManager::getDataCountByType(int type) const {
  const TypeTable* t = table(type);
  return t ? t->recordCount : 0;
}

int EditorDataManager::getElementCountByType(int type) const {
  const TypeTable* t = table(type);
  // A type without records answers 0 even if it has fields; getGameDataType still shows them.
  return t && t->recordCount > 0 ? int(t->type.fieldKinds.size()) : 0;
}

const EditorDataManager::GameDataType* EditorDataManager::getGameDataType(int type) const {
  const TypeTable* t = table(type);
  return t ? &t->type : nullptr;
}

int EditorDataManager::getLinkDataCount(int type, int record) const {
  const TypeTable* t = table(type);
  if (!t || record < 0 || record >= t->recordCount) return -1;
  // Neighbouring offsets bound a record's links: with offsets 0, 2, 2, 5, record 1 has none and
  // record 2 has three.
  return int(t->linkStart[size_t(record) + 1] - t->linkStart[size_t(record)]);
}

const EditorDataManager::LinkData* EditorDataManager::link(int type, int record, int index) const {
  const int count = getLinkDataCount(type, record);
  // An invalid type or record gives a count of -1, which no index passes, so the unchecked table
  // access below is reached only with valid numbers.
  if (index < 0 || index >= count) return nullptr;
  const TypeTable& t = types_[size_t(type)];
  return &t.links[t.linkStart[size_t(record)] + uint32_t(index)];
}

int EditorDataManager::getLinkDataType(int type, int record, int index) const {
  const LinkData* l = link(type, record, index);
  return l ? l->type : -1;
}

int EditorDataManager::getLinkDataIndex(int type, int record, int index) const {
  const LinkData* l = link(type, record, index);
  return l ? l->index : -1;
}

int EditorDataManager::getLinkDataValue1(int type, int record, int index) const {
  const LinkData* l = link(type, record, index);
  return l ? l->value1 : -1;
}

int EditorDataManager::getLinkDataValue2(int type, int record, int index) const {
  const LinkData* l = link(type, record, index);
  return l ? l->value2 : -1;
}

int EditorDataManager::getSystemVariateValue(int index) const {
  return index >= 0 && size_t(index) < variateValues_.size() ? variateValues_[size_t(index)] : -1;
}

void EditorDataManager::setSystemVariateValue(int index, int value) {
  if (index < 0 || size_t(index) >= variateValues_.size()) return;
  // Keeps the low 16 bits, so 40000 is stored as -25536.
  variateValues_[size_t(index)] = int16_t(uint16_t(uint32_t(value)));
}

void EditorDataManager::changeSystemVariateValue(int index, int delta) {
  if (index < 0 || size_t(index) >= variateValues_.size()) return;
  int16_t& value = variateValues_[size_t(index)];
  // The sum is formed unsigned, where overflow is defined, and then wraps to 16 bits: 32767 plus 1
  // becomes -32768.
  value = int16_t(uint16_t(uint32_t(value) + uint32_t(delta)));
}

void EditorDataManager::clearAllSystemVariates() {
  variateValues_.assign(variateValues_.size(), 0);
}

void EditorDataManager::resetLocalLSystemVariates() {
  for (size_t i = 0; i < variateValues_.size(); ++i) {
    // Kinds are signed, so a negative one keeps its value too.
    if (variateKinds_[i] > 1) variateValues_[i] = 0;
  }
}

int EditorDataManager::getSystemVariateKind(int index) const {
  return index >= 0 && size_t(index) < variateKinds_.size() ? variateKinds_[size_t(index)] : 0;
}

std::shared_ptr<AnimationData> EditorDataManager::getAnimationDataBy(int classID) {
  return getAnimationDataBy(SceneCommonDataManager::getInstance().getAniFileNameByClassID(classID));
}

std::shared_ptr<AnimationData> EditorDataManager::getAnimationDataBy(const std::string& name) {
  const auto cached = animations_.find(name);
  if (cached != animations_.end()) return cached->second;
  std::shared_ptr<AnimationData> data =
      AnimationData::createWithFileName(GlobleConfig::getInstance().getAnimationDataPath(name));
  if (!data) return nullptr;
  // The plain name, not the configured path, is both the stored file name and the map key.
  data->setFileName(name);
  animations_.emplace(name, data);
  return data;
}

std::shared_ptr<SpineAnimationData> EditorDataManager::getSpineAnimationDataBy(int classID) {
  return getSpineAnimationDataBy(SceneCommonDataManager::getInstance().getAniFileNameByClassID(classID));
}

std::shared_ptr<SpineAnimationData> EditorDataManager::getSpineAnimationDataBy(const std::string& name) {
  const auto cached = spineAnimations_.find(name);
  if (cached != spineAnimations_.end()) return cached->second;
  // The name is passed on as given, without the configured path lookup that actor animations use.
  std::shared_ptr<SpineAnimationData> data = SpineAnimationData::createWithFileName(name);
  if (data) spineAnimations_.emplace(name, data);
  return data;
}

}  // namespace kx
