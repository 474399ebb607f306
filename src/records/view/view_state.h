// The working state of one call of the record view: the main person and the family around
// it as record numbers and cell texts, the partner and child lists with their marks, the
// cursor and what the view remembers from one family to the next. The loading, drawing,
// navigation and linking steps all work on this one state, which lives as long as the call.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolbrix::records::view {

using RecordNumber = std::int32_t;

// Grid columns: the left and right person columns and the marriage marks between them.
enum Column : int { kLeft = -1, kMarks = 0, kRight = 1 };
// Grid rows: the child row, the parents row, and the first marriage row that also holds the
// main person; partner k stands on row k + 1.
enum Row : int { kChildRow = 0, kParentsRow = 1, kMainRow = 2 };

// A person place that stands for a partner without a record, or a couple without marriage.
constexpr RecordNumber kUnrecorded = -1;
constexpr int kCellWidth = 36;
constexpr int kFirstGridRows = 21;  // rows 0 to 20
constexpr int kMostChildrenShown = 39;
constexpr int kVisiblePartners = 4;

// The focus column that orders a new choice of the focus at the next family.
constexpr int kChooseFocusAnew = -100;
// Partner hints: 0 lets the marriage argument choose, kFirstMarriage chooses nobody.
constexpr RecordNumber kHintFromMarriage = 0;
constexpr RecordNumber kFirstMarriage = -100;

// Bits of WEERGAVEOPTIES that the view's own texts leave out.
constexpr std::int16_t kCellTextMask = static_cast<std::int16_t>(0xFF9F);
constexpr std::int16_t kInfoLineMask = static_cast<std::int16_t>(0xFF1F);
constexpr std::int16_t kSurnameMask = static_cast<std::int16_t>(0xFF50);
constexpr std::int16_t kCommandMask = static_cast<std::int16_t>(0xFF70);

// BLADOPSCHERM while the record view's background is on the screen.
constexpr int kRecordViewBackground = 6;

struct Cell {
  RecordNumber record = 0;
  std::string text;  // the cell text of a person cell
};

// FAMILIE and FAMILIETEKST: rows 0 to n with the columns -1, 0 and +1.
class FamilyGrid {
 public:
  void recreate(int rows) { rows_.assign(static_cast<std::size_t>(rows), {}); }
  int rows() const { return static_cast<int>(rows_.size()); }
  Cell& at(int row, int column) { return rows_.at(static_cast<std::size_t>(row))[index(column)]; }
  const Cell& at(int row, int column) const { return rows_.at(static_cast<std::size_t>(row))[index(column)]; }
  RecordNumber record(int row, int column) const {
    return row >= 0 && row < rows() ? at(row, column).record : 0;
  }

 private:
  static std::size_t index(int column) { return static_cast<std::size_t>(column + 1); }
  std::vector<std::array<Cell, 3>> rows_;
};

struct Partner {
  RecordNumber person = 0;    // kUnrecorded for a partner without a record
  RecordNumber marriage = 0;  // kUnrecorded for a co-parent without a marriage
};

struct Child {
  RecordNumber person = 0;
  int partner = 0;               // index of the other parent in the partner list, from 1
  std::int32_t descendants = 0;  // its children; -1 married without children; 0 neither
};

// Bits of the grandparent arrows.
enum Grandparent : int { kFathersFather = 1, kFathersMother = 2, kMothersFather = 4, kMothersMother = 8 };

struct Focus {
  int row = kMainRow;
  int column = kChooseFocusAnew;
  bool operator==(const Focus&) const = default;
};

// The man, the woman and the marriage of the couple whose children are shown.
struct Couple {
  RecordNumber man = 0;
  RecordNumber woman = 0;
  RecordNumber marriage = 0;
};

struct ViewState {
  RecordNumber person = 0;    // HOOFDPERSOON
  RecordNumber marriage = 0;  // HOOFDHUWELIJK

  // The family of the main person.
  int side = kLeft;     // KANT
  std::string sex;      // GESLACHTTEKST, empty when it is neither letter
  std::string surname;  // ACHTERNAAM
  FamilyGrid grid;
  int grandparents = 0;
  std::string parentsMark;
  std::vector<RecordNumber> marriages;
  std::string marriageMarks;
  std::vector<Partner> partners;  // partner k at [k - 1]
  std::vector<Child> children;    // child i at [i - 1]
  std::string childMarks;         // two characters per child
  int chosenPartner = 0;          // PARTNERKEUZE: 1 to the partner count, 0 with none

  // Drawing state.
  std::array<int, 3> windowStart{};  // VENSTERBEGIN by column + 1
  int selectedChild = 0;             // KINDKEUZE
  RecordNumber childToSelect = 0;    // KINDRECORD
  int childrenDrawnOf = 0;           // KINDERENVAN

  // Navigation.
  Focus focus;
  RecordNumber partnerHint = kHintFromMarriage;  // VOORKEURPARTNER
  int columnBeforeChildren = kLeft;
  bool startOnMarriage = false;  // view flag 0x400
  Couple couple;
  RecordNumber shownPerson = -2;  // INFOPERSOONGETOOND
  RecordNumber shownMarriage = -2;

  int partnerCount() const { return static_cast<int>(partners.size()); }
  int childCount() const { return static_cast<int>(children.size()); }
  int partnerColumn() const { return -side; }
  int windowOf(int column) const { return windowStart[static_cast<std::size_t>(column + 1)]; }
  const Partner& partner(int k) const { return partners.at(static_cast<std::size_t>(k - 1)); }
  const Child& child(int i) const { return children.at(static_cast<std::size_t>(i - 1)); }
  RecordNumber father() const { return grid.record(kParentsRow, kLeft); }
  RecordNumber mother() const { return grid.record(kParentsRow, kRight); }
  RecordNumber parentsMarriage() const { return grid.record(kParentsRow, kMarks); }
  bool hasSexLetter() const { return !sex.empty(); }
};

}  // namespace tolbrix::records::view
