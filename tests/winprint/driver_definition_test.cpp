#include "winprint/printing/driver_definition.h"

#include <gtest/gtest.h>

#include <map>

#include "winprint/start/options.h"

namespace tolbrix::winprint {
namespace {

// A printer whose printable area is the whole sheet at 600 dpi.
class SheetPrinter : public PrinterMeasures {
 public:
  explicit SheetPrinter(std::vector<PaperForm> forms) : forms_(std::move(forms)) {}
  std::string name() const override { return "Office"; }
  int resolution() const override { return 600; }
  std::vector<PaperForm> forms() const override { return forms_; }
  std::optional<FormMeasure> measure(const PageSetting& setting) const override {
    static const std::map<int, std::pair<int, int>> sizes = {
        {kA4, {210, 297}}, {kA3, {297, 420}}, {kA5, {148, 210}}, {kLetter, {216, 279}}};
    auto [w, h] = sizes.at(setting.paper);
    if (setting.orientation == Orientation::Landscape) std::swap(w, h);
    return FormMeasure{w, h, w * 600 * 10 / 254, h * 600 * 10 / 254};
  }
  FontMeasure font(int heightDots) const override { return {heightDots, heightDots * 6 / 10}; }

 private:
  std::vector<PaperForm> forms_;
};

class LowResolution : public SheetPrinter {
 public:
  using SheetPrinter::SheetPrinter;
  int resolution() const override { return 300; }
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> withCode(const std::string& text, const std::string& code) {
  std::vector<std::string> found;
  for (const auto& line : linesOf(text)) {
    if (line.rfind(code + " : ", 0) == 0) found.push_back(line.substr(5));
  }
  return found;
}

const std::vector<PaperForm> kOfficeForms = {{"A3", kA3}, {"A4", kA4}, {"A5", kA5}, {"Letter", kLetter}};

TEST(DriverDefinition, OffersA4FirstAndDropsFormsTooSmallForAReport) {
  const SheetPrinter printer(kOfficeForms);
  const auto definition = generateDriver(&printer, "GB", 0, "");
  EXPECT_EQ(withCode(definition.text, "60"),
            (std::vector<std::string>{"A4", "A4 landscape", "A3", "A3 landscape"}));
  EXPECT_EQ(withCode(definition.text, "61"),
            (std::vector<std::string>{"#FORM-P009#", "#FORM-L009#", "#FORM-P008#", "#FORM-L008#"}));
  EXPECT_EQ(withCode(definition.text, "63")[0], "7015");
  EXPECT_EQ(withCode(definition.text, "64")[0], "4960");
  EXPECT_EQ(definition.forms, 4);
  EXPECT_EQ(definition.fonts, 12);
  EXPECT_EQ(linesOf(definition.text)[0], "01 : Office (600 dpi)");
}

TEST(DriverDefinition, EveryFormBringsManualFeedForA4AndA3AndFlagsLetter) {
  const SheetPrinter printer(kOfficeForms);
  const auto definition = generateDriver(&printer, "D", kAllForms, "");
  EXPECT_EQ(
      withCode(definition.text, "60"),
      (std::vector<std::string>{"A3", "A3 manuelle Zufuhr", "A3 Querformat", "A3 Querformat manuelle Zufuhr",
                                "A4", "A4 manuelle Zufuhr", "A4 Querformat", "A4 Querformat manuelle Zufuhr",
                                "Letter", "Letter Querformat"}));
  EXPECT_EQ(withCode(definition.text, "65").back(), "0");
  EXPECT_EQ(withCode(definition.text, "61")[1], "#FORM-p008#");
  EXPECT_EQ(generateDriver(&printer, "NL", kOnlyA4, "").forms, 2);
}

TEST(DriverDefinition, FontsAreMeasuredAtTheirHeightInDotsWithHalvesToEven) {
  const struct {
    double points;
    int resolution;
    int dots;
  } cases[] = {{4, 600, 33}, {5, 600, 42},  {9, 600, 75},  {15, 600, 125},
               {9, 300, 38}, {15, 300, 62}, {8.5, 600, 71}};
  for (const auto& [points, resolution, dots] : cases)
    EXPECT_EQ(fontHeight(points, resolution), dots) << points;
  const SheetPrinter printer(kOfficeForms);
  const auto text = generateDriver(&printer, "GB", 0, "").text;
  EXPECT_EQ(withCode(text, "80").front(), "Courier New 4 pt");
  EXPECT_EQ(withCode(text, "81").back(), "#FONT-1500#");
  EXPECT_EQ(withCode(text, "83").back(), "125");
}

TEST(DriverDefinition, WithoutAPrinterEndsAfterTheStyles) {
  const auto definition = generateDriver(nullptr, "NL", 0, "Geen Windows printer gevonden");
  const auto lines = linesOf(definition.text);
  EXPECT_EQ(lines.front(), "01 : Geen Windows printer gevonden");
  EXPECT_EQ(lines.back(), "52 : ");
  EXPECT_EQ(withCode(definition.text, "50").size(), 25u);
  EXPECT_EQ(withCode(definition.text, "51")[15], "#BOLD##UNDERLINE#");
  EXPECT_EQ(definition.forms + definition.fonts, 0);
}

TEST(DriverDefinition, ServesAgainOnlyForTheSamePrinterWithFormsAndFontsAndItsPrintableArea) {
  const SheetPrinter printer(kOfficeForms);
  const std::string text = generateDriver(&printer, "GB", 0, "").text;
  EXPECT_TRUE(reusable(text, printer));
  EXPECT_TRUE(reusable("01 :   office (600 DPI)  \r\n60 : A4\r\n80 : C\r\n", printer));
  EXPECT_FALSE(reusable(text, LowResolution(kOfficeForms)));
  EXPECT_FALSE(reusable("01 : Office (600 dpi)\r\n80 : C\r\n", printer));
  EXPECT_FALSE(reusable("01 : Office (600 dpi)\r\n60 : A4\r\n", printer));
  // Written when the printer reached the whole A4 sheet of 4960 by 7015 dots.
  std::string wholeSheet = text;
  wholeSheet.replace(wholeSheet.find("63 : 7015"), 9, "63 : 7016");
  EXPECT_FALSE(reusable(wholeSheet, printer));
}

TEST(PrinterForms, FilterAndOrderFollowTheDebugBits) {
  const std::vector<PaperForm> driver = {{"A3", kA3}, {"A4", kA4}, {"Letter", kLetter}};
  const auto names = [](const std::vector<PaperForm>& forms) {
    std::vector<std::string> out;
    for (const auto& form : forms) out.push_back(form.name);
    return out;
  };
  EXPECT_EQ(names(PrinterFormsLijst(driver, 0)), (std::vector<std::string>{"A4", "A3"}));
  EXPECT_EQ(names(PrinterFormsLijst(driver, kAllForms)), (std::vector<std::string>{"A3", "A4", "Letter"}));
  EXPECT_TRUE(PrinterFormsLijst({{"A3", kA3}}, kOnlyA4).empty());
  EXPECT_EQ(PrinterFormsLijst({{std::string(70, 'x'), kA4}}, 0)[0].name.size(), 64u);
}

}  // namespace
}  // namespace tolbrix::winprint
