#include "family_writer.h"

#include <sstream>
#include <string_view>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/texts.h"
#include "base/text/calendar.h"
#include "base/text/code_page.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/field_access.h"
#include "engine/memo/memo_file.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "engine/tag_lookup.h"
#include "texts/lng.h"

namespace tolbrix::examplefamily {
namespace {

using engine::BESTAND;
using engine::kPersons;
using engine::kRelations;

// The memo editor shows 61 columns; a line that fits needs no scrolling.
constexpr std::size_t kNoteWidth = 60;

// Every file that a genealogy may have, so that a rebuild starts from nothing.
constexpr std::string_view kGenealogyExtensions[] = {".DEF", ".PER", ".IXP", ".REL", ".IXR", ".MEM", ".IXI"};

std::string sexLetter(Sex sex) {
  return std::string(1, sex == Sex::Male ? BESTAND.KARAKTERMAN : BESTAND.KARAKTERVROUW);
}

std::string dateText(const SourceDate& date) {
  switch (date.kind) {
    case DateKind::About:
      return base::ProgTekst(txt::kDateAbout) + " " + std::to_string(date.year);
    case DateKind::Before:
      return base::ProgTekst(txt::kDateBefore) + " " + std::to_string(date.year);
    case DateKind::After:
      return base::ProgTekst(txt::kDateAfter) + " " + std::to_string(date.year);
    case DateKind::Exact:
      break;
  }
  const base::DateLayout layout{BESTAND.DATUMFORMAAT, BESTAND.POSDD, BESTAND.POSMM, BESTAND.POSYYYY};
  std::string format = BESTAND.DATUMFORMAAT;
  return base::DatumNorm(format, layout, date.year * 10000 + date.month * 100 + date.day);
}

// The fields of one event: its date by role, its place by tag path.
struct EventFields {
  std::int32_t date;
  const char* placeTag;
};

class RecordFiller {
 public:
  RecordFiller(int table, const FamilySource& family, const std::string& language)
      : table_(table), family_(family), language_(language) {}

  void text(std::int32_t field, const std::string& utf8) {
    if (utf8.empty() || !failure_.empty()) return;
    if (field == 0) return fail("the definition has no field for \"" + utf8 + "\"");
    const base::Cp437Text converted = base::utf8ToCp437(utf8);
    if (converted.firstMissing) return fail("\"" + utf8 + "\" has a character that code page 437 lacks");
    put(field, converted.text, 0);
  }

  void tagged(const char* tagPath, const std::string& utf8) { text(engine::KolomZoek(tagPath), utf8); }

  // A date is in the program's own code page already: its words come from the language file.
  void event(const EventFields& fields, const Event& event) {
    if (event.date && failure_.empty()) {
      if (fields.date == 0) return fail("the definition has no field for a date");
      put(fields.date, dateText(*event.date), 0);
    }
    tagged(fields.placeTag, event.place);
  }

  void pointer(std::int32_t field, std::size_t record) {
    if (record != 0 && failure_.empty()) put(field, std::to_string(record), 0);
  }

  void note(const char* tagPath, const Notes& notes) {
    const std::string text = FamilySource::note(notes, language_);
    if (text.empty() || !failure_.empty()) return;
    const base::Cp437Text converted = base::utf8ToCp437(memoLines(text, kNoteWidth));
    if (converted.firstMissing) return fail("a note has a character that code page 437 lacks: " + text);
    put(engine::KolomZoek(tagPath), converted.text, engine::kWriteMemoText);
  }

  // Writes the filled buffer as the record; what failed, naming `who`, or "".
  std::string store(std::size_t record, const std::string& who) {
    if (!failure_.empty()) return who + ": " + failure_;
    if (const engine::RecordWrite written = engine::RecordSchrijf(table_, static_cast<std::int32_t>(record));
        !written)
      return who + ": " + written.error.message;
    return "";
  }

 private:
  void put(std::int32_t field, const std::string& value, unsigned flags) {
    const int signedField = table_ == kRelations ? -std::abs(field) : field;
    if (const engine::FieldWritten written = engine::VeldInhoudPut(table_, signedField, value, flags);
        !written.ok())
      fail("field " + std::to_string(field) + " refused \"" + value + "\" " + written.failure);
  }
  void fail(std::string message) {
    if (failure_.empty()) failure_ = std::move(message);
  }

  int table_;
  const FamilySource& family_;
  const std::string& language_;
  std::string failure_;
};

std::string writePerson(const FamilySource& family, const SourcePerson& person, std::size_t record,
                        const std::string& language) {
  engine::RecordNieuw(kPersons);
  RecordFiller fill(kPersons, family, language);
  fill.text(BESTAND.VELDACHTERNAAM, person.surname);
  fill.text(BESTAND.VELDVOORNAAM, person.givenNames);
  fill.text(BESTAND.VELDGESLACHT, sexLetter(person.sex));
  fill.pointer(BESTAND.VELDVADER, person.father);
  fill.pointer(BESTAND.VELDMOEDER, person.mother);
  fill.event({BESTAND.VELDGEBOORTEDATUM, "INDI BIRT PLAC"}, person.birth);
  fill.event({BESTAND.VELDDOOPDATUM, "INDI CHR PLAC"}, person.christening);
  fill.event({BESTAND.VELDOVERLIJDENSDATUM, "INDI DEAT PLAC"}, person.death);
  fill.event({BESTAND.VELDBEGRAFENISDATUM, "INDI BURI PLAC"}, person.burial);
  if (!person.occupation.empty()) fill.tagged("INDI OCCU", family.word(person.occupation, language));
  fill.note("INDI NOTE", person.notes);
  return fill.store(record, person.id);
}

std::string writeMarriage(const FamilySource& family, const SourceMarriage& marriage, std::size_t record,
                          const std::string& language) {
  engine::RecordNieuw(kRelations);
  RecordFiller fill(kRelations, family, language);
  fill.pointer(BESTAND.VELDMAN, marriage.husband);
  fill.pointer(BESTAND.VELDVROUW, marriage.wife);
  fill.event({BESTAND.VELDWETTELIJKDATUM, "FAM MARR(CIVIL) PLAC"}, marriage.civil);
  fill.event({BESTAND.VELDKERKELIJKDATUM, "FAM MARR(CHURCH) PLAC"}, marriage.church);
  fill.event({BESTAND.VELDSCHEIDINGDATUM, "FAM DIV PLAC"}, marriage.divorce);
  fill.note("FAM NOTE", marriage.notes);
  return fill.store(record, "marriage " + std::to_string(record));
}

std::string writeRecords(const FamilySource& family, const std::string& language) {
  for (std::size_t n = 1; n <= family.persons.size(); ++n) {
    if (std::string failure = writePerson(family, family.persons[n - 1], n, language); !failure.empty())
      return failure;
  }
  for (std::size_t n = 1; n <= family.marriages.size(); ++n) {
    if (std::string failure = writeMarriage(family, family.marriages[n - 1], n, language); !failure.empty())
      return failure;
  }
  return "";
}

}  // namespace

std::string memoLines(const std::string& note, std::size_t width) {
  std::string memo;
  bool first = true;
  const auto addLine = [&](const std::string& line) {
    if (!first) memo += engine::kMemoLineEnd;
    memo += line;
    first = false;
  };
  std::istringstream paragraphs(note);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph)) {
    std::istringstream words(paragraph);
    std::string word, line;
    while (words >> word) {
      // Width counts characters, and a UTF-8 continuation byte is no character of its own.
      const auto length = [](const std::string& text) {
        std::size_t count = 0;
        for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return count;
      };
      if (!line.empty() && length(line) + 1 + length(word) > width) {
        addLine(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    addLine(line);
  }
  return memo;
}

std::string writeExample(const FamilySource& family, const ExampleTarget& target) {
  base::RUNPATH = base::CATPATH = base::LOCALPATH = target.languageFolder;
  base::ProgTekstenLaden(target.textFile, base::kIntoFirstStore);
  if (base::ProgTekst(txt::kDateAbout).empty()) return target.textFile + " holds no date words";

  for (std::string_view extension : kGenealogyExtensions)
    (void)base::WissenBestand(target.stem + std::string(extension));
  for (int table = 1; table <= engine::kTableCount; ++table)
    for (int index = 0; index <= engine::kMaxSortIndexes; ++index)
      (void)base::WissenBestand(target.stem + ".X" + std::to_string(table) + std::to_string(index));

  std::string definition = target.stem + ".DEF";
  if (!base::KopierenBestand(target.languageFolder + "STANDARD.DEF", definition))
    return "cannot copy " + target.languageFolder + "STANDARD.DEF to " + definition;
  engine::LeesDefinitieFile(definition);
  if (definition.empty()) return target.stem + ".DEF is not a definition that the program reads";
  if (engine::TabelOpenen(target.stem, 0, 0) != engine::kTablesOpen)
    return "cannot open the tables of " + target.stem;

  const std::string failure = writeRecords(family, target.language);
  // The record lists walk a table through its sort index, which must list every record.
  for (int table = 1; table <= engine::kTableCount; ++table) engine::SortIndexOpenen(table, 0);
  engine::TabelSluiten(0);
  return failure;
}

}  // namespace tolbrix::examplefamily
