#include "vtx/commands.h"

#include <algorithm>

namespace tolbrix::vtx {
namespace {

using O = Operand;
using C = Opcode;

constexpr CommandLayout kCommands[] = {
    {C::kPrint, "PRINT", {O::kPrintValue}},
    {C::kPrintOpen, "PRINT ;", {O::kPrintValue}},
    {C::kPrintIf, "PRINTIF", {O::kPrintValue}},
    {C::kPrintIfOpen, "PRINTIF ;", {O::kPrintValue}},
    {C::kFixPrint, "FIXPRINT", {O::kNumber, O::kPrintValue}},
    {C::kFixPrintOpen, "FIXPRINT ;", {O::kNumber, O::kPrintValue}},
    {C::kIf, "IF", {O::kCondition, O::kJump}},
    {C::kJump, "ELSE", {O::kJump}},
    {C::kEnd, "END", {}},
    {C::kLet, "LET", {O::kLetTarget}},
    {C::kFor, "FOR", {O::kVariable, O::kNumber, O::kNumber, O::kNumber, O::kJump}},
    {C::kNext, "NEXT", {O::kVariable, O::kJump}},
    {C::kFindMarriages, "FIND MARRIAGES", {O::kCountedNumbers}},
    {C::kFindChildren, "FIND CHILDREN", {O::kCountedNumbers}},
    {C::kSortMarriages, "SORT MARRIAGES", {}},
    {C::kSortChildren, "SORT CHILDREN", {}},
    {C::kSortPersons, "SORT PERSONS", {O::kText, O::kNumber}},
    {C::kSortRelations, "SORT RELATIONS", {O::kText, O::kNumber}},
    {C::kLoad, "LOAD", {}},
    {C::kLoadFather, "LOAD FATHER", {}},
    {C::kLoadMother, "LOAD MOTHER", {}},
    {C::kLoadHusband, "LOAD HUSBAND", {}},
    {C::kLoadWife, "LOAD WIFE", {}},
    {C::kLoadChild, "LOAD CHILD", {O::kNumber}},
    {C::kLoadMarriage, "LOAD MARRIAGE", {O::kNumber}},
    {C::kLoadPerson, "LOAD PERSON", {O::kNumber}},
    {C::kLoadRelation, "LOAD RELATION", {O::kNumber}},
    {C::kHeader, "HEADER", {O::kJump}},
    {C::kEndHeader, "END HEADER", {}},
    {C::kTab, "TAB", {O::kNumber}},
    {C::kIndent, "INDENT", {O::kIndentAmount}},
    {C::kIndentLevel, "INDENT LEVEL", {O::kIndentLevel}},
    {C::kBoldOn, "BOLD ON", {}},
    {C::kBoldOff, "BOLD OFF", {}},
    {C::kUnderlineOn, "UNDERLINE ON", {}},
    {C::kUnderlineOff, "UNDERLINE OFF", {}},
    {C::kItalicOn, "ITALIC ON", {}},
    {C::kItalicOff, "ITALIC OFF", {}},
    {C::kBinaryOn, "BINARY ON", {}},
    {C::kBinaryOff, "BINARY OFF", {}},
    {C::kStyleOn, "STYLE ON", {O::kNumber}},
    {C::kStyleOff, "STYLE OFF", {O::kNumber}},
    {C::kDebugOn, "DEBUG ON", {}},
    {C::kDebugOff, "DEBUG OFF", {}},
    {C::kFieldOn, "FIELD ON", {O::kWord, O::kNumber}},
    {C::kFieldOff, "FIELD OFF", {O::kWord, O::kNumber}},
    {C::kBeep, "BEEP", {}},
    {C::kCls, "CLS", {}},
    {C::kLocate, "LOCATE", {O::kNumber, O::kNumber}},
    {C::kDisp, "DISP", {O::kText}},
    {C::kBox, "BOX", {O::kNumber, O::kNumber, O::kNumber, O::kNumber, O::kNumber}},
    {C::kFormFeed, "FORMFEED", {}},
    {C::kClearHeader, "CLEAR HEADER", {}},
    {C::kPageBreak, "PAGEBREAK", {O::kNumber, O::kNumber, O::kNumber}},
    {C::kInput, "INPUT", {O::kText, O::kInputTarget, O::kNumber, O::kNumber}},
    {C::kColor, "COLOR", {O::kNumber, O::kNumber}},
    {C::kStop, "STOP", {}},
    {C::kEndInclude, "END", {}},
    {C::kInclude, "INCLUDE", {O::kFileNumber}},
    {C::kPause, "PAUSE", {}},
    {C::kSetWidth, "SET WIDTH", {O::kNumber}},
    {C::kSetOptions, "SET OPTIONS", {O::kNumber}},
    {C::kSetDateFormat, "SET DATEFORMAT", {O::kText}},
    {C::kSetNrOption, "SET NROPTION", {O::kNumber}},
    {C::kSetTabs, "SET TABS", {O::kNumberList}},
    {C::kSetLastChar, "SET LASTCHAR", {O::kText}},
    {C::kRestart, "RESTART", {}},
    {C::kStoreChildren, "STORE CHILDREN", {O::kVariable}},
    {C::kRecallChildren, "RECALL CHILDREN", {O::kVariable}},
    {C::kStoreMarriages, "STORE MARRIAGES", {O::kVariable}},
    {C::kRecallMarriages, "RECALL MARRIAGES", {O::kVariable}},
    {C::kStoreFields, "STORE FIELDS", {O::kVariable, O::kNumber}},
    {C::kRecallFields, "RECALL FIELDS", {O::kByte, O::kNumber}},  // 0 for ALL
    {C::kFieldsMenu, "FIELDSMENU", {O::kFieldStars, O::kText, O::kVariable, O::kNumber}},
    {C::kMenu, "MENU", {O::kText, O::kByte}},
    {C::kEndMenu, "END MENU", {}},
    {C::kDefItem, "DEFITEM", {O::kDefItem}},
    {C::kPercentBar, "PERCENTBAR", {O::kNumber, O::kNumber, O::kNumber}},
    {C::kShell, "SHELL", {O::kText}},
    {C::kBinCopy, "BINCOPY", {O::kText, O::kText}},
    {C::kGenerateIndex, "GENERATE INDEX", {O::kText}},
    {C::kTemplate, "TEMPLATE", {O::kText}},
    {C::kCheckMarkOn, "CHECKMARK ON", {O::kNumber, O::kVariable}},
    {C::kCheckMarkOff, "CHECKMARK OFF", {O::kNumber, O::kVariable}},
    {C::kConfiguration, "CONFIGURATION", {O::kByte, O::kText, O::kJump}},
    {C::kEndConfiguration, "END CONFIGURATION", {O::kVariableMap, O::kVariableMap, O::kWord, O::kWord}},
    {C::kDo, "DO", {O::kJump}},
    {C::kExitDo, "EXIT DO", {O::kJump}},
    {C::kLoop, "LOOP", {O::kJump}},
    {C::kBoxMenu, "BOXMENU", {O::kText, O::kVariable, O::kNumber, O::kCountedTexts}},
    {C::kClearMarks, "CLEAR MARKS", {O::kNumber}},
    {C::kMark, "MARK", {O::kNumber, O::kVariable, O::kText}},
    {C::kSelect, "SELECT", {O::kNumber, O::kVariable, O::kText}},
    {C::kDebug, "DEBUG", {O::kNumber}},
};

constexpr std::uint8_t kConstantNumberTag = 0;  // length word 0: a short constant follows

// Walks operands over the block, failing softly: once broken, every read gives 0.
class OperandWalker {
 public:
  OperandWalker(std::string_view block, std::size_t at, const WalkLimits& limits)
      : block_(block), at_(at), limits_(limits) {}

  bool broken() const { return broken_; }
  std::size_t at() const { return at_; }

  bool walk(Operand operand) {
    switch (operand) {
      case O::kNone:
        return true;
      case O::kByte:
        byte();
        return !broken_;
      case O::kVariable:
        return variable();
      case O::kFileNumber: {
        const int file = byte();
        return !broken_ && file >= 1 && file <= limits_.fileCount;
      }
      case O::kWord:
      case O::kJump:
        word();
        return !broken_;
      case O::kNumber:
        return number();
      case O::kText:
        return text();
      case O::kCondition:
        return condition();
      case O::kPrintValue:
        return printValue();
      case O::kLetTarget:
        return letTarget();
      case O::kItemTarget:
        return itemTarget();
      case O::kInputTarget:
        return inputTarget();
      case O::kIndentAmount:
        return indent(2);
      case O::kIndentLevel:
        return indent(1);
      case O::kCountedNumbers:
        return counted(byte(), 2, &OperandWalker::number);
      case O::kNumberList:
        return numberList();
      case O::kCountedTexts:
        return counted(byte(), 255, &OperandWalker::text);
      case O::kFieldStars:
        skip(static_cast<std::size_t>(std::max(limits_.fieldStars, 0)));
        return !broken_;
      case O::kDefItem:
        return defItem();
      case O::kVariableMap:
        skip(kVariableMapLength);
        return !broken_;
    }
    return false;
  }

 private:
  int byte() {
    if (broken_ || at_ >= block_.size()) return fail();
    return static_cast<unsigned char>(block_[at_++]);
  }
  int word() {
    const int low = byte();
    const int high = byte();
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  }
  int fail() {
    broken_ = true;
    return 0;
  }
  void skip(std::size_t count) {
    if (broken_ || block_.size() - at_ < count) {
      fail();
      return;
    }
    at_ += count;
  }
  bool variable() {
    const int n = byte();
    return !broken_ && n >= kFirstVariable && n <= kLastVariable;
  }
  bool body(int length) {
    if (length < 0) return fail() != 0;
    skip(static_cast<std::size_t>(length));
    return !broken_;
  }
  bool number() {
    const int length = word();
    if (length == kConstantNumberTag) return byte(), !broken_;
    return body(length);
  }
  bool text() {
    const int length = word();
    if (length == kConstantNumberTag) return body(word());
    return body(length);
  }
  bool condition() { return body(word()); }
  bool printValue() {
    switch (byte()) {
      case tag::kEmpty:
        return true;
      case tag::kNumber:
        return number();
      case tag::kText:
        return text();
      default:
        return fail() != 0;
    }
  }
  bool slice() { return variable() && number() && number(); }
  bool letTarget() {
    switch (byte()) {
      case tag::kNumber:
        return variable() && number();
      case tag::kText:
        return variable() && text();
      case tag::kPersonNumber:
      case tag::kRelationNumber:
        return byte() > 0 && number();
      case tag::kPersonText:
      case tag::kRelationText:
        return byte() > 0 && text();
      case tag::kSlice:
        return slice() && text();
      case tag::kFieldOfTable:
        return byte() == 0 && !broken_ && number() && number() && text();
      default:
        return fail() != 0;
    }
  }
  bool itemTarget() {
    switch (byte()) {
      case tag::kNumber:
      case tag::kText:
        return variable();
      case tag::kSlice:
        return slice();
      default:
        return fail() != 0;
    }
  }
  bool inputTarget() {
    const int kind = byte();
    return (kind == tag::kNumber || kind == tag::kText) && variable();
  }
  bool indent(int numbers) {
    switch (byte()) {
      case tag::kHere:
        return true;
      case tag::kRelative:
      case tag::kAbsolute:
        return counted(numbers, numbers, &OperandWalker::number);
      default:
        return fail() != 0;
    }
  }
  bool counted(int count, int most, bool (OperandWalker::*one)()) {
    if (broken_ || count > most) return fail() != 0;
    for (int i = 0; i < count; ++i)
      if (!(this->*one)()) return false;
    return true;
  }
  // The count of SET TABS is compiled from its digits, so it is always a short constant.
  bool numberList() {
    if (word() != kConstantNumberTag) return fail() != 0;
    return counted(byte(), kMaxTabStops, &OperandWalker::number);
  }
  bool defItem() {
    if (at_ < block_.size() && block_[at_] == tag::kEmpty) return byte(), true;
    return itemTarget() && text() && text() && text() && condition() && text();
  }

  std::string_view block_;
  std::size_t at_;
  const WalkLimits& limits_;
  bool broken_ = false;
};

}  // namespace

const CommandLayout* commandLayout(std::uint8_t opcode) {
  static const std::array<const CommandLayout*, 256> table = allCommands();
  return table[opcode];
}

std::array<const CommandLayout*, 256> allCommands() {
  std::array<const CommandLayout*, 256> table{};
  for (const CommandLayout& entry : kCommands) table[static_cast<std::uint8_t>(entry.opcode)] = &entry;
  return table;
}

std::optional<ConfigurationRecord> configurationRecord(std::string_view block, std::size_t at) {
  if (at > block.size() || block.size() - at < kConfigurationRecordLength) return std::nullopt;
  const auto word = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(block[i]) |
                                      (static_cast<unsigned char>(block[i + 1]) << 8));
  };
  const std::size_t masks = at + 2 * kVariableMapLength;
  return ConfigurationRecord{block.substr(at, kVariableMapLength),
                             block.substr(at + kVariableMapLength, kVariableMapLength), word(masks),
                             word(masks + 2)};
}

std::optional<WalkedCommand> walkCommand(std::string_view block, std::size_t start,
                                         const WalkLimits& limits) {
  if (start > block.size() || block.size() - start < kCommandHead) return std::nullopt;
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(block[start + i]); };
  const CommandLayout* layout = commandLayout(byteAt(2));
  if (layout == nullptr) return std::nullopt;
  OperandWalker walker(block, start + kCommandHead, limits);
  for (const Operand operand : layout->operands)
    if (!walker.walk(operand)) return std::nullopt;
  return WalkedCommand{layout->opcode, static_cast<std::uint16_t>(byteAt(0) | (byteAt(1) << 8)),
                       start + kCommandHead, walker.at()};
}

}  // namespace tolbrix::vtx
