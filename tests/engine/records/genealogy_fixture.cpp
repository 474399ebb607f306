#include "engine/records/genealogy_fixture.h"

#include <fstream>

#include "base/io/file_numbers.h"
#include "engine/records/pointer_bytes.h"
#include "engine/relations/index_file.h"

namespace tolbrix::engine {
namespace {

struct FieldSpec {
  std::int32_t type;
  std::int32_t length;
};

void define(int table, std::initializer_list<FieldSpec> specs) {
  TableLayout& layout = layoutOf(table);
  std::int32_t position = 1;
  std::int32_t number = 0;
  for (const FieldSpec& spec : specs) {
    MenuItemType& field = layout.fields[static_cast<std::size_t>(++number)];
    field.VELDTYPE = spec.type;
    field.VELDLENGTE = spec.length;
    field.RECORDPOSITIE = position;
    position += spec.length;
  }
  layout.fieldCount = number;
  TABEL[static_cast<std::size_t>(table)].RECORDLENGTE = position - 1;
}

const char* kFiles[kTableCount + 1][2] = {{}, {"FAM.PER", "FAM.IXP"}, {"FAM.REL", "FAM.IXR"}};

}  // namespace

GenealogyTest::GenealogyTest(bool longPointers) {
  CURRENT_GENEALOGY = Genealogy();
  BESTAND.LONGPOINTERS = longPointers;
  BESTAND.AANTALTABELLEN = 2;
  BESTAND.TABELPERSONEN = kPersons;
  BESTAND.TABELHUWELIJKEN = kRelations;
  BESTAND.VELDPERSOONRECORD = kRecordNr;
  BESTAND.VELDVADER = kFather;
  BESTAND.VELDMOEDER = kMother;
  BESTAND.VELDACHTERNAAM = kSurname;
  BESTAND.VELDGESLACHT = kSex;
  BESTAND.VELDGEBOORTEDATUM = kBirth;
  BESTAND.VELDOVERLIJDENSDATUM = kDeath;
  BESTAND.VELDMAN = -kHusband;
  BESTAND.VELDVROUW = -kWife;
  BESTAND.VELDWETTELIJKDATUM = -kCivil;
  BESTAND.VELDKERKELIJKDATUM = -kChurch;
  BESTAND.VELDSCHEIDINGDATUM = -kDivorce;
  const std::int32_t w = width();
  define(kPersons, {{kRecordNumberField, 0},
                    {kFatherPointer, w},
                    {kMotherPointer, w},
                    {kText, 12},
                    {kText, 1},
                    {kDate, 10},
                    {kDate, 10},
                    {kInteger16, 2}});
  define(kRelations, {{kHusbandPointer, w}, {kWifePointer, w}, {kDate, 10}, {kDate, 10}, {kDate, 10}});
  TABEL[kPersons].INDEXEXT = ".IXP";
  TABEL[kRelations].INDEXEXT = ".IXR";
  openFiles();
  RecordNieuw(kPersons);
  RecordNieuw(kRelations);
}

GenealogyTest::~GenealogyTest() {
  closeFiles();
  CURRENT_GENEALOGY = Genealogy();
}

void GenealogyTest::openFiles() {
  for (int table = 1; table <= kTableCount; ++table) {
    TabelType& descriptor = TABEL[static_cast<std::size_t>(table)];
    descriptor.FILENUMMER = base::OpenenBestand(std::string("T:\\") + kFiles[table][0], "B", "RW", "RW");
    descriptor.INDEXFILENUMMER = base::OpenenBestand(std::string("T:\\") + kFiles[table][1], "B", "RW", "RW");
    descriptor.AANTALRECORDS = static_cast<std::int32_t>(base::fileLength(descriptor.FILENUMMER) /
                                                         static_cast<std::uint64_t>(descriptor.RECORDLENGTE));
  }
}

void GenealogyTest::closeFiles() {
  for (int table = 1; table <= kTableCount; ++table) {
    TabelType& descriptor = TABEL[static_cast<std::size_t>(table)];
    forgetCachedRecords(table);
    base::SluitenBestand(descriptor.FILENUMMER);
    base::SluitenBestand(descriptor.INDEXFILENUMMER);
    descriptor.FILENUMMER = descriptor.INDEXFILENUMMER = 0;
    IndexFileVergeten(table);
  }
}

std::string GenealogyTest::bytesOf(const std::string& name) {
  for (int table = 1; table <= kTableCount; ++table) {
    base::FileFlush(TABEL[static_cast<std::size_t>(table)].FILENUMMER);
    base::FileFlush(TABEL[static_cast<std::size_t>(table)].INDEXFILENUMMER);
  }
  return folder.read(name);
}

void GenealogyTest::replaceFile(const std::string& name, const std::string& bytes) {
  closeFiles();
  folder.write(name, bytes);
  openFiles();
}

void GenealogyTest::setText(int table, std::int32_t field, const std::string& text) {
  const MenuItemType& item = fieldsOf(table)[static_cast<std::size_t>(field)];
  std::string value = text;
  value.resize(static_cast<std::size_t>(item.VELDLENGTE), ' ');
  TABELRECORD[static_cast<std::size_t>(table)].replace(static_cast<std::size_t>(item.RECORDPOSITIE - 1),
                                                       value.size(), value);
}

void GenealogyTest::setPointers(int table, PointerPair pair) {
  std::string& record = TABELRECORD[static_cast<std::size_t>(table)];
  const PointerFields fields = pointerFieldsOf(table);
  const auto offsetOf = [table](std::int32_t field) {
    return static_cast<std::size_t>(fieldsOf(table)[static_cast<std::size_t>(field)].RECORDPOSITIE - 1);
  };
  writePointer(record, offsetOf(fields.first), width(), pair.first);
  writePointer(record, offsetOf(fields.second), width(), pair.second);
}

RecordWrite GenealogyTest::writePerson(RecordNumber record, const Person& person, Keeping keeping) {
  RecordNieuw(kPersons);
  setPointers(kPersons, person.parents);
  setText(kPersons, kSurname, person.surname);
  setText(kPersons, kSex, person.sex);
  setText(kPersons, kBirth, person.birth);
  setText(kPersons, kDeath, person.death);
  return RecordSchrijf(kPersons, record, keeping);
}

RecordWrite GenealogyTest::writeMarriage(RecordNumber record, const Marriage& marriage) {
  RecordNieuw(kRelations);
  setPointers(kRelations, marriage.partners);
  setText(kRelations, kCivil, marriage.civil);
  setText(kRelations, kChurch, marriage.church);
  setText(kRelations, kDivorce, marriage.divorce);
  return RecordSchrijf(kRelations, record);
}

std::string widthName(const ::testing::TestParamInfo<bool>& longPointers) {
  return longPointers.param ? "FourBytes" : "TwoBytes";
}

std::vector<PointerPair> pairsOfBytes(const std::string& bytes, int width) {
  std::vector<PointerPair> pairs;
  const auto entry = 2 * static_cast<std::size_t>(width);
  for (std::size_t at = 0; at + entry <= bytes.size(); at += entry) {
    pairs.push_back(
        {*readPointer(bytes, at, width), *readPointer(bytes, at + static_cast<std::size_t>(width), width)});
  }
  return pairs;
}

}  // namespace tolbrix::engine
