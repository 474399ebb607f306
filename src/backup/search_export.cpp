#include "backup/search_export.h"

#include <algorithm>
#include <vector>

#include "backup/file_utilities.h"
#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/profile_file.h"
#include "base/io/settings.h"
#include "base/io/texts.h"
#include "base/text/bytes.h"
#include "base/text/code_page.h"
#include "base/text/letter_case.h"
#include "base/text/line_split.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "texts/tqbackup.h"

namespace tolbrix::backup {
namespace {

constexpr std::string_view kHeaderStart = "#TOLBRIX# ";
constexpr std::string_view kSearchFolder = "TQZOEK";
constexpr std::string_view kMemoLineBreak = "<13>";
constexpr int kMemoLineWidth = 31999;
constexpr int kProgressEvery = 10;
constexpr int kTextColumn = 5, kLastBarColumn = 76;

// The search tool's settings file, in the same folder, names for each search file the genealogy
// its hits belong to and the text it lists it by. A file the export recorded carries a mark, so
// that it is told from one that the tool described by guessing from a catalogue.
constexpr std::string_view kToolSettings = "TQZOEK.INI";
constexpr std::string_view kDirectoryKey = "Directory", kExtensionKey = "Extension", kCharsetKey = "Charset",
                           kDescriptionKey = "Description", kGenealogyKey = "TOLBRIX file",
                           kExportedKey = "Exported";
constexpr std::string_view kOemCharset = "ASCII";
constexpr int kMostNamesakes = 99;

bool isNumberField(int type) {
  return type == engine::kInteger16 || type == engine::kInteger32 || type == engine::kSingle;
}
bool isMemoField(int type) {
  return type == engine::kMemoLines || type == engine::kMemoLine;
}

// The field that holds the record's number, and the two that point at persons, by table.
int recordNumberField(int table) {
  return std::abs(table == engine::kPersons ? engine::BESTAND.VELDPERSOONRECORD
                                            : engine::BESTAND.VELDRELATIERECORD);
}

// The placeholder of a reference field's second column; none for another field.
const std::string* referenceTitle(int table, int field) {
  const auto& roles = engine::BESTAND;
  if (table == engine::kPersons) {
    if (field == roles.VELDVADER) return &engine::FUNKTIE.VADER;
    if (field == roles.VELDMOEDER) return &engine::FUNKTIE.MOEDER;
  } else {
    if (field == std::abs(roles.VELDMAN)) return &engine::FUNKTIE.MAN;
    if (field == std::abs(roles.VELDVROUW)) return &engine::FUNKTIE.VROUW;
  }
  return nullptr;
}

int fieldCount(int table) {
  return engine::layoutOf(table).fieldCount;
}

std::string quotedColumn(std::string_view text) {
  return "\"" + quotedSearchValue(text) + "\"";
}

std::string personName(std::int32_t person) {
  if (person == 0) return {};
  const engine::RecordGuard keep(engine::kPersons);
  engine::RecordLees(engine::kPersons, person);
  const unsigned flags = engine::kReadMemoText | engine::kWithoutMemoEnd;
  return engine::VeldInhoudGet(engine::kPersons, engine::BESTAND.VELDVOORNAAM, flags).text + " " +
         engine::VeldInhoudGet(engine::kPersons, engine::BESTAND.VELDACHTERNAAM, flags).text;
}

// A memo's lines end in CR as the memo file keeps them, or in the line-break code ESC CR.
std::string withLineBreakCodes(std::string_view memo) {
  std::string coded;
  for (std::size_t i = 0; i < memo.size(); ++i) {
    if (memo[i] == '\r' && (i == 0 || memo[i - 1] != base::kEsc)) coded += base::kEsc;
    coded += memo[i];
  }
  return coded;
}

std::string memoColumn(int table, int field) {
  const std::string memo =
      withLineBreakCodes(engine::VeldInhoudGet(table, field, engine::kReadMemoText).text);
  std::string column;
  bool first = true;
  for (int position = 1; position > 0;) {
    const base::TextPiece piece = base::TekstAfbreken(memo, position, kMemoLineWidth, base::kSplitPlain);
    if (!piece.text.empty() || !piece.last()) {
      column += (first ? "" : std::string(kMemoLineBreak)) + quotedSearchValue(piece.text);
      first = false;
    }
    position = piece.next;
  }
  return "\"" + column + "\"";
}

// Whether the buffered record has a line in its search file: a protected person has none, and a
// marriage only while one of its partners is let out, who keeps his side of it.
bool lineWritten(int table) {
  if (engine::letOut(table)) return true;
  if (table == engine::kPersons) return false;
  const engine::PointerPair partners = engine::bufferPointers(table);
  return (partners.first > 0 && engine::personLetOut(partners.first)) ||
         (partners.second > 0 && engine::personLetOut(partners.second));
}

std::string column(int table, std::int32_t record, int field) {
  const int type = engine::fieldsOf(table)[static_cast<std::size_t>(field)].VELDTYPE;
  if (field == recordNumberField(table)) return std::to_string(record);
  if (referenceTitle(table, field) != nullptr) {
    // A reference names a protected person no more than his own line would.
    std::int32_t person = engine::VeldInhoudGet(table, field, engine::kUnmasked).number;
    if (person > 0 && !engine::personLetOut(person)) person = 0;
    return std::to_string(std::max(person, 0)) + "," +
           quotedColumn(person > 0 ? personName(person) : std::string());
  }
  if (isNumberField(type)) return engine::VeldInhoudGet(table, field).text;
  if (isMemoField(type)) return memoColumn(table, field);
  return quotedColumn(engine::VeldInhoudGet(table, field).text);
}

std::string currentFolder() {
  std::string folder = platform::Drives::instance().currentFolder();
  if (!folder.ends_with('\\')) folder += '\\';
  return folder;
}

// The screen of one export: its frame, the tables' names and a bar behind each.
class ExportWindow {
 public:
  ExportWindow(std::string_view genealogy, int tables)
      : saved_(1, 1, 25, base::kScreenColumns), tables_(tables) {
    base::Kleur(base::kPairScreen);
    base::KaderTeken(2, 2, 23, 79, base::kFrameClear);
    base::Kleur(base::kPairMessage);
    base::KaderTeken(5, 3, tables + 10, 78, base::kFrameDouble);
    base::PrintAt(6, kTextColumn, base::ProgTekst(txt::kSearchFilesTitle));
    base::PrintAt(8, kTextColumn, base::ProgTekst(txt::kSearchFilesOf) + std::string(genealogy));
    int widest = kTextColumn;
    for (int table = 1; table <= tables; ++table) {
      base::PrintAt(table + 9, kTextColumn, engine::TabelNaam(table, 2, 0));
      widest = std::max(widest, base::terminal().cursorColumn());
    }
    barColumn_ = widest + 1;
  }
  void bar(int table, std::int64_t done, std::int64_t total) const {
    base::Kleur(base::kPairMessage);
    base::Voortgangsbalk(table + 9, barColumn_, std::max(1, kLastBarColumn - barColumn_ + 1),
                         static_cast<long>(done), static_cast<long>(std::max<std::int64_t>(total, 1)),
                         done == 0 ? base::kBarStart : 0);
  }

 private:
  base::ScreenGuard saved_;
  int tables_;
  int barColumn_ = kTextColumn;
};

std::string searchFileName(std::string_view stem, int table) {
  return std::string(stem) + ".PZ" + std::to_string(table);
}
std::string settingsSection(std::string_view stem, int table) {
  return std::string(kSearchFolder) + "\\" + searchFileName(stem, table);
}

// The name of a genealogy's search files: its own name, unless a namesake in another folder
// holds that already; then the name with "~2", "~3" and so on. A genealogy keeps the name it
// was given before, and a name whose files are gone is free again.
std::string searchFileStem(const base::ProfileFile& settings, const std::string& folder,
                           std::string_view name, std::string_view genealogy) {
  std::optional<std::string> free;
  for (int number = 1; number <= kMostNamesakes; ++number) {
    const std::string stem =
        number == 1 ? std::string(name) : std::string(name) + "~" + std::to_string(number);
    const std::string section = settingsSection(stem, engine::kPersons);
    const bool recorded = settings.value(section, kExportedKey).has_value();
    const std::string owner = settings.value(section, kGenealogyKey).value_or("");
    if (recorded && base::UPCASE(owner) == base::UPCASE(genealogy)) return stem;
    const bool taken =
        recorded && !owner.empty() && platform::describe(folder + "\\" + searchFileName(stem, 1));
    if (!taken && !free) free = stem;
    if (!recorded) break;
  }
  return free.value_or(std::string(name));
}

// Tells the search tool whose search files these are. A settings file that cannot be written
// leaves the tool to name them from the catalogues, as it does for files of older installs.
void recordSearchFiles(base::ProfileFile settings, std::string_view stem, int tables,
                       std::string_view genealogy, std::string_view description) {
  const std::string listed =
      description.empty() ? base::PadSplitsen(genealogy).name : std::string(description);
  for (int table = 1; table <= tables; ++table) {
    if (fieldCount(table) == 0) continue;
    const std::string section = settingsSection(stem, table);
    settings.set(section, kDirectoryKey, std::string(kSearchFolder) + "\\");
    settings.set(section, kExtensionKey, ".PZ" + std::to_string(table));
    settings.set(section, kCharsetKey, kOemCharset);
    settings.set(section, kDescriptionKey, base::OEMnaarANSI(listed) + " (" + std::to_string(table) + ")");
    settings.set(section, kGenealogyKey, genealogy);
    settings.set(section, kExportedKey, "1");
  }
  (void)settings.save();
}

enum class TableEnd { Written, Stopped, Failed };

bool askStop() {
  return askLetter({base::ProgTekst(txt::kSearchFilesStop)}, true, kQuestionCentred, base::kEditCapitals) ==
         Reply::Yes;
}

TableEnd writeTable(int table, const std::string& file, const ExportWindow& window) {
  if (fieldCount(table) == 0) return TableEnd::Written;
  const base::FileNumberGuard out(base::OpenenBestand(file, "O", "W", "RW"));
  if (!out) {
    (void)base::showMessage(
        {base::ProgTekst(txt::kSearchFileNotMade) + file, base::ProgTekst(txt::kSearchFileInUse),
         base::ProgTekst(txt::kSearchFilesSkipped)},
        base::kMessageBeep);
    return TableEnd::Failed;
  }
  window.bar(table, 0, 1);
  bool written = base::writeLine(out.get(), searchHeader(table)).ok();
  const std::int32_t count = engine::TABEL[static_cast<std::size_t>(table)].AANTALRECORDS;
  for (std::int32_t record = 1; record <= count && written; ++record) {
    if (record % kProgressEvery == 0) window.bar(table, record, count);
    engine::RecordLees(table, record);
    if (engine::RecordGewist(table) || !lineWritten(table)) continue;
    if (base::InkeyAlt() == base::charKey(base::kEsc) && askStop()) return TableEnd::Stopped;
    written = base::writeLine(out.get(), searchLine(table, record)).ok();
  }
  window.bar(table, count, count);
  // The lines wait in the file's buffer: only its flush shows that the disk took them.
  if (written) written = base::finishOutput(out.get()).ok();
  if (!written)
    (void)base::showMessage(
        {base::ProgTekst(txt::kSearchFileNotMade) + file, base::ProgTekst(txt::kSearchFileNoRoom),
         base::ProgTekst(txt::kSearchFilesSkipped)},
        base::kMessageBeep);
  return written ? TableEnd::Written : TableEnd::Failed;
}

}  // namespace

std::string quotedSearchValue(std::string_view text) {
  return base::TekenCodes(text, "\"");
}

std::string searchHeader(int table) {
  std::string header(kHeaderStart);
  for (int field = 1; field <= fieldCount(table); ++field) {
    if (field > 1) header += ',';
    header += engine::fieldText(engine::fieldsOf(table)[static_cast<std::size_t>(field)].VELDNAAM);
    if (const std::string* title = referenceTitle(table, field)) header += "," + *title;
  }
  return header;
}

std::string searchLine(int table, std::int32_t record) {
  std::string line;
  for (int field = 1; field <= fieldCount(table); ++field) {
    if (field > 1) line += ',';
    line += column(table, record, field);
  }
  return line;
}

SearchFilesMade ZoekExport(std::string_view path, std::string_view description) {
  const std::string genealogy(path);  // the caller may pass STAMFILE itself
  const engine::ScopedDisplayOptions plain(0);
  // The search files leave the program as any output does, under the privacy set for output.
  const engine::ScopedPrivacyLimit outputLimit(base::PRIVACYINSTELLING);
  engine::STAMFILE = genealogy;
  const std::string folder = currentFolder() + std::string(kSearchFolder);
  const base::ProfileFile settings = base::ProfileFile::load(currentFolder() + std::string(kToolSettings));
  const std::string name = searchFileStem(settings, folder, base::PadSplitsen(genealogy).name, genealogy);
  const std::string stem = folder + "\\" + name;
  if (!base::PadBruikbaar(stem)) (void)platform::makeFolder(folder);
  std::string definition = genealogy + ".DEF";
  engine::LeesDefinitieFile(definition);
  const int tables = std::clamp(engine::BESTAND.AANTALTABELLEN, 0, engine::kTableCount);
  const auto searchFile = [&](int table) { return searchFileName(stem, table); };
  bool stopped = false, failed = false, opened = false;
  int written = 0;
  {
    const ExportWindow window(genealogy, tables);
    if (!definition.empty() &&
        engine::TabelOpenen(genealogy, 0, engine::kOpenReadOnly) == engine::kTablesOpen) {
      opened = true;
      for (int table = 1; table <= tables && !stopped && !failed; ++table) {
        const TableEnd end = writeTable(table, searchFile(table), window);
        stopped = end == TableEnd::Stopped;
        failed = end == TableEnd::Failed;
        if (end == TableEnd::Written && fieldCount(table) > 0) ++written;
      }
    }
    engine::TabelSluiten(0);
    engine::FILESOPEN = engine::kTableNotOpened;
  }
  if (stopped || failed) {
    for (int table = 1; table <= tables; ++table) (void)base::WissenBestand(searchFile(table));
    return {stopped, 0, failed};
  }
  if (opened) recordSearchFiles(settings, name, tables, genealogy, description);
  return {false, written};
}

}  // namespace tolbrix::backup
