#include "exchange/gd/gd_import_choice.h"

#include <array>

#include "base/io/file_services.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "exchange/answer_field.h"
#include "exchange/gd/gd_default_links.h"
#include "exchange/gd/gd_screens.h"
#include "exchange/linking_screen.h"
#include "platform/files/drive_path.h"
#include "texts/tq_gd.h"
#include "texts/tqrun.h"

namespace tolbrix::exchange::gd {
namespace {

enum class State {
  Files,
  Kind,
  New,
  Existing,
  Definition,
  Options,
  OwnLinks,
  LinkScreens,
  Confirm,
  Leave,
  Done
};
enum FileField : int { kPersonField = 1, kRelationField, kPlaceField, kRemarkField, kAcceptLine };

constexpr int kWindowTop = 9, kWindowBottom = 18;
constexpr int kFirstNameRow = 11, kRuleRow = 16, kAcceptRow = 17, kLabelColumn = 7, kLastColumn = 75;
constexpr int kEditFlags =
    base::kEditCursorAtEnd | base::kEditInverse | base::kEditCapitals | base::kEditScrolling;
constexpr std::string_view kNameKeys = " <0+72> <0+80> ";
constexpr int kOptionRow = 5, kDateColumn = 20, kNumberColumn = 50;
constexpr int kOptionFlags = base::kMenuAutoWidth | base::kMenuSaveScreen | base::kMenuTitleInverse |
                             base::kMenuLeaveChoice | base::kMenuEmptyRows;
constexpr int kOptionRuleRow = 12, kOptionHelpRow = 14;
constexpr std::string_view kPersonExtension = ".PRS";

constexpr TargetTexts kTexts{
    txt::kGdNewTargetTitle,
    txt::kGdExistingTitle,
    txt::kGdDefinitionTitle,
    txt::kGdTargetKindTitle,
    txt::kGdTargetKindNew,
    txt::kGdTargetKindExisting,
    {txt::kGdEmptyWarning, txt::kGdEmptyWarning2, txt::kGdEmptyWarning3, txt::kGdEmptyWarning4,
     txt::kGdEmptyWarning5, txt::kGdEmptyWarningAsk},
    {txt::kGdDefinitionUnreadable, txt::kGdDefinitionUnreadableWhy, txt::kGdDefinitionUnreadableKeys},
    {txt::kGdTargetHoldsRecords, txt::kGdTargetHoldsRecordsWhy, txt::kGdTargetHoldsRecordsHow},
};

constexpr std::array<int, 4> kLabels = {txt::kGdPersonFileLabel, txt::kGdRelationFileLabel,
                                        txt::kGdPlaceFileLabel, txt::kGdRemarkFileLabel};

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

std::string& nameOf(GdFileNames& files, int field) {
  switch (field) {
    case kPersonField:
      return files.persons;
    case kRelationField:
      return files.relations;
    case kPlaceField:
      return files.places;
    default:
      return files.remarks;
  }
}

// The empty names of the set from the person file's drive, folder and name.
void deriveNames(GdFileNames& files) {
  const base::PathParts parts = base::PadSplitsen(files.persons);
  const std::string stem = parts.drive + parts.directory + parts.name;
  if (files.relations.empty()) files.relations = stem + ".RLT";
  if (files.places.empty())
    files.places = placeFileFor(parts.drive + parts.directory, parts.name,
                                [](const std::string& name) { return base::BestandBestaat(name); });
  if (files.remarks.empty()) files.remarks = stem + ".OPM";
}

class ImportDialogue {
 public:
  ImportDialogue(ImportTarget& target, ImportChoice& choice) : target_(target), choice_(choice) {}

  bool run() {
    State state = State::Files;
    while (state != State::Leave && state != State::Done) {
      clearWorkArea();
      const State next = show(state);
      if (next == State::Files && state != State::Files) target_.letGo();
      state = next;
    }
    if (state == State::Leave) {
      target_.cleanUp();
      target_.forget();
    }
    clearWorkArea();
    return state == State::Done;
  }

 private:
  State show(State state) {
    switch (state) {
      case State::Files:
        return files();
      case State::Kind:
        return kind();
      case State::New:
        return target_.chooseNew() == TargetStep::Chosen ? State::Definition : State::Files;
      case State::Existing:
        return target_.chooseExisting() == TargetStep::Chosen ? State::Definition : State::Files;
      case State::Definition:
        return definition();
      case State::Options:
        return options();
      case State::OwnLinks:
        return ownLinks();
      case State::LinkScreens:
        return linkScreens();
      default:
        return answeredYes({base::ProgTekst(txt::kGdImportConfirm)}, 0, Preset::Yes) ? State::Done
                                                                                     : State::Files;
    }
  }

  // The field loop of the four names and the accept line.
  State files() {
    drawFilesWindow();
    int field = kPersonField;
    for (;;) {
      base::Key key;
      if (field == kAcceptLine) {
        drawButton(kAcceptRow, txt::kGdImportAccept, true);
        key = base::ToetsLees();
        drawButton(kAcceptRow, txt::kGdImportAccept, false);
      } else {
        key = editName(field);
        if (key.empty()) continue;
      }
      if (base::isChar(key, base::kEsc)) return State::Leave;
      if (base::isChar(key, base::kEnter) && field == kAcceptLine) {
        spareInputs();
        return State::Kind;
      }
      if (base::isChar(key, base::kEnter) || base::isExtended(key, base::scan::kDown)) {
        field = std::min(field + 1, static_cast<int>(kAcceptLine));
      } else if (base::isExtended(key, base::scan::kUp)) {
        field = std::max(field - 1, static_cast<int>(kPersonField));
      } else if (base::isExtended(key, base::scan::kHome)) {
        field = kPersonField;
      } else if (base::isExtended(key, base::scan::kEnd)) {
        field = kAcceptLine;
      }
    }
  }

  void spareInputs() {
    target_.setSpared(choice_.files.persons);
    for (const auto* name : {&choice_.files.relations, &choice_.files.places, &choice_.files.remarks})
      if (!name->empty()) target_.spare(*name);
  }

  void drawFilesWindow() {
    drawDialogueWindow(kWindowTop, kWindowBottom, txt::kGdImportFilesTitle, kRuleRow);
    drawButton(kAcceptRow, txt::kGdImportAccept, false);
    drawNames();
  }

  static int nameColumn(int field) {
    return kLabelColumn +
           static_cast<int>(base::ProgTekst(kLabels[static_cast<std::size_t>(field - 1)]).size());
  }

  void drawNames() {
    for (int field = kPersonField; field <= kRemarkField; ++field) {
      const int row = kFirstNameRow + field - 1;
      base::PrintAt(row, kLabelColumn, base::ProgTekst(kLabels[static_cast<std::size_t>(field - 1)]));
      const int width = kLastColumn - nameColumn(field);
      const std::string& name = nameOf(choice_.files, field);
      base::PrintAt(row, nameColumn(field), std::string(static_cast<std::size_t>(width), ' '));
      base::PrintAt(row, nameColumn(field), name.substr(0, static_cast<std::size_t>(width)));
    }
  }

  // Edits one name; an empty key when the name was refused and is asked again.
  base::Key editName(int field) {
    std::string& name = nameOf(choice_.files, field);
    int flags = kEditFlags, length = kLastColumn - nameColumn(field);
    base::Key key{std::string(kNameKeys)};
    base::Positie(kFirstNameRow + field - 1, nameColumn(field));
    base::InvoerRegelAnsi(name, flags, length, key);
    if (!base::isChar(key, base::kEnter) && !base::isExtended(key, base::scan::kDown)) return key;
    const std::string typed = platform::fromUserPath(trimmed(name));
    name = base::UPCASE(typed.empty() ? trimmed(name) : typed);
    const int refusal = refusalOf(field);
    drawNames();
    if (refusal == 0) return key;
    (void)base::showMessage({base::ProgTekst(refusal), base::ProgTekst(txt::kPressAKey)});
    clearWorkArea(kWindowBottom + 1);
    base::Kleur(base::kPairMessage);
    return {};
  }

  bool givenBefore(int field) const {
    GdFileNames files = choice_.files;
    const std::string& name = nameOf(files, field);
    for (int earlier = kPersonField; earlier < field; ++earlier)
      if (!name.empty() && base::UPCASE(nameOf(files, earlier)) == base::UPCASE(name)) return true;
    return false;
  }

  int refusalOf(int field) {
    std::string& name = nameOf(choice_.files, field);
    switch (field) {
      case kPersonField:
        if (!base::BestandBestaat(name) && base::BestandBestaat(name + std::string(kPersonExtension)))
          name += kPersonExtension;
        if (!base::BestandBestaat(name)) return txt::kGdFileMissing;
        deriveNames(choice_.files);
        return 0;
      case kRelationField:
        if (!base::BestandBestaat(name)) return txt::kGdFileMissing;
        return givenBefore(field) ? txt::kGdFileTwice : 0;
      default:
        if (!base::PadBruikbaar(name)) return txt::kGdFileUnusable;
        return givenBefore(field) ? txt::kGdFileTwice : 0;
    }
  }

  State kind() {
    switch (target_.chooseKind()) {
      case TargetKind::New:
        return State::New;
      case TargetKind::Existing:
        return State::Existing;
      default:
        return State::Files;
    }
  }

  State definition() {
    for (;;) {
      switch (target_.readDefinition()) {
        case DefinitionStep::Read:
          return State::Options;
        case DefinitionStep::Unreadable:
          clearWorkArea();
          continue;
        default:
          return State::Files;
      }
    }
  }

  State options() {
    std::string rule(1, static_cast<char>(195));
    rule.append(78, static_cast<char>(196)).push_back(static_cast<char>(180));
    base::PrintAt(kOptionRuleRow, 1, rule);
    for (int i = 0; i <= txt::kGdOptionHelp9 - txt::kGdOptionHelp1; ++i)
      base::PrintAt(kOptionHelpRow + i, 3, base::ProgTekst(txt::kGdOptionHelp1 + i));
    int option = 1;
    State next = State::Options;
    while (next == State::Options) {
      const bool first = option == 1;
      bool& value = first ? choice_.qualifiersAsWords : choice_.keepNumbers;
      const std::vector<std::string> items = {
          base::ProgTekst(first ? txt::kGdDatesAsWords : txt::kGdNumbersKept),
          base::ProgTekst(first ? txt::kGdDatesAsLetters : txt::kGdNumbersAnew)};
      int item = value ? 1 : 2;
      base::Key key{first ? " <0+77> " : " <0+75> "};
      base::Kleur(base::kPairMessage);
      base::KeuzeMenu(kOptionRow, first ? kDateColumn : kNumberColumn, items, 0, key, item,
                      base::ProgTekst(first ? txt::kGdDatesTitle : txt::kGdNumbersTitle), kOptionFlags);
      base::Kleur(base::kPairScreen);
      if (base::isChar(key, base::kEsc)) {
        next = State::Files;
        break;
      }
      value = item == 1;
      if (base::isExtended(key, base::scan::kLeft)) option = 1;
      if (base::isExtended(key, base::scan::kRight)) option = 2;
      if (base::isChar(key, base::kEnter)) {
        if (option == 2) next = State::OwnLinks;
        option = 2;
      }
    }
    base::PrintAt(kOptionRuleRow, 1, std::string(1, static_cast<char>(179)));
    base::PrintAt(kOptionRuleRow, 80, std::string(1, static_cast<char>(179)));
    return next;
  }

  State ownLinks() {
    for (;;) {
      const Reply reply = askReply({base::ProgTekst(txt::kGdOwnLinks), base::ProgTekst(txt::kGdOwnLinks2),
                                    base::ProgTekst(txt::kGdOwnLinks3), base::ProgTekst(txt::kGdOwnLinksAsk)},
                                   0, Preset::No);
      if (reply == Reply::Esc) return State::Files;
      if (reply == Reply::Yes) return State::LinkScreens;
      if (reply == Reply::No) {
        choice_.persons = defaultLinks(engine::kPersons);
        choice_.relations = defaultLinks(engine::kRelations);
        return State::Confirm;
      }
    }
  }

  // The links of one table as the user makes them from the defaults; false after Esc.
  static bool linkTable(const ItemSide& side, const std::string& file, int heading, TargetLinks& made) {
    made = defaultLinks(side.table);
    const LinkList left = itemList(side, file);
    const LinkList right = fieldList(side.table, made.fields);
    FieldLinks links(left.count(), right.count(), 0);
    for (std::size_t t = 0; t < made.items.size(); ++t)
      for (const char g : made.items[t])
        (void)links.link(Side::Left, static_cast<unsigned char>(g), static_cast<int>(t) + 1);
    if (!linkedOnScreen(left, right, links, heading)) return false;
    for (std::size_t t = 0; t < made.items.size(); ++t) {
      made.items[t].clear();
      for (const int g : links.linksOf(Side::Right, static_cast<int>(t) + 1))
        made.items[t] += static_cast<char>(g);
    }
    return true;
  }

  State linkScreens() {
    const base::ScreenGuard keyRow(kKeyRow, 1, kKeyRow, base::kScreenColumns);
    if (!linkTable(personSide(), choice_.files.persons, txt::kGdLinkPersonItems, choice_.persons))
      return State::Files;
    if (!linkTable(relationSide(), choice_.files.relations, txt::kGdLinkRelationItems, choice_.relations))
      return State::Files;
    return State::Confirm;
  }

  ImportTarget& target_;
  ImportChoice& choice_;
};

}  // namespace

const TargetTexts& gdTargetTexts() {
  return kTexts;
}

TargetLinks defaultLinks(int table) {
  const bool persons = table == engine::kPersons;
  const ItemSide side = persons ? personSide() : relationSide();
  const int first = persons ? txt::kGdImportPersonDefault1 - 1 : txt::kGdImportRelationDefault1 - 1;
  TargetLinks links;
  links.fields = offeredFields(table);
  std::vector<int> excluded;
  for (int f = 1; f <= engine::layoutOf(table).fieldCount; ++f)
    if (std::find(links.fields.begin(), links.fields.end(), f) == links.fields.end()) excluded.push_back(f);
  links.items = importDefaultLinks(namedFields(first, side.count), engine::layoutOf(table).fieldCount,
                                   excluded, persons ? LinkTable::Persons : LinkTable::Relations);
  return links;
}

bool GdBestandenKiezen(ImportTarget& target, ImportChoice& choice) {
  choice = ImportChoice{};
  return ImportDialogue(target, choice).run();
}

}  // namespace tolbrix::exchange::gd
