// What each statement of the report language compiles to. A handler emits its command head and
// operands into the file's code, or opens a block, or (for a closing keyword) names the closer
// that ends the block it stands in.
#include <algorithm>

#include "base/io/file_services.h"
#include "base/text/letter_case.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "expr/compiler.h"
#include "vtx/compiler/compilation.h"
#include "vtx/compiler/source_form.h"

namespace tolbrix::vtx::detail {
namespace {

// The code of the condition "true": a simple comparison of length 0.
constexpr std::string_view kTrueCondition{"\x03\x00S\x00\x00", 5};
constexpr std::string_view kEmptyText = "\"\"";
constexpr int kWidestItem = 76;

std::string folderOf(std::string_view name) {
  const auto slash = name.rfind('\\');
  return slash == std::string_view::npos ? std::string{} : std::string(name.substr(0, slash + 1));
}

std::string fileNameOf(std::string_view name) {
  const auto slash = name.rfind('\\');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

bool isAllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct OnOff {
  std::string_view word;
  Opcode on;
  Opcode off;
};
constexpr OnOff kStyleWords[] = {
    {"BOLD", Opcode::kBoldOn, Opcode::kBoldOff},
    {"UNDERLINE", Opcode::kUnderlineOn, Opcode::kUnderlineOff},
    {"ITALIC", Opcode::kItalicOn, Opcode::kItalicOff},
    {"BINARY", Opcode::kBinaryOn, Opcode::kBinaryOff},
};

struct Plain {
  std::string_view word;
  Opcode opcode;
};
constexpr Plain kPlainStatements[] = {
    {"STOP", Opcode::kStop}, {"PAUSE", Opcode::kPause}, {"RESTART", Opcode::kRestart},
    {"BEEP", Opcode::kBeep}, {"CLS", Opcode::kCls},     {"FORMFEED", Opcode::kFormFeed},
};

struct TextStatement {
  std::string_view word;
  Opcode opcode;
};
constexpr TextStatement kTextStatements[] = {
    {"DISP", Opcode::kDisp},
    {"SHELL", Opcode::kShell},
    {"TEMPLATE", Opcode::kTemplate},
};

enum class SetValue { kNumber, kText, kTabs };
struct SetItem {
  std::string_view word;
  Opcode opcode;
  SetValue value;
};
constexpr SetItem kSetItems[] = {
    {"WIDTH", Opcode::kSetWidth, SetValue::kNumber},
    {"OPTIONS", Opcode::kSetOptions, SetValue::kNumber},
    {"DATEFORMAT", Opcode::kSetDateFormat, SetValue::kText},
    {"NROPTION", Opcode::kSetNrOption, SetValue::kNumber},
    {"TABS", Opcode::kSetTabs, SetValue::kTabs},
    {"LASTCHAR", Opcode::kSetLastChar, SetValue::kText},
    {"LASTCHAR$", Opcode::kSetLastChar, SetValue::kText},
};

struct ListWord {
  std::string_view word;
  Opcode store;
  Opcode recall;
  bool withTable;
};
constexpr ListWord kListWords[] = {
    {"CHILDREN", Opcode::kStoreChildren, Opcode::kRecallChildren, false},
    {"MARRIAGES", Opcode::kStoreMarriages, Opcode::kRecallMarriages, false},
    {"FIELDS", Opcode::kStoreFields, Opcode::kRecallFields, true},
};

struct LoadWord {
  std::string_view word;
  Opcode opcode;
  bool withNumber;
};
constexpr LoadWord kLoadWords[] = {
    {"", Opcode::kLoad, false},
    {"FATHER", Opcode::kLoadFather, false},
    {"MOTHER", Opcode::kLoadMother, false},
    {"HUSBAND", Opcode::kLoadHusband, false},
    {"WIFE", Opcode::kLoadWife, false},
    {"CHILD", Opcode::kLoadChild, true},
    {"MARRIAGE", Opcode::kLoadMarriage, true},
    {"PERSON", Opcode::kLoadPerson, true},
    {"RELATION", Opcode::kLoadRelation, true},
};

// The table words of CLEAR MARKS, MARK and SELECT, in any case.
std::optional<std::string_view> tableNumber(std::string_view word) {
  const std::string upper = base::UPCASE(word);
  if (upper == "PERSONS") return "1";
  if (upper == "RELATIONS") return "2";
  return std::nullopt;
}

}  // namespace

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
    {"DISP", &Compilation::onTextCommand},
    {"SHELL", &Compilation::onTextCommand},
    {"TEMPLATE", &Compilation::onTextCommand},
    {"STOP", &Compilation::onPlain},
    {"PAUSE", &Compilation::onPlain},
    {"RESTART", &Compilation::onPlain},
    {"BEEP", &Compilation::onPlain},
    {"CLS", &Compilation::onPlain},
    {"FORMFEED", &Compilation::onPlain},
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
    return base::PadCompleet(folderOf(names_[static_cast<std::size_t>(file_)]), name);
  }
  if (!arguments.empty()) fail(kSyntaxError);
  const std::string language = request_.outputLanguage;
  std::string name = folderOf(names_[1]) + language + ".INC";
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
    if (compileFile(cursor, depth, flags, code) != "END") fail("Improper termination of Include-file");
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

// Assignment ----------------------------------------------------------------------------------

void Compilation::appendSlice(std::string_view target) {
  std::string inner(target.substr(target.find("MID$(") + 5));
  inner = argumentSplit(inner, ")");
  if (!startsWith(inner, "#")) fail(kSyntaxError);
  const std::string token = trimmed(plainSplit(inner, ","));
  const int number = variableNumber(token, true, "text variable expected");
  const auto from = searchSplit(inner);
  if (!from || from->empty() || inner.empty()) fail(kSyntaxError);
  appendByte(tag::kSlice);
  appendByte(number);
  appendNumber(*from);
  appendNumber(inner);
  markAssigned(number, true);
}

namespace {
bool startsNear(std::string_view text, std::string_view word) {
  const auto at = text.find(word);
  return at == 0 || at == 1;
}
}  // namespace

void Compilation::onLet(Statement& statement) {
  std::string value = statement.arguments;
  const std::string target = trimmed(plainSplit(value, "="));
  if (startsNear(target, "MID$(")) {
    emit(Opcode::kLet);
    appendSlice(target);
    appendText(value, "Error in string");
    return;
  }
  if (startsNear(target, "FIELD(")) {
    std::string inner(target.substr(target.find("FIELD(") + 6));
    inner = argumentSplit(inner, ")");
    const auto field = searchSplit(inner);
    if (!field) fail(kSyntaxError);
    emit(Opcode::kLet);
    appendByte(tag::kFieldOfTable);
    appendByte(0);
    appendNumber(*field);
    appendNumber(inner);
    appendText(value, "Error in string");
    return;
  }
  if (startsWith(target, "#")) {
    const auto variable = variableName(target);
    if (!variable->inRange()) fail("variable number out of range");
    emit(Opcode::kLet);
    appendByte(variable->text ? tag::kText : tag::kNumber);
    appendByte(variable->number);
    if (variable->text)
      appendText(value, "Error in string");
    else
      appendNumber(value, "Error in calculation");
    markAssigned(variable->number, variable->text);
    return;
  }
  const int field = engine::VeldNummer(target);
  if (field == 0) {
    const std::string name = base::UPCASE(target);
    if (expr::AFWEZIGEVELDEN.empty()) expr::AFWEZIGEVELDEN = "|";
    if (expr::AFWEZIGEVELDEN.find("|" + name + "|") == std::string::npos) expr::AFWEZIGEVELDEN += name + "|";
    return;
  }
  if (std::abs(field) > 255) fail(kSyntaxError);
  std::string code;
  const bool person = field > 0;
  emit(Opcode::kLet);
  if (tryCompile(target, kNumberKind, code)) {
    appendByte(person ? tag::kPersonNumber : tag::kRelationNumber);
    appendByte(std::abs(field));
    appendNumber(value, "Error in calculation");
    return;
  }
  if (!tryCompile(target, kTextKind, code)) fail(kSyntaxError);
  appendByte(person ? tag::kPersonText : tag::kRelationText);
  appendByte(std::abs(field));
  appendText(value, "Error in string");
}

// Records and lists ---------------------------------------------------------------------------

void Compilation::onFind(Statement& statement) {
  std::string rest = statement.arguments;
  const std::string word = plainSplit(rest, " ");
  Opcode opcode{};
  if (word == "MARRIAGES")
    opcode = Opcode::kFindMarriages;
  else if (word == "CHILDREN")
    opcode = Opcode::kFindChildren;
  else
    fail(kSyntaxError);
  rest = trimmedLeft(rest);
  emit(opcode);
  if (rest.empty()) {
    appendByte(0);
    return;
  }
  if (plainSplit(rest, " ") != "OF" || trimmed(rest).empty()) fail(kSyntaxError);
  const std::string first = argumentSplit(rest, ",");
  const bool second = !trimmed(rest).empty();
  appendByte(second ? 2 : 1);
  appendNumber(first);
  if (second) appendNumber(rest);
}

void Compilation::onSort(Statement& statement) {
  std::string rest = statement.arguments;
  const std::string word = trimmed(plainSplit(rest, ","));
  if (word == "MARRIAGES" || word == "CHILDREN") {
    emit(word == "MARRIAGES" ? Opcode::kSortMarriages : Opcode::kSortChildren);
    return;
  }
  if (word != "PERSONS" && word != "RELATIONS") fail(kSyntaxError);
  const std::string key = argumentSplit(rest, ",");
  emit(word == "PERSONS" ? Opcode::kSortPersons : Opcode::kSortRelations);
  appendText(key);
  appendNumber(trimmed(rest).empty() ? "0" : rest);
}

void Compilation::onLoad(Statement& statement) {
  std::string rest = statement.arguments;
  const std::string word = trimmedRight(plainSplit(rest, "("));
  const auto* load = std::find_if(std::begin(kLoadWords), std::end(kLoadWords),
                                  [&](const LoadWord& w) { return w.word == word; });
  if (load == std::end(kLoadWords)) fail(kSyntaxError);
  if (word.empty() && !statement.arguments.empty()) fail(kSyntaxError);
  emit(load->opcode);
  if (load->withNumber) appendNumber(argumentSplit(rest, ")"));
}

void Compilation::storeOrRecall(Statement& statement, bool recall) {
  std::string rest = statement.arguments;
  std::string first = argumentSplit(rest, ",");
  const std::string word = trimmed(plainSplit(first, "("));
  const auto* list = std::find_if(std::begin(kListWords), std::end(kListWords),
                                  [&](const ListWord& w) { return w.word == word; });
  if (list == std::end(kListWords)) fail(kSyntaxError);
  const std::string table = argumentSplit(first, ")");
  const std::string token = trimmed(rest);
  const bool all = recall && list->withTable && token == "ALL";
  int number = 0;
  if (!all) {
    if (!startsWith(token, "#") || !endsWith(token, "$")) fail("String variable expected");
    number = variableNumber(token, true, "String variable expected");
  }
  emit(recall ? list->recall : list->store);
  appendByte(number);
  if (list->withTable) appendNumber(trimmed(table).empty() ? "1" : table);
  if (!recall) markAssigned(number, true);
}

void Compilation::onStore(Statement& statement) {
  storeOrRecall(statement, false);
}

void Compilation::onRecall(Statement& statement) {
  storeOrRecall(statement, true);
}

void Compilation::onClear(Statement& statement) {
  if (statement.arguments == "HEADER") {
    emit(Opcode::kClearHeader);
    return;
  }
  std::string rest = statement.arguments;
  if (base::UPCASE(argumentSplit(rest, ", ")) != "MARKS") fail(kSyntaxError);
  std::string_view table = "0";
  if (!rest.empty()) {
    const auto number = tableNumber(rest);
    if (!number) fail(kSyntaxError);
    table = *number;
  }
  emit(Opcode::kClearMarks);
  appendNumber(table);
}

void Compilation::markOrSelect(Opcode opcode, Statement& statement) {
  std::string rest = statement.arguments;
  const auto table = tableNumber(argumentSplit(rest, ", "));
  if (!table) fail(kSyntaxError);
  const std::string token = trimmed(plainSplit(rest, ","));
  if (!startsWith(token, "#") || !endsWith(token, "$")) fail(kSyntaxError);
  const int number = variableNumber(token, true, kSyntaxError);
  emit(opcode);
  appendNumber(*table);
  appendByte(number);
  appendText(trimmed(rest).empty() ? kEmptyText : std::string_view(rest));
}

void Compilation::onMark(Statement& statement) {
  markOrSelect(Opcode::kMark, statement);
}

// Page layout and styles ----------------------------------------------------------------------

void Compilation::onTab(Statement& statement) {
  emit(Opcode::kTab);
  appendNumber(statement.arguments);
}

void Compilation::onIndent(Statement& statement) {
  std::string rest = statement.arguments;
  const bool level = rest.size() > 5 && base::UPCASE(rest.substr(0, 5)) == "LEVEL";
  if (level) {
    plainSplit(rest, " ");
    rest = trimmed(rest);
    if (rest.empty()) fail(kSyntaxError);
  }
  emit(level ? Opcode::kIndentLevel : Opcode::kIndent);
  if (rest.empty()) {
    appendByte(tag::kHere);
    return;
  }
  std::string amount = level ? rest : argumentSplit(rest, ",");
  const std::string first = trimmed(amount);
  appendByte(!first.empty() && (first.front() == '+' || first.front() == '-') ? tag::kRelative
                                                                              : tag::kAbsolute);
  appendNumber(amount);
  if (!level) appendNumber(trimmed(rest).empty() ? "1" : rest);
}

void Compilation::onOnOff(Statement& statement) {
  const auto* style = std::find_if(std::begin(kStyleWords), std::end(kStyleWords),
                                   [&](const OnOff& s) { return s.word == statement.keyword; });
  if (statement.arguments == "ON")
    emit(style->on);
  else if (statement.arguments == "OFF")
    emit(style->off);
  else
    fail(kSyntaxError);
}

void Compilation::onStyle(Statement& statement) {
  std::string rest = statement.arguments;
  const std::string number = argumentSplit(rest, " ");
  if (rest != "ON" && rest != "OFF") fail(kSyntaxError);
  emit(rest == "ON" ? Opcode::kStyleOn : Opcode::kStyleOff);
  appendNumber(number);
}

void Compilation::fixedNumbers(std::string arguments, std::initializer_list<std::string_view> defaults) {
  for (const std::string_view fallback : defaults) {
    const std::string argument = argumentSplit(arguments, ",");
    if (!trimmed(argument).empty())
      appendNumber(argument);
    else if (!fallback.empty())
      appendNumber(fallback);
    else
      fail(kSyntaxError);
  }
}

void Compilation::onPageBreak(Statement& statement) {
  emit(Opcode::kPageBreak);
  fixedNumbers(statement.arguments, {"", "1", "0"});
}

// Screen, keyboard and debugging --------------------------------------------------------------

void Compilation::onDebug(Statement& statement) {
  if (statement.arguments == "ON" || statement.arguments == "OFF") {
    emit(statement.arguments == "ON" ? Opcode::kDebugOn : Opcode::kDebugOff);
    return;
  }
  std::string rest = statement.arguments;
  const std::string value = argumentSplit(rest, ",");
  emit(Opcode::kDebug);
  appendNumber(trimmed(value).empty() ? "0" : value);
}

void Compilation::onLocate(Statement& statement) {
  emit(Opcode::kLocate);
  fixedNumbers(statement.arguments, {"0", "0"});
}

void Compilation::onBox(Statement& statement) {
  emit(Opcode::kBox);
  fixedNumbers(statement.arguments, {"", "", "", "", ""});
}

void Compilation::onColor(Statement& statement) {
  emit(Opcode::kColor);
  fixedNumbers(statement.arguments, {"", "0"});
}

void Compilation::onPercentBar(Statement& statement) {
  emit(Opcode::kPercentBar);
  fixedNumbers(statement.arguments, {"", "", ""});
}

void Compilation::onInput(Statement& statement) {
  std::string rest = statement.arguments;
  const auto prompt = searchSplit(rest);
  if (!prompt) fail(kSyntaxError);
  const std::string token = trimmed(plainSplit(rest, ","));
  const auto variable = variableName(token);
  if (!variable) fail(kSyntaxError);
  if (!variable->inRange()) fail("variable number out of range");
  emit(Opcode::kInput);
  appendText(*prompt);
  appendByte(variable->text ? tag::kText : tag::kNumber);
  appendByte(variable->number);
  fixedNumbers(rest, {variable->text ? "40" : "5", "0"});
  markAssigned(variable->number, variable->text);
}

// Settings ------------------------------------------------------------------------------------

void Compilation::onSet(Statement& statement) {
  std::string value = statement.arguments;
  const std::string word = trimmedRight(plainSplit(value, "="));
  const auto* item = std::find_if(std::begin(kSetItems), std::end(kSetItems),
                                  [&](const SetItem& s) { return s.word == word; });
  if (item == std::end(kSetItems)) fail(kSyntaxError);
  emit(item->opcode);
  switch (item->value) {
    case SetValue::kNumber:
      appendNumber(value);
      break;
    case SetValue::kText:
      appendText(value);
      break;
    case SetValue::kTabs: {
      std::vector<std::string> stops;
      for (std::string rest = trimmed(value); !rest.empty();) stops.push_back(searchSplitOrAll(rest));
      if (stops.size() > kMaxTabStops) fail(kSyntaxError);
      appendNumber(std::to_string(stops.size()));
      for (const std::string& stop : stops) appendNumber(stop);
      break;
    }
  }
  records_[static_cast<std::size_t>(file_)].settings |= 1U << (static_cast<int>(item->opcode) - 101);
}

void Compilation::onField(Statement& statement) {
  std::string rest = statement.arguments;
  const auto name = searchSplit(rest);
  if (!name) fail(kSyntaxError);
  const std::string number = plainSplit(rest, " ");
  if (rest != "ON" && rest != "OFF") fail(kSyntaxError);
  const int field = engine::VeldNummer(trimmed(*name));
  emit(rest == "ON" ? Opcode::kFieldOn : Opcode::kFieldOff);
  appendWord(field);
  appendNumber(number);
  if (field != 0)
    records_[static_cast<std::size_t>(file_)].fields |= field > 0 ? kPersonFields : kRelationFields;
}

// Menus and configuration ---------------------------------------------------------------------

void Compilation::onMenu(Statement& statement) {
  emit(Opcode::kMenu);
  appendText(statement.arguments);
  appendByte(0);
  const std::string closing = runBlock(kInMenu, false);
  if (closing != "END MENU") fail("Expected END MENU");
  emit(Opcode::kEndMenu);
}

void Compilation::onDefItem(Statement& statement) {
  if ((*flags_ & kInMenu) == 0) fail("DEFITEM must be in menublock");
  if (menuItems_ == kMaxMenuItems) fail("Too many items in menu");
  const std::size_t countByte = blockStart_[static_cast<std::size_t>(*depth_ - 1)] - 1;
  (*code_)[countByte] = static_cast<char>(++menuItems_);
  emit(Opcode::kDefItem);
  std::string rest = statement.arguments;
  if (rest.empty()) {
    appendByte(tag::kEmpty);
    return;
  }
  const auto label = searchSplit(rest);
  if (!label) fail(kSyntaxError);
  std::string value;
  if (startsWith(rest, "\"")) {
    value = searchSplitOrAll(rest);
  } else {
    const auto width = searchSplit(rest);
    if (!width || !isAllDigits(trimmed(*width))) fail(kSyntaxError);
    const long w = std::min<long>(std::stol(trimmed(*width).substr(0, 6)), kWidestItem);
    if (w < 1) fail(kSyntaxError);
    value = "\"" + std::string(static_cast<std::size_t>(w), '\0') + "\"";
  }
  const std::string valueCode = compiled(value, kTextKind, kSyntaxError);
  if (valueCode.size() < 2 || valueCode[0] != 0 || valueCode[1] != 0) fail(kSyntaxError);
  const std::string target = trimmed(searchSplitOrAll(rest));
  if (target.empty()) fail(kSyntaxError);
  if (startsNear(target, "MID$(")) {
    appendSlice(target);
  } else {
    const auto variable = variableName(target);
    if (!variable) fail(kSyntaxError);
    if (!variable->inRange()) fail("variable number out of range");
    appendByte(variable->text ? tag::kText : tag::kNumber);
    appendByte(variable->number);
    markAssigned(variable->number, variable->text);
  }
  const std::string allowed = searchSplitOrAll(rest);
  std::string condition;
  if (!rest.empty()) condition = compiled(searchSplitOrAll(rest), kLogicalKind, kSyntaxError);
  appendText(*label);
  *code_ += valueCode;
  appendText(allowed);
  *code_ += condition.empty() ? std::string(kTrueCondition) : condition;
  appendText(rest);
}

void Compilation::onFieldsMenu(Statement& statement) {
  std::string rest = statement.arguments;
  const auto title = searchSplit(rest);
  if (!title) fail(kSyntaxError);
  const std::string token = trimmed(plainSplit(rest, ","));
  const int number = variableNumber(token, false, "nummeric variable expected");
  const std::string value = plainSplit(rest, ",");
  emit(Opcode::kFieldsMenu);
  code_->append(static_cast<std::size_t>(std::max(request_.fieldStars, 0)), '*');
  appendText(*title);
  appendByte(number);
  appendNumber(trimmed(value).empty() ? "0" : value);
  records_[static_cast<std::size_t>(file_)].fields |= kPersonFields | kRelationFields;
  markAssigned(number, false);
}

void Compilation::onCheckMark(Statement& statement) {
  std::string rest = statement.arguments;
  const auto mark = searchSplit(rest);
  if (!mark) fail(kSyntaxError);
  const std::string token = plainSplit(rest, " ");
  if (!startsWith(token, "#") || !endsWith(token, "$")) fail("String variable expected");
  const int number = variableNumber(token, true, "String variable expected");
  if (rest != "ON" && rest != "OFF") fail(kSyntaxError);
  emit(rest == "ON" ? Opcode::kCheckMarkOn : Opcode::kCheckMarkOff);
  appendNumber(*mark);
  appendByte(number);
  markAssigned(number, true);
}

void Compilation::onConfiguration(Statement& statement) {
  if ((*flags_ & kInConfiguration) != 0) fail("CONFIGURATION not allowed inside a configurationblock");
  std::string file = statement.arguments;
  if (file.empty()) {
    std::string name = fileNameOf(names_[1]);
    name = name.substr(0, name.find('.'));
    file = "\"" + name + ".INI\"";
  }
  emit(Opcode::kConfiguration);
  appendByte(1);
  appendText(file);
  Assignments& record = records_[static_cast<std::size_t>(file_)];
  const Assignments outside = record;
  record = Assignments{};
  const std::string closing = runBlock(kInConfiguration, true);
  if (closing != "END CONFIGURATION") fail("Expected END CONFIGURATION");
  fillJump(bodyStart(), code_->size() - bodyStart() + 3);
  emit(Opcode::kEndConfiguration);
  Assignments& block = records_[static_cast<std::size_t>(file_)];
  *code_ += block.textVariables;
  *code_ += block.numberVariables;
  appendWord(static_cast<int>(block.settings));
  appendWord(static_cast<int>(block.fields));
  block.merge(outside);
}

void Compilation::onBoxMenu(Statement& statement) {
  std::string rest = statement.arguments;
  const auto title = searchSplit(rest);
  if (!title) fail(kSyntaxError);
  const std::string token = trimmed(plainSplit(rest, ","));
  const int number = variableNumber(token, false, "nummeric variable expected");
  const std::string chosen = argumentSplit(rest, ",");
  if (trimmed(chosen).empty() || trimmed(rest).empty()) fail(kSyntaxError);
  std::vector<std::string> items;
  while (!rest.empty()) items.push_back(searchSplitOrAll(rest));
  if (items.size() > 255) fail(kSyntaxError);
  emit(Opcode::kBoxMenu);
  appendText(*title);
  appendByte(number);
  appendNumber(chosen);
  appendByte(static_cast<int>(items.size()));
  for (const std::string& item : items) appendText(item);
  markAssigned(number, false);
}

// Files and documents -------------------------------------------------------------------------

void Compilation::onBinCopy(Statement& statement) {
  std::string rest = statement.arguments;
  const std::string source = argumentSplit(rest, ",");
  emit(Opcode::kBinCopy);
  appendText(source);
  appendText(trimmed(rest).empty() ? kEmptyText : std::string_view(rest));
}

void Compilation::onGenerate(Statement& statement) {
  std::string rest = statement.arguments;
  if (plainSplit(rest, " ") != "INDEX") fail(kSyntaxError);
  emit(Opcode::kGenerateIndex);
  appendText(rest);
}

void Compilation::onTextCommand(Statement& statement) {
  const auto* found = std::find_if(std::begin(kTextStatements), std::end(kTextStatements),
                                   [&](const TextStatement& s) { return s.word == statement.keyword; });
  emit(found->opcode);
  appendText(statement.arguments);
}

void Compilation::onPlain(Statement& statement) {
  const auto* found = std::find_if(std::begin(kPlainStatements), std::end(kPlainStatements),
                                   [&](const Plain& p) { return p.word == statement.keyword; });
  emit(found->opcode);
}

// Statements that emit nothing ----------------------------------------------------------------

void Compilation::onConst(Statement& statement) {
  std::string rest = statement.arguments;
  const std::string name = trimmed(plainSplit(rest, "="));
  if (name.size() < 2 || name.front() != '#' || name.back() != '!') fail(kSyntaxError);
  constants_[name] = ConstantPlace{file_, lineStart_};
}

void Compilation::onAlias(Statement& statement) {
  std::string second = statement.arguments;
  const std::string first = trimmed(plainSplit(second, "="));
  second = trimmed(second);
  const int a = engine::VeldNummer(first);
  const int b = engine::VeldNummer(second);
  if (a != 0 && b != 0) {
    if (a != b) fail("Duplicate fields specified");
    return;
  }
  if (a == 0 && b == 0) return;
  const int field = a != 0 ? a : b;
  const std::string& alias = a != 0 ? second : first;
  std::string& index = engine::VELDNAAMINDEX;
  index += static_cast<char>(field & 0xFF);
  index += static_cast<char>((field >> 8) & 0xFF);
  index += '\xFF';
  index += base::UPCASE(alias);
  index += '\xFF';
}

void Compilation::onNothing(Statement&) {}

}  // namespace tolbrix::vtx::detail
