#include "component/ui/UIFormData.h"

#include <algorithm>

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
  uint64_t key = 0;
  const size_t n = std::min<size_t>(name.size(), 8);
  for (size_t i = 0; i < n; ++i) key |= uint64_t(uint8_t(name[i])) << (56 - 8 * i);
  return key;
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
  struct Name {
    uint64_t key;
    uint32_t block;  // within the form
  };
  std::vector<int32_t> entryOfBlock;
  std::vector<Name> sorted;
  std::vector<Name> unique;  // the last block of each name, in name order
  std::vector<int32_t> parent;
  std::vector<int32_t> state;
  std::vector<int32_t> path;
  std::vector<int32_t> node;
  std::vector<uint32_t> childCount;  // [0] the root, [u + 1] unique[u]
  std::vector<uint32_t> childStart;
  size_t duplicateBlocks = 0;
  bool tooDeep = false;
  std::string firstDuplicate;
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
  formNames_.reset(0);
  blockNames_.reset(0);
  names_.clear();
  rootOfScope_.clear();
  nodes_.clear();
  nodeForm_.clear();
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
  blockNames_.reset(blocks_.size());
  names_.reserve(blocks_.size());
  rootOfScope_.assign(forms_.size(), -1);
  // Reserved in full, so the pointers the trees hold into these never move.
  nodes_.reserve(forms_.size() + blocks_.size());
  nodeForm_.reserve(forms_.size() + blocks_.size());
  childSlots_.reserve(blocks_.size());

  LinkScratch scratch;
  std::string firstDuplicateForm;
  for (size_t f = 0; f < forms_.size(); ++f) {
    Form& form = forms_[f];
    form.scope = formNames_.insert(0, formName(form), int32_t(f));
    if (form.scope != int32_t(f) && firstDuplicateForm.empty()) firstDuplicateForm = formName(form);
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
    engine::log(
        "LoadFile :%s %zu block names repeat within their form (the first is %s): the index keeps the "
        "first block of a name, the tree the last",
        path.c_str(), scratch.duplicateBlocks, scratch.firstDuplicate.c_str());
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
  auto nameOf = [&](uint32_t block) { return blockName(blocks[block]); };

  // The index: every named block of the form; the first block of a name keeps it.
  s.entryOfBlock.resize(count);
  for (uint32_t b = 0; b < count; ++b) {
    const std::string_view name = nameOf(b);
    const int32_t fresh = int32_t(names_.size());
    const int32_t entry = blockNames_.insert(form.scope, name, fresh);
    if (entry == fresh) {
      names_.push_back(name.empty() ? NameEntry{} : NameEntry{formIndex, int32_t(b), -1});
    } else if (!name.empty() && s.duplicateBlocks++ == 0) {
      s.firstDuplicate = "\"" + std::string(name) + "\" in form \"" + std::string(formName(form)) + "\"";
    }
    s.entryOfBlock[b] = entry;
  }

  // The tree's names: blocks 1 on (block 0 is the form's own) in name order; of equal names the last.
  s.sorted.clear();
  for (uint32_t b = 1; b < count; ++b) s.sorted.push_back({prefixKey(nameOf(b)), b});
  auto byName = [&](const LinkScratch::Name& a, const LinkScratch::Name& b) {
    if (a.key != b.key) return a.key < b.key;
    const int order = nameOf(a.block).compare(nameOf(b.block));
    return order != 0 ? order < 0 : a.block < b.block;
  };
  std::sort(s.sorted.begin(), s.sorted.end(), byName);
  s.unique.clear();
  for (size_t i = 0; i < s.sorted.size(); ++i) {
    const bool replaced = i + 1 < s.sorted.size() && s.sorted[i + 1].key == s.sorted[i].key &&
                          nameOf(s.sorted[i + 1].block) == nameOf(s.sorted[i].block);
    if (!replaced) s.unique.push_back(s.sorted[i]);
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
    const uint64_t key = prefixKey(father);
    const auto it =
        std::lower_bound(s.unique.begin(), s.unique.end(), father, [&](const auto& name, std::string_view f) {
          return name.key != key ? name.key < key : nameOf(name.block) < f;
        });
    s.parent[u] = it != s.unique.end() && nameOf(it->block) == father ? int32_t(it - s.unique.begin()) : kNoParent;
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
  nodeForm_.push_back(formIndex);
  s.node.assign(n, -1);
  s.childCount.assign(n + 1, 0);
  for (size_t u = 0; u < n; ++u) {
    if (s.state[u] == kOutOfTree) continue;
    const Block& block = blocks[s.unique[u].block];
    s.node[u] = int32_t(nodes_.size());
    nodes_.push_back({blockName(block), text(block.father, block.fatherLength), {}});
    nodeForm_.push_back(formIndex);
    ++s.childCount[size_t(s.parent[u] + 1)];
    names_[size_t(s.entryOfBlock[s.unique[u].block])].node = s.node[u];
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
  rootOfScope_[size_t(form.scope)] = root;
}

// --- Queries

const UIFormData::NameEntry* UIFormData::findName(std::string_view form, std::string_view block) const {
  const int32_t scope = formNames_.find(0, form);
  if (scope < 0) return nullptr;
  const int32_t entry = blockNames_.find(scope, block);
  return entry < 0 ? nullptr : &names_[size_t(entry)];
}

const UIFormData::Block* UIFormData::findBlock(std::string_view form, std::string_view block) const {
  const NameEntry* entry = findName(form, block);
  if (!entry || entry->block < 0) return nullptr;
  return &blocks_[forms_[size_t(entry->form)].firstBlock + uint32_t(entry->block)];
}

int UIFormData::valueOf(const Block& block, FormDataType type) const {
  const int position = int(type);
  if (position < 0 || position >= kFormDataTypeCount) return 0;
  const uint8_t* values = bytes_.data() + block.values;
  auto at = [values](int i) { return int(int16_t(uint16_t(values[2 * i] << 8 | values[2 * i + 1]))); };
  if (position < kFormDataStoredCount) return at(position);
  return at(0) == kBlockKindWithExtras ? at(position) : -1;
}

UIDataIndex UIFormData::getUIDataIndexByName(std::string_view form, std::string_view block) const {
  const NameEntry* entry = findName(form, block);
  if (!entry || entry->block < 0) return {};
  const Block& found = blocks_[forms_[size_t(entry->form)].firstBlock + uint32_t(entry->block)];
  return {entry->form, entry->block, text(found.father, found.fatherLength)};
}

int UIFormData::getBlockDataByType(int formIndex, int blockIndex, FormDataType type) const {
  if (formIndex < 0 || size_t(formIndex) >= forms_.size()) return 0;
  const Form& form = forms_[size_t(formIndex)];
  if (blockIndex < 0 || uint32_t(blockIndex) >= form.blockCount) return 0;
  return valueOf(blocks_[form.firstBlock + uint32_t(blockIndex)], type);
}

int UIFormData::getBlockDataByType(std::string_view form, std::string_view block, FormDataType type) const {
  const Block* found = findBlock(form, block);
  return found ? valueOf(*found, type) : 0;
}

void UIFormData::getBlockDataByType(std::string_view form, std::string_view block,
                                    std::initializer_list<FormDataOut> outs) const {
  const Block* found = findBlock(form, block);
  for (const FormDataOut& out : outs) out.value = found ? valueOf(*found, out.type) : 0;
}

engine::Rect UIFormData::getBlockRect(std::string_view form, std::string_view block) const {
  const Block* found = findBlock(form, block);
  if (!found) return {};
  return {float(valueOf(*found, FormDataType::Left)), float(valueOf(*found, FormDataType::Top)),
          float(valueOf(*found, FormDataType::Width)), float(valueOf(*found, FormDataType::Height))};
}

std::string_view UIFormData::getBlockFatherName(std::string_view form, std::string_view block) const {
  const Block* found = findBlock(form, block);
  return found ? text(found->father, found->fatherLength) : std::string_view();
}

const BlockTreeData* UIFormData::getBlockTreeDataByName(std::string_view form, std::string_view block) const {
  const int32_t scope = formNames_.find(0, form);
  if (scope < 0) return nullptr;
  const int32_t entry = blockNames_.find(scope, block);
  if (entry < 0) return nullptr;
  const int32_t node = names_[size_t(entry)].node;
  // Names are unique within a tree, so the node of the name is what a search from the root finds, as
  // long as it belongs to the form whose tree answers for this name.
  if (node < 0 || nodeForm_[size_t(node)] != nodeForm_[size_t(rootOfScope_[size_t(scope)])]) return nullptr;
  return &nodes_[size_t(node)];
}

const BlockTreeData* UIFormData::getFormTreeRoot(std::string_view form) const {
  const int32_t scope = formNames_.find(0, form);
  return scope < 0 ? nullptr : &nodes_[size_t(rootOfScope_[size_t(scope)])];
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
