// What each statement of the report language compiles to, first the statements that print and
// those that steer: a handler emits its command head and operands into the file's code, opens a
// block, or (for a closing keyword) names the closer that ends the block it stands in.
#include <algorithm>

#include "base/io/file_services.h"
#include "base/text/letter_case.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "expr/compiler.h"
#include "vtx/compiler/compilation.h"
#include "vtx/compiler/source_form.h"

namespace tolbrix::vtx::detail {

const Compilation::Keyword Compilation::kKeywords[] = {
    {"PRINT", &Compilation::onPrint},
    {"PRINTIF", &Compilation::onPrintIf},
    {"FIXPRINT", &Compilation::onFixPrint},
    {"IF", &Compilation::onIf},
    {"ELSE", &Compilation::onElse},
    {"END", &Compilation::onEnd},
    {"ENDIF", &Compilation::onEndIf},
    {"SELECT", &Compilation::onSelect},
    {"CASE", &Compilation::onCase},
    {"FOR", &Compilation::onFor},
    {"NEXT", &Compilation::onNext},
    {"DO", &Compilation::onDo},
    {"EXIT", &Compilation::onExit},
    {"LOOP", &Compilation::onLoop},
    {"HEADER", &Compilation::onHeader},
    {"INCLUDE", &Compilation::onInclude},
    {"LET", &Compilation::onLet},
    {"FIND", &Compilation::onFind},
    {"SORT", &Compilation::onSort},
    {"LOAD", &Compilation::onLoad},
    {"STORE", &Compilation::onStore},
    {"RECALL", &Compilation::onRecall},
    {"CLEAR", &Compilation::onClear},
    {"MARK", &Compilation::onMark},
    {"TAB", &Compilation::onTab},
    {"INDENT", &Compilation::onIndent},
    {"BOLD", &Compilation::onOnOff},
    {"UNDERLINE", &Compilation::onOnOff},
    {"ITALIC", &Compilation::onOnOff},
    {"BINARY", &Compilation::onOnOff},
    {"STYLE", &Compilation::onStyle},
    {"PAGEBREAK", &Compilation::onPageBreak},
    {"DEBUG", &Compilation::onDebug},
    {"LOCATE", &Compilation::onLocate},
    {"BOX", &Compilation::onBox},
    {"INPUT", &Compilation::onInput},
    {"COLOR", &Compilation::onColor},
    {"PERCENTBAR", &Compilation::onPercentBar},
    {"SET", &Compilation::onSet},
    {"FIELD", &Compilation::onField},
    {"MENU", &Compilation::onMenu},
    {"DEFITEM", &Compilation::onDefItem},
    {"FIELDSMENU", &Compilation::onFieldsMenu},
    {"CHECKMARK", &Compilation::onCheckMark},
    {"CONFIGURATION", &Compilation::onConfiguration},
    {"BOXMENU", &Compilation::onBoxMenu},
    {"BINCOPY", &Compilation::onBinCopy},
    {"GENERATE", &Compilation::onGenerate},
    {"DISP", &Compilation::onTextCommand, Opcode::kDisp},
    {"SHELL", &Compilation::onTextCommand, Opcode::kShell},
    {"TEMPLATE", &Compilation::onTextCommand, Opcode::kTemplate},
    {"STOP", &Compilation::onPlain, Opcode::kStop},
    {"PAUSE", &Compilation::onPlain, Opcode::kPause},
    {"RESTART", &Compilation::onPlain, Opcode::kRestart},
    {"BEEP", &Compilation::onPlain, Opcode::kBeep},
    {"CLS", &Compilation::onPlain, Opcode::kCls},
    {"FORMFEED", &Compilation::onPlain, Opcode::kFormFeed},
    {"CONST", &Compilation::onConst},
    {"ALIAS", &Compilation::onAlias},
    {"REM", &Compilation::onNothing},
};

const Compilation::Keyword* Compilation::findKeyword(std::string_view word) {
  const auto* found = std::find_if(std::begin(kKeywords), std::end(kKeywords),
                                   [&](const Keyword& k) { return k.word == word; });
  return found == std::end(kKeywords) ? nullptr : found;
}

// Printing ------------------------------------------------------------------------------------

void Compilation::appendPrintValue(std::string_view value) {
  if (value.empty()) {
    appendByte(tag::kEmpty);
    return;
  }
  std::string code;
  if (tryCompile(value, kStrictNumberKind, code)) {
    appendByte(tag::kNumber);
  } else if (tryCompile(value, kTextKind, code)) {
    appendByte(tag::kText);
  } else if (tryCompile(value, kNumberKind, code)) {
    appendByte(tag::kNumber);
  } else {
    fail(kSyntaxError);
  }
  *code_ += code;
}

namespace {
// A trailing ";" keeps the line open: the command one above.
Opcode printOpcode(Opcode closed, std::string& arguments) {
  if (!arguments.empty() && arguments.back() == ';') {
    arguments.pop_back();
    return static_cast<Opcode>(static_cast<int>(closed) + 1);
  }
  return closed;
}
}  // namespace

void Compilation::onPrint(Statement& statement) {
  emit(printOpcode(Opcode::kPrint, statement.arguments));
  appendPrintValue(trimmed(statement.arguments));
}

void Compilation::onPrintIf(Statement& statement) {
  emit(printOpcode(Opcode::kPrintIf, statement.arguments));
  appendPrintValue(trimmed(statement.arguments));
}

void Compilation::onFixPrint(Statement& statement) {
  std::string rest = statement.arguments;
  const Opcode opcode = printOpcode(Opcode::kFixPrint, rest);
  const std::string width = argumentSplit(rest, ",");
  const std::string widthCode = compiled(width, kNumberKind, "Error in length parameter of FIXPRINT");
  emit(opcode);
  *code_ += widthCode;
  appendPrintValue(trimmed(rest));
}

// Control flow --------------------------------------------------------------------------------

void Compilation::onIf(Statement& statement) {
  constexpr std::string_view kThen = " THEN";
  if (!endsWith(statement.arguments, kThen)) fail(kSyntaxError);
  emit(Opcode::kIf);
  appendCondition(std::string_view(statement.arguments).substr(0, statement.arguments.size() - kThen.size()));
  std::string closing = runBlock(kInIf, true);
  const std::size_t body = bodyStart();
  if (closing == "ELSE") {
    fillJump(body, code_->size() - body + 5);
    emit(Opcode::kJump);
    closing = runBlock(kInIf, true);
    if (closing != "END IF") fail("END IF expected");
    fillJump(bodyStart(), code_->size() - bodyStart());
    return;
  }
  if (closing != "END IF") fail("END IF expected");
  fillJump(body, code_->size() - body);
}

void Compilation::onElse(Statement&) {
  closing_ = "ELSE";
}

void Compilation::onEndIf(Statement&) {
  closing_ = "END IF";
}

void Compilation::onEnd(Statement& statement) {
  static constexpr std::string_view kClosedBlocks[] = {"IF", "HEADER", "MENU", "CONFIGURATION", "SELECT"};
  const std::string& word = statement.arguments;
  if (!word.empty()) {
    if (std::find(std::begin(kClosedBlocks), std::end(kClosedBlocks), word) == std::end(kClosedBlocks))
      fail(kSyntaxError);
    closing_ = "END " + word;
    return;
  }
  emit((*flags_ & kInInclude) != 0 ? Opcode::kEndInclude : Opcode::kEnd);
  if (lastLine_) closing_ = "END";
}

void Compilation::onSelect(Statement& statement) {
  constexpr std::string_view kCase = "CASE ";
  if (!startsWith(statement.arguments, kCase)) {
    markOrSelect(Opcode::kSelect, statement);
    return;
  }
  emit(Opcode::kJump);
  appendWord(5);
  emit(Opcode::kJump);
  selectText_[static_cast<std::size_t>(*depth_)] = statement.arguments.substr(kCase.size());
  const std::string closing = runBlock(kBeforeFirstCase, true);
  if (closing != "END SELECT") fail("END SELECT expected");
  fillJump(bodyStart(), code_->size() - bodyStart());
}

std::string Compilation::caseCondition(std::string items) const {
  const std::string& selector = selectText_[static_cast<std::size_t>(*depth_ - 1)];
  if (items == "ELSE") return "0=0";
  std::string condition;
  while (!items.empty()) {
    std::string item = searchSplitOrAll(items);
    if (!condition.empty()) condition += " OR ";
    if (item.find('"') == std::string::npos && item.find(" TO ") != std::string::npos) {
      const std::string low = plainSplit(item, " TO ");
      condition += "{" + selector + ">=" + low + " AND " + selector + "<=" + item + "}";
    } else if (!item.empty() && std::string_view("=<>!#").find(item.front()) != std::string_view::npos) {
      condition += selector + item;
    } else {
      condition += selector + "=" + item;
    }
  }
  return condition;
}

void Compilation::onCase(Statement& statement) {
  const std::uint32_t flags = *flags_;
  if ((flags & kBeforeFirstCase) == 0 && (flags & kInCase) != 0) {
    closing_ = "CASE " + statement.arguments;
    return;
  }
  if ((flags & kBeforeFirstCase) == 0) fail(kSyntaxError);  // CASE without SELECT CASE
  if (statement.arguments == "ELSE") return;                // before any CASE it selects nothing
  *flags_ &= ~kBeforeFirstCase;
  compileCaseChain(statement.arguments);
}

void Compilation::compileCaseChain(std::string items) {
  const std::size_t selectBody = blockStart_[static_cast<std::size_t>(*depth_ - 1)];
  for (bool first = true;; first = false) {
    if (!first) {
      emit(Opcode::kJump);
      const auto end = static_cast<long>(code_->size()) + 2;
      appendWord(static_cast<int>(static_cast<long>(selectBody) - 5 - end));
      if (static_cast<long>(selectBody) - 5 - end < -32768) fail("Block too long");
    }
    emit(Opcode::kIf);
    appendCondition(caseCondition(items));
    const std::string closing = runBlock(kInCase, true);
    const std::size_t body = bodyStart();
    if (closing == "END SELECT") {
      fillJump(body, code_->size() - body);
      closing_ = closing;
      return;
    }
    if (!startsWith(closing, "CASE ")) fail("END SELECT or CASE expected");
    fillJump(body, code_->size() - body + 5);
    items = closing.substr(5);
  }
}

void Compilation::onFor(Statement& statement) {
  std::string rest = statement.arguments;
  const std::string target = trimmed(plainSplit(rest, "="));
  const auto variable = variableName(target);
  if (!variable) fail(kSyntaxError);
  if (variable->text) fail("String variable not allowed in FOR loop");
  if (!variable->inRange()) fail("variable number out of range");
  const char number = static_cast<char>(variable->number);
  if ((*flags_ & kInFor) != 0 && forChain_.find(number) != std::string::npos)
    fail("nesting of FOR loops with the same variable not allowed");
  const std::string start = plainSplit(rest, " TO ");
  const std::string end = plainSplit(rest, " STEP ");
  const std::string step = rest.empty() ? "1" : rest;
  emit(Opcode::kFor);
  appendByte(variable->number);
  appendNumber(start, "Syntax error after =");
  appendNumber(end, "Syntax error after TO");
  appendNumber(step, "Syntax error after STEP");
  forChain_ += number;
  const std::string closing = runBlock(kInFor, true);
  if (closing != "NEXT") fail("NEXT #.. expected");
  const std::size_t body = bodyStart();
  const std::size_t atClosing = code_->size();
  fillJump(body, atClosing - body + 6);
  emit(Opcode::kNext);
  appendByte(variable->number);
  if (atClosing + 6 - body > 32768) fail("Block too long");
  appendWord(static_cast<int>(static_cast<long>(body) - static_cast<long>(atClosing + 6)));
  forChain_.pop_back();
}

void Compilation::onNext(Statement& statement) {
  std::string rest = statement.arguments;
  const std::string target = trimmed(plainSplit(rest, "="));
  const auto variable = variableName(target);
  if (!variable) fail(kSyntaxError);
  if (variable->text) fail("String variable not allowed in FOR loop");
  if (forChain_.empty()) fail("NEXT without FOR found");
  const int innermost = static_cast<unsigned char>(forChain_.back());
  if (variable->number != innermost) fail("Variable should be #" + std::to_string(innermost));
  closing_ = "NEXT";
}

void Compilation::onDo(Statement&) {
  emit(Opcode::kDo);
  doChain_.emplace_back(*depth_, file_);
  const std::string closing = runBlock(kInDo, true);
  if (closing != "LOOP") fail("LOOP expected");
  emit(Opcode::kLoop);
  const std::size_t body = bodyStart();
  const std::size_t value = code_->size() - body + 2;
  fillJump(body, value);
  appendWord(static_cast<int>(value));
  doChain_.pop_back();
}

void Compilation::onExit(Statement& statement) {
  if (statement.arguments != "DO") fail(kSyntaxError);
  // A DO of the including file cannot be left from inside an include file.
  if ((*flags_ & kInDo) == 0 || doChain_.empty() || doChain_.back().second != file_)
    fail("EXIT DO not allowed outside loops.");
  emit(Opcode::kExitDo);
  const std::size_t doBody = blockStart_[static_cast<std::size_t>(doChain_.back().first)];
  const std::size_t distance = code_->size() + 2 - doBody;
  if (distance > 32767) fail("Block too long");
  appendWord(static_cast<int>(distance));
}

void Compilation::onLoop(Statement&) {
  closing_ = "LOOP";
}

void Compilation::onHeader(Statement&) {
  if ((*flags_ & kInHeader) != 0) fail("HEADER not allowed inside a headerblock");
  emit(Opcode::kHeader);
  const std::string closing = runBlock(kInHeader, true);
  if (closing != "END HEADER") fail("Expected END HEADER");
  fillJump(bodyStart(), code_->size() - bodyStart() + 3);
  emit(Opcode::kEndHeader);
}

// Include files -------------------------------------------------------------------------------

std::string Compilation::includeName(const std::string& arguments) const {
  if (startsWith(arguments, "\"")) {
    const auto close = arguments.find('"', 1);
    const std::string name = arguments.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    return base::PadCompleet(base::PadDirectory(names_[static_cast<std::size_t>(file_)]), name);
  }
  if (!arguments.empty()) fail(kSyntaxError);
  const std::string language = request_.outputLanguage;
  std::string name = base::PadDirectory(names_[1]) + language + ".INC";
  const auto dutch = name.find("\\NL\\");
  if (!host_.exists(name) && dutch != std::string::npos) name.replace(dutch, 4, "\\" + language + "\\");
  return name;
}

void Compilation::onInclude(Statement& statement) {
  includeFile(includeName(statement.arguments));
}

void Compilation::includeFile(const std::string& name) {
  const auto known = std::find(names_.begin() + 1, names_.end(), name);
  auto number = static_cast<int>(known - names_.begin());
  if (known != names_.end()) {
    if (chain_.find(static_cast<char>(number)) != std::string::npos)
      fail("Recursive call of include file not allowed");
  } else {
    if (static_cast<int>(names_.size()) > kMaxSourceFiles) fail("Too many include files");
    if (!host_.exists(name)) fail("Include-file not found");
    auto text = host_.read(name);
    if (!text) throw CompileStopped{};
    names_.push_back(name);
    sources_.push_back(std::move(*text));
    records_.emplace_back();
    starts_.push_back(0);
    const int keptFile = file_;
    const int keptLine = line_;
    chain_ += static_cast<char>(number);
    file_ = number;
    line_ = 0;
    SourceCursor cursor{number, sources_[static_cast<std::size_t>(number)].bytes};
    int depth = *depth_ + 1;
    std::uint32_t flags = *flags_ | kInInclude;
    std::string code;
    const std::string closing = compileFile(cursor, depth, flags, code);
    if (closing != "END") {
      lineText_ = closing;
      fail("Improper termination of Include-file");
    }
    starts_[static_cast<std::size_t>(number)] = static_cast<std::int32_t>(block_.size() + 1);
    block_ += code;
    file_ = keptFile;
    line_ = keptLine;
    chain_.pop_back();
  }
  emit(Opcode::kInclude);
  appendByte(number);
  records_[static_cast<std::size_t>(file_)].merge(records_[static_cast<std::size_t>(number)]);
}

}  // namespace tolbrix::vtx::detail
