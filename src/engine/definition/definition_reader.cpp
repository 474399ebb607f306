#include "engine/definition/definition_reader.h"

#include <set>
#include <tuple>

#include "base/io/fatal.h"
#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/text/letter_case.h"
#include "engine/definition/reader_parts.h"
#include "engine/field_names.h"
#include "engine/records/record_file.h"

namespace tolbrix::engine {

using namespace definition;

namespace {

// A chain of references this deep is taken for a loop as well.
constexpr std::size_t kMaxReferences = 16;

std::optional<std::vector<std::string>> readAllLines(std::string_view path) {
  const base::FileNumberGuard file(base::OpenenBestand(path, "I", "R", "W"));
  if (!file) return std::nullopt;
  std::vector<std::string> lines;
  while (auto line = base::readLine(file.get())) lines.push_back(std::move(*line));
  return lines;
}

// The model of no definition at all.
void clearDefinition() {
  for (int t = 0; t <= kTableCount; ++t) {
    TABEL[static_cast<std::size_t>(t)] = TabelType{};
    TABELRECORD[static_cast<std::size_t>(t)].clear();
    TableLayout& layout = CURRENT_GENEALOGY.layout[static_cast<std::size_t>(t)];
    layout = TableLayout{};
    layout.screenLines[1].assign(1, kEndOfScreen);
    layout.fields[0].RECORDPOSITIE = 1;
    layout.fields[0].TAGPOSITIE = 1;
  }
  TAGREEKS.clear();
  clearFieldNames();
}

// The defaults of a definition about to be read.
void resetFileDescription(const std::string& name) {
  BESTAND = BestandType{};
  FUNKTIE = FunktieType{};
  Genealogy& g = CURRENT_GENEALOGY;
  for (auto& list : {&g.listFile, &g.showText})
    for (std::string& text : *list) text.clear();
  for (auto* perIndex : {&g.selection, &g.sort, &g.mark})
    for (auto& table : *perIndex)
      for (std::string& text : table) text.clear();
  for (auto& table : g.markCount) table.fill(0);
  BESTAND.DEFFILE = cut(name, 256);
}

class SectionReader {
 public:
  SectionReader(std::vector<std::string> lines, const std::string& name) : lines_(std::move(lines)) {
    opened_.insert(base::UPCASE(name));
  }

  // False when the definition is refused.
  bool readAll() {
    takeFirstLine();
    while (auto raw = lines_.next()) {
      const std::string_view line = trim(*raw);
      if (!isSectionHeader(line)) continue;
      const std::string header = line.front() == '[' ? base::UPCASE(line) : std::string(line);
      if (header == "\\6") return true;
      if (!readSection(header)) {
        BESTAND.DEFVERSIE = kDefinitionRejected;
        return false;
      }
    }
    return true;
  }

 private:
  // The first line decides the form; in the line-code form a first line that is no header is
  // passed over.
  void takeFirstLine() {
    const auto first = lines_.next();
    if (!first) return;
    const std::string_view line = trim(*first);
    if (base::UPCASE(line).starts_with("[TOLBRIX]")) {
      BESTAND.DEFVERSIE = kIniDefinition;
      lines_.giveBack();
    } else {
      BESTAND.DEFVERSIE = kLineCodeDefinition;
      if (line.starts_with('\\')) lines_.giveBack();
    }
  }

  bool readSection(const std::string& header) {
    if (header == "[TOLBRIX]" || header == "[GENERAL]") return DefAlgemeenLees(lines_);
    if (header >= "[TABLE_1]" && header <= "[TABLE_9]") return readTable(header[7] - '0');
    if (header == "[GENEALOGICAL]") {
      DefGenealogischLees(lines_);
      return true;
    }
    if (header == "\\0") return followReference();
    if (header == "\\1") {
      DefAlgemeneRegelsLees(lines_);
      return true;
    }
    if (header == "\\2" || header == "\\4") {
      currentTable_ = DefSchermRegelsLees(header == "\\2" ? kPersons : kRelations, lines_);
      return true;
    }
    if (header == "\\3" || header == "\\5") {
      if (currentTable_ != 0) return DefVeldRegelsLees(currentTable_, lines_);
      return true;
    }
    if (header == "\\31" || header == "\\51") {
      DefVervangRegelsLees(header == "\\31" ? kPersons : kRelations, lines_);
      return true;
    }
    base::fatal("LeesDefinitieFile", "RegelCode$", header);
  }

  // Only tables 1 and 2 have a place in the model; sections of tables 3 to 9 are read past.
  bool readTable(int table) {
    const bool modelled = table == kPersons || table == kRelations;
    if (modelled) {
      BESTAND.AANTALTABELLEN = table;
      (table == kPersons ? BESTAND.TABELPERSONEN : BESTAND.TABELHUWELIJKEN) = table;
    }
    currentTable_ = modelled ? table : 0;
    return DefTabelLees(table, lines_);
  }

  // "\0": the next line names the definition to read instead. A file met again is a loop.
  bool followReference() {
    const auto reference = lines_.next();
    if (!reference) return false;
    BESTAND.DEFFILE = cut(*reference, 256);
    const std::string path = base::PadCompleet(base::RUNPATH, *reference);
    if (!opened_.insert(base::UPCASE(path)).second || opened_.size() > kMaxReferences) return false;
    auto lines = readAllLines(path);
    if (!lines) return false;
    lines_.replaceWith(std::move(*lines));
    takeFirstLine();
    return true;
  }

  DefinitionLines lines_;
  int currentTable_ = 0;
  std::set<std::string> opened_;
};

// The date parts' places in DATUMFORMAAT, Dutch letters where the English ones are absent.
void findDateParts() {
  const auto place = [](std::string_view format, std::string_view part, std::string_view other) {
    auto at = format.find(part);
    if (at == std::string_view::npos) at = format.find(other);
    return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at) + 1;
  };
  const std::string_view format = BESTAND.DATUMFORMAAT;
  BESTAND.POSDD = place(format, "DD", "TT");
  BESTAND.POSMM = place(format, "MM", "MM");
  BESTAND.POSYYYY = place(format, "YYYY", "JJJJ");
}

void compileShowTexts() {
  const auto& compile = definitionHooks().compileShowText;
  if (!compile) return;
  for (int t = 1; t <= kTableCount; ++t) {
    std::string& text = CURRENT_GENEALOGY.showText[static_cast<std::size_t>(t)];
    if (text.empty()) continue;
    auto code = compile(t, text);
    text = code ? std::move(*code) : std::string();
  }
}

// Nothing half-read stays behind a refused definition.
void refuse(std::string& name) {
  clearDefinition();
  name.clear();
  BESTAND.DEFFILE.clear();
}

}  // namespace

DefinitionHooks& definitionHooks() {
  static DefinitionHooks hooks;
  return hooks;
}

void LeesDefinitieFile(std::string& name) {
  clearDefinition();
  if (!base::BestandBestaat(name)) return refuse(name);
  resetFileDescription(name);
  auto lines = readAllLines(name);
  if (!lines) return refuse(name);
  SectionReader reader(std::move(*lines), name);
  if (!reader.readAll()) return refuse(name);
  if (BESTAND.AANTALTABELLEN == 0) {
    BESTAND.DEFVERSIE = kDefinitionRejected;
    return refuse(name);
  }
  readAliasNames(trimRight(base::SYSINFO.TAAL));
  findDateParts();
  BESTAND.STATUS = isFullGenealogy(BESTAND) ? kFullGenealogy : 0;
  for (int t = 1; t <= BESTAND.AANTALTABELLEN; ++t) RecordNieuw(t);
  compileShowTexts();
}

}  // namespace tolbrix::engine
