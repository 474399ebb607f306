#include "output/dialogs/destination_menu.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/process_services.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/code_page.h"
#include "base/text/letter_case.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "engine/catalogue/catalogue.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "output/conversion/document_type.h"
#include "output/destination/destination.h"
#include "output/destination/viewer_launch.h"
#include "output/dialogs/date_options.h"
#include "output/dialogs/output_end_notices.h"
#include "output/dialogs/privacy_choice.h"
#include "output/driver/driver_reader.h"
#include "output/driver/translation.h"
#include "output/writer/output_state.h"
#include "output/writer/output_text.h"
#include "pickers/field_chooser.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "platform/process/printers.h"
#include "texts/tq_print.h"
#include "texts/tqrun.h"

namespace tolbrix::output {

namespace {

using base::Key;

constexpr std::int32_t kDocumentChoiceJob = 101;
constexpr std::int32_t kDriverPickFlags = 0xB80;
constexpr std::int32_t kPortPickFlags = 0x300;
constexpr std::int16_t kOutputOptionsMask = 0xEF;
constexpr int kPickFlags = base::kMenuAutoWidth | base::kMenuCentreColumn | base::kMenuCentreRow |
                           base::kMenuSaveScreen | base::kMenuTitleInverse | base::kMenuEmptyRows;
constexpr int kMenuFlags = base::kMenuAutoWidth | base::kMenuCentreColumn | base::kMenuCentreRow |
                           base::kMenuSaveScreen | base::kMenuTitleInverse;
constexpr std::string_view kKnownPorts = "LPT1:LPT2:LPT3:COM1:COM2:COM3:COM4:SCRN:";

std::int32_t rememberedCode = 0;
TranslationTable printerTranslations = TranslationTable::standard();
TranslationTable diskTranslations = TranslationTable::standard();

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

bool namesHtml(std::string_view text) {
  const std::string upper = base::UPCASE(text);
  return upper.find("HTML") != std::string::npos || upper.find("CSS") != std::string::npos;
}

bool htmlOrCssSet(const DeviceRecord& device) {
  return isHtml(documentType(device.TEKENSET));
}

// The device record and code string of a kind.
DeviceRecord& deviceOf(DeviceKind kind) {
  return kind == DeviceKind::Printer ? PRINTERAPPARAAT : SCHIJFAPPARAAT;
}

std::string& driverSetting(DeviceKind kind) {
  return kind == DeviceKind::Printer ? base::SYSINFO.PRINTERDRIVER : base::SYSINFO.SCHIJFDRIVER;
}

bool outputAllowed() {
  return !engine::programState(engine::kGenealogiesReadOnly) ||
         base::UPCASE(base::SYSINFO.READONLYRECHTEN).find('P') != std::string::npos;
}

bool launcherPrints() {
  return engine::programState(engine::kStartedByPrintUtility);
}

MenuSituation currentSituation(std::int32_t mode) {
  MenuSituation s;
  s.mode = mode;
  s.job = base::CHAINSTATUS;
  s.outputAllowed = outputAllowed();
  s.launcherPrints = launcherPrints();
  const bool screenPort = base::UPCASE(trimmed(base::SYSINFO.PRINTERPOORT)) == "SCRN:";
  s.printerOffered = !screenPort && (!PRINTERAPPARAAT.GELADEN || PRINTERAPPARAAT.FORMAANTAL > 0 ||
                                     PRINTERAPPARAAT.FONTAANTAL > 0);
  s.htmlDiskDriver = namesHtml(base::SYSINFO.SCHIJFDRIVER);
  s.dateOptionsShown = engine::displayOption(engine::kDatesAsText);
  return s;
}

}  // namespace

std::vector<MenuItem> destinationItems(const MenuSituation& s) {
  const bool pdf = (s.mode & kModePdf) != 0;
  const bool options = (s.mode & kModeOptions) != 0;
  const bool back = (s.mode & kModeBack) != 0;
  std::vector<MenuItem> items;
  const auto add = [&](bool offered, int text, std::int32_t code) {
    if (offered) items.push_back({text, code});
  };
  const auto separator = [&](bool wanted) {
    if (wanted && !items.empty() && items.back().text != 0) items.push_back({0, 0});
  };
  add(!pdf, txt::kToScreen, kToScreen);
  add(s.printerOffered && s.outputAllowed && !pdf, txt::kToPrinter, kToPrinter);
  add(s.outputAllowed, txt::kToDisk, kToDisk);
  add((s.mode & kModeViewer) && s.job != kDocumentChoiceJob, txt::kToViewer, kToViewer);
  separator(true);
  add(back, txt::kStepBack, kStepBack);
  add(options, txt::kOutputDisplayOptions, kDisplayOptions);
  add(options && s.dateOptionsShown, txt::kOutputDateOptions, kDateOptions);
  const bool privacy = options || (s.mode & kModePrivacy) != 0;
  add(privacy, txt::kOutputPrivacy, kPrivacyLevel);
  separator(privacy || back);
  const bool drivers = !pdf && s.outputAllowed;
  add(drivers && !s.launcherPrints, txt::kChoosePrinterDriver, kPrinterDriver);
  add(drivers && !s.launcherPrints, txt::kChoosePrinterPort, kPrinterPort);
  add(drivers, txt::kChooseDiskDriver, kDiskDriver);
  add(drivers && s.htmlDiskDriver, txt::kAuthorDetails, kAuthorDetails);
  add(s.job != kDocumentChoiceJob, txt::kLeaveOutput, kLeaveOutput);
  return items;
}

std::string withExtension(std::string_view name, std::string_view extension) {
  std::string path = trimmed(name);
  const std::string ext = trimmed(extension);
  if (ext.empty()) return path;
  const std::size_t fileStart = path.rfind('\\') == std::string::npos ? 0 : path.rfind('\\') + 1;
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < fileStart) return path + "." + ext;
  if (base::UPCASE(path.substr(dot + 1)) == base::UPCASE(ext)) return path;
  return path.substr(0, dot + 1) + ext;
}

void pageSize(DeviceRecord& device, int form, int font) {
  const auto limitOf = [](std::int32_t value) { return value == 0 ? kNoLimit : value; };
  const Font* f = font >= 1 && font <= device.FONTAANTAL ? &device.FONT[font - 1] : nullptr;
  const Form* m = form >= 1 && form <= device.FORMAANTAL ? &device.FORM[form - 1] : nullptr;
  if (!m && f) {
    device.KOLOMMEN = limitOf(f->TEKENBREEDTE);
    device.REGELS = limitOf(f->REGELHOOGTE);
  } else if (m && f) {
    const bool noWidth = m->BREEDTE == 0 || f->TEKENBREEDTE == 0;
    const bool noHeight = m->HOOGTE == 0 || f->REGELHOOGTE == 0;
    device.KOLOMMEN = noWidth ? kNoLimit : m->BREEDTE / f->TEKENBREEDTE;
    device.REGELS = noHeight ? kNoLimit : m->HOOGTE / f->REGELHOOGTE;
  } else if (m) {
    device.KOLOMMEN = device.REGELS = kNoLimit;
  } else if (device.FORMAANTAL == 0 && device.FONTAANTAL == 0) {
    // A driver that knows no paper (a web page, tagged text) writes one endless page, not
    // pages of the loader's 25 lines that would repeat a list's headings inside the document.
    device.REGELS = kNoLimit;
  }
}

std::vector<int> fontsOffered(const DeviceRecord& device, int form) {
  std::vector<int> fonts;
  for (int f = 1; f <= device.FONTAANTAL; ++f) {
    const std::uint32_t forms = device.FONT[f - 1].FORMULIEREN;
    if (forms == 0 || (form >= 1 && form <= 32 && (forms >> (form - 1)) & 1U)) fonts.push_back(f);
  }
  return fonts;
}

std::string fontLine(DeviceRecord device, int form, int font, std::size_t nameWidth,
                     std::string_view unlimited) {
  pageSize(device, form, font);
  std::string name = trimmed(DRIVERCODES(device.SOORT).at(device.FONT[font - 1].NAAMCODE));
  if (name.size() < nameWidth) name.append(nameWidth - name.size(), ' ');
  if (device.KOLOMMEN > kEndlessAbove && device.REGELS > kEndlessAbove) return name;
  const auto size = [&](std::int32_t value) {
    return value > kEndlessAbove ? std::string(unlimited) : std::to_string(value);
  };
  return name + " ( " + size(device.KOLOMMEN) + " x " + size(device.REGELS) + " )";
}

void rememberDeviceTranslations(DeviceKind kind) {
  (kind == DeviceKind::Printer ? printerTranslations : diskTranslations) = VERTAALTABEL;
}

void clearFieldChoices() {
  for (int table = engine::kPersons; table <= engine::kTableCount; ++table)
    for (auto& field : engine::fieldsOf(table)) field.VELDSTATUS &= ~pickers::kFieldUnmarked;
}

void preparePdfDisk() {
  APPARAAT = SCHIJFAPPARAAT;
  SCHIJFAPPARAAT.GELADEN = false;
  CodeString& codes = DRIVERCODES(DeviceKind::Disk);
  codes.clear();
  APPARAAT.NAAM = base::SYSINFO.SCHIJFPOORT;
  APPARAAT.EXTENSIE = "PDF";
  APPARAAT.TEKENSET = "PDF";
  APPARAAT.JOBSTART = APPARAAT.JOBEINDE = APPARAAT.REGELSTART = APPARAAT.REGELEINDE = 0;
  APPARAAT.FORMAANTAL = 5;
  for (int i = 1; i <= APPARAAT.FORMAANTAL; ++i) {
    Form form;
    form.NAAMCODE = codes.append("A" + std::to_string(5 - i));
    APPARAAT.FORM[i - 1] = form;
  }
  APPARAAT.FONTAANTAL = 0;
  APPARAAT.UITVOEROPTIES = 7;
  TranslationTable table = TranslationTable::standard();
  table.add('(', "\\(");
  table.add(')', "\\)");
  table.add('\\', "\\\\");
  VERTAALTABEL = table;
}

namespace {

int pick(const std::vector<std::string>& items, int& choice, std::string_view title) {
  Key keys;
  const base::ColourGuard colour;
  base::Kleur(base::kPairMessage);
  base::KeuzeMenu(13, 41, items, 0, keys, choice, title, kPickFlags);
  return base::isChar(keys, base::kEsc) ? 0 : choice;
}

// The driver choice of a device: a new name marks the device not loaded.
void chooseDriver(DeviceKind kind) {
  engine::CatalogueChoice choice{trimmed(driverSetting(kind)), {}};
  base::Kleur(base::kPairMessage);
  const auto outcome = engine::CatalogusKeuze(kind == DeviceKind::Printer ? "PRINTER.CAT" : "DISK.CAT",
                                              choice, kDriverPickFlags);
  base::Kleur(base::kPairScreen);
  if (outcome != engine::CatalogueOutcome::Done || choice.file.empty()) return;
  if (choice.file == trimmed(driverSetting(kind))) return;
  driverSetting(kind) = choice.file;
  deviceOf(kind).GELADEN = false;
}

void choosePort() {
  std::string& port = base::SYSINFO.PRINTERPOORT;
  const std::string current = trimmed(port);
  const bool known =
      !current.empty() && kKnownPorts.find(base::UPCASE(current) + ":") != std::string_view::npos;
  const std::string other = base::ProgTekst(txt::kOtherPort);
  engine::CatalogueChoice choice{known ? current : other, {}};
  base::Kleur(base::kPairMessage);
  const auto outcome = engine::CatalogusKeuze("IO-PORTS.CAT", choice, kPortPickFlags);
  base::Kleur(base::kPairScreen);
  if (outcome != engine::CatalogueOutcome::Done || choice.file.empty()) return;
  std::string chosen = choice.file;
  if (base::UPCASE(chosen) == base::UPCASE(other)) {
    chosen = known ? std::string{} : current;
    base::Kleur(base::kPairMessage);
    base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
    base::PrintAt(12, 7, base::ProgTekst(txt::kOutputFileTitle));
    base::Positie(13, 7);
    Key keys;
    int flags = base::kEditInverse;
    int length = 64;
    base::InvoerRegel(chosen, flags, length, keys);
    base::Kleur(base::kPairScreen);
    base::KaderTeken(10, 5, 15, 75, base::kFrameClear);
    if (base::isChar(keys, base::kEsc)) return;
  }
  const auto first = chosen.find_first_not_of(' ');
  if (first != std::string::npos) port = chosen.substr(first);
}

void authorDetails() {
  const base::ScreenGuard keep(2, 1, 25, 80);
  base::KaderTeken(3, 1, 24, 80, base::kFrameClear);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 3, 15, 78, base::kFrameDouble);
  base::PrintAt(13, 3, std::string(1, '\xC7') + std::string(74, '\xC4') + '\xB6');
  struct Field {
    int label;
    std::string* value;
  };
  const std::array<Field, 2> fields{
      {{txt::kAuthorEmail, &base::SYSINFO.EMAIL}, {txt::kAuthorHomePage, &base::SYSINFO.HOMEPAGE}}};
  const auto show = [&](std::size_t i) {
    const std::string label = base::ProgTekst(fields[i].label);
    base::PrintAt(11 + static_cast<int>(i), 5, label);
    return 5 + static_cast<int>(label.size()) + 1;
  };
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int column = show(i);
    base::PrintAt(11 + static_cast<int>(i), column, *fields[i].value);
  }
  const std::string button = " " + base::ProgTekst(txt::kAuthorConfirm) + " ";
  const int buttonColumn = 40 - static_cast<int>(button.size()) / 2;
  std::size_t focus = fields.size();
  for (;;) {
    if (focus < fields.size()) {
      const int column = show(focus);
      base::Positie(11 + static_cast<int>(focus), column);
      std::string value = *fields[focus].value;
      Key keys = focus == 0 ? " <0+80> " : " <0+72> <0+80> ";
      int flags = base::kEditInverse;
      int length = std::min(50, 77 - column);
      base::InvoerRegel(value, flags, length, keys);
      if (base::isChar(keys, base::kEsc)) break;
      *fields[focus].value = value;
      if (base::isExtended(keys, base::scan::kUp))
        --focus;
      else
        ++focus;
      continue;
    }
    base::inverseColour();
    base::PrintAt(14, buttonColumn, button);
    base::normalColour();
    const Key key = base::ToetsLees();
    base::PrintAt(14, buttonColumn, button);
    if (base::isChar(key, base::kEnter) || base::isChar(key, base::kEsc)) break;
    if (base::isExtended(key, base::scan::kUp)) focus = fields.size() - 1;
  }
  base::Kleur(base::kPairScreen);
}

std::string driverLine(DeviceKind kind) {
  const std::string driver = trimmed(driverSetting(kind));
  if (driver.empty()) return "-";
  std::string name = driver.substr(driver.rfind('\\') == std::string::npos ? 0 : driver.rfind('\\') + 1);
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  engine::CatalogueChoice choice{driver, {}};
  (void)engine::CatalogusKeuze(kind == DeviceKind::Printer ? "PRINTER.CAT" : "DISK.CAT", choice,
                               engine::kCallLookUp);
  return name + " : " + trimmed(choice.description);
}

void drawSettings() {
  struct Line {
    int label;
    std::string value;
  };
  std::vector<Line> lines{{txt::kSettingsPrivacy, PrivacyNiveauNaam(base::PRIVACYINSTELLING)}};
  if (launcherPrints()) {
    lines.push_back({txt::kSettingsPrinter, trimmed(PRINTERAPPARAAT.NAAM)});
  } else {
    lines.push_back({txt::kSettingsPrinter, driverLine(DeviceKind::Printer)});
    lines.push_back({txt::kSettingsPort, trimmed(base::SYSINFO.PRINTERPOORT)});
  }
  lines.push_back({txt::kSettingsDiskDriver, driverLine(DeviceKind::Disk)});
  lines.push_back({txt::kSettingsDiskFile, base::ANSInaarOEM(trimmed(base::SYSINFO.SCHIJFPOORT))});
  std::erase_if(lines, [](const Line& line) { return base::ProgTekst(line.label).empty(); });
  if (lines.empty()) return;
  const int n = static_cast<int>(lines.size());
  base::KaderTeken(23 - n, 1, 24, 80, base::kFrameSingle);
  int row = 24 - n;
  for (const Line& line : lines) {
    const std::string label = base::ProgTekst(line.label);
    base::PrintAt(row, 3, label);
    base::Kleur(0, base::Shade::Hotkey);
    base::PrintField(line.value, 79 - 3 - static_cast<int>(label.size()));
    base::normalColour();
    ++row;
  }
}

void askToShowFile() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(20, 5, 23, 75, base::kFrameDouble);
  base::PrintAt(22, 7, base::ProgTekst(txt::kShowFileKeys));
  const std::string question = base::ProgTekst(txt::kShowFileQuestion);
  base::PrintAt(21, 7, question);
  std::string answer = base::SYSINFO.KEUZEUITVOEROPENEN.substr(0, 1);
  if (answer != base::JA && answer != base::NEE) answer = base::JA;
  base::Positie(21, 8 + static_cast<int>(question.size()));
  Key keys;
  int flags = base::kEditInverse | base::kEditCapitals | base::kEditFirstKeyReplaces;
  int length = 1;
  base::InvoerRegel(answer, flags, length, keys, base::JA + base::JA + base::NEE + base::NEE);
  base::Kleur(base::kPairScreen);
  if (base::isChar(keys, base::kEsc)) return;
  base::SYSINFO.KEUZEUITVOEROPENEN = answer;
  if (answer == base::JA) (void)ViewerOpen(trimmed(APPARAAT.NAAM));
}

// The launcher's built-in PDF printer writes every job to the next numbered file of its folder,
// below the installation that both programs run in. The name is settled while the print file
// is still open, since the launcher prints only a closed one; nothing for another printer.
std::optional<std::string> pdfPrinterFile() {
  if (APPARAAT.SOORT != DeviceKind::Printer || !launcherPrints()) return std::nullopt;
  if (!trimmed(PRINTERAPPARAAT.NAAM).starts_with(std::string(platform::kPdfPrinterName) + " ("))
    return std::nullopt;
  return platform::nextPdfFile(platform::Drives::instance().currentFolder() +
                               std::string(platform::kPdfFolder));
}

void closeOpenOutput() {
  if (!UITVOEROPEN) return;
  const bool pastTheEnd = rangeBeganPastTheEnd();
  // Asked before the close: the launcher may take the closed file away at once.
  const bool written = outputHoldsMoreThanItsStart();
  const bool toPrintUtility = written && APPARAAT.SOORT == DeviceKind::Printer && launcherPrints();
  const std::optional<std::string> pdf = written ? pdfPrinterFile() : std::nullopt;
  const std::string printFile = trimmed(APPARAAT.NAAM);
  const bool closed = UitvoerSluiten();
  if (toPrintUtility && closed) tellWhatBecameOfThePages(pdf, printFile);
  if (pastTheEnd) tellTheRangeWasPastTheEnd();
  if (APPARAAT.SOORT != DeviceKind::Disk || pastTheEnd) return;
  const bool siteOutput = htmlOrCssSet(APPARAAT) && INDEXPRINTDEV != 0;
  if (siteGenerator) siteGenerator({});
  if (siteOutput) return;
  const bool dosbox = base::CommandLineArgs().find("/DOSBOX") != std::string::npos;
  // A job that wrote nothing left no file to open.
  if (!written || !closed) return;
  if ((APPARAAT.UITVOEROPTIES & kOfferViewer) && (base::SYSINFO.WINDOWS || dosbox)) askToShowFile();
}

void loadOutputLanguage() {
  base::PROGTEKSTEN.cutBack(base::PROGTEKSTENEINDE);
  base::ProgTekstenLaden(trimmed(base::SYSINFO.UITVOERTAAL) + ".LNG", base::kIntoSecondStore);
}

// Loads the driver of a device that is not loaded and makes it APPARAAT on the port given.
bool prepareDriven(DeviceKind kind, const std::string& port) {
  if (trimmed(driverSetting(kind)).empty()) chooseDriver(kind);
  if (trimmed(driverSetting(kind)).empty()) return false;
  DeviceRecord& device = deviceOf(kind);
  if (!device.GELADEN) {
    DriverLaad(base::PadCompleet(base::RUNPATH, trimmed(driverSetting(kind))), device);
    device.SOORT = kind;
    rememberDeviceTranslations(kind);
  }
  APPARAAT = device;
  APPARAAT.NAAM = port;  // a long name stays whole
  VERTAALTABEL = kind == DeviceKind::Printer ? printerTranslations : diskTranslations;
  return true;
}

void finishDisk() {
  std::string& file = base::SYSINFO.SCHIJFPOORT;
  if (!trimmed(APPARAAT.EXTENSIE).empty()) file = withExtension(file, APPARAAT.EXTENSIE);
  const bool site = INDEXUITVOER && htmlOrCssSet(APPARAAT);
  APPARAAT.TIJDELIJK = site;
  APPARAAT.NAAM = site ? base::TEMPPATH + "TQ-TEMP." + trimmed(APPARAAT.EXTENSIE) : file;
}

bool prepareDevice(std::int32_t code, std::int32_t mode) {
  switch (code) {
    case kToScreen:
      APPARAAT = SCHERMAPPARAAT;
      VERTAALTABEL = TranslationTable::standard();
      break;
    case kToPrinter:
      if (!prepareDriven(DeviceKind::Printer, base::SYSINFO.PRINTERPOORT)) return false;
      break;
    case kToDisk:
      if (mode & kModePdf) {
        preparePdfDisk();
      } else if (!prepareDriven(DeviceKind::Disk, base::SYSINFO.SCHIJFPOORT)) {
        return false;
      }
      finishDisk();
      break;
    case kToViewer:
      APPARAAT = SCHERMAPPARAAT;
      APPARAAT.SOORT = DeviceKind::Viewer;
      DRIVERCODES(DeviceKind::Viewer) = DRIVERCODES(DeviceKind::Screen);
      APPARAAT.NAAM = base::TEMPPATH + "TQ-VIEW.TMP";
      APPARAAT.TIJDELIJK = true;
      APPARAAT.GELADEN = true;
      VERTAALTABEL = TranslationTable::standard();
      APPARAAT.REGELS = APPARAAT.KOLOMMEN = kNoLimit;
      APPARAAT.FORMAANTAL = APPARAAT.FONTAANTAL = 0;
      break;
    default:
      return false;
  }
  APPARAAT.NAARSCHERM = base::UPCASE(trimmed(APPARAAT.NAAM)) == "SCRN:";
  return true;
}

// The form and font of the prepared device; false after Esc.
bool chooseFormAndFont(std::int32_t code) {
  const bool singleHtml = htmlOrCssSet(APPARAAT) && !INDEXUITVOER;
  const bool htmlDisk = code == kToDisk && namesHtml(base::SYSINFO.SCHIJFDRIVER);
  const int forms = singleHtml ? std::min(APPARAAT.FORMAANTAL, 1) : APPARAAT.FORMAANTAL;
  if (forms <= 1) {
    APPARAAT.FORMKEUZE = forms;
  } else {
    std::vector<std::string> names;
    for (int m = 1; m <= forms; ++m) names.push_back(trimmed(DriverCode(APPARAAT.FORM[m - 1].NAAMCODE)));
    int choice = std::clamp(APPARAAT.FORMKEUZE, 1, forms);
    if (pick(names, choice, base::ProgTekst(htmlDisk ? txt::kSiteFormTitle : txt::kPaperFormTitle)) == 0)
      return false;
    APPARAAT.FORMKEUZE = choice;
  }
  std::vector<int> fonts = fontsOffered(APPARAAT, APPARAAT.FORMKEUZE);
  if (singleHtml && fonts.size() > 1) fonts.resize(1);
  if (fonts.empty()) {
    APPARAAT.FONTKEUZE = 0;
  } else if (fonts.size() == 1) {
    APPARAAT.FONTKEUZE = fonts.front();
  } else {
    std::size_t width = 0;
    for (const int f : fonts)
      width = std::max(width, trimmed(DriverCode(APPARAAT.FONT[f - 1].NAAMCODE)).size());
    std::vector<std::string> lines;
    int choice = 1;
    for (std::size_t i = 0; i < fonts.size(); ++i) {
      lines.push_back(
          fontLine(APPARAAT, APPARAAT.FORMKEUZE, fonts[i], width, base::ProgTekst(txt::kUnlimited)));
      if (fonts[i] == APPARAAT.FONTKEUZE) choice = static_cast<int>(i) + 1;
    }
    if (pick(lines, choice, base::ProgTekst(htmlDisk ? txt::kSiteFontTitle : txt::kFontTitle)) == 0)
      return false;
    APPARAAT.FONTKEUZE = fonts[static_cast<std::size_t>(choice - 1)];
  }
  pageSize(APPARAAT, APPARAAT.FORMKEUZE, APPARAAT.FONTKEUZE);
  DeviceRecord* home = APPARAAT.SOORT == DeviceKind::Screen    ? &SCHERMAPPARAAT
                       : APPARAAT.SOORT == DeviceKind::Printer ? &PRINTERAPPARAAT
                       : APPARAAT.SOORT == DeviceKind::Disk    ? &SCHIJFAPPARAAT
                                                               : nullptr;
  if (home) {
    home->FORMKEUZE = APPARAAT.FORMKEUZE;
    home->FONTKEUZE = APPARAAT.FONTKEUZE;
  }
  return true;
}

void displayOptions() {
  std::int16_t mask = kOutputOptionsMask;
  if (!base::optionSet(base::kOptionSurnamePrefixes)) mask = static_cast<std::int16_t>(mask & ~0x01);
  base::Kleur(base::kPairMessage);
  (void)base::OptieMenu(mask, base::PRINTWEERGAVEOPTIES, base::ProgTekst(txt::kOutputOptionsTitle),
                        txt::kOptionSurnameFirst);
  base::Kleur(base::kPairScreen);
  engine::WEERGAVEOPTIES = static_cast<std::int16_t>(base::PRINTWEERGAVEOPTIES & mask);
}

}  // namespace

namespace {

// Before the first turn: the open output closed, the output language's texts, the screen.
base::SavedScreen enterMenu() {
  closeOpenOutput();
  clearFieldChoices();
  PAGINAINDELING.EERSTEPAGINA = 1;
  PAGINAINDELING.LAATSTEPAGINA = kNoLastPage;
  base::PROGRAMMAINFO.MODULESTATUS = 0;
  loadOutputLanguage();
  UITVOERAPPARAAT = static_cast<Destination>(rememberedCode == 0 ? kStepBack : rememberedCode);
  base::Kleur(base::kPairScreen);
  base::KaderTeken(3, 1, 23, 80, base::kFrameClear);
  base::PrintAt(25, 1, std::string(80, ' '));
  base::Positie(25, 2);
  base::TekstSneltoets(base::ProgTekst(txt::kDestinationKeys));
  return base::SchermBewaar(2, 1, 25, 80);
}

// One turn of the menu: the code chosen (0 for a separator); nothing after Esc.
std::optional<std::int32_t> chooseItem(std::int32_t mode, const base::SavedScreen& saved) {
  base::Kleur(base::kPairScreen);
  if (!(mode & kModePdf) && outputAllowed()) drawSettings();
  const std::vector<MenuItem> items = destinationItems(currentSituation(mode));
  std::vector<std::string> texts;
  int choice = 1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    texts.push_back(items[i].text == 0 ? std::string{} : trimmed(base::ProgTekst(items[i].text)));
    if (items[i].code == static_cast<std::int32_t>(UITVOERAPPARAAT) && choice == 1 && items[i].text != 0)
      choice = static_cast<int>(i) + 1;
  }
  Key keys;
  base::Kleur(base::kPairMessage);
  base::KeuzeMenu(11, 41, texts, 0, keys, choice, base::ProgTekst(txt::kDestinationTitle), kMenuFlags);
  base::SchermHerstel(0, 0, saved);
  base::Kleur(base::kPairScreen);
  if (base::isChar(keys, base::kEsc)) return std::nullopt;
  return choice >= 1 && choice <= static_cast<int>(items.size()) ? items[choice - 1].code : 0;
}

// The items that change a setting and come back to the menu.
void changeSetting(std::int32_t code) {
  switch (code) {
    case kDisplayOptions:
      return displayOptions();
    case kDateOptions:
      return DatumOptiesScherm();
    case kPrivacyLevel:
      return static_cast<void>(PrivacyKeuze());
    case kPrinterDriver:
      return chooseDriver(DeviceKind::Printer);
    case kDiskDriver:
      return chooseDriver(DeviceKind::Disk);
    case kAuthorDetails:
      return authorDetails();
    case kPrinterPort:
      return choosePort();
    default:
      return;
  }
}

}  // namespace

std::int32_t UitvoerApparaatKies(std::int32_t mode) {
  const base::SavedScreen saved = enterMenu();
  std::int32_t code = kLeaveOutput;
  for (;;) {
    const auto chosen = chooseItem(mode, saved);
    if (!chosen) {
      code = kLeaveOutput;
      break;
    }
    code = *chosen;
    UITVOERAPPARAAT = static_cast<Destination>(code);
    rememberedCode = code;
    if (code >= kToScreen && code <= kToViewer) {
      if (prepareDevice(code, mode) && chooseFormAndFont(code)) break;
      continue;
    }
    if (code == kStepBack || code == kLeaveOutput) break;
    changeSetting(code);
  }
  PageLayout& layout = PAGINAINDELING;
  layout.LINKERMARGE = layout.RECHTERMARGE = layout.BOVENMARGE = layout.ONDERMARGE = layout.KOPVOETKEUZE = 0;
  UITVOERAPPARAAT = static_cast<Destination>(code);
  return code;
}

}  // namespace tolbrix::output
