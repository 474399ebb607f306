// The statements that assign, load records and keep lists, and the settings.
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

// Adds a name to the list of names that are no fields, "|A|B|", once.
void noteMissingField(const std::string& name) {
  std::string& list = expr::AFWEZIGEVELDEN;
  if (list.empty()) list.push_back('|');
  std::string entry(1, '|');
  entry.append(name).push_back('|');
  if (list.find(entry) == std::string::npos) list.append(name).push_back('|');
}

}  // namespace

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
    noteMissingField(base::UPCASE(target));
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
  records_[static_cast<std::size_t>(file_)].settings |= setItemBit(item->opcode);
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
    records_[static_cast<std::size_t>(file_)].fields |=
        field > 0 ? kSwitchesPersonFields : kSwitchesRelationFields;
}

}  // namespace tolbrix::vtx::detail
