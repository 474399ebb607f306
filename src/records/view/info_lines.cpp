#include "records/view/info_lines.h"

#include <algorithm>

#include "base/io/file_numbers.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/text/display_codes.h"
#include "base/text/numbers.h"
#include "base/ui/keyboard.h"
#include "base/ui/screen.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "expr/compiler.h"
#include "expr/eval/evaluation.h"
#include "expr/scanner.h"
#include "records/view/view_state.h"

namespace tolbrix::records::view {

InfoLines INFOREGELS;

namespace {

constexpr int kInfoTop = 14;        // the first row of the info area
constexpr int kInfoRowOffset = 13;  // an info line's row 1 is screen row 14
constexpr int kLastColumn = 79;
constexpr int kWidestColumn = 78;
constexpr int kRowsBesideInfo = 15;
constexpr std::uint32_t kTextWithNumbers =
    static_cast<std::uint32_t>(expr::ExpressionKind::kText) | expr::kNumbersInText;

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The text before the first comma, and the rest behind it (nothing when there is no comma).
std::pair<std::string_view, std::optional<std::string_view>> cutAtComma(std::string_view text) {
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return {text, std::nullopt};
  return {text.substr(0, comma), text.substr(comma + 1)};
}

// A name that is neither keyword nor field fails the line as well.
std::optional<std::string> compiled(std::string_view source) {
  expr::AFWEZIGEVELDEN.clear();
  std::string code;
  const bool ok = expr::ExpressieCompileer(source, code, kTextWithNumbers) && expr::AFWEZIGEVELDEN.empty();
  expr::AFWEZIGEVELDEN.clear();
  if (!ok) return std::nullopt;
  return code;
}

std::string defaultNameExpression() {
  const auto name = [](std::int32_t field) {
    if (field <= 0) return std::string();
    return engine::fieldText(engine::fieldsOf(engine::kPersons)[static_cast<std::size_t>(field)].VELDNAAM);
  };
  return name(engine::BESTAND.VELDVOORNAAM) + "\" \"" + name(engine::BESTAND.VELDACHTERNAAM);
}

int openInfoFile() {
  if (!engine::STAMFILE.empty()) {
    const int own = base::OpenenBestand(engine::STAMFILE + ".INF", "I", "R", "W");
    if (own > 0) return own;
  }
  return base::OpenenBestand(base::RUNPATH + "TOLBRIX.INF", "I", "R", "W");
}

void addLine(const InfoLineSource& source) {
  const auto label = compiled(source.label);
  if (!label) return;
  const auto value = compiled(source.value);
  if (!value) return;
  INFOREGELS.lines.push_back({source.table, source.row, source.column, *label, *value});
}

void printCut(const std::string& text) {
  const int room = std::max(kLastColumn - base::terminal().cursorColumn(), 0);
  base::Print(std::string_view(text).substr(0, static_cast<std::size_t>(room)));
}

}  // namespace

void forgetInfoLines() {
  INFOREGELS = {};
}

InfoLineSource parseInfoLine(std::string_view line, int screenRows) {
  const std::string text = trimmed(line);
  InfoLineSource source;
  if (text.empty()) return source;
  const std::string_view rest = text.size() > 2 ? std::string_view(text).substr(2) : std::string_view();
  switch (text[0]) {
    case 'N':
    case 'n':
      source.kind = InfoLineSource::Kind::Name;
      source.value = std::string(rest);
      return source;
    case 'P':
    case 'p':
      source.table = engine::kPersons;
      break;
    case 'R':
    case 'r':
      source.table = engine::kRelations;
      break;
    default:
      return source;
  }
  const auto [rowText, afterRow] = cutAtComma(rest);
  source.row = base::IVAL(rowText);
  if (source.row < 1 || source.row > screenRows - kRowsBesideInfo) return source;
  const auto [columnText, afterColumn] = cutAtComma(afterRow.value_or(std::string_view()));
  source.column = std::clamp<int>(base::IVAL(columnText), 1, kWidestColumn);
  const std::string_view texts = afterColumn.value_or(std::string_view());
  const auto split = expr::findDelimiter(texts, ",", 0);
  source.label = std::string(split ? texts.substr(0, *split) : texts);
  source.value = split ? std::string(texts.substr(*split + 1)) : std::string();
  source.kind = InfoLineSource::Kind::Info;
  return source;
}

void InfoRegelsLaden() {
  INFOREGELS = {};
  INFOREGELS.loaded = true;
  std::string names = defaultNameExpression();
  if (const base::FileNumberGuard file(openInfoFile()); file) {
    while (!base::atEnd(file.get())) {
      const auto line = base::readLine(file.get());
      if (!line) break;
      const InfoLineSource source = parseInfoLine(*line, base::SYSINFO.INITREGELS);
      if (source.kind == InfoLineSource::Kind::Name) names = source.value;
      if (source.kind == InfoLineSource::Kind::Info) addLine(source);
    }
  }
  INFOREGELS.nameExpression = compiled(names).value_or(std::string());
}

std::string infoText(const std::string& compiledText, int table) {
  const auto context = static_cast<expr::EvalFlags>(table == engine::kRelations ? expr::kRelationContext
                                                                                : expr::kPersonContext);
  std::string text = expr::envelopeValue(compiledText, context);
  base::CodesVerwijderen(text);
  return text;
}

std::int32_t sortPositionOf(int table, std::int32_t record) {
  const engine::RecordGuard keep(table);
  const std::int32_t position = engine::SortIndexPositie(table, record);
  if (position != 0 && engine::TQsortIndexGet(table, position) != record) return 0;
  return position;
}

bool InfoRegelsTekenen(int table, std::int32_t record) {
  base::KaderTeken(kInfoTop, 2, base::SYSINFO.INITREGELS - 2, kLastColumn, base::kFrameClear);
  if (record <= 0) return false;
  engine::TABEL[static_cast<std::size_t>(table)].SORTVOLGNR = sortPositionOf(table, record);
  const engine::ScopedDisplayOptions options(
      static_cast<std::int16_t>(engine::WEERGAVEOPTIES & kInfoLineMask));
  for (const InfoLine& line : INFOREGELS.lines) {
    if (const base::Key key = base::InkeyAlt(); !key.empty()) {
      base::KEYBUFFER.prepend(key);
      return false;
    }
    if (line.table != table) continue;
    base::Positie(line.row + kInfoRowOffset, line.column + 1);
    if (!line.label.empty()) printCut(infoText(line.label, table));
    if (!line.value.empty()) {
      base::Kleur(0, base::Shade::Hotkey);
      printCut(infoText(line.value, table));
      base::normalColour();
    }
  }
  return true;
}

}  // namespace tolbrix::records::view
