// What the ancestor and descendant reports do alike once their table or tree stands: the chosen
// program or list definition made ready, the selection left as sort index 9 of the persons, the
// passes of an output program, the list, and the end of the output.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vtx/run/record_run.h"

namespace tolbrix::reports {

// A run list handed to the interpreter, numbered from 1; a number beyond it reads as no person.
template <class Entry>
class RunListSource : public vtx::SelectionSource {
 public:
  explicit RunListSource(std::vector<Entry> entries) : entries_(std::move(entries)) {}
  std::int32_t record(std::int32_t i) override { return at(i).record; }
  std::int32_t flags(std::int32_t i) override { return at(i).flags; }
  std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }

 protected:
  const Entry& at(std::int32_t i) const {
    static const Entry none;
    return i >= 1 && i <= count() ? entries_[static_cast<std::size_t>(i - 1)] : none;
  }

 private:
  std::vector<Entry> entries_;
};

enum class FilePrepared { Ready, Again, Leave };
// Makes the program ready (program true), or reads and checks the list definition into listText.
FilePrepared prepareReportFile(bool program, const std::string& file, std::string& listText);

// The entries of the person table's open sort index.
std::vector<std::int32_t> sortIndexEntries();
// Opens sort index 8 and gives its entries and its sort text.
std::vector<std::int32_t> mainIndexEntries(std::string& sortText);
void openMainIndex();

// Sort index 9 of the persons holds the entries, with the sort and selection texts; it is left open.
void writeSelectionIndex(const std::vector<std::int32_t>& entries, const std::string& sortText,
                         const std::string& head);

// Runs an output program pass after pass while it asks for another; a pass is given the run
// options and gives the interpreter's result.
void runProgramPasses(const std::function<std::int32_t(std::int32_t options)>& pass);

// Prints the list definition over sort index 9, which `select` brings up to date first.
void printReportList(const std::string& listText, const std::function<void()>& select);

// The output opened for a program; false when none could be opened.
bool openReportOutput();
// The viewer shows the file and deletes it, or the output is finished.
void finishReportOutput();

// One output of a report for the root: the run state made ready and the screen kept around it.
void runReportOutput(std::int32_t root, const std::function<void()>& output);

}  // namespace tolbrix::reports
