// A family held in memory for the fan chart's tests, and a chart written into a file of drive T:
// with what the tools that read PDF files make of it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/io/drive_fixture.h"
#include "base/io/file_numbers.h"
#include "support/file_bytes.h"
#include "web/fan/fan_chart.h"

namespace tolbrix::web::fan {

struct MemoryPerson {
  Parents parents;
  PersonFacts facts;
};

class MemoryFamily : public FamilySource {
 public:
  RecordNumber add(std::string given, std::string surname, Parents parents = {}, std::string born = {}) {
    MemoryPerson person;
    person.parents = parents;
    person.facts.givenNames = std::move(given);
    person.facts.surname = std::move(surname);
    person.facts.birthDate = std::move(born);
    persons_.push_back(person);
    return static_cast<RecordNumber>(persons_.size());
  }
  // A full tree of the generations above the person: the ancestor with number n is named
  // "N<n>" in the surname and "P<n>" in the given names.
  RecordNumber fullTree(int generations, std::uint64_t number = 1) {
    if (generations == 1) return add("P" + std::to_string(number), "N" + std::to_string(number));
    const RecordNumber father = fullTree(generations - 1, 2 * number);
    const RecordNumber mother = fullTree(generations - 1, 2 * number + 1);
    return add("P" + std::to_string(number), "N" + std::to_string(number), {father, mother});
  }
  void marry(Parents couple, MarriageFacts facts) { marriages_[{couple.father, couple.mother}] = facts; }

  Parents parents(RecordNumber person) const override {
    return person > 0 ? persons_[static_cast<std::size_t>(person - 1)].parents : Parents{};
  }
  PersonFacts person(RecordNumber person) const override {
    return person > 0 ? persons_[static_cast<std::size_t>(person - 1)].facts : PersonFacts{};
  }
  std::optional<MarriageFacts> marriage(Parents couple) const override {
    const auto found = marriages_.find({couple.father, couple.mother});
    if (found == marriages_.end()) return std::nullopt;
    return found->second;
  }
  std::vector<RecordNumber> children(Parents couple) const override {
    std::vector<RecordNumber> found;
    for (std::size_t i = 0; i < persons_.size(); ++i)
      if (persons_[i].parents.father == couple.father && persons_[i].parents.mother == couple.mother)
        found.push_back(static_cast<RecordNumber>(i + 1));
    return found;
  }

 private:
  std::vector<MemoryPerson> persons_;
  std::map<std::pair<RecordNumber, RecordNumber>, MarriageFacts> marriages_;
};

// Counts the sheets it was told of, and asks to stop after a given one.
class CountingProgress : public SheetProgress {
 public:
  explicit CountingProgress(SheetNumber stopAfter = 0) : stopAfter_(stopAfter) {}
  void sheetStarted(SheetNumber sheet) override { last = sheet; }
  bool stopRequested() override { return stopAfter_ != 0 && last >= stopAfter_; }
  SheetNumber last = 0;

 private:
  SheetNumber stopAfter_;
};

inline ChartTexts englishTexts() {
  ChartTexts texts;
  texts.titleLabel = "Ancestors of";
  texts.sheetLabel = "Sheet";
  texts.continuationLabel = "see sheet";
  texts.referenceLabel = "see no.";
  texts.colourList =
      "1F4E79,D6E6F5,102A43,8B3A62,F7DCE8,4A1533,2F3E46,FFFFFF,2F3E46,6B5B2E,F3E7C0,4A3B12,"
      "5A6B7A,C9D6E0,0,2F3E46,EFF3F6,102A43";
  texts.signs = {"*", "~", "+", "bur.", "\xEC", "\xEC church", "\xEC (church)"};
  return texts;
}

inline std::string withoutWhiteSpace(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f'; });
  return text;
}

class ChartFile : public base::DriveT {
 protected:
  ChartOutcome draw(const ChartRequest& request, const FamilySource& family, SheetProgress& progress,
                    const ChartTexts& texts = englishTexts()) {
    std::filesystem::remove(folder.path() / "FAN.PDF");
    const int number = base::OpenenBestand("T:\\FAN.PDF", "B", "RW", "");
    const ChartOutcome outcome = drawFanChart(number, request, texts, family, progress);
    base::SluitenBestand(number);
    return outcome;
  }
  ChartOutcome draw(const ChartRequest& request, const FamilySource& family) {
    CountingProgress progress;
    return draw(request, family, progress);
  }
  std::string path() const { return (folder.path() / "FAN.PDF").string(); }
  std::string qpdfCheck() const {
    return tolbrix::testing::commandOutput("qpdf --check '" + path() + "' 2>&1");
  }
  // The text in the order of the content stream, or with readingOrder as a reader sees it on the
  // sheet, its letters ordered by where they stand.
  std::string text(int page = 0, bool readingOrder = false) const {
    const std::string pages = page == 0 ? "" : " -f " + std::to_string(page) + " -l " + std::to_string(page);
    const std::string mode = readingOrder ? "pdftotext" : "pdftotext -raw";
    return tolbrix::testing::commandOutput(mode + pages + " '" + path() + "' -");
  }
  std::string bytes() const { return folder.read("FAN.PDF"); }
};

}  // namespace tolbrix::web::fan
