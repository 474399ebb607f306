// The device records that a loaded output driver fills, the code strings that hold a driver's
// control codes, and DriverCode, through which every output routine fetches one. The print
// module keeps a record for the screen, the printer and the disk; APPARAAT is a copy of the one
// in use, and every output routine reads APPARAAT only. The driver format is
// docs/formats/drivers.md.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::output {

// The device kind is also the code string that holds the record's codes.
enum class DeviceKind : std::int32_t { Screen = 1, Printer = 2, Disk = 3, Viewer = 4 };

// REGELS or KOLOMMEN without a limit.
constexpr std::int32_t kNoLimit = 2147483647;
// A page longer or wider than this is endless.
constexpr std::int32_t kEndlessAbove = 32000;

// Bits of UITVOEROPTIES (driver code 40).
enum OutputOption : std::int32_t {
  kNoPageLayout = 2,
  kNoAppending = 4,
  kOfferViewer = 8,
};
// Bits of STIJLOPTIES (code 55) and of STIJLSTAND.
enum StyleOption : std::int32_t { kLinesEndInCrLf = 2 };
// Bits of FORMOPTIES (code 65).
enum FormOption : std::int32_t { kNoEndlessOutput = 1, kSheetFeed = 2 };
// Bits of FONTOPTIES (code 85).
enum FontOption : std::int32_t { kFontAroundAttributes = 1, kFontWithoutTranslation = 2 };

// A code position: 1-based place of a code in its device's code string; 0 is no code.
using CodePosition = std::int32_t;

struct Style {
  CodePosition NAAMCODE = 0;
  CodePosition AANCODE = 0;
  CodePosition UITCODE = 0;
  std::int32_t WAARDE1 = 0;
  std::int32_t WAARDE2 = 0;
  std::int32_t STIJLOPTIES = 0;
  CodePosition VERTAALVANCODE = 0;
  CodePosition VERTAALINDEXCODE = 0;
  CodePosition VERTAALNAARCODE = 0;
};

struct Form {
  CodePosition NAAMCODE = 0;
  CodePosition STARTCODE = 0;
  CodePosition EINDCODE = 0;
  std::int32_t HOOGTE = 0;
  std::int32_t BREEDTE = 0;
  std::int32_t FORMOPTIES = 0;
  CodePosition SITELIJSTCODE = 0;
  CodePosition SITEBESTANDENCODE = 0;
};

struct Font {
  CodePosition NAAMCODE = 0;
  CodePosition AANCODE = 0;
  CodePosition UITCODE = 0;
  std::int32_t REGELHOOGTE = 0;
  std::int32_t TEKENBREEDTE = 0;
  std::int32_t FONTOPTIES = 0;
  std::uint32_t FORMULIEREN = 0;  // bit n - 1 for form n; 0 goes with every form
  CodePosition SITELIJSTCODE = 0;
  CodePosition SITEBESTANDENCODE = 0;
};

constexpr int kMostStyles = 29;
constexpr int kMostForms = 20;
constexpr int kMostFonts = 20;
constexpr std::size_t kNameWidth = 80;
constexpr std::size_t kExtensionWidth = 10;
constexpr std::size_t kCharacterSetWidth = 40;
constexpr std::string_view kDefaultCharacterSet = "IBM-PC";

struct DeviceRecord {
  DeviceKind SOORT = DeviceKind::Screen;
  bool NAARSCHERM = false;
  bool TIJDELIJK = false;  // the output file is a working file, replaced without asking
  bool GELADEN = false;
  std::int32_t UITVOEROPTIES = 0;
  CodePosition NAAMCODE = 0;
  std::string NAAM;  // the description; in APPARAAT the port or file name
  std::string EXTENSIE;
  CodePosition JOBSTART = 0, JOBEINDE = 0, REGELSTART = 0, REGELEINDE = 0;
  CodePosition VETAAN = 0, VETUIT = 0, ONDERSTREEPAAN = 0, ONDERSTREEPUIT = 0, CURSIEFAAN = 0, CURSIEFUIT = 0;
  std::string TEKENSET{kDefaultCharacterSet};
  std::string CODERING;
  std::int32_t REGELS = 25;
  std::int32_t KOLOMMEN = 80;
  std::int32_t STIJLAANTAL = 0;
  std::array<Style, kMostStyles> STIJL{};
  std::int32_t STIJLSTAND = 0;
  std::int32_t FORMAANTAL = 0;
  std::array<Form, kMostForms> FORM{};
  std::int32_t FORMKEUZE = 0;
  std::int32_t FONTAANTAL = 0;
  std::array<Font, kMostFonts> FONT{};
  std::int32_t FONTKEUZE = 0;

  // The chosen form and font; nullptr when none is chosen.
  const Form* chosenForm() const;
  const Font* chosenFont() const;
  // Style n (1-based) when the driver defines it.
  const Style* style(int n) const;
  bool endlessPage() const { return REGELS > kEndlessAbove; }
};

extern DeviceRecord SCHERMAPPARAAT;
extern DeviceRecord PRINTERAPPARAAT;
extern DeviceRecord SCHIJFAPPARAAT;
extern DeviceRecord APPARAAT;

// The code strings of the four device kinds. A code, once appended, keeps its position until
// the kind's string is emptied by the next load.
class CodeString {
 public:
  CodePosition append(std::string_view code);
  // "" for position 0 or one that holds no code.
  std::string_view at(CodePosition position) const;
  void clear() { codes_.clear(); }

 private:
  std::vector<std::string> codes_;
};

CodeString& DRIVERCODES(DeviceKind kind);

// The code at a position of the current device's codes.
std::string_view DriverCode(CodePosition position);

}  // namespace tolbrix::output
