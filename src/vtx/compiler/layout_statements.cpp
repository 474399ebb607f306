// The statements of page layout, the screen, input forms and configuration blocks, files, and
// those that emit nothing.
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
constexpr int kWidestItem = 76;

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

}  // namespace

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
  records_[static_cast<std::size_t>(file_)].fields |= kSwitchesPersonFields | kSwitchesRelationFields;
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
    std::string name = fileName(names_[1]);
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
  emit(statement.opcode);
  appendText(statement.arguments);
}

void Compilation::onPlain(Statement& statement) {
  emit(statement.opcode);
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
