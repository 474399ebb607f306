#include "config/definition_writer.h"

#include <string_view>
#include <vector>

#include "base/io/sysinfo.h"
#include "base/ui/screen.h"
#include "config/field_links.h"
#include "engine/model.h"
#include "platform/files/folder.h"

namespace tolbrix::config {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kHotkeyMarker = static_cast<char>(219);
constexpr std::string_view kTextEnd = "\xFF\xFE";
constexpr int kHiddenLinesKept = 160;

std::string trimmedRight(std::string_view text) {
  const auto end = text.find_last_not_of(std::string_view(" \0", 2));
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

std::string trimmed(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : trimmedRight(text.substr(start));
}

class Lines {
 public:
  void add(std::string_view line) {
    text_.append(line);
    text_.append(kLineEnd);
  }
  void add(std::string_view key, std::string_view value) {
    text_.append(key);
    text_.push_back('=');
    add(value);
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// What the field takes in the record; nothing for a type that no definition of ours holds.
std::string storageLength(const engine::MenuItemType& field) {
  using namespace engine;
  switch (field.VELDTYPE) {
    case kRecordNumberField:
      return ", 0";
    case kFatherPointer:
    case kMotherPointer:
    case kHusbandPointer:
    case kWifePointer:
      return BESTAND.LONGPOINTERS ? ", 4" : ", 2";
    case kChangeDate:
    case kDate:
    case kText:
      return "," + TweeCijfers(field.screenWidth());
    case kInteger16:
      return ", 2";
    case kInteger32:
    case kSingle:
    case kMemoLines:
    case kMemoLine:
      return ", 4";
    case kYesNo:
      return ", 1";
    default:
      return {};
  }
}

std::string quotedText(const std::string& stored) {
  std::string text = trimmedRight(stored);
  if (text.size() >= 2 && std::string_view(text).substr(text.size() - 2) == kTextEnd)
    text.resize(text.size() - 2);
  return "\"" + text + "\"";
}

std::string tagPath(const engine::MenuItemType& field) {
  if (field.TAGLENGTE <= 0 || field.TAGPOSITIE <= 0) return {};
  const auto start = static_cast<std::size_t>(field.TAGPOSITIE - 1);
  if (start >= engine::TAGREEKS.size()) return {};
  return engine::TAGREEKS.substr(start, static_cast<std::size_t>(field.TAGLENGTE));
}

std::string fieldLine(const engine::MenuItemType& field) {
  return field.VELDNAAM + "," + TweeCijfers(field.VELDTYPE) + "," + TweeCijfers(field.screenWidth()) +
         storageLength(field) + "," + TweeCijfers(field.SCHERMREGEL) + "," + TweeCijfers(field.SCHERMKOLOM) +
         "," + quotedText(field.VELDTEKST) + ",\"" + tagPath(field) + "\"";
}

std::string withHotkeys(std::string line, const std::string& hotkeys) {
  for (auto at = hotkeys.rbegin(); at != hotkeys.rend(); ++at) {
    const auto column = static_cast<std::size_t>(static_cast<unsigned char>(*at));
    if (column >= 1 && column <= line.size() + 1) line.insert(column - 1, 1, kHotkeyMarker);
  }
  return line;
}

std::vector<std::string> replacementLines(const engine::TableLayout& layout) {
  const auto& fields = layout.fields;
  const auto name = [&fields, &layout](int n) {
    return n >= 1 && n <= layout.fieldCount ? trimmed(fields[static_cast<std::size_t>(n)].VELDNAAM)
                                            : std::string();
  };
  const auto pair = [&](int n) {
    return name(n) + "," + name(fields[static_cast<std::size_t>(n)].VERVANGVELD);
  };
  std::vector<bool> isHead(static_cast<std::size_t>(layout.fieldCount) + 1, false);
  for (int n = 1; n <= layout.fieldCount; ++n) {
    const int head = fields[static_cast<std::size_t>(n)].VERVANGKETEN;
    if (head >= 1 && head <= layout.fieldCount) isHead[static_cast<std::size_t>(head)] = true;
  }
  std::vector<std::string> lines;
  for (int n = 1; n <= layout.fieldCount; ++n) {
    const auto& field = fields[static_cast<std::size_t>(n)];
    if (field.VERVANGKETEN >= 1 && field.VERVANGKETEN <= layout.fieldCount)
      lines.push_back(pair(field.VERVANGKETEN) + "/" + pair(n));
    else if (field.VERVANGKETEN == 0 && field.VERVANGVELD > 0 && !isHead[static_cast<std::size_t>(n)])
      lines.push_back(pair(n));
  }
  return lines;
}

void writeScreenAndFields(Lines& out, const engine::TableLayout& layout, const engine::TabelType& tabel) {
  out.add("n_lines", std::to_string(layout.screenLineCount));
  std::string hidden;
  for (int n = 1; n <= layout.screenLineCount && n <= kHiddenLinesKept; ++n)
    if (base::BitGet(tabel.VERBORGENREGELS, n)) hidden += (hidden.empty() ? "" : ",") + std::to_string(n);
  if (!hidden.empty()) out.add("hiddenlines", hidden);
  for (int n = 1; n <= layout.screenLineCount; ++n)
    out.add("t" + lineNumber(n), withHotkeys(layout.screenLines[static_cast<std::size_t>(n)],
                                             layout.screenHotkeys[static_cast<std::size_t>(n)]));
  out.add("n_fields", std::to_string(layout.fieldCount));
  for (int n = 1; n <= layout.fieldCount; ++n)
    out.add("f" + lineNumber(n), fieldLine(layout.fields[static_cast<std::size_t>(n)]));
  const std::vector<std::string> replacements = replacementLines(layout);
  out.add("n_replace", std::to_string(replacements.size()));
  for (std::size_t k = 0; k < replacements.size(); ++k)
    out.add("r" + lineNumber(static_cast<int>(k + 1)), replacements[k]);
}

void writeTable(Lines& out, int t) {
  const auto& tabel = engine::TABEL[static_cast<std::size_t>(t)];
  out.add("[Table_" + std::to_string(t) + "]");
  out.add("name1", trimmedRight(tabel.NAAM1));
  out.add("name2", trimmedRight(tabel.NAAM2));
  out.add("fileext", trimmedRight(tabel.FILEEXT));
  out.add("indexext", trimmedRight(tabel.INDEXEXT));
  if (const auto list = trimmedRight(tabel.VOORKEURLIJST); !list.empty()) out.add("preferred_list", list);
  if (const auto show = trimmedRight(engine::CURRENT_GENEALOGY.showText[static_cast<std::size_t>(t)]);
      !show.empty())
    out.add("showtext", show);
  const auto& bestand = engine::BESTAND;
  if (t == bestand.TABELPERSONEN || t == bestand.TABELHUWELIJKEN)
    writeScreenAndFields(out, engine::layoutOf(t), tabel);
  out.add("");
}

std::string letter(char c) {
  return trimmedRight(std::string(1, c));
}

std::string roleKey(int role, const RoleText& roleText) {
  const std::string text = roleText(role);
  return trimmed(text.substr(0, text.find('=')));
}

}  // namespace

std::string TweeCijfers(int n) {
  const std::string digits = std::to_string(n);
  return digits.size() == 1 ? " " + digits : digits;
}

std::string lineNumber(int n) {
  const std::string digits = std::to_string(n);
  return digits.size() == 1 ? "0" + digits : digits;
}

std::string DefVeldRolRegel(int role, const RoleText& roleText) {
  const std::string key = roleKey(role, roleText);
  std::string field;
  bool found = false;
  for (const int table : {engine::kPersons, engine::kRelations}) {
    const auto& layout = engine::layoutOf(table);
    for (int n = 1; n <= layout.fieldCount; ++n)
      if (layout.fields[static_cast<std::size_t>(n)].FUNCTIE == role) {
        field = trimmedRight(layout.fields[static_cast<std::size_t>(n)].VELDNAAM);
        found = true;
      }
    if (found) break;
  }
  if (found || !key.empty()) return key + "=" + field;
  return {};
}

void removeNamelessFields() {
  for (const int table : {engine::kPersons, engine::kRelations}) {
    auto& layout = engine::layoutOf(table);
    for (int n = layout.fieldCount; n >= 1; --n)
      if (trimmed(layout.fields[static_cast<std::size_t>(n)].VELDNAAM).empty()) removeField(layout, n);
  }
}

std::string definitionText(const RoleText& roleText) {
  auto& bestand = engine::BESTAND;
  if (bestand.DEFVERSIE == engine::kLineCodeDefinition) bestand.LONGPOINTERS = true;
  Lines out;
  out.add("[TOLBRIX]");
  out.add("version=3.51" + trimmedRight(base::SYSINFO.VERSIELETTER));
  out.add("type=def");
  out.add("format=2");
  out.add("");
  out.add("[general]");
  out.add("dateformat", trimmedRight(bestand.DATUMFORMAAT));
  out.add("true", letter(bestand.KARAKTERWAAR));
  out.add("false", letter(bestand.KARAKTERONWAAR));
  out.add(bestand.LONGPOINTERS ? "pointerlength=4" : "pointerlength=2");
  out.add("tables", std::to_string(bestand.AANTALTABELLEN));
  out.add("");
  for (int t = 1; t <= bestand.AANTALTABELLEN && t <= engine::kTableCount; ++t) writeTable(out, t);
  const auto& funktie = engine::FUNKTIE;
  out.add("[Genealogical]");
  out.add("male", letter(bestand.KARAKTERMAN));
  out.add("female", letter(bestand.KARAKTERVROUW));
  out.add("function_father", funktie.VADER);
  out.add("function_mother", funktie.MOEDER);
  out.add("function_husband", funktie.MAN);
  out.add("function_wife", funktie.VROUW);
  out.add("function_age", funktie.LEEFTIJD);
  out.add("function_initials", funktie.LETTERS);
  for (int role = 1; role <= kLastWrittenRole; ++role)
    if (const std::string line = DefVeldRolRegel(role, roleText); !line.empty()) out.add(line);
  return out.take();
}

bool DefBestandSchrijven(const std::string& path, const RoleText& roleText) {
  removeNamelessFields();
  return static_cast<bool>(platform::replaceWhole(path, definitionText(roleText)));
}

}  // namespace tolbrix::config
