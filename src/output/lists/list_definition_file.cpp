#include "output/lists/list_definition_file.h"

#include <array>

#include "base/io/file_numbers.h"
#include "base/text/bytes.h"
#include "base/text/display_codes.h"
#include "base/text/numbers.h"
#include "base/ui/key.h"

namespace tolbrix::output {
namespace {

constexpr std::string_view kSectionHeading = "[TOLBRIX]";
// The characters that a text token encodes as tags: the token separator and the end-of-file mark.
constexpr std::string_view kEncodedInTexts = ",\x1A";
constexpr int kColumnTokens = 7;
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

}  // namespace

std::string_view alignmentFunction(Alignment alignment) {
  return kAlignmentFunctions[static_cast<std::size_t>(alignment) & 3];
}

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

}  // namespace tolbrix::output
