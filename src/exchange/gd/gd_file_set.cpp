#include "exchange/gd/gd_file_set.h"

namespace tolbrix::exchange::gd {

namespace {

constexpr std::string_view kPlaceExtension = ".PLT";
constexpr std::string_view kSharedPlaceFile = "PLAATS.PLT";

template <typename Count>
std::int32_t countOf(RecordFile& file, Count count, Finding disagrees, std::vector<FindingLine>& findings) {
  const CountFinding found = count(file);
  if (found.disagrees || found.lowered) findings.push_back({disagrees});
  return found.count;
}

}  // namespace

std::optional<std::string> GdFileSet::open(const GdFileNames& names) {
  fileFindings_.clear();
  if (!persons_.open(names.persons, FileUse::Import)) return names.persons;
  if (!relations_.open(names.relations, FileUse::Import)) return names.relations;
  const auto header = [](RecordFile& file, auto field, auto layout) {
    return dataRecordCount(file.read<decltype(layout)>(1).number(field), file.size(),
                           decltype(layout)::kLength);
  };
  const CountFinding persons = header(persons_, PersonLayout::kCount, PersonLayout{});
  const CountFinding relations = header(relations_, RelationLayout::kCount, RelationLayout{});
  personCount_ = persons.count;
  relationCount_ = relations.count;
  if (persons.lowered) fileFindings_.push_back({Finding::PersonCountLowered});
  if (relations.lowered) fileFindings_.push_back({Finding::RelationCountLowered});

  if (names.places.empty() || !places_.open(names.places, FileUse::Import)) {
    fileFindings_.push_back({Finding::PlaceFileMissing});
  } else {
    placeCount_ = countOf(
        places_,
        [](RecordFile& f) { return placeCount(int16At(f.read<PlaceLayout>(1).bytes(), 0), f.size()); },
        Finding::PlaceCountDisagrees, fileFindings_);
  }
  if (names.remarks.empty() || !remarks_.open(names.remarks, FileUse::Import)) {
    fileFindings_.push_back({Finding::RemarkFileMissing});
  } else {
    remarkCount_ = countOf(
        remarks_,
        [](RecordFile& f) {
          return remarkCount(f.read<RemarkLayout>(1).number(RemarkField::Kind), f.size());
        },
        Finding::RemarkCountDisagrees, fileFindings_);
  }
  return std::nullopt;
}

PlaceText GdFileSet::place(std::int32_t placeNumber) {
  if (!places_.isOpen()) return {};
  const PlaceReference reference = placeReference(placeNumber, placeCount_);
  if (reference.record == 0) return {};
  return placeText(places_.read<PlaceLayout>(reference.record), reference);
}

RemarkText GdFileSet::remark(std::int32_t start, std::int16_t kind) {
  if (!remarks_.isOpen()) return {};
  return readRemark([this](std::int32_t r) { return remarks_.read<RemarkLayout>(r); }, remarkCount_, start,
                    kind);
}

void GdFileSet::close() {
  for (RecordFile* file : {&persons_, &relations_, &places_, &remarks_}) (void)file->close();
}

std::string placeFileFor(const std::string& folder, const std::string& name,
                         const std::function<bool(const std::string&)>& exists) {
  const std::string own = folder + name + std::string(kPlaceExtension);
  if (exists(own)) return own;
  const std::string shared = folder + std::string(kSharedPlaceFile);
  return exists(shared) ? shared : std::string();
}

ImportNumbers numberFileSet(GdFileSet& set, bool keepNumbers) {
  return {
      NumberMap(
          set.personCount(), [&](std::int32_t i) { return !isMarkedDeleted(set.person(i)); }, keepNumbers),
      NumberMap(
          set.relationCount(), [&](std::int32_t i) { return !isMarkedDeleted(set.relation(i)); },
          keepNumbers)};
}

}  // namespace tolbrix::exchange::gd
