// Every shipped output driver loads, and a line of record data with markup characters and
// accents comes out of it escaped for its document type: the web pages pass tidy, the RTF
// document is read back by unrtf, the WordPerfect documents by wpd2text, and the plain text
// keeps its letters.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/text/code_page.h"
#include "output/conversion/line_converter.h"
#include "output/driver/driver_reader.h"
#include "support/temp_folder.h"

namespace tolbrix::output {
namespace {

namespace fs = std::filesystem;

struct MemorySink : OutputSink {
  std::string bytes;
  bool write(std::string_view b) override {
    bytes += b;
    return true;
  }
};

fs::path driverFolder(const std::string& language = "GB") {
  return testing::buildFolder() / "share/tolbrix/TOLBRIX" / language / "PRINTER";
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A line as a list writes it, in code page 437: "Müller <Anna> & {Zoë} née Ångström".
std::string line() {
  return base::utf8ToCp437("Müller <Anna> & {Zoë} \"née\" Ångström").text;
}

// The whole document that an output of the line, as often as asked, through the driver makes.
std::string document(const std::string& driver, int lines = 1) {
  APPARAAT = DeviceRecord{};
  APPARAAT.SOORT = DeviceKind::Disk;
  DRIVERCODES(APPARAAT.SOORT).clear();
  VERTAALTABEL = TranslationTable::standard();
  DriverReader reader(APPARAAT);
  reader.read(fileText(driverFolder() / driver));
  reader.finish();
  MemorySink sink;
  LineTarget target{APPARAAT, sink, VERTAALTABEL, 0, true, {}, {}};
  sink.bytes += DriverCode(APPARAAT.JOBSTART);
  for (int i = 0; i < lines; ++i) EXPECT_TRUE(DocumentTypeConversie(line(), 0, target)) << driver;
  sink.bytes += DriverCode(APPARAAT.JOBEINDE);
  return sink.bytes;
}

struct ToolRun {
  int status;
  std::string output;
};
ToolRun run(const std::string& command) {
  ToolRun result{-1, {}};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(ShippedDrivers, EveryDriverLoadsInEveryLanguage) {
  for (const char* language : {"NL", "GB", "D", "F"}) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(driverFolder(language))) {
      DeviceRecord record;
      record.SOORT = DeviceKind::Disk;
      DRIVERCODES(record.SOORT).clear();
      VERTAALTABEL = TranslationTable::standard();
      DriverReader reader(record);
      reader.read(fileText(entry.path()));
      reader.finish();
      EXPECT_TRUE(record.GELADEN) << entry.path();
      EXPECT_FALSE(record.NAAM.empty()) << entry.path();
      ++count;
    }
    EXPECT_GE(count, 10u) << language;
  }
}

TEST(ShippedDrivers, PlainTextKeepsTheLettersOfItsEncoding) {
  EXPECT_EQ(document("TEXT-UTF.PRN"), "Müller <Anna> & {Zoë} \"née\" Ångström\r\n");
  EXPECT_EQ(document("TEXT-437.PRN"), line() + "\r\n");
}

TEST(ShippedDrivers, WebPagesEscapeMarkupAndPassTidy) {
  const struct {
    const char* driver;
    const char* escaped;
  } cases[] = {
      {"HTML-UTF.PRN", "Müller &lt;Anna&gt; &amp; {Zoë} &quot;née&quot; Ångström<br>"},
      {"HTML.PRN", "M&#252;ller &lt;Anna&gt; &amp; {Zo&#235;} &quot;n&#233;e&quot; &#197;ngstr&#246;m<br>"},
      {"CSS.PRN", "Müller &lt;Anna&gt; &amp; {Zoë} &quot;née&quot; Ångström<br>"},
  };
  const testing::TempFolder folder;
  for (const auto& [driver, escaped] : cases) {
    const std::string page = document(driver);
    EXPECT_NE(page.find(escaped), std::string::npos) << driver << "\n" << page;
    const fs::path file = folder.write(std::string(driver) + ".htm", page);
    const ToolRun tidy = run("tidy -q -e " + file.string());
    EXPECT_EQ(tidy.status, 0) << driver << ": " << tidy.output;
  }
}

TEST(ShippedDrivers, RtfDefinesItsFontsAndStylesAndReadsBack) {
  const std::string rtf = document("RTF.PRN");
  EXPECT_NE(rtf.find("{\\f11"), std::string::npos);
  for (int style = 50; style <= 70; ++style)
    EXPECT_NE(rtf.find("{\\s" + std::to_string(style) + "\\"), std::string::npos) << style;
  EXPECT_NE(rtf.find("M\\u252?ller <Anna> & \\{Zo\\u235?\\}"), std::string::npos) << rtf;
  const testing::TempFolder folder;
  const fs::path file = folder.write("line.rtf", rtf);
  const ToolRun unrtf = run("unrtf --text " + file.string());
  EXPECT_EQ(unrtf.status, 0) << unrtf.output;
  EXPECT_NE(unrtf.output.find("<Anna> & {Zo"), std::string::npos) << unrtf.output;
}

TEST(ShippedDrivers, WordPerfectDocumentsReadBackWithTheirLetters) {
  const testing::TempFolder folder;
  for (const char* driver : {"WP50.PRN", "WP50-FIX.PRN", "WP50-WP9.PRN", "WP42.PRN"}) {
    // Two lines, so that a reader that guesses the kind of a file has some to go by.
    const fs::path file = folder.write(std::string(driver) + ".wpd", document(driver, 2));
    const ToolRun reader = run("wpd2text " + file.string());
    EXPECT_EQ(reader.status, 0) << driver << ": " << reader.output;
    EXPECT_NE(reader.output.find("Müller <Anna> & {Zoë} \"née\" Ångström\n"), std::string::npos)
        << driver << ": " << reader.output;
  }
}

TEST(ShippedDrivers, OtherDocumentTypesEscapeTheirOwnSyntax) {
  const struct {
    const char* driver;
    const char* escaped;
  } cases[] = {
      {"TEX.PRN", "M\xC3\xBCller~<Anna>~\\&~\\{Zo\xC3\xAB\\}"},
      {"VENTURA.PRN", "@BODY = M<129>ller <<Anna>> & {Zo<137>}"},
      {"TAGGED.PRN", "Müller <Anna> & {Zoë}"},
  };
  for (const auto& [driver, escaped] : cases)
    EXPECT_NE(document(driver).find(escaped), std::string::npos) << driver << "\n" << document(driver);
}

}  // namespace
}  // namespace tolbrix::output
