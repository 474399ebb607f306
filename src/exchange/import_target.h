// The target of an import: a new genealogy, or an existing one that is emptied after a warning
// (or, for an import that updates it, kept),
// with its definition. The screens are the same for every import; the texts are the module's.
// An existing genealogy is emptied only once the user has said that the import may start, so a
// refusal on any later screen leaves it whole. Whatever the run does to the target afterwards,
// the file being imported and files of the target's name that were there before the run are
// never deleted.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::exchange {

// The module texts of the dialogue.
struct TargetTexts {
  int newTitle;         // over the entry of a new genealogy's name
  int existingTitle;    // over the list of genealogies
  int definitionTitle;  // over the list of definitions
  int kindTitle;        // the menu "new or existing"
  int kindNew;
  int kindExisting;
  std::array<int, 6> emptyWarning;          // the first is followed by the genealogy
  std::array<int, 3> definitionUnreadable;  // the first is followed by the genealogy
  std::array<int, 3> filesHoldRecords;      // a "new" name whose files hold records
};

enum class TargetKind { New, Existing, None };
enum class TargetStep { Chosen, Back };
enum class DefinitionStep { Read, NoneChosen, Unreadable, Left };

// While an import fills a genealogy, a mark "<target>.NEW" lies beside it, held open and
// locked by the run: a program killed meanwhile leaves it behind, and the next start takes a
// half-made new genealogy away, finishes emptying an existing one, or tells what a half-filled
// existing one now holds (takeUpUnfinishedImports). docs/formats/unfinished-import.md.
enum class MarkKind { New, Existing, Emptying, TakeOver };

class ImportTarget {
 public:
  // spared: the file being imported, which no deletion may touch.
  ImportTarget(const TargetTexts& texts, std::string spared);
  ~ImportTarget();
  ImportTarget(const ImportTarget&) = delete;
  ImportTarget& operator=(const ImportTarget&) = delete;

  // The target in STAMFILE: folder and name without extension; "" while none is chosen.
  const std::string& path() const;

  TargetKind chooseKind();
  TargetStep chooseNew();
  TargetStep chooseExisting();
  // Writes a reference definition when the target has none, then reads it. An existing
  // genealogy that is to be emptied counts as having none, and its choice is read directly
  // until begin() writes it.
  DefinitionStep readDefinition();
  // The reference definition written for this target goes again.
  void cleanUp();
  // Back at the first screen after Esc or a refusal: the target is no longer chosen, and what
  // the dialogue made for a new one (its reference definition, its mark, its catalogue entry)
  // goes at once. An existing genealogy was never touched.
  void letGo();
  // Leaving the dialogue: a new target leaves the catalogue.
  void forget();
  // Before the import starts: when another program has the genealogy open, the user is told so,
  // with the file it holds, and the import stops with the genealogy untouched (true).
  [[nodiscard]] bool refusedAsOpenElsewhere() const;
  // The user has said that the import starts: an existing genealogy gets its mark and, when it
  // is to be emptied, loses its data files now (its documents, lists and other files stay) and
  // is given its reference definition, which is read again.
  // False when that definition cannot be written or read, and, before anything is changed, when
  // another program has the genealogy open.
  [[nodiscard]] bool begin();
  // DoelWissen, for a run that ends before its end with its tables closed: a new genealogy loses
  // the files that this run made and its catalogue entry. An existing genealogy keeps what it
  // holds and its entry, and the user is told what that is once the run had begun to fill it.
  void abandon();
  void setSpared(std::string spared);
  void spare(std::string file);
  // The import is complete: the new genealogy is the user's now, and its mark goes.
  void finished();
  // An import that updates an existing genealogy keeps its records.
  void updateExisting() { emptiesExisting_ = false; }
  // The target's files as they lie now belong to it from before the run.
  void rememberFilesBefore();

 private:
  void dropCatalogueEntry() const;
  void mark();
  void mark(MarkKind kind, const std::vector<std::string>& files);
  std::vector<std::string> dataFiles() const;
  void empty();
  void tellWhatStays() const;
  void dropMark();
  bool writeReference(const std::string& own) const;

  TargetTexts texts_;
  bool spared(const std::string& file) const;

  std::vector<std::string> spared_;
  bool emptiesExisting_ = true;
  bool existing_ = false;      // the target is a genealogy that was there before the run
  bool emptyOnBegin_ = false;  // the user agreed to empty it, which begin() does
  bool begun_ = false;         // the run has begun to fill the target
  std::string definition_;     // the chosen definition file, completed
  bool definitionWritten_ = false;
  std::set<std::string> before_;  // upper-case names of the target's files when it was chosen
  std::string marked_;            // the mark of a new genealogy being filled; "" for none
  int markFile_ = 0;              // the mark held open, which keeps another start off it
};

// The same mark for a job that writes records into an existing genealogy outside the import
// dialogue (the import of records from another genealogy): held while the object lives, so
// that a kill leaves it for the next start, which tells what the genealogy holds then.
class ExistingGenealogyMark {
 public:
  // inputs: what the records come from, which the job leaves unchanged.
  ExistingGenealogyMark(std::string genealogy, const std::vector<std::string>& inputs);
  ~ExistingGenealogyMark();
  ExistingGenealogyMark(const ExistingGenealogyMark&) = delete;
  ExistingGenealogyMark& operator=(const ExistingGenealogyMark&) = delete;
  // False when the mark could not be written; the job then changes nothing.
  bool written() const { return held_ != 0; }
  const std::string& file() const { return file_; }
  // The job stopped part-way: the mark stays for the next start, which puts the genealogy in
  // order and tells what it holds.
  void keep() { kept_ = true; }

 private:
  std::string file_;
  int held_ = 0;
  bool kept_ = false;
};

// The same mark for a job that makes a new genealogy outside the import dialogue (the take-over
// of a genealogy from another installation): written before the job's first change to the
// genealogy's files and naming those of its name that lay there before. A job that stops takes
// away everything else of the name and its catalogue entry; so does the next start after a kill.
class NewGenealogyMark {
 public:
  explicit NewGenealogyMark(std::string genealogy);
  // The mark goes: the job is complete, or took away what it made.
  ~NewGenealogyMark();
  NewGenealogyMark(const NewGenealogyMark&) = delete;
  NewGenealogyMark& operator=(const NewGenealogyMark&) = delete;
  // False when the mark could not be written; the job then changes nothing.
  bool written() const { return held_ != 0; }
  const std::string& file() const { return file_; }
  // Every file of the genealogy's name that was not there before goes, and its catalogue entry.
  void takeAway();

 private:
  std::string genealogy_, file_;
  std::vector<std::string> before_;
  int held_ = 0;
};

// What imports killed before their end left, found by the marks that no running import holds:
// a new genealogy that one was filling loses the files made for it and its catalogue entry; an
// existing one loses the rest of the data files that were being emptied, keeps what was written
// into it, and keeps its mark until the user has been told. The copies of a mark that a kill left
// half-written go as well.
struct UnfinishedImports {
  std::vector<std::string> halfMade;   // the new genealogies (taken away)
  std::vector<std::string> existing;   // the existing genealogies left half-filled
  std::vector<std::string> takenOver;  // the genealogies of take-overs broken off (taken away)
};
UnfinishedImports takeUpUnfinishedImports();
// The same genealogies, found without changing anything, as a read-only start must.
UnfinishedImports unfinishedImports();

// The user has been told that the import into the genealogy did not finish: its mark goes.
void dropUnfinishedMark(const std::string& genealogy);

// Whether a data file of the genealogy in STAMFILE holds records: its definition's data files,
// when it has a readable one, and those of the default extensions.
bool genealogyHoldsRecords();

// Every file NAME.* of the stem except those that keep() names; read-only files and open ones stay.
void deleteFilesOf(std::string_view stem, const std::function<bool(const std::string& path)>& keep);
// The files named that still lie there, on the same terms.
void deleteFilesOf(const std::vector<std::string>& files);

}  // namespace tolbrix::exchange
