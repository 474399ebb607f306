#include "gedcom/module/import_linking.h"

#include <algorithm>
#include <optional>
#include <span>

#include "base/io/settings.h"
#include "base/io/texts.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "exchange/answer_field.h"
#include "exchange/field_line.h"
#include "exchange/linking_screen.h"
#include "gedcom/import/path_survey.h"
#include "gedcom/module/wizard_steps.h"
#include "texts/tqgedcom.h"
#include "texts/tqrun.h"

namespace tolbrix::gedcom {
namespace {

enum LinkingChoice : int { kAlwaysAsk = 1, kAskForNewPaths = 2 };
constexpr int kImportLinkOptions =
    exchange::kLeftOneLink | exchange::kLeftTextWithLinks | exchange::kWideLinks;

constexpr int kNewPathLines[] = {txt::kNewTagsFound,   txt::kNewTagsLost,    txt::kNewTagsHow,
                                 txt::kNewTagsHowMore, txt::kNewTagsBlank,   txt::kNewTagsKnown,
                                 txt::kNewTagsBlank2,  txt::kNewTagsQuestion};
constexpr int kKnownPathLines[] = {txt::kNoNewTags,       txt::kNoNewTagsWhat,    txt::kNoNewTagsHow,
                                   txt::kNoNewTagsBlank,  txt::kNoNewTagsBlank2,  txt::kNoNewTagsBlank3,
                                   txt::kNoNewTagsBlank4, txt::kNoNewTagsQuestion};

bool questionAsked(bool newPaths) {
  return base::GEDCOMKOPPELENKEUZE == kAlwaysAsk ||
         (base::GEDCOMKOPPELENKEUZE == kAskForNewPaths && newPaths);
}

// The progress log's held-back lines are painted before the area is cleared, or they would come
// back over the question that follows.
void frameWorkArea() {
  base::paintPendingProgress();
  base::Kleur(base::kPairScreen);
  base::KaderTeken(2, 2, 23, 79, base::kFrameClear);
}

// The answer to the question; nothing when the user chose to stop the import.
std::optional<bool> wantsLinking(bool newPaths, const LinkingRun& run) {
  std::vector<std::string> lines;
  for (const int text :
       newPaths ? std::span<const int>(kNewPathLines) : std::span<const int>(kKnownPathLines))
    lines.push_back(base::ProgTekst(text));
  for (;;) {
    frameWorkArea();
    switch (exchange::askReply(lines, base::kMessageBeep,
                               newPaths ? exchange::Preset::Yes : exchange::Preset::No)) {
      case exchange::Reply::Yes:
        return true;
      case exchange::Reply::No:
        return false;
      case exchange::Reply::Esc:
        if (run.stopAsked && run.stopAsked()) return std::nullopt;
        break;
      case exchange::Reply::OtherKey:
        break;
    }
  }
}

// One screen until it is accepted; false when the user chose to stop the import.
bool linkingScreen(int table, ImportLinkLists& lists, const LinkingRun& run) {
  const LinkingTexts texts{table == engine::kPersons ? txt::kLinkPersonsTitle : txt::kLinkRelationsTitle,
                           txt::kLinkImportHow, txt::kLinkImportUnlinked,
                           run.viewInput ? txt::kLinkImportKeys : txt::kLinkImportKeysNoView};
  for (;;) {
    exchange::LinkingResult result;
    {
      const LinkingFrame frame(texts);
      result = exchange::KoppelScherm(lists.paths, lists.fields, lists.links);
    }
    switch (result) {
      case exchange::LinkingResult::Accepted:
        return true;
      case exchange::LinkingResult::Left:
        if (run.stopAsked && run.stopAsked()) return false;
        break;
      case exchange::LinkingResult::ExtraKey:
        if (run.viewInput) {
          const base::ScreenGuard whole(1, 1, 25, base::kScreenColumns);
          run.viewInput();
        }
        break;
    }
  }
}

}  // namespace

ImportLinkLists importLinkLists(int table, PathList& list, const std::string& inputName, int options) {
  std::sort(list.begin(), list.end(), [](const PathRow& a, const PathRow& b) { return a.path < b.path; });
  ImportLinkLists lists;
  lists.paths.header = inputName;
  lists.paths.title = base::ProgTekst(txt::kFileTagsHeading);
  lists.fields.header = engine::STAMFILE;
  lists.fields.title = base::ProgTekst(txt::kTargetFieldsHeading);
  const auto& fields = engine::fieldsOf(table);
  for (int field = 1; field <= engine::layoutOf(table).fieldCount; ++field) {
    if (isImportRoleField(table, field)) continue;
    lists.fields.lines.push_back(exchange::VeldTypeRegel(field, fields.at(static_cast<std::size_t>(field))));
    lists.fieldNumbers.push_back(field);
  }
  for (const PathRow& row : list) {
    lists.paths.lines.push_back(row.path);
    lists.entries.push_back(row.entry);
  }
  lists.links = exchange::FieldLinks(lists.paths.count(), lists.fields.count(), options);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& fieldRow = list[i].fieldRow;
    if (!fieldRow || *fieldRow < 1 || *fieldRow > lists.fields.count()) continue;
    lists.links.side(exchange::Side::Left).links[i + 1].push_back(*fieldRow);
    lists.links.side(exchange::Side::Right)
        .links[static_cast<std::size_t>(*fieldRow)]
        .push_back(static_cast<int>(i + 1));
  }
  return lists;
}

void takeOverLinks(const ImportLinkLists& lists, TagPathTable& table) {
  for (std::size_t i = 0; i < lists.entries.size(); ++i) {
    TagEntry& entry = table[lists.entries[i]];
    const auto& linked = lists.links.linksOf(exchange::Side::Left, static_cast<int>(i + 1));
    if (linked.empty()) {
      entry.kind = kUnlinked;
      continue;
    }
    entry.field = lists.fieldNumbers[static_cast<std::size_t>(linked.front() - 1)];
    const std::string& text = lists.links.side(exchange::Side::Left).texts[i + 1];
    if (text.find_first_not_of(' ') != std::string::npos) entry.prefix = table.addPrefixText(text);
  }
}

void leaveUnlinkedPaths(const PathList& list, TagPathTable& table) {
  for (const PathRow& row : list)
    if (!row.fieldRow) table[row.entry].kind = kUnlinked;
}

ImportLinkingOutcome linkImportFields(DefinitionPaths& paths, bool newPaths, const LinkingRun& run) {
  if (paths.persons.empty() && paths.relations.empty()) return ImportLinkingOutcome::Done;
  const base::ScreenGuard question(3, 3, 8, 78);
  std::optional<bool> linking = false;
  if (questionAsked(newPaths)) linking = wantsLinking(newPaths, run);
  if (!linking) return ImportLinkingOutcome::Stopped;
  completePathList(paths.table, paths.persons);
  completePathList(paths.table, paths.relations);
  if (!*linking) {
    if (newPaths) {
      leaveUnlinkedPaths(paths.persons, paths.table);
      leaveUnlinkedPaths(paths.relations, paths.table);
    }
    return ImportLinkingOutcome::Done;
  }
  const int options = run.viewInput ? kImportLinkOptions | exchange::kExtraKeyEnds : kImportLinkOptions;
  for (const int table : {engine::kPersons, engine::kRelations}) {
    PathList& list = table == engine::kPersons ? paths.persons : paths.relations;
    if (list.empty()) continue;
    ImportLinkLists lists = importLinkLists(table, list, run.inputName, options);
    if (!linkingScreen(table, lists, run)) return ImportLinkingOutcome::Stopped;
    takeOverLinks(lists, paths.table);
  }
  frameWorkArea();
  return ImportLinkingOutcome::Done;
}

}  // namespace tolbrix::gedcom
