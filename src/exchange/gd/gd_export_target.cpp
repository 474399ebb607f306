#include "exchange/gd/gd_export_target.h"

#include <optional>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "exchange/answer_field.h"
#include "exchange/gd/gd_default_links.h"
#include "exchange/gd/gd_screens.h"
#include "exchange/linking_screen.h"
#include "output/dialogs/privacy_choice.h"
#include "platform/files/drive_path.h"
#include "texts/tq_gd.h"
#include "texts/tqrun.h"

namespace tolbrix::exchange::gd {
namespace {

enum class State { Name, StandardLinks, LinkScreens, Privacy, Confirm, Cancel, Done };
enum class Stop { Name = 1, Button = 2 };

constexpr int kWindowTop = 8, kWindowBottom = 14;
constexpr int kNameRow = 10, kRuleRow = 12, kButtonRow = 13, kLabelColumn = 7, kLastColumn = 75;
constexpr int kEditFlags =
    base::kEditCursorAtEnd | base::kEditInverse | base::kEditCapitals | base::kEditScrolling;
constexpr std::string_view kNameKeys = " <0+80> ";
constexpr std::string_view kExtensions[] = {".PRS", ".RLT", ".PLT", ".OPM"};

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

std::string defaultBase() {
  const std::string folder = platform::Drives::instance().currentFolder();
  const base::PathParts parts = base::PadSplitsen(base::ProgTekst(txt::kGdExportDefaultBase));
  return folder.substr(0, 2) + parts.directory + parts.name + parts.extension;
}

bool anyExists(const GdFileNames& files) {
  for (const auto* name : {&files.persons, &files.relations, &files.places, &files.remarks})
    if (base::BestandBestaat(*name)) return true;
  return false;
}

class ExportDialogue {
 public:
  explicit ExportDialogue(ExportTarget& target) : target_(target), base_(defaultBase()) {}

  bool run() {
    State state = State::Name;
    while (state != State::Cancel && state != State::Done) state = show(state);
    clearWorkArea();
    return state == State::Done;
  }

 private:
  State show(State state) {
    switch (state) {
      case State::Name:
        return name();
      case State::StandardLinks:
        return standardLinks();
      case State::LinkScreens:
        return linkScreens();
      case State::Privacy:
        return privacy();
      default:
        return confirm();
    }
  }

  void drawNameWindow() const {
    clearWorkArea();
    drawDialogueWindow(kWindowTop, kWindowBottom, txt::kGdExportTargetTitle, kRuleRow);
    base::PrintAt(kNameRow, kLabelColumn, base::ProgTekst(txt::kGdExportBaseLabel));
    drawButton(kButtonRow, txt::kGdExportContinue, false);
    drawName();
  }

  int nameColumn() const {
    return kLabelColumn + static_cast<int>(base::ProgTekst(txt::kGdExportBaseLabel).size());
  }

  void drawName() const {
    const int width = kLastColumn - nameColumn();
    base::PrintAt(kNameRow, nameColumn(), std::string(static_cast<std::size_t>(width), ' '));
    base::PrintAt(kNameRow, nameColumn(), base_.substr(0, static_cast<std::size_t>(width)));
  }

  // The name as completed, or the text of the refusal.
  int nameRefusal() {
    target_.files = gdFilesOf(base_);
    if (anyExists(target_.files)) return txt::kGdExportFilesExist;
    if (!base::PadBruikbaar(target_.files.persons)) return txt::kGdExportNotCreated;
    return 0;
  }

  base::Key editName() {
    int flags = kEditFlags, length = kLastColumn - nameColumn();
    base::Key key{std::string(kNameKeys)};
    base::Positie(kNameRow, nameColumn());
    base::InvoerRegelAnsi(base_, flags, length, key);
    if (base::isChar(key, base::kEsc)) return key;
    const std::string typed = platform::fromUserPath(trimmed(base_));
    base_ = base::PadCompleet(base::RUNPATH, base::UPCASE(typed.empty() ? trimmed(base_) : typed));
    drawName();
    if (const int refusal = nameRefusal(); refusal != 0) {
      (void)base::showMessage({base::ProgTekst(refusal), base::ProgTekst(txt::kPressAKey)});
      clearWorkArea(kWindowBottom + 1);
      base::Kleur(base::kPairMessage);
      return {};
    }
    return key;
  }

  State name() {
    drawNameWindow();
    for (;;) {
      base::Key key;
      if (stop_ == Stop::Name) {
        key = editName();
        if (key.empty()) continue;
      } else {
        drawButton(kButtonRow, txt::kGdExportContinue, true);
        key = base::ToetsLees();
        drawButton(kButtonRow, txt::kGdExportContinue, false);
      }
      if (base::isChar(key, base::kEsc)) return State::Cancel;
      if (base::isChar(key, base::kEnter)) {
        if (stop_ == Stop::Button) return State::StandardLinks;
        stop_ = Stop::Button;
      } else if (base::isChar(key, 'G') || base::isChar(key, 'g') ||
                 base::isExtended(key, base::scan::kHome) || base::isExtended(key, base::scan::kUp)) {
        stop_ = Stop::Name;
      } else if (base::isChar(key, 'O') || base::isChar(key, 'o') ||
                 base::isExtended(key, base::scan::kEnd) || base::isExtended(key, base::scan::kDown)) {
        stop_ = Stop::Button;
      }
    }
  }

  State standardLinks() {
    clearWorkArea();
    for (;;) {
      const Reply reply =
          askReply({base::ProgTekst(txt::kGdStandardLinks), base::ProgTekst(txt::kGdStandardLinks2),
                    base::ProgTekst(txt::kGdStandardLinks3), base::ProgTekst(txt::kGdStandardLinksAsk)},
                   0, Preset::No);
      if (reply == Reply::Esc) return State::Name;
      if (reply == Reply::OtherKey) continue;
      if (reply == Reply::No) return State::LinkScreens;
      target_.personLinks = standardOf(personSide());
      target_.relationLinks = standardOf(relationSide());
      return State::Privacy;
    }
  }

  // Element g: the standard field of item g; element 0 empty.
  static std::vector<std::string> standardOf(const ItemSide& side) {
    const int first = side.table == engine::kPersons ? txt::kGdExportPersonDefault1 - 1
                                                     : txt::kGdExportRelationDefault1 - 1;
    auto links =
        exportStandardLinks(namedFields(first, side.count),
                            side.table == engine::kPersons ? LinkTable::Persons : LinkTable::Relations);
    links.insert(links.begin(), std::string());
    return links;
  }

  // The links of one table made on the screen, from the standard ones; nullopt after Esc.
  std::optional<std::vector<std::string>> linkTable(const ItemSide& side, const std::string& file,
                                                    int heading) {
    const std::vector<int> fields = offeredFields(side.table);
    std::vector<int> position(static_cast<std::size_t>(engine::layoutOf(side.table).fieldCount) + 1, 0);
    for (std::size_t p = 0; p < fields.size(); ++p)
      position[static_cast<std::size_t>(fields[p])] = static_cast<int>(p) + 1;
    const LinkList left = fieldList(side.table, fields);
    const LinkList right = itemList(side, file);
    FieldLinks links(left.count(), right.count(), 0);
    const auto standard = standardOf(side);
    for (int g = 1; g <= side.count; ++g)
      for (const char c : standard[static_cast<std::size_t>(g)]) {
        const auto f = static_cast<std::size_t>(static_cast<unsigned char>(c));
        if (f < position.size() && position[f] > 0) (void)links.link(Side::Right, g, position[f]);
      }
    if (!linkedOnScreen(left, right, links, heading)) return std::nullopt;
    std::vector<std::string> made(static_cast<std::size_t>(side.count) + 1);
    for (int g = 1; g <= side.count; ++g)
      for (const int p : links.linksOf(Side::Right, g))
        made[static_cast<std::size_t>(g)] += static_cast<char>(fields[static_cast<std::size_t>(p - 1)]);
    return made;
  }

  State linkScreens() {
    const base::ScreenGuard keyRow(kKeyRow, 1, kKeyRow, base::kScreenColumns);
    auto persons = linkTable(personSide(), target_.files.persons, txt::kGdExportLinkPersonItems);
    if (!persons) return State::Name;
    auto relations = linkTable(relationSide(), target_.files.relations, txt::kGdExportLinkRelationItems);
    if (!relations) return State::Name;
    target_.personLinks = std::move(*persons);
    target_.relationLinks = std::move(*relations);
    return State::Privacy;
  }

  // What the files show of protected persons, from the level set for output; Esc goes back to
  // the name.
  static State privacy() {
    clearWorkArea();
    const bool chosen = output::askOutputPrivacy(base::ProgTekst(txt::kGdExportPrivacyHelp1),
                                                 base::ProgTekst(txt::kGdExportPrivacyHelp2));
    clearWorkArea();
    return chosen ? State::Confirm : State::Name;
  }

  State confirm() {
    clearWorkArea();
    return answeredYes({base::ProgTekst(txt::kGdExportConfirm)}, 0, Preset::Yes) ? State::Done : State::Name;
  }

  ExportTarget& target_;
  std::string base_;
  Stop stop_ = Stop::Name;
};

}  // namespace

GdFileNames gdFilesOf(const std::string& base) {
  return {base + std::string(kExtensions[0]), base + std::string(kExtensions[1]),
          base + std::string(kExtensions[2]), base + std::string(kExtensions[3])};
}

bool GdExportDoel(ExportTarget& target) {
  return ExportDialogue(target).run();
}

}  // namespace tolbrix::exchange::gd
