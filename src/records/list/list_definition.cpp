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

constexpr std::string_view kSectionHeading = "[TOLBRIX]";
// The characters that a text token encodes as tags: the token separator and the end-of-file mark.
constexpr std::string_view kEncodedInTexts = ",\x1A";
constexpr int kColumnTokens = 7;

// Box joints that open downward, and the upward ones that close a column below its cells.
constexpr std::string_view kOpeningJoints = "\xC3\xC4\xC5\xB4\xC2\xC1\xD7\xC7\xB6";
constexpr std::string_view kClosingJoints = "\xC0\xC4\xC1\xD9\xC1\xC4\xD0\xD3\xBD";

constexpr std::array<std::string_view, 4> kAlignmentFunctions = {"LEFT$(", "LSET$(", "CENTER$(", "RSET$("};

class TokenStream {
 public:
  explicit TokenStream(std::string_view text) : rest_(text) {}
  bool empty() const { return rest_.empty(); }
  int number() {
    const std::string token = base::TokenKnip(rest_, ",");
    return base::IVAL(token);
  }
  std::string text() { return base::ToetsCodes(base::TokenKnip(rest_, ",")); }

 private:
  std::string rest_;
};

std::string textToken(std::string_view text) {
  return base::TekenCodes(text, kEncodedInTexts);
}

std::string numberToken(int value) {
  return " " + std::to_string(value);
}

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

ListDefinition parseListDefinition(std::string_view text) {
  TokenStream tokens(text);
  ListDefinition definition;
  definition.table = tokens.number();
  definition.title = tokens.text();
  definition.headerOptions = tokens.number();
  definition.width = tokens.number();
  while (!tokens.empty()) {
    ListColumnDefinition column;
    column.options = tokens.number();
    column.prefix = tokens.text();
    column.expression = tokens.text();
    column.width = tokens.number();
    column.suffix = tokens.text();
    column.header1 = tokens.text();
    column.header2 = tokens.text();
    definition.columns.push_back(std::move(column));
  }
  return definition;
}

std::string formatListDefinition(const ListDefinition& definition) {
  std::string line = std::to_string(definition.table) + "," + textToken(definition.title) + "," +
                     numberToken(definition.headerOptions) + "," + numberToken(definition.width);
  for (const auto& column : definition.columns) {
    const std::array<std::string, kColumnTokens> tokens = {
        numberToken(column.options), textToken(column.prefix), textToken(column.expression),
        numberToken(column.width),   textToken(column.suffix), textToken(column.header1),
        textToken(column.header2)};
    for (const auto& token : tokens) line += "," + token;
  }
  return line;
}

std::optional<std::string> readListDefinitionText(const std::string& path) {
  const int file = base::OpenenBestand(path, "I", "R", "W");
  if (file == 0) return std::nullopt;
  std::string text;
  bool first = true;
  while (!base::atEnd(file)) {
    const auto line = base::readLine(file);
    if (!line) break;
    if (first && *line == kSectionHeading) {
      base::SluitenBestand(file);
      return std::nullopt;
    }
    if (!first && !text.empty() && text.back() != ',') text += ',';
    text += *line;
    first = false;
  }
  base::SluitenBestand(file);
  return text;
}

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
  line += std::string(kAlignmentFunctions[static_cast<std::size_t>(column.alignment())]) + column.expression +
          "," + std::to_string(column.width) + ")";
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
