#include "print/function_key_sheet.h"

#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "output/destination/viewer_launch.h"
#include "output/driver/device_record.h"
#include "output/driver/driver_reader.h"
#include "platform/files/drive_path.h"
#include "texts/tq_print.h"

namespace tolbrix::print {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kNamespace = "http://ns.adobe.com/xfdf/";
constexpr std::size_t kLongestText = 40;
constexpr std::size_t kCutText = 35;
constexpr int kKeysPerGroup = 12;
constexpr std::string_view kGroups[] = {"", "Shift-", "Ctrl-", "Alt-"};
constexpr int kFirstFormText = 3501, kLastFormText = 3520;

struct SheetForm {
  std::string pdf;
  std::string label;
};

std::vector<SheetForm> sheetForms() {
  std::vector<SheetForm> forms;
  for (int number = kFirstFormText; number <= kLastFormText; ++number) {
    const std::string text = base::ProgTekst(number);
    const auto comma = text.find(',');
    if (text.empty() || comma == std::string::npos) continue;
    forms.push_back({text.substr(0, comma), text.substr(comma + 1)});
  }
  return forms;
}

// A file name as the value of an attribute in single quotes.
std::string attributeText(std::string_view name) {
  std::string text;
  for (const char c : name) {
    if (c == '&') {
      text += "&amp;";
    } else if (c == '\'') {
      text += "&apos;";
    } else if (c == '<') {
      text += "&lt;";
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

std::string functionKeyName(int i) {
  return std::string(kGroups[(i - 1) / kKeysPerGroup]) + "F" + std::to_string((i - 1) % kKeysPerGroup + 1);
}

std::string sheetText(std::string_view text) {
  if (text.size() <= kLongestText) return std::string(text);
  return std::string(text.substr(0, kCutText)) + ".....";
}

std::string functionKeySheet(const std::array<std::string, 49>& keys, std::string_view pdfForm,
                             const output::TranslationTable& table) {
  std::string sheet = "<?xml version='1.0' encoding='UTF-8'?>" + std::string(kLineEnd);
  sheet += "<xfdf xmlns='" + std::string(kNamespace) + "' xml:space='preserve'>" + std::string(kLineEnd);
  sheet += "<fields>" + std::string(kLineEnd);
  for (int i = 1; i <= 48; ++i) {
    if (keys[static_cast<std::size_t>(i)].empty()) continue;
    std::string text = sheetText(keys[static_cast<std::size_t>(i)]);
    output::TekenVertaling(text, table);
    sheet += "<field name='" + functionKeyName(i) + "'><value>" + text + "</value></field>" +
             std::string(kLineEnd);
  }
  sheet += "</fields>" + std::string(kLineEnd);
  sheet += "<f href='" + attributeText(pdfForm) + "'/>" + std::string(kLineEnd);
  sheet += "</xfdf>" + std::string(kLineEnd);
  return sheet;
}

void functionKeySheetJob() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, 25, 80, base::kFrameClear);
  base::StatusRegel("F-keys", base::kTitleFrameSingle);
  // The HTML driver goes into a record of its own: the disk device keeps the user's driver.
  const std::string utf = base::PadCompleet(base::RUNPATH, "PRINTER\\HTML-UTF.PRN");
  output::DeviceRecord html;
  html.SOORT = output::DeviceKind::Viewer;
  output::DriverLaad(base::BestandBestaat(utf) ? utf : base::PadCompleet(base::RUNPATH, "PRINTER\\HTML.PRN"),
                     html);
  output::APPARAAT = html;
  const std::vector<SheetForm> forms = sheetForms();
  if (forms.empty()) return;
  std::vector<std::string> labels;
  for (const SheetForm& form : forms) labels.push_back(form.label);
  base::Key keys;
  int choice = 1;
  base::Kleur(base::kPairMessage);
  base::KeuzeMenu(13, 41, labels, 0, keys, choice, base::ProgTekst(txt::kKeySheetTitle),
                  base::kMenuAutoWidth | base::kMenuCentreColumn | base::kMenuCentreRow |
                      base::kMenuSaveScreen | base::kMenuTitleInverse | base::kMenuEmptyRows);
  base::Kleur(base::kPairScreen);
  if (base::isChar(keys, base::kEsc) || choice < 1 || choice > static_cast<int>(forms.size())) return;
  // The viewer that fills the form is a Linux program: it finds the form by its Linux path.
  const std::string pdf = base::PadCompleet(base::RUNPATH, forms[static_cast<std::size_t>(choice - 1)].pdf);
  const auto form = platform::toLinuxPath(pdf);
  const std::string sheetName = base::PadCompleet(base::TEMPPATH, "f-key.xfdf");
  std::array<std::string, 49> texts;
  for (int i = 1; i <= 48; ++i) texts[static_cast<std::size_t>(i)] = base::FKEY[static_cast<std::size_t>(i)];
  {
    const base::FileNumberGuard file(base::OpenenBestand(sheetName, "O", "W", ""));
    // A sheet that cannot be written is not shown: the viewer would show an older one.
    if (!file || !base::writeText(file.get(),
                                  functionKeySheet(texts, form ? form->string() : pdf, output::VERTAALTABEL)))
      return;
  }
  (void)output::ViewerOpen(sheetName);
}

}  // namespace tolbrix::print
