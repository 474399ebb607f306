#include "main/menu_information.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

#include "base/io/file_services.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/catalogue/catalogue.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/tables/record_counts.h"
#include "engine/tables/table_files.h"
#include "texts/tq_main.h"

namespace tolbrix::main {
namespace {

constexpr int kFirstLabel = txt::kInfoGenealogy, kLastLabel = txt::kInfoMode;
constexpr int kValueEnd = 79, kLabelColumn = 3;

// The folder part in lower case, the name as it is.
std::string withFolderLowered(const std::string& path) {
  const auto slash = path.rfind('\\');
  if (slash == std::string::npos) return path;
  std::string folder = path.substr(0, slash + 1);
  for (auto& c : folder) c = static_cast<char>(base::lowerCase(static_cast<unsigned char>(c)));
  return folder + path.substr(slash + 1);
}

std::string lastChange() {
  double latest = 0;
  for (int t = 1; t <= std::min(engine::BESTAND.AANTALTABELLEN, engine::kTableCount); ++t) {
    const auto& tabel = engine::TABEL[static_cast<std::size_t>(t)];
    if (tabel.RECORDLENGTE > 0 && tabel.FILENUMMER > 0)
      latest = std::max(latest, base::BestandNrDatumGet(tabel.FILENUMMER, true));
  }
  if (engine::BESTAND.MEMOFILENUMMER > 0)
    latest = std::max(latest, base::BestandNrDatumGet(engine::BESTAND.MEMOFILENUMMER, true));
  return latest > 0 ? lastChangeText(base::secondsFromSerial(latest, false)) : std::string();
}

std::string valueOf(int label, const std::string& description, int width) {
  const bool named = !engine::STAMFILE.empty();
  switch (label) {
    case txt::kInfoGenealogy:
      return named ? withFolderLowered(engine::STAMFILE) : "-";
    case txt::kInfoDescription:
      return named ? description : "";
    case txt::kInfoRecords:
      return named ? engine::recordCounts() : "";
    case txt::kInfoDefinition:
      return named ? withFolderLowered(engine::fieldText(engine::BESTAND.DEFFILE)) : "";
    default: {
      if (!named) return "";
      const bool readOnly = engine::programState(engine::kGenealogiesReadOnly);
      return modeLine(base::ProgTekst(readOnly ? txt::kInfoReadOnly : txt::kInfoReadWrite), lastChange(),
                      width);
    }
  }
}

}  // namespace

std::string lastChangeText(std::int64_t seconds) {
  const auto time = static_cast<std::time_t>(seconds);
  std::tm local{};
  gmtime_r(&time, &local);
  char text[64];
  std::snprintf(text, sizeof text, " %02d-%02d-%04d  %02d:%02d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min);
  return text;
}

std::string modeLine(const std::string& mode, const std::string& date, int width) {
  const int room = width - static_cast<int>(mode.size()) - static_cast<int>(date.size());
  if (room <= 0) return mode;
  return mode + std::string(static_cast<std::size_t>(room), ' ') + date;
}

void drawInformationWindow(std::string& description) {
  std::vector<std::pair<int, std::string>> lines;
  for (int label = kFirstLabel; label <= kLastLabel; ++label) {
    std::string text = base::ProgTekst(label);
    if (!text.empty()) lines.emplace_back(label, std::move(text));
  }
  if (lines.empty()) return;
  if (description.empty() && !engine::STAMFILE.empty()) {
    engine::CatalogueChoice choice{engine::STAMFILE, {}};
    if (engine::CatalogusKeuze("TOLBRIX.CAT", choice, engine::kCallLookUp) == engine::CatalogueOutcome::Done)
      description = choice.description;
  }
  const int rows = base::terminal().rows();
  const int k = static_cast<int>(lines.size());
  base::Kleur(base::kPairScreen);
  base::VensterTeken(rows - 1 - k, 1, rows, base::kScreenColumns, base::kFrameSingle,
                     base::ProgTekst(txt::kInfoTitle), base::kTitleInverse | base::kTitlePadded);
  int row = rows - k;
  for (const auto& [label, text] : lines) {
    base::PrintAt(row, kLabelColumn, text + " ");
    const int column = base::terminal().cursorColumn();
    const int width = kValueEnd - column + 1;
    base::Kleur(0, base::Shade::Hotkey);
    base::PrintField(valueOf(label, description, width - 1), width);
    base::normalColour();
    ++row;
  }
}

}  // namespace tolbrix::main
