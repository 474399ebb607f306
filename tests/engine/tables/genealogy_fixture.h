// A small genealogy on a drive T: of its own: the definition's part that the tables need, and
// its data and index files written byte by byte.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/text/bytes.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::engine {

constexpr int kPersonLength = 10;
constexpr int kRelationLength = 6;

class GenealogyFiles : public ::testing::Test {
 protected:
  GenealogyFiles() {
    platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
    base::RUNPATH = base::LOCALPATH = base::CATPATH = "T:\\";
    base::TEMPPATH = "T:\\TEMP\\";
    std::filesystem::create_directory(folder / "TEMP");
    CURRENT_GENEALOGY = Genealogy{};
    BESTAND.AANTALTABELLEN = 2;
    TABEL[kPersons].NAAM1 = "Person";
    TABEL[kPersons].NAAM2 = "Persons";
    TABEL[kPersons].FILEEXT = ".PER";
    TABEL[kPersons].INDEXEXT = ".IXP";
    TABEL[kPersons].RECORDLENGTE = kPersonLength;
    TABEL[kRelations].NAAM1 = "Marriage";
    TABEL[kRelations].NAAM2 = "Marriages";
    TABEL[kRelations].FILEEXT = ".REL";
    TABEL[kRelations].INDEXEXT = ".IXR";
    TABEL[kRelations].RECORDLENGTE = kRelationLength;
  }
  ~GenealogyFiles() override {
    TabelSluiten(0);
    for (int number = 1; number <= base::kMaxFileNumber; ++number) base::SluitenBestand(number);
    CURRENT_GENEALOGY = Genealogy{};
    PROGRAMMASTATUS = 0;
    base::SYSINFO.DEBUG = 0;
    base::LOCALPATH = base::RUNPATH;
    platform::Drives::instance().reload();
  }

  // The files of a genealogy FAM whose persons have these pointer pairs ((-1, -1) deleted) and
  // that has the given number of marriages.
  void writeGenealogy(const std::vector<std::pair<int, int>>& persons, int marriages = 0) const {
    std::string data;
    std::string index;
    for (const auto& [father, mother] : persons) {
      const bool deleted = father == -1 && mother == -1;
      data += std::string(kPersonLength, deleted ? '\xFF' : ' ');
      index += base::MKI2(father) + base::MKI2(mother);
    }
    folder.write("FAM.PER", data);
    folder.write("FAM.IXP", index);
    folder.write("FAM.REL", std::string(static_cast<std::size_t>(marriages) * kRelationLength, ' '));
    folder.write("FAM.IXR", std::string(static_cast<std::size_t>(marriages) * 4, '\0'));
    folder.write("FAM.MEM", "");
  }

  // A sort-index file: the count, then the entries.
  static std::string sortIndexBytes(const std::vector<std::int32_t>& entries,
                                    std::optional<std::int32_t> count = std::nullopt) {
    std::string bytes = base::MKL4(count.value_or(static_cast<std::int32_t>(entries.size())));
    for (const std::int32_t entry : entries) bytes += base::MKL4(entry);
    return bytes;
  }

  bool exists(const std::string& name) const { return std::filesystem::exists(folder / name); }

  testing::TempFolder folder;
};

}  // namespace tolbrix::engine
