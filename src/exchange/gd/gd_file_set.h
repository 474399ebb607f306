// A GD file set opened for import: the person and relation files, which it cannot do without,
// and the place and remark files, which it can; their counts checked against their lengths; and
// the import's walk over the live records with their new numbers, parents and partners. What
// the walk finds wrong comes back as findings, which the import puts in its report.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exchange/gd/gd_family.h"
#include "exchange/gd/gd_file.h"
#include "exchange/gd/gd_import_fields.h"

namespace tolbrix::exchange::gd {

struct GdFileNames {
  std::string persons, relations, places, remarks;
};

enum class Finding {
  PlaceFileMissing,
  PlaceCountDisagrees,  // also a count that was lowered to the file
  RemarkFileMissing,
  RemarkCountDisagrees,
  PersonCountLowered,
  RelationCountLowered,
  HusbandOutsideFile,  // relation, husband
  WifeOutsideFile,     // relation, wife
  ParentsOutsideFile,  // person, relation
  RemarkChainBroken,   // new number, record
};

struct FindingLine {
  Finding finding;
  std::int32_t first = 0;
  std::int32_t second = 0;
};

class GdFileSet {
 public:
  // Opens the set; nullopt with the name of the person or relation file that would not open.
  std::optional<std::string> open(const GdFileNames& names);
  const std::vector<FindingLine>& fileFindings() const { return fileFindings_; }

  std::int32_t personCount() const { return personCount_; }
  std::int32_t relationCount() const { return relationCount_; }
  PersonRecord person(std::int32_t gdNumber) { return persons_.read<PersonLayout>(gdNumber); }
  RelationRecord relation(std::int32_t gdNumber) { return relations_.read<RelationLayout>(gdNumber); }

  // The conversion's access to places and remarks; empty texts where a file is missing.
  PlaceText place(std::int32_t placeNumber);
  RemarkText remark(std::int32_t start, std::int16_t kind);

  void close();

 private:
  RecordFile persons_{PersonLayout::kLength};
  RecordFile relations_{RelationLayout::kLength};
  RecordFile places_{PlaceLayout::kLength};
  RecordFile remarks_{RemarkLayout::kLength};
  std::int32_t personCount_ = 0, relationCount_ = 0, placeCount_ = 0, remarkCount_ = 0;
  std::vector<FindingLine> fileFindings_;
};

// The place file beside the person file: its own name with ".PLT", else "PLAATS.PLT" in its
// folder, else none; `exists` tells whether a file is there.
std::string placeFileFor(const std::string& folder, const std::string& name,
                         const std::function<bool(const std::string&)>& exists);

// Both number maps of an import, from the deletion marks of the records.
struct ImportNumbers {
  NumberMap persons, relations;
};
ImportNumbers numberFileSet(GdFileSet& set, bool keepNumbers);

}  // namespace tolbrix::exchange::gd
