#include "main/shell.h"

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/ui/console_services.h"
#include "base/ui/keyboard.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/catalogue/catalogue.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "expr/code.h"
#include "expr/compiler.h"
#include "expr/eval/evaluation.h"
#include "expr/scanner.h"
#include "main/genealogy_opening.h"
#include "main/screen_steps.h"
#include "platform/files/drive_path.h"
#include "platform/process/batch.h"
#include "platform/process/batch_words.h"
#include "platform/terminal/console.h"

namespace tolbrix::main {
namespace {

constexpr std::string_view kBatchName = "TQ-TEMP.BAT";
constexpr auto kTextKind = static_cast<std::uint32_t>(expr::ExpressionKind::kText);
// Display options that would change a field's text as it is shown; a command wants it as stored.
constexpr std::int16_t kShownFormOptions = 0x1 | 0x2 | 0x4 | 0x8 | 0x80;

std::vector<std::string_view> operandsOf(std::string_view part) {
  std::vector<std::string_view> operands;
  std::size_t from = 0;
  for (;;) {
    const auto plus = expr::findDelimiter(part, "+", from);
    operands.push_back(expr::trimBlanks(part.substr(from, plus ? *plus - from : std::string_view::npos)));
    if (!plus) return operands;
    from = *plus + 1;
  }
}

// The evaluator for the record in the table's buffer.
OperandEvaluator recordEvaluator(int table) {
  return [table](std::string_view operand) -> std::optional<OperandValue> {
    std::string code;
    expr::AFWEZIGEVELDEN.clear();
    if (!expr::ExpressieCompileer(operand, code, kTextKind | expr::kSilent) || !expr::AFWEZIGEVELDEN.empty())
      return std::nullopt;
    expr::CodeReader reader(code);
    const expr::Envelope envelope = reader.envelope(expr::ExpressionKind::kText);
    if (reader.broken()) return std::nullopt;
    if (envelope.constant) return OperandValue{std::string(envelope.body), false};
    const engine::ScopedDisplayOptions shownAsStored(
        static_cast<std::int16_t>(engine::WEERGAVEOPTIES & ~kShownFormOptions));
    const expr::EvalFlags context =
        table == engine::kRelations ? expr::kRelationContext : expr::kPersonContext;
    return OperandValue{expr::TextBer(envelope.body, context), true};
  };
}

std::string currentFolder() {
  return platform::Drives::instance().currentFolder();
}

bool writeBatch(const std::string& path, const std::vector<std::string>& lines) {
  const int file = base::OpenenBestand(path, "O", "W", "RW");
  if (file <= 0) return false;
  bool written = true;
  for (const auto& line : lines) written = written && base::writeLine(file, line);
  base::SluitenBestand(file);
  return written;
}

}  // namespace

std::vector<std::string> commandParts(std::string_view command) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const auto semicolon = expr::findDelimiter(command, ";", from);
    parts.emplace_back(command.substr(from, semicolon ? *semicolon - from : std::string_view::npos));
    if (!semicolon) return parts;
    from = *semicolon + 1;
  }
}

std::string partLine(std::string_view part, const OperandEvaluator& evaluate) {
  std::string line;
  for (const std::string_view operand : operandsOf(part)) {
    const auto value = operand.empty() ? std::nullopt : evaluate(operand);
    if (!value) return std::string(part);
    line += value->fromRecord ? platform::batchWord(value->text) : value->text;
  }
  return line;
}

std::vector<std::string> batchLines(const std::vector<std::string>& partLines, std::string_view folder) {
  std::string here(folder);
  if (here.size() > 3 && here.back() == '\\') here.pop_back();
  std::vector<std::string> lines{"@ECHO OFF", "SET TQ=!", "SET PATH=" + here + ";%PATH%", "CLS"};
  lines.insert(lines.end(), partLines.begin(), partLines.end());
  lines.push_back(here.substr(0, 2));
  lines.push_back("CD " + (here.size() > 2 ? here.substr(2) : std::string("\\")));
  lines.push_back("SET TQ=");
  return lines;
}

void ShellBatch(std::string command, int table) {
  const std::string batchFile = base::TEMPPATH + std::string(kBatchName);
  const int evaluatedTable = table == 0 ? engine::kPersons : table;
  const OperandEvaluator evaluate = recordEvaluator(evaluatedTable);
  std::vector<std::string> lines;
  bool anyCommand = false;
  for (const auto& part : commandParts(command)) {
    lines.push_back(partLine(part, evaluate));
    anyCommand = anyCommand || !lines.back().empty();
  }
  if (!writeBatch(batchFile, batchLines(lines, currentFolder()))) return;
  if (!anyCommand) {
    beepIfEnabled();
  } else {
    const bool wasOpen = table > 0 && engine::FILESOPEN == engine::kTablesOpen;
    if (table > 0) engine::TabelSluiten(0);
    (void)base::runWithTerminalHandedOver(platform::batchWord(batchFile));
    if (wasOpen) {
      engine::FILESOPEN = openTablesAsAllowed();
      if (engine::FILESOPEN == engine::kTablesOpen) {
        engine::SortIndexOpenen(table, engine::TABEL[static_cast<std::size_t>(table)].HUIDIGEINDEX);
      } else {
        base::terminal().beep();
      }
    } else if (table > 0) {
      engine::FILESOPEN = engine::kTableNotOpened;
    }
  }
  if (base::BestandBestaat(batchFile)) base::WissenBestand(batchFile);
}

void ShellMenu(int table, int rows, int flags) {
  const std::int32_t savedChain = base::CHAINSTATUS;
  base::CHAINSTATUS = table;
  base::Kleur(base::kPairMessage);
  engine::CatalogueChoice choice;
  const auto outcome = engine::CatalogusKeuze("SHELL.CAT", choice,
                                              (flags & kShellCurrentEntry) != 0 ? engine::kCallCurrent : 0);
  if (outcome == engine::CatalogueOutcome::Done && !engine::fieldText(choice.file).empty()) {
    const base::SavedScreen saved = base::SchermBewaar(1, 1, rows, base::kScreenColumns);
    ShellBatch(engine::fieldText(choice.file), table);
    base::SchermBreedte(base::kScreenColumns, rows, 5);
    base::SchermHerstel(0, 0, saved);
  }
  base::CHAINSTATUS = savedChain;
}

}  // namespace tolbrix::main
