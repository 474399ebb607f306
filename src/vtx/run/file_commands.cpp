// BINCOPY copies a whole file into the output or beside it; GENERATE INDEX asks a word
// processor's document for its index; TEMPLATE hands an HTML template to the site generator.
#include <algorithm>
#include <string>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/whole_file.h"
#include "base/text/display_codes.h"
#include "base/text/letter_case.h"
#include "output/destination/destination.h"
#include "output/driver/device_record.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "output/writer/site_files.h"
#include "platform/files/folder.h"
#include "vtx/run/line_writer.h"
#include "vtx/run/record_run.h"
#include "vtx/run/site_builder.h"

namespace tolbrix::vtx {
namespace {

SiteBuilder* builder = nullptr;

constexpr std::size_t kPiece = 1024;
constexpr std::size_t kDestinationNameWidth = 80;
constexpr std::string_view kSiteTypes[] = {"HTML", "CSS"};
constexpr std::string_view kIndexedTypes[] = {"WP42", "WP50", "WP50-WP9", "WP50-FIX",
                                              "RTF",  "TEXT", "VENTURA"};
constexpr char kIndexRequest[] = {base::kCodeEsc, 28};

std::string documentType() {
  std::string type = output::APPARAAT.TEKENSET;
  const auto first = type.find_first_not_of(' ');
  type =
      first == std::string::npos ? std::string{} : type.substr(first, type.find_last_not_of(' ') - first + 1);
  return base::UPCASE(type);
}

template <std::size_t N>
bool typeIn(const std::string_view (&types)[N]) {
  return std::ranges::find(types, documentType()) != std::end(types);
}

// Into the open output as it stands, in pieces: false when a write failed.
bool copyIntoOutput(const std::string& source) {
  const auto bytes = base::readWholeFile(source);
  if (!bytes) return true;
  for (std::size_t at = 0; at < bytes->size(); at += kPiece)
    if (!output::UitvoerRegelPrint(std::string_view(*bytes).substr(at, kPiece))) return false;
  return true;
}

// The folder of the output file, where a copy with a target lands.
std::string outputFolder() {
  const std::string name = output::APPARAAT.NAAM.substr(0, kDestinationNameWidth);
  const auto slash = name.rfind('\\');
  return slash == std::string::npos ? std::string{} : name.substr(0, slash + 1);
}

void binCopy(RecordRun& run) {
  const std::string given = run.text();
  const std::string target = run.text();
  if (run.failed()) return;
  if (given.empty()) {
    run.fail();
    return;
  }
  const std::string source = WebsiteBestandZoek(base::PadCompleet(base::RUNPATH, given));
  if (!base::BestandBestaat(source) || output::APPARAAT.NAARSCHERM) return;
  if (target.empty()) {
    if (!copyIntoOutput(source)) run.end(RunEnd::Stop);
    return;
  }
  if (typeIn(kSiteTypes)) {
    // The site is put together later; the note tells it which file goes where.
    const std::string note = "<!-- filecopy '" + source + "' TO '" + target + "' -->\r\n";
    if (!output::UitvoerRegelPrint(note)) run.end(RunEnd::StopAtOnce);
    return;
  }
  const std::string copy = base::PadCompleet(outputFolder(), target);
  // A file copied onto itself is left as it is.
  if (base::UPCASE(copy) == base::UPCASE(source)) return;
  if (!platform::copyFile(source, copy).ok()) run.fail();
}

void generateIndex(RecordRun& run) {
  const std::string text = run.text();
  if (run.failed()) return;
  output::HTMLRECORDNUMMER = 0;
  VTXJOB.LASTCHAR.clear();
  if (!typeIn(kIndexedTypes)) return;
  for (const std::string_view line :
       {std::string_view(text), std::string_view(), std::string_view(kIndexRequest, 2)}) {
    if (!output::UitvoerRegel(line, output::REGELTELLER, output::kBodyLine)) {
      run.end(RunEnd::Stop);
      return;
    }
  }
  output::REGELTELLER = 0;
  output::UITVOERVLAGGEN &= ~(output::kFooterDue | output::kWrittenOnPage);
}

void templateCommand(RecordRun& run) {
  const std::string text = run.text();
  if (run.failed() || text.empty()) return;
  const std::string name = base::PadCompleet(base::RUNPATH, text);
  if (!base::BestandBestaat(name)) return;
  if (!flushLine(run)) return;
  if (builder != nullptr) builder->HTMLsiteMaak(name);
}

}  // namespace

void setSiteBuilder(SiteBuilder* b) {
  builder = b;
}

SiteBuilder* siteBuilder() {
  return builder;
}

std::string WebsiteBestandZoek(const std::string& name) {
  if (builder != nullptr)
    if (auto inSite = builder->siteFile(name)) return *inSite;
  return output::WebsiteBestandZoek(name);
}

void addFileCommands(HandlerTable& table) {
  const HandlerEntry entries[] = {
      {Opcode::kBinCopy, binCopy},
      {Opcode::kGenerateIndex, generateIndex},
      {Opcode::kTemplate, templateCommand},
  };
  addHandlers(table, entries);
}

}  // namespace tolbrix::vtx
