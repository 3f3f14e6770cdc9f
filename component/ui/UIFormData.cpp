#include "component/ui/UIFormData.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "component/editorData/InputStream.h"
#include "component/editorData/LoadLog.h"
#include "component/ui/UIFileRead.h"
#include "engine/core/Log.h"

namespace kx {

namespace {

const std::string kUnknownFile = "unknownFile";

// The least a block entry takes in the file: two empty names and the 22 values.
constexpr uint32_t kMinBlockBytes = 2 + 2 + 2 * kFormDataStoredCount;

// The first eight bytes of a name as a big-endian number, zero-padded: comparing these compares names
// byte-wise, except that equal keys still need the whole names compared.
uint64_t prefixKey(std::string_view name) {
  uint64_t word = 0;
  // An empty name may have no bytes at all to copy from.
  if (!name.empty()) std::memcpy(&word, name.data(), std::min<size_t>(name.size(), 8));
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

// Parents during linking: the form's root, no parent found, or a position in the sorted names.
constexpr int32_t kRootParent = -1;
constexpr int32_t kNoParent = -2;
// Depth states during linking; a depth is 1 or more.
constexpr int32_t kUnknown = 0;
constexpr int32_t kOutOfTree = -1;
constexpr int32_t kOnPath = -2;

}  // namespace

// Work space for linking one form, kept across forms so a file of many small forms allocates once.
struct UIFormData::LinkScratch {
  std::vector<SortedName> unique;  // the last block of each name but the form's own, in name order
  std::vector<int32_t> parent;
  std::vector<int32_t> state;
  std::vector<int32_t> path;
  std::vector<int32_t> node;
  std::vector<uint32_t> childCount;  // [0] the root, [u + 1] unique[u]
  std::vector<uint32_t> childStart;
  size_t duplicateBlocks = 0;
  bool tooDeep = false;
  int firstDuplicateForm = -1;  // where the first repeated name is
  uint32_t firstDuplicateBlock = 0;
};

const BlockTreeData* BlockTreeData::findChild(std::string_view childName) const {
  const auto it =
      std::lower_bound(children.begin(), children.end(), childName,
                       [](const BlockTreeData* child, std::string_view name) { return child->name < name; });
  return it != children.end() && (*it)->name == childName ? *it : nullptr;
}

void UIFormData::clearFormData() {
  bytes_.clear();
  aniFiles_.clear();
  secondNames_.clear();
  forms_.clear();
  blocks_.clear();
  sortedNames_.clear();
  formNames_.reset(0);
  formNameText_.clear();
  formsOfName_.clear();
  rootOfForm_.clear();
  nodeOfBlock_.clear();
  nodes_.clear();
  childSlots_.clear();
}

void UIFormData::initUIDataWithFile(const std::string& path) {
  InputStream in(path);
  initUIDataWithStream(in, path);
}

void UIFormData::initUIDataWithStream(InputStream& in, const std::string& path) {
  clearFormData();
  if (!hasContent(in, path)) return;
  if (!readForms(in)) {
    clearFormData();
    logLoadFileMalformed(path, in);
    return;
  }
  // The offsets taken while reading stay good: the bytes move without being copied.
  bytes_ = in.takeBytes();
  buildIndexAndTrees(path);
}

bool UIFormData::readForms(InputStream& in) {
  const char* base = reinterpret_cast<const char*>(in.peek()) - in.position();
  auto offsetOf = [base](std::string_view text) { return text.data() ? uint32_t(text.data() - base) : 0u; };

  const int aniCount = in.ReadJInt16();
  if (in.checkCount(aniCount, 2)) {
    for (int i = 0; i < aniCount && !in.failed(); ++i) aniFiles_.emplace_back(readUIString(in));
  }
  const int secondCount = in.ReadJInt16();
  if (in.checkCount(secondCount, 4)) {
    for (int i = 0; i < secondCount && !in.failed(); ++i) {
      const int discarded = in.ReadJInt16();
      if (discarded > 0) in.Skip(2 * int64_t(discarded));
      secondNames_.emplace_back(readUIString(in));
    }
  }

  const int formCount = in.ReadJInt16();
  if (!in.checkCount(formCount, 4)) return false;
  forms_.reserve(size_t(std::max(formCount, 0)));
  for (int f = 0; f < formCount; ++f) {
    // The block count comes before the form's name.
    const int blockCount = in.ReadJInt16();
    const std::string_view name = readUIString(in);
    if (!in.checkCount(blockCount, kMinBlockBytes)) return false;
    Form form;
    form.name = offsetOf(name);
    form.nameLength = uint16_t(name.size());
    form.firstBlock = uint32_t(blocks_.size());
    form.blockCount = uint32_t(std::max(blockCount, 0));
    for (int b = 0; b < blockCount; ++b) {
      const std::string_view blockName = readUIString(in);
      const std::string_view father = readUIString(in);
      Block block;
      block.name = offsetOf(blockName);
      block.nameLength = uint16_t(blockName.size());
      block.father = offsetOf(father);
      block.fatherLength = uint16_t(father.size());
      block.values = in.position();
      const int kind = in.ReadJInt16();
      in.Skip(2 * (kFormDataStoredCount - 1 + (kind == kBlockKindWithExtras ? 3 : 0)));
      if (in.failed()) return false;
      blocks_.push_back(block);
    }
    forms_.push_back(form);
  }
  return !in.failed();
}

void UIFormData::buildIndexAndTrees(const std::string& path) {
  formNames_.reset(forms_.size());
  // The table keeps its names in one small piece of its own: every lookup by name compares a form name,
  // and the names spread over the whole file would each cost a cache miss.
  size_t nameBytes = 0;
  for (const Form& form : forms_) nameBytes += form.nameLength;
  formNameText_.reserve(nameBytes);
  formsOfName_.reserve(forms_.size());
  sortedNames_.resize(blocks_.size());
  rootOfForm_.assign(forms_.size(), -1);
  nodeOfBlock_.assign(blocks_.size(), -1);
  // Reserved in full, so the pointers the trees hold into these never move.
  nodes_.reserve(forms_.size() + blocks_.size());
  childSlots_.reserve(blocks_.size());

  LinkScratch scratch;
  std::string firstDuplicateForm;
  for (size_t f = 0; f < forms_.size(); ++f) {
    const int32_t fresh = int32_t(formsOfName_.size());
    const size_t at = formNameText_.size();
    formNameText_.append(formName(forms_[f]));
    const int32_t entry = formNames_.insert(std::string_view(formNameText_).substr(at), fresh);
    if (entry == fresh) {
      formsOfName_.push_back({int32_t(f), int32_t(f)});
    } else {
      forms_[size_t(formsOfName_[size_t(entry)].last)].nextOfName = int32_t(f);
      formsOfName_[size_t(entry)].last = int32_t(f);
      if (firstDuplicateForm.empty()) firstDuplicateForm = formName(forms_[f]);
    }
    linkForm(int(f), scratch);
  }
  // Editor content may rely on how duplicates resolve, so they are kept as they are and only told.
  if (!firstDuplicateForm.empty()) {
    engine::log(
        "LoadFile :%s form \"%s\" appears more than once: its blocks are indexed from the first, its tree "
        "is the last",
        path.c_str(), firstDuplicateForm.c_str());
  }
  if (scratch.duplicateBlocks > 0) {
    const Form& form = forms_[size_t(scratch.firstDuplicateForm)];
    const std::string block(blockName(blocks_[form.firstBlock + scratch.firstDuplicateBlock]));
    const std::string name(formName(form));
    engine::log(
        "LoadFile :%s %zu block names repeat within their form (the first is \"%s\" in form \"%s\"): the "
        "index keeps the first block of a name, the tree the last",
        path.c_str(), scratch.duplicateBlocks, block.c_str(), name.c_str());
  }
  if (scratch.tooDeep) {
    engine::log("LoadFile :%s blocks nested deeper than %d levels are left out of their form's tree", path.c_str(),
                kMaxTreeDepth);
  }
}

void UIFormData::linkForm(int formIndex, LinkScratch& s) {
  const Form& form = forms_[size_t(formIndex)];
  const Block* blocks = blocks_.data() + form.firstBlock;
  const uint32_t count = form.blockCount;
  const std::span<SortedName> sorted(sortedNames_.data() + form.firstBlock, count);

  // The form's names in byte-wise order, of equal names in block order: the index finds the first of a
  // name, the tree keeps the last.
  for (uint32_t b = 0; b < count; ++b) {
    const std::string_view name = blockName(blocks[b]);
    sorted[b] = {prefixKey(name), blocks[b].values, uint16_t(b), uint16_t(name.size())};
  }
  std::sort(sorted.begin(), sorted.end(), [&](const SortedName& a, const SortedName& b) {
    const int order = compareEntries(formIndex, a, b);
    return order != 0 ? order < 0 : a.block < b.block;
  });
  s.unique.clear();
  for (size_t i = 0; i < sorted.size();) {
    size_t end = i + 1;
    while (end < sorted.size() && compareEntries(formIndex, sorted[i], sorted[end]) == 0) ++end;
    if (end - i > 1 && sorted[i].length > 0) {
      if (s.duplicateBlocks == 0) {
        s.firstDuplicateForm = formIndex;
        s.firstDuplicateBlock = sorted[i].block;
      }
      s.duplicateBlocks += end - i - 1;
    }
    // The last of a name is the node, unless it is block 0, the form's own, which is no node.
    if (sorted[end - 1].block != 0) s.unique.push_back(sorted[end - 1]);
    i = end;
  }
  const size_t n = s.unique.size();

  // Each name's father among those names; a father that is not there (block 0's name included)
  // leaves the block out of the tree.
  s.parent.resize(n);
  for (size_t u = 0; u < n; ++u) {
    const Block& block = blocks[s.unique[u].block];
    const std::string_view father = text(block.father, block.fatherLength);
    if (father.empty()) {
      s.parent[u] = kRootParent;
      continue;
    }
    const SortedName* found = findName(formIndex, s.unique, father);
    s.parent[u] = found ? int32_t(found - s.unique.data()) : kNoParent;
  }

  // Depths: a chain must end at a top-level block to be in the tree; a chain that loops never does.
  s.state.assign(n, kUnknown);
  for (size_t u = 0; u < n; ++u) {
    s.path.clear();
    int32_t v = int32_t(u);
    int32_t depth = kOutOfTree;
    while (true) {
      if (s.state[size_t(v)] == kOnPath) break;
      if (s.state[size_t(v)] != kUnknown) {
        depth = s.state[size_t(v)];
        break;
      }
      s.state[size_t(v)] = kOnPath;
      s.path.push_back(v);
      const int32_t p = s.parent[size_t(v)];
      if (p == kRootParent) {
        depth = 0;
        break;
      }
      if (p == kNoParent) break;
      v = p;
    }
    for (size_t i = s.path.size(); i-- > 0;) {
      if (depth >= kMaxTreeDepth) {
        s.tooDeep = true;
        depth = kOutOfTree;
      }
      if (depth != kOutOfTree) ++depth;
      s.state[size_t(s.path[i])] = depth;
    }
  }

  // The nodes: the root, then the blocks in the tree in name order.
  const int32_t root = int32_t(nodes_.size());
  nodes_.push_back({formName(form), {}, {}});
  s.node.assign(n, -1);
  s.childCount.assign(n + 1, 0);
  for (size_t u = 0; u < n; ++u) {
    if (s.state[u] == kOutOfTree) continue;
    const Block& block = blocks[s.unique[u].block];
    s.node[u] = int32_t(nodes_.size());
    nodes_.push_back({blockName(block), text(block.father, block.fatherLength), {}});
    ++s.childCount[size_t(s.parent[u] + 1)];
    nodeOfBlock_[form.firstBlock + s.unique[u].block] = s.node[u];
  }

  // Children: one run of slots per parent, filled in name order.
  s.childStart.resize(n + 1);
  uint32_t next = uint32_t(childSlots_.size());
  for (size_t p = 0; p <= n; ++p) {
    s.childStart[p] = next;
    next += s.childCount[p];
  }
  childSlots_.resize(next);
  for (size_t p = 0; p <= n; ++p) {
    if (s.childCount[p] == 0) continue;
    BlockTreeData& parent = nodes_[size_t(p == 0 ? root : s.node[p - 1])];
    parent.children = {childSlots_.data() + s.childStart[p], s.childCount[p]};
  }
  for (size_t u = 0; u < n; ++u) {
    if (s.node[u] < 0) continue;
    const size_t p = size_t(s.parent[u] + 1);
    childSlots_[s.childStart[p]++] = &nodes_[size_t(s.node[u])];
  }
  rootOfForm_[size_t(formIndex)] = root;
}

// --- Queries

std::span<const UIFormData::SortedName> UIFormData::sortedNamesOf(int formIndex) const {
  const Form& form = forms_[size_t(formIndex)];
  return {sortedNames_.data() + form.firstBlock, form.blockCount};
}

const UIFormData::SortedName* UIFormData::findName(int formIndex, std::span<const SortedName> sorted,
                                                   std::string_view name) const {
  if (sorted.empty()) return nullptr;
  const uint64_t key = prefixKey(name);
  // The first entry whose key is not below the name's, without branches that depend on the keys: a
  // lookup then costs its memory reads, not a mispredicted jump per step.
  const SortedName* first = sorted.data();
  for (size_t count = sorted.size(); count > 1;) {
    const size_t half = count / 2;
    first = first[half - 1].key < key ? first + half : first;
    count -= half;
  }
  if (first->key < key) ++first;
  // Names that share the key are ordered by the rest of them.
  const SortedName* end = sorted.data() + sorted.size();
  while (first != end && first->key == key && compareName(formIndex, *first, key, name) < 0) ++first;
  return first != end && compareName(formIndex, *first, key, name) == 0 ? first : nullptr;
}

const UIFormData::SortedName* UIFormData::findFirstOfName(int formIndex, std::string_view name) const {
  return findName(formIndex, sortedNamesOf(formIndex), name);
}

const UIFormData::FormsOfName* UIFormData::formsOf(std::string_view form) const {
  const int32_t entry = formNames_.find(form);
  return entry < 0 ? nullptr : &formsOfName_[size_t(entry)];
}

const UIFormData::SortedName* UIFormData::findIndexed(std::string_view form, std::string_view block,
                                                      int& formIndex) const {
  // A block with an empty name is never indexed.
  const FormsOfName* forms = block.empty() ? nullptr : formsOf(form);
  if (!forms) return nullptr;
  // Forms that share a name share one index, in which the first block of a name stays.
  for (int32_t f = forms->first; f >= 0; f = forms_[size_t(f)].nextOfName) {
    if (const SortedName* entry = findFirstOfName(f, block)) {
      formIndex = f;
      return entry;
    }
  }
  return nullptr;
}

int UIFormData::valueAt(uint32_t offset, FormDataType type) const {
  const int position = int(type);
  if (position < 0 || position >= kFormDataTypeCount) return 0;
  const uint8_t* values = bytes_.data() + offset;
  auto at = [values](int i) { return int(int16_t(uint16_t(values[2 * i] << 8 | values[2 * i + 1]))); };
  if (position < kFormDataStoredCount) return at(position);
  return at(0) == kBlockKindWithExtras ? at(position) : -1;
}

UIDataIndex UIFormData::getUIDataIndexByName(std::string_view form, std::string_view block) const {
  int formIndex = -1;
  const SortedName* entry = findIndexed(form, block, formIndex);
  if (!entry) return {};
  const Block& found = blockOf(formIndex, *entry);
  return {formIndex, int(entry->block), text(found.father, found.fatherLength)};
}

int UIFormData::getBlockDataByType(int formIndex, int blockIndex, FormDataType type) const {
  if (formIndex < 0 || size_t(formIndex) >= forms_.size()) return 0;
  const Form& form = forms_[size_t(formIndex)];
  if (blockIndex < 0 || uint32_t(blockIndex) >= form.blockCount) return 0;
  return valueAt(blocks_[form.firstBlock + uint32_t(blockIndex)].values, type);
}

int UIFormData::getBlockDataByType(std::string_view form, std::string_view block, FormDataType type) const {
  int formIndex = -1;
  const SortedName* entry = findIndexed(form, block, formIndex);
  return entry ? valueAt(entry->values, type) : 0;
}

void UIFormData::getBlockDataByType(std::string_view form, std::string_view block,
                                    std::initializer_list<FormDataOut> outs) const {
  int formIndex = -1;
  const SortedName* entry = findIndexed(form, block, formIndex);
  for (const FormDataOut& out : outs) out.value = entry ? valueAt(entry->values, out.type) : 0;
}

engine::Rect UIFormData::getBlockRect(std::string_view form, std::string_view block) const {
  int formIndex = -1;
  const SortedName* entry = findIndexed(form, block, formIndex);
  if (!entry) return {};
  return {float(valueAt(entry->values, FormDataType::Left)), float(valueAt(entry->values, FormDataType::Top)),
          float(valueAt(entry->values, FormDataType::Width)), float(valueAt(entry->values, FormDataType::Height))};
}

std::string_view UIFormData::getBlockFatherName(std::string_view form, std::string_view block) const {
  int formIndex = -1;
  const SortedName* entry = findIndexed(form, block, formIndex);
  if (!entry) return {};
  const Block& found = blockOf(formIndex, *entry);
  return text(found.father, found.fatherLength);
}

const BlockTreeData* UIFormData::getBlockTreeDataByName(std::string_view form, std::string_view block) const {
  const FormsOfName* forms = formsOf(form);
  if (!forms) return nullptr;
  // Names are unique within a tree, so the node of the name is what a search from the root finds: the
  // last block of the name in the form whose tree answers for the name, when it made it into the tree.
  const int formIndex = forms->last;
  const SortedName* first = findFirstOfName(formIndex, block);
  if (!first) return nullptr;
  const SortedName* last = first;
  const SortedName* end = sortedNamesOf(formIndex).data() + forms_[size_t(formIndex)].blockCount;
  while (last + 1 != end && compareName(formIndex, last[1], first->key, block) == 0) ++last;
  const int32_t node = nodeOfBlock_[forms_[size_t(formIndex)].firstBlock + last->block];
  return node < 0 ? nullptr : &nodes_[size_t(node)];
}

const BlockTreeData* UIFormData::getFormTreeRoot(std::string_view form) const {
  const FormsOfName* forms = formsOf(form);
  return forms ? &nodes_[size_t(rootOfForm_[size_t(forms->last)])] : nullptr;
}

const std::string& UIFormData::getAniFileNameByUIAniID(int id) const {
  if (id < 0 || size_t(id) >= aniFiles_.size()) return kUnknownFile;
  return aniFiles_[size_t(id)];
}

std::string_view UIFormData::getFormName(int formIndex) const {
  if (formIndex < 0 || size_t(formIndex) >= forms_.size()) return {};
  return formName(forms_[size_t(formIndex)]);
}

int UIFormData::getBlockCount(int formIndex) const {
  if (formIndex < 0 || size_t(formIndex) >= forms_.size()) return 0;
  return int(forms_[size_t(formIndex)].blockCount);
}

std::string_view UIFormData::getBlockName(int formIndex, int blockIndex) const {
  if (blockIndex < 0 || blockIndex >= getBlockCount(formIndex)) return {};
  return blockName(blocks_[forms_[size_t(formIndex)].firstBlock + uint32_t(blockIndex)]);
}

}  // namespace kx
