// The layout half of the UI data, "UI/uiform.bin": for every form the blocks the editor drew (one per
// control), each with its name, the name of the block it sits in and a fixed row of small values
// (position, size, draw order, animation, scale, visibility), the tree of blocks that forms are built
// from, and the index that finds a block by form and block name.
//
// The file is kept in memory as read: names and values are read in place, so loading a form file costs
// little more than reading it and a lookup by name allocates nothing. Everything here is filled by the
// loader and never changed afterwards; forms only read it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "component/ui/UINameTable.h"
#include "engine/core/Assets.h"
#include "engine/core/Geometry.h"

namespace kx {

class InputStream;

// The positions of a block's values. Blocks of kind 3 carry Extra0..2 in the file; the others read -1
// there. The unnamed positions are carried for the editor and never interpreted.
enum class FormDataType : int {
  BlockKind = 0,
  ZOrder = 1,
  AniFile = 2,
  AniAction = 3,
  AniFrame = 4,
  Value5 = 5,
  Value6 = 6,
  Hidden = 7,
  Value8 = 8,
  Left = 9,
  Top = 10,
  Width = 11,
  Height = 12,
  Value13 = 13,
  Value14 = 14,
  ScaleXPercent = 15,
  ScaleYPercent = 16,
  Value17 = 17,
  Value18 = 18,
  AltAniFile = 19,
  AltAniAction = 20,
  AltAniFrame = 21,
  Extra0 = 22,
  Extra1 = 23,
  Extra2 = 24,
};
inline constexpr int kFormDataTypeCount = 25;
// Values 0..21 are in every block entry of the file; 22..24 follow only for this kind.
inline constexpr int kFormDataStoredCount = 22;
inline constexpr int kBlockKindWithExtras = 3;

// Where a named block lives. The father name is a view into the loaded file.
struct UIDataIndex {
  int formIndex = -1;
  int blockIndex = -1;
  std::string_view fatherName;

  bool isFound() const { return formIndex >= 0; }
};

// One node of a form's block tree: the form's root (named after the form, no father) or a block. The
// children are in byte-wise name order ("bt10" before "bt2"). Nodes live as long as the loaded data.
struct BlockTreeData {
  std::string_view name;
  std::string_view fatherName;
  std::span<const BlockTreeData* const> children;

  // The child of that name, or null.
  const BlockTreeData* findChild(std::string_view childName) const;
};

// One out variable of the list form of getBlockDataByType.
struct FormDataOut {
  FormDataType type;
  int& value;
};

class UIFormData {
 public:
  // Deeper blocks are left out of the tree (and logged), so building a form never recurses without end.
  static constexpr int kMaxTreeDepth = 64;

  // Reads the file; a missing, truncated or malformed file is logged and leaves the tables empty.
  void initUIDataWithFile(const std::string& path);
  // The same from a stream already open (its bytes are taken over); `path` names it in the log.
  void initUIDataWithStream(InputStream& in, const std::string& path);

  // The block's form and block index and its father name; the "not found" value when the form has no
  // block of that name (a block with an empty name is never indexed).
  UIDataIndex getUIDataIndexByName(std::string_view form, std::string_view block) const;
  // The value, sign-extended; 0 for a form, block or type outside the data.
  int getBlockDataByType(int formIndex, int blockIndex, FormDataType type) const;
  int getBlockDataByType(std::string_view form, std::string_view block, FormDataType type) const;
  // Writes every out variable: the block's value, or 0 when the block is unknown.
  void getBlockDataByType(std::string_view form, std::string_view block, std::initializer_list<FormDataOut> outs) const;
  // Left, Top, Width, Height in editor coordinates (y down); the empty rectangle for an unknown block.
  engine::Rect getBlockRect(std::string_view form, std::string_view block) const;
  // "" for an unknown block.
  std::string_view getBlockFatherName(std::string_view form, std::string_view block) const;
  // The block's node in the form's tree, or null when the form or the block is not in the tree. The
  // root itself is never returned.
  const BlockTreeData* getBlockTreeDataByName(std::string_view form, std::string_view block) const;
  // The form's root node, or null when the file has no form of that name.
  const BlockTreeData* getFormTreeRoot(std::string_view form) const;
  // The file of a UI animation id; "unknownFile" outside the table.
  const std::string& getAniFileNameByUIAniID(int id) const;

  int getFormCount() const { return int(forms_.size()); }
  // The forms and blocks by position, for tools: "" and 0 outside the data.
  std::string_view getFormName(int formIndex) const;
  int getBlockCount(int formIndex) const;
  std::string_view getBlockName(int formIndex, int blockIndex) const;
  int getAniFileCount() const { return int(aniFiles_.size()); }
  // Loaded and kept; nothing reads it.
  const std::vector<std::string>& getSecondNameTable() const { return secondNames_; }

 protected:
  void clearFormData();

 private:
  // Offsets into bytes_: a block entry is its two names and where its values start.
  struct Block {
    uint32_t name = 0;
    uint32_t father = 0;
    uint32_t values = 0;
    uint16_t nameLength = 0;
    uint16_t fatherLength = 0;
  };
  struct Form {
    uint32_t name = 0;
    uint16_t nameLength = 0;
    uint32_t firstBlock = 0;
    uint32_t blockCount = 0;
    int32_t nextOfName = -1;  // the next form of the same name, whose blocks the index also finds
  };
  // One block of a form in the form's name order (of equal names, in block order): the first eight
  // bytes of the name as a number, so most comparisons never reach the name itself.
  struct SortedName {
    uint64_t key = 0;
    uint32_t values = 0;
    uint16_t block = 0;
    uint16_t length = 0;
  };
  struct FormsOfName {
    int32_t first = -1;  // the index finds blocks here first
    int32_t last = -1;   // the tree of the name is this form's
  };

  struct LinkScratch;

  bool readForms(InputStream& in);
  void buildIndexAndTrees(const std::string& path);
  void linkForm(int formIndex, LinkScratch& scratch);
  std::string_view text(uint32_t offset, uint16_t length) const {
    return {reinterpret_cast<const char*>(bytes_.data()) + offset, length};
  }
  std::string_view blockName(const Block& block) const { return text(block.name, block.nameLength); }
  std::string_view formName(const Form& form) const { return text(form.name, form.nameLength); }
  std::string_view nameOf(int formIndex, const SortedName& entry) const {
    return blockName(blocks_[forms_[size_t(formIndex)].firstBlock + entry.block]);
  }
  // Byte-wise order of an entry's name against `name`, whose key is given.
  int compareName(int formIndex, const SortedName& entry, uint64_t key, std::string_view name) const {
    if (entry.key != key) return entry.key < key ? -1 : 1;
    // Equal keys of names no longer than the key: the shorter name is a prefix of the longer.
    if (entry.length <= 8 && name.size() <= 8) return int(entry.length) - int(name.size());
    return nameOf(formIndex, entry).compare(name);
  }
  // The same between two entries of one form.
  int compareEntries(int formIndex, const SortedName& a, const SortedName& b) const {
    if (a.key != b.key) return a.key < b.key ? -1 : 1;
    if (a.length <= 8 && b.length <= 8) return int(a.length) - int(b.length);
    return nameOf(formIndex, a).compare(nameOf(formIndex, b));
  }
  // The first entry of `name` in a sorted run of the form's names, or null.
  const SortedName* findName(int formIndex, std::span<const SortedName> sorted, std::string_view name) const;
  // The form's names as a sorted run, and the first entry of `name` in it (null when absent).
  std::span<const SortedName> sortedNamesOf(int formIndex) const;
  const SortedName* findFirstOfName(int formIndex, std::string_view name) const;
  const FormsOfName* formsOf(std::string_view form) const;
  // Where the index finds a named block: its form and its entry.
  const SortedName* findIndexed(std::string_view form, std::string_view block, int& formIndex) const;
  const Block& blockOf(int formIndex, const SortedName& entry) const {
    return blocks_[forms_[size_t(formIndex)].firstBlock + entry.block];
  }
  int valueAt(uint32_t values, FormDataType type) const;

  engine::Bytes bytes_;
  std::vector<std::string> aniFiles_;
  std::vector<std::string> secondNames_;
  std::vector<Form> forms_;
  std::vector<Block> blocks_;
  std::vector<SortedName> sortedNames_;  // per form, at its firstBlock

  std::string formNameText_;  // the form names, one after another
  UINameTable formNames_;     // form name -> position in formsOfName_
  std::vector<FormsOfName> formsOfName_;
  std::vector<int32_t> rootOfForm_;   // the root node of each form
  std::vector<int32_t> nodeOfBlock_;  // the tree node of each block, or -1

  std::vector<BlockTreeData> nodes_;
  std::vector<const BlockTreeData*> childSlots_;
};

}  // namespace kx
