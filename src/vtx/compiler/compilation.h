// The state of one compilation and the statement compiler that works on it. Each source file is
// compiled by one call of compileFile, which runs the statement loop; a block statement runs the
// loop again for its body, an INCLUDE calls compileFile for a file met for the first time.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "expr/compiler.h"
#include "vtx/commands.h"
#include "vtx/compiler/compile.h"

namespace tolbrix::vtx::detail {

// Leaves the compilation with a message.
struct CompileFailure {
  std::string message;
};
// Leaves the compilation without one (Esc, or an include file that exists but does not open).
struct CompileStopped {};

// Block flags: what encloses the statement being compiled.
enum BlockFlag : std::uint32_t {
  kInIf = 1,
  kInFor = 2,
  kInHeader = 4,
  kInMenu = 8,
  kInInclude = 16,
  kInConfiguration = 32,
  kInDo = 64,
  kBeforeFirstCase = 128,
  kInCase = 256,
};

// What a file, or a configuration block, assigns: the operands of END CONFIGURATION.
struct Assignments {
  std::string textVariables = std::string(kVariableMapLength, ' ');
  std::string numberVariables = std::string(kVariableMapLength, ' ');
  std::uint32_t settings = 0;  // setItemBit of each SET item
  std::uint32_t fields = 0;    // 1 person fields, 2 relation fields
  void merge(const Assignments& other);
};

// One source file being read.
struct SourceCursor {
  int file = 0;
  std::string_view text;
  std::size_t position = 0;
  bool atEnd() const { return position >= text.size(); }
};

// The statement at hand: its keyword and prepared arguments.
struct Statement {
  std::string keyword;
  std::string arguments;
  Opcode opcode{};  // of a statement that always compiles to one command
};

struct ConstantPlace {
  int file = 0;
  std::size_t lineStart = 0;
};

constexpr int kMaxDepth = 60;

class Compilation {
 public:
  Compilation(const CompileRequest& request, CompileHost& host) : request_(request), host_(host) {}

  CompileOutcome run();

 private:
  using Handler = void (Compilation::*)(Statement&);
  struct Keyword {
    std::string_view word;
    Handler handler;
    Opcode opcode{};  // for the handlers that serve several statements of one command each
  };
  static const Keyword kKeywords[];
  static const Keyword* findKeyword(std::string_view word);  // nullptr when no statement has it

  // The file loop and its blocks.
  std::string compileFile(SourceCursor& cursor, int& depth, std::uint32_t& flags, std::string& code);
  std::string statementLoop();
  std::string runBlock(std::uint32_t bit, bool placeholder);
  Statement readStatement();
  std::string readLine();
  void replaceConstants(std::string& line);
  std::string constantValue(const ConstantPlace& place);
  void fillJump(std::size_t blockStart, std::size_t value);
  std::size_t bodyStart() const { return blockStart_[static_cast<std::size_t>(*depth_)]; }

  // Emitting.
  void emit(Opcode opcode);
  void appendByte(int value);
  void appendWord(int value);
  void appendExpression(std::string_view source, std::uint32_t kind, std::string_view message);
  std::string compiled(std::string_view source, std::uint32_t kind, std::string_view message);
  bool tryCompile(std::string_view source, std::uint32_t kind, std::string& code);
  void appendNumber(std::string_view source, std::string_view message = kSyntaxError);
  void appendText(std::string_view source, std::string_view message = kSyntaxError);
  void appendCondition(std::string_view source, std::string_view message = kSyntaxError);
  void appendPrintValue(std::string_view value);
  void appendSlice(std::string_view target);
  int variableNumber(std::string_view token, bool wantText, std::string_view wrongKind);
  void markAssigned(int number, bool text);
  [[noreturn]] static void fail(std::string_view message);

  // Statement handlers.
  void onPrint(Statement&);
  void onPrintIf(Statement&);
  void onFixPrint(Statement&);
  void onIf(Statement&);
  void onElse(Statement&);
  void onEnd(Statement&);
  void onEndIf(Statement&);
  void onSelect(Statement&);
  void onCase(Statement&);
  void onFor(Statement&);
  void onNext(Statement&);
  void onDo(Statement&);
  void onExit(Statement&);
  void onLoop(Statement&);
  void onHeader(Statement&);
  void onInclude(Statement&);
  void onLet(Statement&);
  void onFind(Statement&);
  void onSort(Statement&);
  void onLoad(Statement&);
  void onStore(Statement&);
  void onRecall(Statement&);
  void onClear(Statement&);
  void onMark(Statement&);
  void onTab(Statement&);
  void onIndent(Statement&);
  void onOnOff(Statement&);
  void onStyle(Statement&);
  void onPageBreak(Statement&);
  void onDebug(Statement&);
  void onLocate(Statement&);
  void onBox(Statement&);
  void onInput(Statement&);
  void onColor(Statement&);
  void onPercentBar(Statement&);
  void onSet(Statement&);
  void onField(Statement&);
  void onMenu(Statement&);
  void onDefItem(Statement&);
  void onFieldsMenu(Statement&);
  void onCheckMark(Statement&);
  void onConfiguration(Statement&);
  void onBoxMenu(Statement&);
  void onBinCopy(Statement&);
  void onGenerate(Statement&);
  void onTextCommand(Statement&);
  void onPlain(Statement&);
  void onConst(Statement&);
  void onAlias(Statement&);
  void onNothing(Statement&);

  void storeOrRecall(Statement& statement, bool recall);
  void markOrSelect(Opcode opcode, Statement& statement);
  void compileCaseChain(std::string items);
  std::string caseCondition(std::string items) const;
  void includeFile(const std::string& name);
  std::string includeName(const std::string& arguments) const;
  void fixedNumbers(std::string arguments, std::initializer_list<std::string_view> defaults);

  static constexpr std::string_view kSyntaxError = "Syntax error";
  static constexpr std::string_view kEmptyText = "\"\"";  // the default of an optional text
  static constexpr std::uint32_t kTextKind = 1;
  static constexpr std::uint32_t kNumberKind = 2;
  static constexpr std::uint32_t kLogicalKind = 4;
  static constexpr std::uint32_t kStrictNumberKind = kNumberKind | expr::kSilent;

  const CompileRequest& request_;
  CompileHost& host_;

  // Per compilation.
  std::vector<std::string> names_{""};    // INCFILENAMEN, from 1
  std::vector<SourceText> sources_{{}};   // the text of each file, by number
  std::vector<Assignments> records_{{}};  // BRONINFO
  std::vector<std::int32_t> starts_{0};
  std::string chain_;  // INCKETEN
  std::array<std::size_t, kMaxDepth + 1> blockStart_{};
  std::array<std::uint32_t, kMaxDepth + 1> blockFlags_{};
  std::array<std::string, kMaxDepth + 1> selectText_{};
  std::string forChain_;                      // FORKETEN
  std::vector<std::pair<int, int>> doChain_;  // DOKETEN: depth and file of each open DO
  std::map<std::string, ConstantPlace> constants_;
  std::string block_;  // the command block so far
  UsedCommands used_{};
  double newest_ = 0;
  int total_ = 0;

  // The file being compiled.
  int file_ = 1;
  int line_ = 0;
  std::string lineText_;
  SourceCursor* cursor_ = nullptr;
  int* depth_ = nullptr;
  std::uint32_t* flags_ = nullptr;
  std::string* code_ = nullptr;
  int menuItems_ = 0;
  bool lastLine_ = false;
  std::size_t lineStart_ = 0;
  std::string closing_;  // set by a closing keyword's handler
};

}  // namespace tolbrix::vtx::detail
