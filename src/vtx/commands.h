// The command set of compiled output programs, shared by the compiler that writes commands and
// the interpreter that runs them: every opcode by name, the statement it comes from and the
// operands that follow its head, in order. The walker reads one command of a command block
// against this table without trusting the bytes, so a damaged compiled file is refused instead of
// being run. The layout is part of the compiled file's format (docs/formats/compiled-program.md).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tolbrix::vtx {

enum class Opcode : std::uint8_t {
  kPrint = 1,
  kPrintOpen = 2,
  kPrintIf = 3,
  kPrintIfOpen = 4,
  kFixPrint = 5,
  kFixPrintOpen = 6,
  kIf = 7,
  kJump = 8,  // ELSE, and the jumps of SELECT CASE
  kEnd = 10,
  kLet = 11,
  kFor = 12,
  kNext = 13,
  kFindMarriages = 15,
  kFindChildren = 16,
  kSortMarriages = 21,
  kSortChildren = 22,
  kSortPersons = 23,
  kSortRelations = 24,
  kLoad = 31,
  kLoadFather = 32,
  kLoadMother = 33,
  kLoadHusband = 34,
  kLoadWife = 35,
  kLoadChild = 36,
  kLoadMarriage = 37,
  kLoadPerson = 38,
  kLoadRelation = 39,
  kHeader = 51,
  kEndHeader = 52,
  kTab = 53,
  kIndent = 54,
  kIndentLevel = 55,
  kBoldOn = 61,
  kBoldOff = 62,
  kUnderlineOn = 63,
  kUnderlineOff = 64,
  kItalicOn = 65,
  kItalicOff = 66,
  kBinaryOn = 67,
  kBinaryOff = 68,
  kStyleOn = 69,
  kStyleOff = 70,
  kDebugOn = 75,
  kDebugOff = 76,
  kFieldOn = 77,
  kFieldOff = 78,
  kBeep = 81,
  kCls = 82,
  kLocate = 83,
  kDisp = 84,
  kBox = 85,
  kFormFeed = 86,
  kClearHeader = 87,
  kPageBreak = 88,
  kInput = 89,
  kColor = 90,
  kStop = 91,
  kEndInclude = 92,
  kInclude = 93,
  kPause = 96,
  kSetWidth = 101,
  kSetOptions = 102,
  kSetDateFormat = 103,
  kSetNrOption = 104,
  kSetTabs = 105,
  kSetLastChar = 106,
  kRestart = 111,
  kStoreChildren = 112,
  kRecallChildren = 113,
  kStoreMarriages = 114,
  kRecallMarriages = 115,
  kStoreFields = 116,
  kRecallFields = 117,
  kFieldsMenu = 120,
  kMenu = 121,
  kEndMenu = 122,
  kDefItem = 123,
  kPercentBar = 125,
  kShell = 131,
  kBinCopy = 132,
  kGenerateIndex = 133,
  kTemplate = 134,
  kCheckMarkOn = 140,
  kCheckMarkOff = 141,
  kConfiguration = 142,
  kEndConfiguration = 143,
  kDo = 144,
  kExitDo = 145,
  kLoop = 146,
  kBoxMenu = 147,
  kClearMarks = 150,
  kMark = 151,
  kSelect = 152,
  kDebug = 255,
};

// What follows a command head, one part at a time.
enum class Operand : std::uint8_t {
  kNone,            // ends an operand list
  kByte,            // a count or a choice, 0 to 255
  kVariable,        // a variable number, 1 to 249
  kFileNumber,      // a source file of the program, 1 to its file count
  kWord,            // 16-bit value (a field number)
  kJump,            // 16-bit distance from the byte after it
  kNumber,          // numeric expression code
  kText,            // text expression code
  kCondition,       // logical expression code
  kPrintValue,      // "L", or "G" and a number, or "T" and a text
  kLetTarget,       // the target of LET and its value (see assignment tags)
  kItemTarget,      // "T" or "G" and a variable, or "1" and a slice: what DEFITEM fills
  kInputTarget,     // "T" or "G" and a variable
  kIndentAmount,    // "H", or "R"/"A" and two numbers
  kIndentLevel,     // "H", or "R"/"A" and one number
  kCountedNumbers,  // a count byte (0 to 2) and as many numbers
  kNumberList,      // a number code of the count c (0 to 12) and c numbers
  kCountedTexts,    // a count byte and as many texts
  kFieldStars,      // one "*" per field of both tables
  kDefItem,         // "L" alone, or target, label, value, allowed, condition and hidden
  kVariableMap,     // 250 bytes: "*" for each variable that a configuration block sets
};

constexpr std::size_t kMaxOperands = 5;
constexpr std::size_t kCommandHead = 3;  // line number word and opcode
constexpr int kFirstVariable = 1;
constexpr int kLastVariable = 249;
constexpr int kMaxSourceFiles = 60;
constexpr std::size_t kVariableMapLength = 250;
constexpr int kMaxMenuItems = 21;
constexpr int kMaxTabStops = 12;

struct CommandLayout {
  Opcode opcode;
  std::string_view statement;  // as the user writes it
  std::array<Operand, kMaxOperands> operands;
};

// Every opcode that the compiler writes and the interpreter runs.
const CommandLayout* commandLayout(std::uint8_t opcode);
std::array<const CommandLayout*, 256> allCommands();

// Tags inside operands.
namespace tag {
constexpr char kEmpty = 'L';
constexpr char kNumber = 'G';
constexpr char kText = 'T';
constexpr char kPersonNumber = 'P';
constexpr char kRelationNumber = 'H';
constexpr char kPersonText = 'p';
constexpr char kRelationText = 'h';
constexpr char kSlice = '1';
constexpr char kFieldOfTable = '2';
constexpr char kHere = 'H';
constexpr char kRelative = 'R';
constexpr char kAbsolute = 'A';
}  // namespace tag

// The SET items and field switches that a CONFIGURATION block records in END CONFIGURATION.
constexpr std::uint32_t setItemBit(Opcode set) {
  return 1U << (static_cast<int>(set) - static_cast<int>(Opcode::kSetWidth));
}
constexpr std::uint32_t kSwitchesPersonFields = 1;
constexpr std::uint32_t kSwitchesRelationFields = 2;

// The operands of END CONFIGURATION: "*" at position n - 1 for each variable n the block sets.
struct ConfigurationRecord {
  std::string_view textVariables;
  std::string_view numberVariables;
  std::uint32_t settings = 0;
  std::uint32_t fields = 0;
};
constexpr std::size_t kConfigurationRecordLength = 2 * kVariableMapLength + 4;
// Reads them at `at` (the first operand byte); nothing when the block ends before them.
std::optional<ConfigurationRecord> configurationRecord(std::string_view block, std::size_t at);

// What a walk needs to know beyond the bytes: how many source files the program has and how
// many fields the genealogy's two tables have together (the length of a field map).
struct WalkLimits {
  int fileCount = kMaxSourceFiles;
  int fieldStars = 0;
};

// One command as walked: where its operands start and where the next command starts, both as
// 0-based offsets into the block given.
struct WalkedCommand {
  Opcode opcode;
  std::uint16_t line;
  std::size_t operands;
  std::size_t next;
};

// Reads the command at `start` of `block`. Nothing when the opcode is not in the table, an
// operand runs past the end of the block, or a variable, file number or count is out of range.
std::optional<WalkedCommand> walkCommand(std::string_view block, std::size_t start, const WalkLimits& limits);

}  // namespace tolbrix::vtx
