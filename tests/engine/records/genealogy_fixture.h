// A small genealogy on its own drive T:, defined by hand: persons with father, mother, surname,
// sex, birth and death date and a number; relations with husband, wife and three dates. The
// fixture opens the data and index files as table open does and puts values into the buffers.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/io/drive_fixture.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/pointer_index.h"

namespace tolbrix::engine {

enum PersonField : std::int32_t { kRecordNr = 1, kFather, kMother, kSurname, kSex, kBirth, kDeath, kNumber };
enum RelationField : std::int32_t { kHusband = 1, kWife, kCivil, kChurch, kDivorce };

struct Person {
  PointerPair parents;
  std::string surname;
  std::string sex;
  std::string birth;
  std::string death;
};

struct Marriage {
  PointerPair partners;
  std::string civil;
  std::string church;
  std::string divorce;
};

class GenealogyTest : public base::DriveT {
 protected:
  explicit GenealogyTest(bool longPointers = true);
  ~GenealogyTest() override;

  void openFiles();
  void closeFiles();
  // The bytes of one of the files FAM.PER, FAM.IXP, FAM.REL, FAM.IXR, after a flush.
  std::string bytesOf(const std::string& name);
  void replaceFile(const std::string& name, const std::string& bytes);

  void setText(int table, std::int32_t field, const std::string& text);
  void setPointers(int table, PointerPair pair);
  [[nodiscard]] RecordWrite writePerson(RecordNumber record, const Person& person,
                                        Keeping keeping = Keeping::Kept);
  [[nodiscard]] RecordWrite writeMarriage(RecordNumber record, const Marriage& marriage);

  int width() const { return BESTAND.LONGPOINTERS ? 4 : 2; }
};

// Names the two pointer widths in parametrised tests.
std::string widthName(const ::testing::TestParamInfo<bool>& longPointers);

// The pairs of an index file's bytes, for comparing with a plain scan.
std::vector<PointerPair> pairsOfBytes(const std::string& bytes, int width);

}  // namespace tolbrix::engine
