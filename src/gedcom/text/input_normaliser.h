// Rewrites a GEDCOM input record by record before the import reads it, so that its tag paths say
// what each line means: a TYPE line is merged into the tag it qualifies (a civil marriage becomes
// the tag "MARR(Civil)"), a patronym gets a tag of its own, witnesses lose their name marks, and
// the peculiarities of one source program are smoothed out. Empty lines and leading blanks go.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::gedcom {

struct NormaliserOptions {
  bool typeUnderMarr = true;  // merge a TYPE line under an open MARR line
  bool typeUnderEven = true;  // the same under an open EVEN line
  bool typeUnderAny = true;   // merge every TYPE line of level 2 or deeper
};

class InputNormaliser {
 public:
  explicit InputNormaliser(NormaliserOptions options) : options_(options) {}

  // Takes the next line of the input, without its line end. When the line begins a new record,
  // the lines of the record before it are appended to `finished` first.
  void addLine(std::string_view line, std::vector<std::string>& finished);
  // Appends the lines of the last record.
  void finish(std::vector<std::string>& finished);
  // Takes back lines that the caller is done with, emptying `done`: the lines to come are made in
  // their room rather than in new memory.
  void recycle(std::vector<std::string>& done);

  const std::string& headerSource() const { return headerSource_; }

 private:
  void startRecord(const std::string& upper);
  void endRecord(std::vector<std::string>& finished);
  void applyType(std::string& line, int level);
  static std::string kindOf(std::string value, bool patronym);
  bool followsMergedType(std::string& line, int& level);
  void mergeType(std::string& superior, std::string value, bool patronym);
  bool fromLegacy() const;
  void joinRepository();
  std::string spareLine();

  NormaliserOptions options_;
  std::string headerSource_;  // the value of the header's SOUR line, upper case
  std::vector<std::string> record_;
  std::string recordKind_;
  // The TYPE line merged last, while lines under it may follow.
  struct MergedType {
    std::size_t superior;  // its superior's place in record_
    std::string original;  // the superior as it was before the merge
    std::string value;
    int level;
    bool patronym;
    bool linesMovedUp;  // lines under it have moved up a level to stand under the event
  };
  std::optional<MergedType> mergedType_;
  int marrLevel_ = -1;
  int evenLevel_ = -1;
  std::vector<std::string> spare_;
};

}  // namespace tolbrix::gedcom
