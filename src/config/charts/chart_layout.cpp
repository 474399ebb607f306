#include "config/charts/chart_layout.h"

#include <algorithm>
#include <utility>

#include "base/ui/key.h"

namespace tolbrix::config {

const std::string kSingleLines = "\xB3\xB4\xBF\xC0\xC1\xC2\xC3\xC4\xC5\xD9\xDA:.";
const std::string kDoubleLines = "\xBA\xB9\xBB\xC8\xCA\xCB\xCC\xCD\xCE\xBC\xC9:.";

namespace {

void fieldsWithin(reports::BlokVariant& variant, int height, int width) {
  for (auto& field : variant.BLOKREGELS) {
    field.POSRIJ = std::min(field.POSRIJ, height);
    field.POSKOLOM = std::min(field.POSKOLOM, width);
    if (field.POSKOLOM + field.WAARDEBREEDTE - 1 > width) field.WAARDEBREEDTE = width - field.POSKOLOM + 1;
  }
}

void blockWithin(reports::BlokVorm& block) {
  for (auto* row : {&block.HRIJ, &block.VBOVEN, &block.VONDER}) *row = std::min(*row, block.BLOKHOOGTE);
  for (auto* column : {&block.HLINKS, &block.HRECHTS, &block.VKOLOM})
    *column = std::min(*column, block.BLOKBREEDTE);
  for (auto& variant : block.VARIANTEN) fieldsWithin(variant, block.BLOKHOOGTE, block.BLOKBREEDTE);
}

bool before(const reports::BlokRegel& a, const reports::BlokRegel& b) {
  return a.POSRIJ < b.POSRIJ || (a.POSRIJ == b.POSRIJ && a.POSKOLOM < b.POSKOLOM);
}

}  // namespace

void BlokMatenBijwerken(reports::BlokSchema& schema, bool ancestorReport) {
  auto& person = schema.PERSOONBLOK;
  auto& relation = schema.RELATIEBLOK;
  if (reports::isAcross(schema.SCHEMASOORT)) {
    relation.BLOKBREEDTE = person.BLOKBREEDTE;
    if (ancestorReport) {
      relation.BLOKHOOGTE = person.BLOKHOOGTE;
      relation.HRIJ = person.HRIJ;
    }
  } else {
    relation.BLOKHOOGTE = person.BLOKHOOGTE;
    if (ancestorReport) {
      relation.BLOKBREEDTE = person.BLOKBREEDTE;
      relation.VKOLOM = person.VKOLOM;
    }
  }
  blockWithin(person);
  blockWithin(relation);
}

void sortFields(reports::BlokVariant& variant, int& current) {
  auto& fields = variant.BLOKREGELS;
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
      if (!before(fields[i + 1], fields[i])) continue;
      std::swap(fields[i], fields[i + 1]);
      if (current == static_cast<int>(i))
        ++current;
      else if (current == static_cast<int>(i) + 1)
        --current;
      swapped = true;
      break;
    }
  }
}

bool moveField(reports::BlokRegel& field, int scan, int height, int width) {
  switch (scan) {
    case base::scan::kUp:
      field.POSRIJ = std::max(field.POSRIJ - 1, 1);
      return true;
    case base::scan::kDown:
      field.POSRIJ = std::min(field.POSRIJ + 1, height);
      return true;
    case base::scan::kLeft:
      field.POSKOLOM = std::max(field.POSKOLOM - 1, 1);
      return true;
    case base::scan::kRight:
      field.POSKOLOM = std::min(field.POSKOLOM + 1, width - std::max(field.WAARDEBREEDTE, 1) + 1);
      return true;
    default:
      return false;
  }
}

bool insertField(reports::BlokVariant& variant, int at) {
  auto& fields = variant.BLOKREGELS;
  if (static_cast<int>(fields.size()) >= kMostBlockFields) return false;
  reports::BlokRegel field;
  field.WAARDEBREEDTE = 0;
  fields.insert(fields.begin() + std::clamp(at, 0, static_cast<int>(fields.size())), field);
  return true;
}

void deleteField(reports::BlokVariant& variant, int& current) {
  auto& fields = variant.BLOKREGELS;
  if (fields.empty() || current < 0 || current >= static_cast<int>(fields.size())) return;
  fields.erase(fields.begin() + current);
  current = std::min(current, std::max(static_cast<int>(fields.size()) - 1, 0));
}

bool movePoint(BlockPoint& point, int scan, int height, int width) {
  switch (scan) {
    case base::scan::kUp:
      point.row = std::max(point.row - 1, 1);
      return true;
    case base::scan::kDown:
      point.row = std::min(point.row + 1, height);
      return true;
    case base::scan::kLeft:
      point.column = std::max(point.column - 1, 1);
      return true;
    case base::scan::kRight:
      point.column = std::min(point.column + 1, width);
      return true;
    default:
      return false;
  }
}

}  // namespace tolbrix::config
