// The page layout dialog of a paged output: margins, endless output, the pages to write, the
// header and footer with their texts and distance, and a small picture of the page that
// follows each change. It runs after the destination and driver are chosen, sets the job's
// layout (PAGINAINDELING) and the device's page size to what is left for the body, and stores
// the choices in the settings for the next job. The rules live in PageLayoutState; the screen
// around it is PaginaIndeling.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "output/driver/device_record.h"
#include "output/writer/output_state.h"

namespace tolbrix::output {

enum class LayoutField {
  LeftMargin = 1,
  RightMargin,
  TopMargin,
  BottomMargin,
  Endless,
  FirstPage,
  LastPage,
  Header,
  HeaderText,
  OwnFirstHeader,
  OwnFirstHeaderText,
  Footer,
  FooterText,
  OwnLastFooter,
  OwnLastFooterText,
  Distance,
  Confirm,
};
constexpr int kLayoutFields = static_cast<int>(LayoutField::Confirm);

// How a numeric field was left: "+", "-", or another key with the number typed.
enum class Step { Plus, Minus, Typed };

// What the dialog tells the user when it changed a margin that was typed or stored: a margin
// typed too large for the page was made as large as it allows, with the room that leaves the
// text, or the margins were set back to 0 because together they left no room.
struct MarginNotice {
  enum class Kind { MadeToFit, SetBack } kind;
  std::int32_t value = 0;  // the margin as it now stands, for MadeToFit
  std::int32_t room = 0;   // the columns or lines that the text keeps, for MadeToFit
  bool lines = false;      // room counts lines: a top or bottom margin
};

class PageLayoutState {
 public:
  // Loads the stored choices; the layout's page range starts at 1 to no limit. minimumWidth is
  // what the margins must leave.
  PageLayoutState(DeviceRecord& device, bool pageRange, std::int32_t minimumWidth);

  // False when the device has no page to lay out: the dialog is not shown.
  bool shown() const { return shown_; }
  bool visible(LayoutField field) const;
  std::int32_t usableWidth() const;
  std::int32_t usableLines() const;
  bool endless() const { return device_.REGELS > kEndlessAbove; }
  // What each turn corrects first: margins that leave too little room go back to 0.
  void correct();
  // The notice of the last change to a margin that the user did not type as it now stands,
  // once; nothing when there is none.
  std::optional<MarginNotice> takeNotice();

  std::int32_t value(LayoutField field) const;
  void setNumber(LayoutField field, Step step, std::int32_t typed);
  // A yes/no field; true when it changed (the dialog is then drawn anew).
  bool setSwitch(LayoutField field, bool on);
  bool switchOn(LayoutField field) const;
  // The cursor passes a hidden page-range field: it goes back to its default.
  void passHidden(LayoutField field);

  // Enter on the confirm item: the stored choices, the layout of the job and the page size.
  void confirm(PageLayout& layout) const;
  const PageLayout& working() const { return working_; }
  std::int32_t distance() const;

 private:
  std::int32_t headerLines() const;
  void fitTyped(std::int32_t& margin, std::int32_t shortage, bool lines);
  DeviceRecord& device_;
  std::int32_t driverLength_;
  bool pageRange_;
  std::int32_t minimumWidth_;
  bool shown_ = true;
  PageLayout working_;
  std::optional<MarginNotice> notice_;
};

// The layout with the header and footer texts and the distance of the settings.
PageLayout withStoredTexts(PageLayout layout);

// The text centred in width (halves of the free room go to the even number); its first width
// characters when it does not fit.
std::string TekstCentreren(std::string_view text, int width);
// The text right-aligned in width; its last width characters when it does not fit.
std::string TekstRechts(std::string_view text, int width);

// The dialog. On return the layout's LINKERMARGE is -1 when the user left with Esc.
void PaginaIndeling(PageLayout& layout, bool pageRange);

// Whether the chosen destination writes pages: neither the screen nor the viewer.
bool pagedDestination();

// The dialog for the job's layout when the destination writes pages; false when the user left
// it with Esc, true at once for the screen and the viewer.
[[nodiscard]] bool pageLayoutAccepted(bool pageRange);

}  // namespace tolbrix::output
