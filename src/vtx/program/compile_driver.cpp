#include "vtx/program/compile_driver.h"

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/io/whole_file.h"
#include "base/text/numbers.h"
#include "base/ui/boxes.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "texts/tq_print.h"
#include "vtx/program/compiled_file.h"
#include "vtx/program/open_program.h"

namespace tolbrix::vtx {
namespace {

constexpr std::uint32_t kDebugShowMissingFields = 128;
constexpr std::size_t kStatementPiece = 72;
constexpr int kStatementRows = 4;
constexpr int kLastNameColumn = 75;
constexpr int kFaultColumn = 5;

// Sources read from disk, with the running count of lines on the progress window.
class DiskSources final : public CompileHost {
 public:
  explicit DiskSources(int countColumn) : countColumn_(countColumn) {}
  std::optional<SourceText> read(std::string_view name) override {
    auto bytes = base::readWholeFile(name);
    if (!bytes) return std::nullopt;
    return SourceText{std::move(*bytes), base::BestandDatumGet(name, true)};
  }
  bool exists(std::string_view name) override { return base::BestandBestaat(name); }
  bool stopRequested() override {
    const base::Key key = base::InkeyAlt();
    return key == base::charKey(base::kEsc);
  }
  void linesRead(int total) override { base::PrintAt(15, countColumn_, std::to_string(total)); }

 private:
  int countColumn_;
};

// The tables are closed while a program compiles and always opened again afterwards.
class TablesClosed {
 public:
  TablesClosed() { engine::TabelSluiten(0); }
  ~TablesClosed() {
    if (!engine::STAMFILE.empty()) engine::FILESOPEN = engine::TabelOpenen(engine::STAMFILE, 0, 0);
    base::Kleur(1);
  }
  TablesClosed(const TablesClosed&) = delete;
  TablesClosed& operator=(const TablesClosed&) = delete;
};

int drawProgressWindow(std::string_view source, std::string_view compiled) {
  base::Kleur(4);
  base::KaderTeken(8, 5, 16, 75, 2);
  base::PrintAt(9, 7, base::ProgTekst(txt::kCompilingSource) + std::string(source));
  base::PrintAt(10, 7, base::ProgTekst(txt::kCompilingInto) + std::string(compiled));
  const int lines[] = {txt::kCompilingLine1, txt::kCompilingLine2, txt::kCompilingLine3};
  for (int i = 0; i < 3; ++i) base::PrintAt(12 + i, 7, base::ProgTekst(lines[i]));
  const std::string counter = base::ProgTekst(txt::kCompilingLines);
  base::PrintAt(15, 7, counter);
  return 7 + static_cast<int>(counter.size());
}

void beepIfEnabled() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

// Esc gives kCompileAbandoned, any other key kCompileReported.
int waitForKey() {
  base::KEYBUFFER.takeAll();
  return base::ToetsLees() == base::charKey(base::kEsc) ? kCompileAbandoned : kCompileReported;
}

int showFault(const CompileError& error) {
  beepIfEnabled();
  base::Kleur(4);
  base::KaderTeken(15, 3, 23, 78, 2);
  int row = 16;
  for (const std::string& line : faultReport(error)) base::PrintAt(row++, kFaultColumn, line);
  return waitForKey();
}

int showMissingFields(std::string_view names, int result) {
  const base::ScreenGuard keepScreen(1, 1, base::SYSINFO.INITREGELS, 80);
  beepIfEnabled();
  base::Kleur(4);
  base::VensterTeken(15, 3, 23, 78, 2, "Unknown fields", 0);
  int row = 16;
  for (const std::string& line : missingFieldLines(names)) base::PrintAt(row++, kFaultColumn, line);
  const int key = waitForKey();
  base::Kleur(1);
  return key == kCompileAbandoned ? kCompileReported : result;
}

void deleteIfWritable(std::string_view name) {
  if (base::BestandBestaat(name) && base::BestandToegang(name, 2)) base::WissenBestand(name);
}

// Writes the whole file, hands it to the disk and gives it the time of its newest source.
bool writeCompiled(int number, std::string_view bytes, double time) {
  return base::seekByte(number, 1) && base::writeBytes(number, bytes) && base::FileFlush(number) &&
         base::BestandNrDatumSet(number, time, true);
}

}  // namespace

std::vector<std::string> faultReport(const CompileError& error) {
  std::vector<std::string> lines{"ERROR : " + error.message,
                                 "file  : " + error.file + "  line : " + std::to_string(error.line) + ":",
                                 ""};
  for (std::size_t at = 0; at < error.statement.size() && lines.size() < 3 + kStatementRows;
       at += kStatementPiece)
    lines.push_back(error.statement.substr(at, kStatementPiece));
  return lines;
}

std::vector<std::string> missingFieldLines(std::string_view names) {
  std::vector<std::string> lines{""};
  std::string list(names.substr(names.empty() || names.front() != '|' ? 0 : 1));
  bool first = true;
  while (!list.empty()) {
    const auto bar = list.find('|');
    const std::string name = list.substr(0, bar);
    list.erase(0, bar == std::string::npos ? list.size() : bar + 1);
    if (name.empty()) continue;
    if (!first) lines.back() += ", ";
    const int column = kFaultColumn + static_cast<int>(lines.back().size());
    if (!first && kLastNameColumn - column < static_cast<int>(name.size())) lines.emplace_back();
    lines.back() += name;
    first = false;
  }
  lines.back() += ".";
  return lines;
}

int VTXcompileFile(std::string_view source, std::string_view compiled) {
  const TablesClosed closeTablesWhileCompiling;
  const int countColumn = drawProgressWindow(source, compiled);
  const std::string sourceName = base::PadCompleet(base::RUNPATH, source);
  if (!base::BestandBestaat(sourceName)) return kCompileReported;
  deleteIfWritable(compiled);
  const int number = base::OpenenBestand(compiled, "B", "RW", "RW");
  if (number == 0) return kCompileAbandoned;

  DiskSources sources(countColumn);
  const CompileRequest request{sourceName, engine::fieldText(base::SYSINFO.UITVOERTAAL), fieldStarCount()};
  const CompileOutcome outcome = compileProgram(request, sources);
  base::Positie(22, 1);

  if (outcome.status != CompileStatus::kCompiled) {
    base::SluitenBestand(number);
    base::WissenBestand(compiled);
    if (outcome.status == CompileStatus::kUnreadable) return kCompileReported;
    return outcome.status == CompileStatus::kFailed ? showFault(outcome.error) : kCompileAbandoned;
  }

  const std::string definition = base::PadCompleet(base::RUNPATH, engine::fieldText(engine::BESTAND.DEFFILE));
  const double newest = std::max(outcome.code.newestSource, base::BestandDatumGet(definition, true));
  const std::string folder = base::PadDirectory(source);
  IncludeTable table{withoutFolder(definition, base::RUNPATH), {}, outcome.code.starts};
  for (const std::string& file : outcome.code.files) table.files.push_back(withoutFolder(file, folder));
  const std::string bytes = compiledFileBytes(BINheaderGet(HeaderType::kProgram), outcome.code.used,
                                              outcome.code.commandBlock, table);
  const bool written = writeCompiled(number, bytes, newest);
  base::SluitenBestand(number);
  if (!written) {
    base::WissenBestand(compiled);
    return kCompileAbandoned;
  }
  if (!outcome.code.missingFields.empty() && (base::SYSINFO.DEBUG & kDebugShowMissingFields) != 0)
    return showMissingFields(outcome.code.missingFields, kCompileComplete);
  return kCompileComplete;
}

}  // namespace tolbrix::vtx
