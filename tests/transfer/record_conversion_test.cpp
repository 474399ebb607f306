// Converting one record between definitions: letters, dates, merges and the links that feed them.
#include "transfer/record_conversion.h"

#include <gtest/gtest.h>

namespace tolbrix::transfer {
namespace {

// A table of the given field types on one side.
void defineFields(Side& side, int table, const std::vector<int>& types) {
  auto& layout = side.genealogy.layout[static_cast<std::size_t>(table)];
  layout.fieldCount = static_cast<int>(types.size());
  for (std::size_t f = 0; f < types.size(); ++f) {
    auto& field = layout.fields[f + 1];
    field.VELDTYPE = types[f];
    field.VELDNAAM = "Field" + std::to_string(f + 1);
    field.SCHERMBREEDTE = 30;
  }
  side.genealogy.bestand.AANTALTABELLEN = 2;
}

TableLinks linked(int sources, int targets, const std::vector<std::pair<int, int>>& pairs) {
  TableLinks links(sources, targets);
  links.convert = true;
  for (const auto& [s, t] : pairs) {
    links.targetsOf[static_cast<std::size_t>(s)].push_back(t);
    links.sourcesOf[static_cast<std::size_t>(t)].push_back(s);
  }
  return links;
}

std::vector<engine::FieldValue> values(const std::vector<std::string>& texts) {
  std::vector<engine::FieldValue> all(1);
  for (const auto& text : texts) all.push_back({text, 0});
  return all;
}

Converter converterFor(const Side& source, const Side& target, const TableLinks& links) {
  return Converter{source, target, links, [](std::int32_t p) { return p; }, [](std::int32_t) { return "?"; }};
}

TEST(RecordConversion, TranslatesTheYesNoLettersOfMarriagesToo) {
  Side source, target;
  defineFields(source, engine::kRelations, {engine::kYesNo, engine::kYesNo});
  defineFields(target, engine::kRelations, {engine::kYesNo, engine::kYesNo});
  source.genealogy.bestand.KARAKTERWAAR = 'J';
  target.genealogy.bestand.KARAKTERWAAR = 'Y';
  const TableLinks links = linked(2, 2, {{1, 1}, {2, 2}});
  const ConversionInput input{engine::kRelations, Purpose::Create, 1, 1, values({"J", "N"}), {}};
  const ConversionResult result = converterFor(source, target, links).convert(input);
  EXPECT_EQ(result.stores[1]->text, "Y");
  EXPECT_EQ(result.stores[2]->text, "N");
}

TEST(RecordConversion, AMergeThroughASharedSourceKeepsTheFilledTargets) {
  Side source, target;
  defineFields(source, engine::kPersons, {engine::kText});
  defineFields(target, engine::kPersons, {engine::kText, engine::kText});
  const TableLinks links = linked(1, 2, {{1, 1}, {1, 2}});
  const ConversionInput input{engine::kPersons,  Purpose::Merge,      1, 7,
                              values({"Smith"}), values({"Berg", ""})};
  const ConversionResult result = converterFor(source, target, links).convert(input);
  EXPECT_FALSE(result.stores[1].has_value());
  ASSERT_TRUE(result.stores[2].has_value());
  EXPECT_EQ(result.stores[2]->text, "Smith");
}

TEST(RecordConversion, SeveralSourcesJoinAndAFixedValueFillsAnEmptyTarget) {
  Side source, target;
  defineFields(source, engine::kPersons, {engine::kText, engine::kText});
  defineFields(target, engine::kPersons, {engine::kText, engine::kText});
  TableLinks links = linked(2, 2, {{1, 1}, {2, 1}});
  links.fixedValue[2] = "Leiden";
  const ConversionInput input{engine::kPersons, Purpose::Create, 1, 1, values({"Jan  ", "Pieter"}), {}};
  const ConversionResult result = converterFor(source, target, links).convert(input);
  EXPECT_EQ(result.stores[1]->text, "Jan Pieter");
  EXPECT_EQ(result.stores[2]->text, "Leiden");
}

TEST(RecordConversion, AMergeBetweenEqualDefinitionsListsTheValueItDrops) {
  Side source, target;
  defineFields(source, engine::kPersons, {engine::kText});
  defineFields(target, engine::kPersons, {engine::kText});
  target.genealogy.tabel[engine::kPersons].NAAM1 = "Person";
  const TableLinks links(1, 1);
  const ConversionInput input{engine::kPersons, Purpose::Merge, 3, 9, values({"Delft"}), values({"Leiden"})};
  const ConversionResult result = converterFor(source, target, links).convert(input);
  EXPECT_EQ(result.stores[1]->text, "Leiden");
  ASSERT_EQ(result.dropped.size(), 1u);
  EXPECT_EQ(ImpRegel(result.dropped[0]), "Person,9,Field1,Delft\r\n");
}

TEST(DateRewriting, MovesTheDigitsIntoTheTargetFormat) {
  const base::DateLayout dutch{"DD-MM-YYYY", 1, 4, 7};
  const base::DateLayout iso{"YYYY-MM-DD", 9, 6, 1};
  const struct {
    const char* date;
    const char* rewritten;
  } cases[] = {
      {"03-04-1902", "1902-04-03"}, {"abt 1900", "abt 1900"}, {"31-02-1900", "31-02-1900"}, {"", ""}};
  for (const auto& [date, rewritten] : cases)
    EXPECT_EQ(DatumFormaatOmzetten(date, dutch, iso), rewritten) << date;
}

}  // namespace
}  // namespace tolbrix::transfer
