#include "config/charts/chart_layout.h"

#include <gtest/gtest.h>

#include "base/ui/key.h"

namespace tolbrix::config {
namespace {

reports::BlokRegel fieldAt(int row, int column, int length = 3) {
  reports::BlokRegel field;
  field.POSRIJ = row;
  field.POSKOLOM = column;
  field.WAARDEBREEDTE = length;
  return field;
}

reports::BlokSchema schemaOf(int kind) {
  reports::BlokSchema schema;
  schema.SCHEMASOORT = kind;
  schema.PERSOONBLOK.BLOKBREEDTE = 20;
  schema.PERSOONBLOK.BLOKHOOGTE = 6;
  schema.PERSOONBLOK.HRIJ = 3;
  schema.PERSOONBLOK.HLINKS = 18;
  schema.PERSOONBLOK.HRECHTS = 20;
  schema.PERSOONBLOK.VKOLOM = 10;
  schema.RELATIEBLOK = schema.PERSOONBLOK;
  schema.RELATIEBLOK.BLOKHOOGTE = 4;
  schema.PERSOONBLOK.VARIANTEN[1].BLOKREGELS = {fieldAt(6, 15, 6), fieldAt(2, 19, 1)};
  return schema;
}

TEST(ChartLayout, ANarrowerBlockPullsPointsAndFieldsInside) {
  auto schema = schemaOf(3);
  schema.PERSOONBLOK.BLOKBREEDTE = 16;
  BlokMatenBijwerken(schema, false);
  const auto& person = schema.PERSOONBLOK;
  EXPECT_EQ(person.HLINKS, 16);
  EXPECT_EQ(person.HRECHTS, 16);
  EXPECT_EQ(person.VKOLOM, 10);
  EXPECT_EQ(schema.RELATIEBLOK.BLOKBREEDTE, 16);
  EXPECT_EQ(schema.RELATIEBLOK.BLOKHOOGTE, 4);
  const auto& fields = person.VARIANTEN[1].BLOKREGELS;
  EXPECT_EQ(fields[0].POSKOLOM, 15);
  EXPECT_EQ(fields[0].WAARDEBREEDTE, 2);
  EXPECT_EQ(fields[1].POSKOLOM, 16);
  EXPECT_EQ(fields[1].WAARDEBREEDTE, 1);
}

TEST(ChartLayout, TheAncestorReportGivesBothBlocksOneSize) {
  auto across = schemaOf(4);
  across.PERSOONBLOK.BLOKHOOGTE = 2;
  BlokMatenBijwerken(across, true);
  EXPECT_EQ(across.RELATIEBLOK.BLOKHOOGTE, 2);
  EXPECT_EQ(across.RELATIEBLOK.HRIJ, 2);
  EXPECT_EQ(across.PERSOONBLOK.VARIANTEN[1].BLOKREGELS[0].POSRIJ, 2);
  auto down = schemaOf(5);
  down.PERSOONBLOK.BLOKBREEDTE = 8;
  BlokMatenBijwerken(down, true);
  EXPECT_EQ(down.RELATIEBLOK.BLOKBREEDTE, 8);
  EXPECT_EQ(down.RELATIEBLOK.BLOKHOOGTE, 6);
  EXPECT_EQ(down.RELATIEBLOK.VKOLOM, 8);
}

TEST(ChartLayout, FieldsAreKeptInReadingOrderAndTheCurrentOneFollows) {
  reports::BlokVariant variant;
  variant.BLOKREGELS = {fieldAt(2, 5), fieldAt(1, 9), fieldAt(2, 1), fieldAt(1, 9)};
  variant.BLOKREGELS[1].EXPRESSIE = "first";
  variant.BLOKREGELS[3].EXPRESSIE = "second";
  int current = 2;
  sortFields(variant, current);
  const auto& f = variant.BLOKREGELS;
  EXPECT_EQ(f[0].EXPRESSIE, "first");
  EXPECT_EQ(f[1].EXPRESSIE, "second");
  EXPECT_EQ(f[2].POSKOLOM, 1);
  EXPECT_EQ(f[3].POSKOLOM, 5);
  EXPECT_EQ(current, 2);
}

TEST(ChartLayout, FieldsMoveWithinTheBlockAndStopWhereTheyStillFit) {
  auto field = fieldAt(1, 17, 4);
  EXPECT_TRUE(moveField(field, base::scan::kRight, 6, 20));
  EXPECT_TRUE(moveField(field, base::scan::kRight, 6, 20));
  EXPECT_EQ(field.POSKOLOM, 17);
  EXPECT_TRUE(moveField(field, base::scan::kUp, 6, 20));
  EXPECT_EQ(field.POSRIJ, 1);
  auto empty = fieldAt(6, 20, 0);
  EXPECT_TRUE(moveField(empty, base::scan::kDown, 6, 20));
  EXPECT_EQ(empty.POSRIJ, 6);
  EXPECT_TRUE(moveField(empty, base::scan::kLeft, 6, 20));
  EXPECT_EQ(empty.POSKOLOM, 19);
  EXPECT_FALSE(moveField(empty, base::scan::kHome, 6, 20));
}

TEST(ChartLayout, ATemplateHoldsAtMostTwentyFields) {
  reports::BlokVariant variant;
  ASSERT_TRUE(insertField(variant, 0));
  EXPECT_EQ(variant.BLOKREGELS[0].WAARDEBREEDTE, 0);
  EXPECT_EQ(variant.BLOKREGELS[0].POSRIJ, 1);
  while (variant.BLOKREGELS.size() < 20) ASSERT_TRUE(insertField(variant, 0));
  EXPECT_FALSE(insertField(variant, 3));
  int current = 19;
  deleteField(variant, current);
  EXPECT_EQ(current, 18);
  variant.BLOKREGELS.resize(1);
  current = 0;
  deleteField(variant, current);
  EXPECT_TRUE(variant.BLOKREGELS.empty());
}

TEST(ChartLayout, TheOfferedLineSetsAreThirteenPiecesEach) {
  EXPECT_EQ(kSingleLines.size(), 13u);
  EXPECT_EQ(kDoubleLines.size(), 13u);
  reports::BlokSchema schema;
  schema.LIJNTEKENS = kDoubleLines;
  EXPECT_EQ(schema.piece(reports::kHorizontal), '\xCD');
  schema.LIJNTEKENS = kSingleLines;
  EXPECT_EQ(schema.piece(reports::kDownRight), '\xDA');
  EXPECT_EQ(schema.piece(reports::kUpLeft), '\xD9');
}

}  // namespace
}  // namespace tolbrix::config
