#include "records/list/list_definition.h"

#include <algorithm>
#include <array>

#include "base/io/file_numbers.h"
#include "base/text/bytes.h"
#include "base/text/display_codes.h"
#include "base/text/numbers.h"
#include "base/ui/key.h"
#include "expr/code.h"
#include "expr/compiler.h"
#include "expr/eval/evaluation.h"

namespace tolbrix::records {
namespace {

using output::kHeaderFileAndDate;
using output::kHeaderSelection;
using output::kHeaderSort;
using output::kHeaderTitleBits;
using output::kPageNumberOnly;
using output::kTitleAndPageNumber;
using output::kTitleOnly;

// Box joints that open downward, and the upward ones that close a column below its cells.
constexpr std::string_view kOpeningJoints = "\xC3\xC4\xC5\xB4\xC2\xC1\xD7\xC7\xB6";
constexpr std::string_view kClosingJoints = "\xC0\xC4\xC1\xD9\xC1\xC4\xD0\xD3\xBD";

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// A line compiles as a number first, so that a numeric column shows as text; then as a text
// in which numbers may stand. Nothing when it does not compile.
std::optional<std::string> compileLine(const std::string& source) {
  std::string line = source;
  const std::string missing = expr::AFWEZIGEVELDEN;
  std::string code;
  if (expr::ExpressieCompileer(line, code, static_cast<std::uint32_t>(expr::ExpressionKind::kNumber)))
    line = "STR$(" + line + ")";
  expr::AFWEZIGEVELDEN = missing;
  code.clear();
  if (!expr::ExpressieCompileer(
          line, code, static_cast<std::uint32_t>(expr::ExpressionKind::kText) | expr::kNumbersInText))
    return std::nullopt;
  return code;
}

}  // namespace

ListLayout builtInLayout(int table) {
  ListLayout layout;
  layout.table = table;
  return layout;
}

std::string closingLine(std::string_view header2, int fullWidth) {
  if (header2.empty()) return std::string(static_cast<std::size_t>(std::max(fullWidth, 0)), ' ');
  std::string closing;
  for (const char c : header2) {
    const auto at = kOpeningJoints.find(c);
    if (at == std::string_view::npos)
      return std::string(static_cast<std::size_t>(std::max(fullWidth, 0)), ' ');
    closing += kClosingJoints[at];
  }
  return closing;
}

std::string cellExpression(const ListColumnDefinition& column) {
  std::string line;
  if (!column.prefix.empty()) line += quoted(column.prefix) + "+";
  line += std::string(output::alignmentFunction(column.alignment())) + column.expression + "," +
          std::to_string(column.width) + ")";
  if (!column.suffix.empty()) line += "+" + quoted(column.suffix);
  return line;
}

std::vector<std::string> pageHeaderExpressions(int headerOptions, std::string_view title) {
  std::vector<std::string> lines;
  switch (headerOptions & kHeaderTitleBits) {
    case kTitleOnly:
      lines.push_back("UNDERLINE$(BOLD$(LSET$(" + quoted(title) + ",WIDTH)))");
      break;
    case kPageNumberOnly:
      lines.emplace_back(R"(UNDERLINE$(BOLD$(STRING$(WIDTH-10," ")+" Blad :"+RSET$(STR$(PAGE),3))))");
      break;
    case kTitleAndPageNumber:
      lines.push_back("UNDERLINE$(BOLD$(LSET$(" + quoted(title) + ",WIDTH-10)+" + quoted(" Blad :") +
                      "+RSET$(STR$(PAGE),3)))");
      break;
    default:
      break;
  }
  if ((headerOptions & kHeaderFileAndDate) != 0) {
    lines.emplace_back(R"(BOLD$("Bestandsnaam  : ")+PATH$+"\"+FILE$)");
    lines.emplace_back(R"(BOLD$("Datum         : ")+DATE$)");
  }
  if ((headerOptions & kHeaderSelection) != 0) lines.emplace_back(R"(BOLD$("Selektie op   : ")+SELECT$)");
  if ((headerOptions & kHeaderSort) != 0) lines.emplace_back(R"(BOLD$("Gesorteerd op : ")+SORT$)");
  lines.emplace_back(R"("")");
  return lines;
}

bool LijstKopMaak(int table, const std::string& fileName, ListLayout& layout) {
  layout.columns.assign(1, {});
  layout.lines.assign(1, {});
  const auto text = readListDefinitionText(fileName);
  if (!text) return false;
  ListDefinition definition = parseListDefinition(*text);
  if (definition.table != table) return false;
  layout.loaded = true;
  layout.table = table;
  std::replace(definition.title.begin(), definition.title.end(), '"', '\'');
  layout.lines.push_back(definition.title);
  layout.pageHeaderLines = 0;
  for (const auto& source : pageHeaderExpressions(definition.headerOptions, definition.title)) {
    const auto compiled = compileLine(source);
    if (!compiled) return false;
    layout.lines.push_back(*compiled);
    ++layout.pageHeaderLines;
  }
  layout.firstColumn = 1;
  layout.width = definition.width;
  layout.columnHeadLines = 2;
  layout.valueLines = 1;
  layout.closingLines = 1;
  layout.columnCount = 0;
  expr::AFWEZIGEVELDEN.clear();
  for (const auto& column : definition.columns) {
    ListLayoutColumn entry{column.fullWidth(), column.options, static_cast<int>(layout.lines.size())};
    layout.lines.push_back(column.header1);
    layout.lines.push_back(column.header2);
    const auto compiled = compileLine(cellExpression(column));
    if (!compiled) return false;
    layout.lines.push_back(*compiled);
    layout.lines.push_back(closingLine(column.header2, entry.fullWidth));
    layout.columns.push_back(entry);
  }
  layout.columnCount = static_cast<int>(definition.columns.size());
  return true;
}

std::string compiledLineValue(std::string_view compiled, int table) {
  expr::CodeReader reader(compiled);
  const expr::Envelope envelope = reader.envelope(expr::ExpressionKind::kText);
  if (reader.broken()) return {};
  if (envelope.constant) return std::string(envelope.body);
  std::string value =
      expr::TextBer(envelope.body, table == 2 ? expr::kRelationContext : expr::kPersonContext);
  base::CodesVerwijderen(value);
  return value;
}

}  // namespace tolbrix::records
