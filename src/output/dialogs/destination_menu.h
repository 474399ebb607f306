// The destination menu of an output job: the screen, the printer, a disk file or the viewer,
// with the form and font of the device, and the items that change the drivers, the port, the
// display and date options, the privacy level and the author details. It prepares APPARAAT;
// the caller opens the output. Entered while an output is still open, it closes it first and
// offers to show a finished file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output/driver/device_record.h"

namespace tolbrix::output {

// Bits of the caller's mode.
enum DestinationMode : std::int32_t {
  kModeViewer = 1,
  kModeOptions = 2,  // display options, date options and privacy
  kModeBack = 4,
  kModePdf = 8,       // no screen, printer or driver items; the disk gets the fixed PDF set-up
  kModePrivacy = 16,  // the privacy item alone, for an output without display or date options
};

// The codes of the menu's items; 1 to 4 are the destinations.
enum DestinationCode : std::int32_t {
  kToScreen = 1,
  kToPrinter = 2,
  kToDisk = 3,
  kToViewer = 4,
  kStepBack = 9,
  kDisplayOptions = 10,
  kDateOptions = 11,
  kPrivacyLevel = 12,
  kPrinterDriver = 20,
  kDiskDriver = 30,
  kAuthorDetails = 31,
  kPrinterPort = 40,
  kLeaveOutput = 100,
};

// What the menu's offer depends on.
struct MenuSituation {
  std::int32_t mode = 0;
  std::int32_t job = 0;
  bool outputAllowed = true;      // not read-only, or read-only allowing output
  bool launcherPrints = false;    // the Windows print mode
  bool printerOffered = true;     // port not SCRN:, and the driver unloaded or with a form or font
  bool htmlDiskDriver = false;    // SCHIJFDRIVER names HTML or CSS
  bool dateOptionsShown = false;  // WEERGAVEOPTIES has the bit of formatted dates
};

struct MenuItem {
  int text = 0;  // 0 for a separator line
  std::int32_t code = 0;
};

// The items offered, separators included.
std::vector<MenuItem> destinationItems(const MenuSituation& situation);

// SCHIJFPOORT with the driver's extension: the last part's extension replaced, or appended.
std::string withExtension(std::string_view name, std::string_view extension);

// The page size of a font on a form, into KOLOMMEN and REGELS (0 in the driver: no limit).
void pageSize(DeviceRecord& device, int form, int font);

// The font numbers offered with a form (0: none chosen).
std::vector<int> fontsOffered(const DeviceRecord& device, int form);
// A font's line in the pick list: the name padded to nameWidth and the page size.
std::string fontLine(DeviceRecord device, int form, int font, std::size_t nameWidth,
                     std::string_view unlimited);

// The PDF set-up of the disk device: forms A4 to A0, no fonts, the PDF translations.
void preparePdfDisk();

// The menu; gives 1 to 4 with APPARAAT prepared, kStepBack or kLeaveOutput.
std::int32_t UitvoerApparaatKies(std::int32_t mode);

// The printer's and the disk device's translation tables, taken after each load.
void rememberDeviceTranslations(DeviceKind kind);

// Clears the choice mark of every field of both tables.
void clearFieldChoices();

}  // namespace tolbrix::output
