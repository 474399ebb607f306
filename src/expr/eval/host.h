// What the evaluator needs to know of the modules above it: the output being produced, the
// running output program, the block chart being filled, the running job and the field chooser.
// The program's start-up fills in a host of its own; until then every answer is that of no job
// at all, and tests set the answers they need.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/text/fixed_point.h"

namespace tolbrix::expr {

// Kinds of a cross-reference look-up.
enum class CrossReference : int {
  kPresence = 1,
  kNumber = 7,
  kDuplicates = 8,
  kReference = 10,
  kGeneration = 11,
  kGenerations = 12,
};

// Output destinations (UITVOERSOORT).
enum class OutputKind : int { kNone = 0, kScreen = 1, kPrinter = 2, kDiskFile = 3, kViewer = 4 };

// The output being produced.
struct OutputState {
  std::int32_t page = 0;        // UITVOERBLAD
  std::int32_t line = 0;        // UITVOERREGEL
  std::int32_t pageLength = 0;  // BLADLENGTE; above 32000 endless
  std::int32_t pageWidth = 0;   // BLADBREEDTE; above 32000 unlimited
  std::int32_t leftMargin = 0;  // LINKERMARGE
  OutputKind kind = OutputKind::kNone;
  std::string device;        // UITVOERAPPARAAT
  std::string characterSet;  // DRIVERTEKENSET
  std::string encoding;      // DRIVERCODERING
};

// The running module and job.
struct ProgramInfo {
  int moduleNumber = 2;          // MODULENUMMER: 2 main, 3 configuration, 5 print
  unsigned moduleStatus = 0;     // MODULESTATUS: bit 1 person scan, bit 2 marriage scan
  int screenNumber = 0;          // SCHERMNUMMER: 3 while the record list of the main module is shown
  std::int32_t chainStatus = 0;  // CHAINSTATUS: the job being run
  std::int32_t chainRecord = 0;  // CHAINRECORDNUMMER: the record the job started from
};

constexpr int kMainModule = 2;
constexpr int kPrintModule = 5;
constexpr int kRecordListScreen = 3;
constexpr unsigned kPersonScan = 1;
constexpr unsigned kMarriageScan = 2;

class ExpressionHost {
 public:
  virtual ~ExpressionHost() = default;

  // How person `record` occurs in the output (VerwijzingZoek); "" when no job keeps lists.
  virtual std::string crossReference(std::int32_t record, CrossReference kind, int option);
  // The output driver's character translations applied to text (TekenVertaling).
  virtual void translateCharacters(std::string& text);
  // The field that the user picks from table's fields under the title; "" when none is picked.
  virtual std::string chooseField(int table, std::string_view title);

  virtual const OutputState& output() const { return output_; }
  virtual const ProgramInfo& program() const { return program_; }

  // The running output program's variables, 1 to 249 (VTXGETALLEN, VTXTEKSTEN, VTXMARKSETS).
  virtual base::FixedPoint numberVariable(int n) const;
  virtual std::string textVariable(int n) const;
  // The mark set bound to text variable n, 0 when the variable holds its own bits.
  virtual int markSetOf(int n) const;
  virtual bool markSetHas(int markSet, std::int32_t mark) const;
  // The counts the interpreter keeps during its scans (VTXAANTALHUW, VTXAANTALKIND).
  virtual std::int32_t marriageCount() const { return 0; }
  virtual std::int32_t childCount() const { return 0; }
  virtual std::string lastCharacter() const { return {}; }  // LASTCHAR
  // BLOKTEKST: the text of the block chart's block being filled.
  virtual std::string blockText() const { return {}; }

 protected:
  OutputState output_;
  ProgramInfo program_;
};

// The host in use; a default one until setExpressionHost names another (nullptr: the default).
ExpressionHost& expressionHost();
void setExpressionHost(ExpressionHost* host);

}  // namespace tolbrix::expr
