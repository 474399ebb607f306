// Putting a converted genealogy in place of the old one, and the mark that lets the next start
// finish or undo a conversion that a kill or a failed write broke off.
//
// While the converted genealogy is made under a new name, "<genealogy>.CNV" names it; before the
// first file is renamed, the mark names the files that go aside and those that come in. The old
// genealogy's data files and its definition are renamed aside first, then the new ones take the
// old name, and only then are the old ones deleted; when a rename fails, everything is renamed
// back, so the old genealogy is never lost or mixed with the new. Only the genealogy's data and
// definition files are replaced: its documents, information lines, lists, reports, notes and
// archives stay as they are. docs/formats/unfinished-conversion.md.
#pragma once

#include <string>
#include <vector>

namespace tolbrix::transfer {

// The mark of one conversion, held open while the conversion runs so that another start leaves
// it alone; it goes when the object does, and the genealogy is then whole, old or new.
class ConversionMark {
 public:
  explicit ConversionMark(std::string oldStem);
  ~ConversionMark();
  ConversionMark(const ConversionMark&) = delete;
  ConversionMark& operator=(const ConversionMark&) = delete;

  // Before the first file of the new genealogy is made; false when the mark cannot be written.
  [[nodiscard]] bool copying(const std::string& newStem);
  // The mark written whole in place of the one before.
  [[nodiscard]] bool rewrite(const std::string& text);
  const std::string& file() const { return file_; }
  // Left for the next start to take up.
  void keep() { kept_ = true; }

 private:
  std::string oldStem_, file_;
  int held_ = 0;
  bool kept_ = false;
};

// The name under which the converted genealogy is made: the old name's file name replaced by the
// time of day, "{hhmmss}", in the same folder.
std::string convertedName(const std::string& oldName, const std::string& fileName);

struct [[nodiscard]] Replacement {
  bool done = false;
  std::string failure;  // the file that could not be renamed, or the mark that could not be written
};

Replacement replaceGenealogy(const std::string& oldStem, const std::string& newStem, ConversionMark& mark);

// What conversions broken off before their end left, found by the marks that no running
// conversion holds: each genealogy is either put back as it was (finished = false) or, when all
// its records had been converted and the replacement had begun, given its converted files.
struct UnfinishedConversion {
  std::string genealogy;
  bool finished = false;
};
std::vector<UnfinishedConversion> takeUpUnfinishedConversions();
// The same genealogies, found without changing anything, as a read-only start must.
std::vector<std::string> unfinishedConversions();

}  // namespace tolbrix::transfer
