// PortExport: the records of the current selection of the open genealogy go into another
// genealogy, which exists already or is made now with a definition that the user picks.
#include <algorithm>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/catalogue/catalogue.h"
#include "engine/definition/definition_reader.h"
#include "engine/program_state.h"
#include "engine/relations/index_file.h"
#include "engine/relations/reverse_at_search.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "pickers/file_name_form.h"
#include "texts/tq_port.h"
#include "texts/tqrun.h"
#include "transfer/copy_screen.h"
#include "transfer/definitions.h"
#include "transfer/linking_step.h"
#include "transfer/port_runs.h"
#include "transfer/port_screens.h"
#include "transfer/record_maps.h"
#include "transfer/trimming.h"

namespace tolbrix::transfer {

namespace {

constexpr std::int32_t kShortPointerLimit = 30000;
constexpr std::string_view kGenealogies = "TOLBRIX.CAT";
constexpr std::string_view kDefinitions = "DEFFILES.CAT";
constexpr std::int32_t kDefinitionPick = engine::kCallEnterNeedsFile | engine::kCallFileMustExist;

std::string trimmed(std::string text) {
  text = rightTrimmed(std::move(text));
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

class ExportRun {
 public:
  RunOutcome run() {
    if (!reopenSource()) return outcome_;
    for (;;) {
      const Target chosen = chooseTarget();
      if (chosen == Target::Left) return leave();
      if (chosen == Target::Again) continue;
      if (exceedsCapacity()) {
        capacityMessage();
        return leave();
      }
      if (!askNumbering()) return leave();
      buildLinks();
      if (!VeldenKoppelen(run_, LinkingMode::Export)) {
        run_.target = Side();
        continue;
      }
      break;
    }
    clearWorkArea();
    printLines(3, 3, {txt::kPortConfirmHelp1, txt::kPortConfirmHelp2});
    if (ask(textLines({txt::kPortConfirmExport}), exchange::Preset::Yes) != exchange::Reply::Yes)
      return leave();
    if (!writeReferenceAndEntry()) return leave();
    buildMaps();
    copy();
    return leave();
  }

 private:
  enum class Target { Chosen, Again, Left };

  bool reopenSource() {
    Side& source = run_.source;
    source.stem =
        base::PadCompleet(base::RUNPATH, rightTrimmed(engine::fieldText(engine::BESTAND.PAD)) +
                                             rightTrimmed(engine::fieldText(engine::BESTAND.FILENAAM)));
    engine::TabelSluiten(0);
    const std::uint32_t debug = base::SYSINFO.DEBUG;
    base::SYSINFO.DEBUG |= base::kDebugKeepIndexInformation;
    const bool opened = engine::TabelOpenen(source.stem, 0, 0) == engine::kTablesOpen;
    base::SYSINFO.DEBUG = debug;
    if (!opened) return false;
    engine::BESTAND.IXISTATUS &= ~engine::kIndexInformationToWrite;
    source.definition = rightTrimmed(engine::fieldText(engine::BESTAND.DEFFILE));
    sortedPersons_.clear();
    for (std::int32_t j = 1; j <= engine::TABEL[engine::kPersons].SORTAANTAL; ++j)
      sortedPersons_.push_back(engine::TQsortIndexGet(engine::kPersons, j));
    engine::TabelSluiten(0);
    engine::FILESOPEN = engine::kTableNotOpened;
    takeCurrent(source);
    outcome_.work.clear();
    return true;
  }

  void startScreen() {
    base::StatusRegel(base::ProgTekst(txt::kPortExportTitle));
    clearWorkArea();
    base::PrintAt(base::terminal().rows(), 1, std::string(80, ' '));
    base::Positie(base::terminal().rows(), 2);
    base::TekstSneltoets(base::ProgTekst(txt::kPortExportKeys));
    printLines(3, 3,
               {txt::kPortExportHelp1, txt::kPortExportHelp2, txt::kPortExportHelp3, txt::kPortExportHelp4});
  }

  Target chooseTarget() {
    startScreen();
    const std::optional<std::string> picked = pickers::GenealogieKeuze(true);
    if (!picked) return Target::Left;
    const std::string target = base::PadCompleet(base::RUNPATH, trimmed(*picked));
    if (!base::PadBruikbaar(target + ".DEF") || target == run_.source.stem) {
      beepIfEnabled();
      return Target::Again;
    }
    run_.target = Side();
    run_.target.stem = target;
    return base::BestandBestaat(target + ".DEF") ? existingTarget() : newTarget();
  }

  Target newTarget() {
    std::string definition = rightTrimmed(base::CHAINFILE);
    if (definition.empty()) {
      clearWorkArea();
      printLines(3, 5, {txt::kPortPickDefinition1, txt::kPortPickDefinition2, txt::kPortPickDefinition3});
      for (;;) {
        engine::CatalogueChoice choice;
        const bool picked =
            engine::CatalogusKeuze(kDefinitions, choice, kDefinitionPick) == engine::CatalogueOutcome::Done;
        const std::string chosen = picked ? rightTrimmed(engine::fieldText(choice.file)) : std::string();
        if (chosen.empty()) return Target::Left;
        definition = base::PadCompleet(base::RUNPATH, chosen);
        if (base::BestandBestaat(definition)) break;
        beepIfEnabled();
      }
    }
    if (!readDefinition(definition)) {
      showUnusable();
      return Target::Again;
    }
    referenceDefinition_ = definition;
    for (int table = 1; table <= engine::kTableCount; ++table)
      engine::TABEL[static_cast<std::size_t>(table)].AANTALRECORDS = 0;
    targetEmpty_ = true;
    saveTarget();
    return Target::Chosen;
  }

  Target existingTarget() {
    beepIfEnabled();
    base::VensterTeken(12, 3, 17, 78, base::kFrameDouble, run_.target.stem, 3);
    base::PrintAt(13, 5, base::ProgTekst(txt::kPortTargetExists));
    const exchange::Reply reply = ask(textLines({txt::kPortAddToTarget}), exchange::Preset::No);
    if (reply == exchange::Reply::Esc) return Target::Left;
    if (reply != exchange::Reply::Yes) return Target::Again;
    if (!readDefinition(run_.target.stem + ".DEF")) {
      showUnusable();
      return Target::Again;
    }
    referenceDefinition_.clear();
    targetEmpty_ = true;
    const std::int32_t saved = engine::PROGRAMMASTATUS;
    engine::PROGRAMMASTATUS &= ~engine::kGenealogiesReadOnly;
    bool usable = true;
    for (int table = 1; table <= engine::BESTAND.AANTALTABELLEN && usable; ++table) {
      const std::string data =
          run_.target.stem +
          rightTrimmed(engine::fieldText(engine::TABEL[static_cast<std::size_t>(table)].FILEEXT));
      usable = base::BestandBestaat(data) &&
               engine::TabelOpenen(run_.target.stem, table, 0) == engine::kTablesOpen;
      if (usable && engine::TABEL[static_cast<std::size_t>(table)].AANTALRECORDS != 0) targetEmpty_ = false;
      engine::TabelSluiten(table);
    }
    engine::FILESOPEN = engine::kTableNotOpened;
    engine::PROGRAMMASTATUS = saved;
    if (!usable) {
      showUnusable();
      return Target::Again;
    }
    saveTarget();
    return Target::Chosen;
  }

  void saveTarget() {
    run_.target.definition = rightTrimmed(engine::fieldText(engine::BESTAND.DEFFILE));
    takeCurrent(run_.target);
  }

  void showUnusable() {
    showUnusableDefinition(8, run_.target.stem);
    engine::CURRENT_GENEALOGY = engine::Genealogy();
  }

  bool exceedsCapacity() const {
    if (run_.target.bestand().LONGPOINTERS) return false;
    for (int table = 1; table <= std::min(run_.target.bestand().AANTALTABELLEN, engine::kTableCount); ++table)
      if (run_.source.records(table) + run_.target.records(table) > kShortPointerLimit) return true;
    return false;
  }

  bool askNumbering() {
    clearWorkArea();
    run_.keepNumbers = false;
    if (!targetEmpty_) return true;
    const exchange::Reply reply = ask(textLines({txt::kPortKeepNumbersQuestion}), exchange::Preset::Yes);
    if (reply == exchange::Reply::Esc) return false;
    run_.keepNumbers = reply == exchange::Reply::Yes;
    return true;
  }

  void buildLinks() {
    for (const int table : {int{engine::kPersons}, int{engine::kRelations}}) {
      if (!run_.source.hasTable(table) || !run_.target.hasTable(table)) continue;
      TableLinks links = VeldKoppelingBouw(table, run_.source, run_.target);
      links.convert = DefinitieVerschil(table, run_.source, run_.target);
      run_.links.at(static_cast<std::size_t>(table)) = std::move(links);
    }
  }

  bool writeReferenceAndEntry() {
    if (!base::BestandBestaat(run_.target.stem + ".DEF") &&
        !writeReference(run_.target.stem, referenceDefinition_))
      return false;
    engine::CatalogueChoice present{run_.target.stem, {}};
    (void)engine::CatalogusKeuze(kGenealogies, present, engine::kCallPresence);
    if (rightTrimmed(present.file).empty()) {
      engine::CatalogueChoice entry{base::UPCASE(run_.target.stem),
                                    base::ProgTekst(txt::kPortExportedFrom) + run_.source.stem};
      (void)engine::CatalogusKeuze(kGenealogies, entry, engine::kCallAppend | engine::kCallSetDescription);
    }
    return true;
  }

  void buildMaps() {
    exportPersonMap(run_, sortedPersons_);
    if (run_.tablesToCopy() < engine::kRelations ||
        !openSide(run_.source, engine::kRelations, engine::kOpenReadOnly))
      return;
    std::vector<engine::PointerPair> couples;
    {
      const Current source(run_.source);
      for (std::int32_t r = 1; r <= engine::TABEL[engine::kRelations].AANTALRECORDS; ++r)
        couples.push_back(engine::IndexFileGet(engine::kRelations, r));
    }
    closeSide(run_.source);
    exportRelationMap(run_, couples);
  }

  void copy() {
    const CopyOutcome copied = copyShowingProgress(run_);
    outcome_.completed = copied.complete;
    outcome_.failure = copied.failure;
    outcome_.other = run_.target.stem;
  }

  RunOutcome leave() {
    closeSide(run_.target);
    closeSide(run_.source);
    giveBack(run_.source);
    engine::FILESOPEN = engine::kTableNotOpened;
    return outcome_;
  }

  // The run opens the source again for its relation map and for the copy of each table, and
  // nothing of it searches the pointers.
  const engine::ReverseListsAtFirstSearch reverseListsLater_;
  TransferRun run_;
  RunOutcome outcome_;
  std::vector<std::int32_t> sortedPersons_;
  std::string referenceDefinition_;
  bool targetEmpty_ = true;
};

}  // namespace

RunOutcome PortExport() {
  return ExportRun().run();
}

}  // namespace tolbrix::transfer
