// A GD file set (persons, relations, places and remarks, the input split into the four files)
// opened and walked as the import walks it: the counts checked against the files, the records
// numbered, and of each live record every item made into a field's text, with its places, dates
// and remark chains, and its parents and partners found.
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/gd/gd_family.h"
#include "exchange/gd/gd_file_set.h"
#include "exchange/gd/gd_import_fields.h"
#include "exchange/gd/gd_items.h"
#include "setting/shipped_setting.h"

namespace {

using namespace tolbrix::exchange::gd;

// Every item, in each of the joins.
template <typename Record, typename Fill>
void fillEveryItem(const Record& record, std::size_t items, Fill fill) {
  std::string links;
  for (std::size_t g = 1; g <= items; ++g) links.push_back(static_cast<char>(g));
  for (const FieldJoin join : {FieldJoin::Blank, FieldJoin::Line, FieldJoin::Replace})
    static_cast<void>(fill(record, links, join, [] { return std::string("before"); }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tolbrix::fuzzing::prepareDrives({});
  const auto parts =
      tolbrix::fuzzing::splitParts(std::string_view(reinterpret_cast<const char*>(data), size), 4);
  const GdFileNames names{
      tolbrix::fuzzing::workFile("GD.PER", parts[0]), tolbrix::fuzzing::workFile("GD.REL", parts[1]),
      tolbrix::fuzzing::workFile("GD.PLT", parts[2]), tolbrix::fuzzing::workFile("GD.OPM", parts[3])};
  GdFileSet files;
  if (files.open(names)) return 0;
  ImportContext context;
  context.place = [&files](std::int32_t n) { return files.place(n); };
  context.remark = [&files](std::int32_t start, std::int16_t kind) { return files.remark(start, kind); };
  context.dateWords = {"ca.", "voor", "na", "-"};
  for (const bool keepNumbers : {false, true}) {
    const ImportNumbers numbers = numberFileSet(files, keepNumbers);
    const auto relation = [&files](std::int32_t r) { return files.relation(r); };
    for (std::int32_t i = 2; i <= files.personCount() + 1; ++i) {
      const PersonRecord person = files.person(i);
      fillEveryItem(person, personItems().size(),
                    [&](const auto& record, auto links, auto join, auto current) {
                      return fillPersonField(record, links, join, current, context);
                    });
      static_cast<void>(parentsOf(person.number(PersonField::ParentsRelation), numbers.relations,
                                  numbers.persons, relation));
    }
    for (std::int32_t i = 2; i <= files.relationCount() + 1; ++i) {
      const RelationRecord couple = files.relation(i);
      fillEveryItem(couple, relationItems().size(),
                    [&](const auto& record, auto links, auto join, auto current) {
                      return fillRelationField(record, links, join, current, context);
                    });
      for (const RelationField partner : {RelationField::Husband, RelationField::Wife})
        static_cast<void>(personReference(couple.number(partner), numbers.persons));
    }
  }
  files.close();
  return 0;
}
