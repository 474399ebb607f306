// AsciiExportOpties: the output file of each table, the columns of each file on the linking
// screen, the options, what the files show of protected persons, and the last question.
#include <array>
#include <optional>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/texts.h"
#include "base/ui/file_dialogs.h"
#include "base/ui/key.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "exchange/answer_field.h"
#include "exchange/ascii/export_run.h"
#include "exchange/ascii/table_files.h"
#include "exchange/field_line.h"
#include "exchange/linking_screen.h"
#include "output/dialogs/privacy_choice.h"
#include "platform/files/drive_path.h"
#include "texts/tqascii.h"
#include "texts/tqrun.h"

namespace tolbrix::exchange::ascii {
namespace {

enum class Stage { Files, Menu, Privacy, Confirm, Leave, Done };
enum Option : std::int16_t { kHeader = 1, kNoQuotes = 2, kQuoteTexts = 4, kQuoteAll = 8, kSemicolon = 16 };
constexpr std::int16_t kAllOptions = 31;
constexpr int kMenuRow = 12, kMenuColumn = 40, kMenuFlags = 95;
constexpr std::string_view kOptionsKey = "OPTIES", kGoOnKey = "VERDER";
constexpr int kKeyRow = 25;

void frame() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(2, 2, 23, 79, base::kFrameClear);
}

int fieldCount(int table) {
  return engine::layoutOf(table).fieldCount;
}

bool exportable(const ExportSettings& settings, int table) {
  return (table == engine::kPersons || table == engine::kRelations) &&
         !settings.files[static_cast<std::size_t>(table)].empty() && fieldCount(table) > 0;
}

std::string lastTwoDigits(int number) {
  const std::string digits = " " + std::to_string(number);
  return digits.substr(digits.size() - 2);
}

// The two lists of a table's columns: its fields on the left, the file's columns on the right,
// each field in its own column at first.
struct ColumnScreen {
  LinkList fields, columns;
  FieldLinks links{0, 0, kLeftOneLink | kRightOneLink};
};

ColumnScreen columnsOf(int table, const std::string& file) {
  ColumnScreen screen;
  const int count = fieldCount(table);
  const std::string indent = table == engine::kRelations ? " " : "";
  screen.fields.path = engine::STAMFILE;
  screen.fields.title = indent + base::ProgTekst(txt::kTargetFieldsHeading);
  screen.columns.path = file;
  screen.columns.title = base::ProgTekst(txt::kAsciiExportColumnsTitle);
  screen.links = FieldLinks(count, count, kLeftOneLink | kRightOneLink);
  for (int k = 1; k <= count; ++k) {
    screen.fields.lines.push_back(indent +
                                  VeldTypeRegel(k, engine::fieldsOf(table)[static_cast<std::size_t>(k)]));
    screen.columns.lines.push_back(" " + lastTwoDigits(k));
    (void)screen.links.link(Side::Left, k, k);
  }
  return screen;
}

std::vector<int> columnFields(const FieldLinks& links) {
  std::vector<int> columns;
  for (int k = 1; k <= links.count(Side::Right); ++k) {
    const auto& linked = links.linksOf(Side::Right, k);
    columns.push_back(linked.empty() ? 0 : linked.front());
  }
  return columns;
}

class OptionsScreen {
 public:
  explicit OptionsScreen(ExportSettings& settings) : settings_(settings) {}

  bool run() {
    settings_.files.assign(static_cast<std::size_t>(engine::BESTAND.AANTALTABELLEN) + 1, {});
    settings_.header = true;
    settings_.quotes = QuoteMode::Texts;
    std::string folder = platform::Drives::instance().currentFolder();
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    if (settings_.files.size() > 1) settings_.files[1] = folder + "TEXT\\";
    Stage stage = Stage::Files;
    while (stage != Stage::Leave && stage != Stage::Done) {
      frame();
      stage = show(stage);
    }
    if (stage == Stage::Leave) return false;
    for (int table = 1; table <= engine::kTableCount; ++table)
      if (screens_[static_cast<std::size_t>(table)])
        settings_.columns[static_cast<std::size_t>(table)] =
            columnFields(screens_[static_cast<std::size_t>(table)]->links);
    return true;
  }

 private:
  Stage show(Stage stage) {
    switch (stage) {
      case Stage::Files:
        return editTableFiles(filesForm(), settings_.files) ? Stage::Menu : Stage::Leave;
      case Stage::Menu:
        return menu();
      case Stage::Privacy:
        return privacy();
      default:
        return exchange::answeredYes({base::ProgTekst(txt::kAsciiExportConfirm)}, 0, Preset::Yes)
                   ? Stage::Done
                   : Stage::Files;
    }
  }

  TableFilesForm filesForm() {
    TableFilesForm form{
        {txt::kAsciiExportFilesTitle, txt::kAsciiExportContinue, txt::kAsciiExportFilesHint}, {}, {}, true};
    form.dialog = [](const std::string& name) {
      return base::FileSaveDialog({}, base::ProgTekst(txt::kAsciiExportFilesTitle), name, {});
    };
    form.check = [](const std::vector<std::string>& names, int table) {
      const std::string& name = names[static_cast<std::size_t>(table)];
      // An old file stays until the export that replaces it is whole, so a name given twice is
      // refused whether or not its file exists.
      const int refusal = givenTwice(names, table) ? txt::kAsciiOutputTwice
                          : !base::BestandBestaat(name) && !base::PadBruikbaar(name)
                              ? txt::kAsciiOutputUnusable
                              : 0;
      if (refusal != 0) {
        (void)base::showMessage({base::ProgTekst(refusal), base::ProgTekst(txt::kPressAKey)});
        return NameCheck::AskAgain;
      }
      if (!base::BestandBestaat(name)) return NameCheck::Accepted;
      return exchange::answeredYes(
                 {base::ProgTekst(txt::kAsciiOutputExists), base::ProgTekst(txt::kAsciiOutputReplace)},
                 base::kMessageBeep, Preset::No)
                 ? NameCheck::AcceptedGoOn
                 : NameCheck::AskAgain;
    };
    return form;
  }

  Stage menu() {
    settings_.columns.resize(static_cast<std::size_t>(engine::kTableCount) + 1);
    std::vector<std::string> items, keys;
    for (const int table : {engine::kPersons, engine::kRelations}) {
      if (!exportable(settings_, table)) continue;
      auto& screen = screens_[static_cast<std::size_t>(table)];
      if (!screen) screen = columnsOf(table, settings_.files[static_cast<std::size_t>(table)]);
      items.push_back(base::ProgTekst(txt::kAsciiExportMenuColumns) +
                      engine::TabelNaam(table, 1, engine::kNamePadded));
      keys.push_back(std::to_string(table));
    }
    const std::pair<int, std::string_view> rest[] = {{txt::kAsciiExportMenuGap, ""},
                                                     {txt::kAsciiExportMenuOptions, kOptionsKey},
                                                     {txt::kAsciiExportMenuGap2, ""},
                                                     {txt::kAsciiExportMenuGo, kGoOnKey}};
    for (const auto& [text, key] : rest) {
      items.push_back(base::ProgTekst(text));
      keys.emplace_back(key);
    }
    if (!inMenu_) choice_ = static_cast<int>(items.size());
    inMenu_ = true;
    for (;;) {
      frame();
      const int helps[] = {txt::kAsciiExportMenuHelp1, txt::kAsciiExportMenuHelp2, txt::kAsciiExportMenuHelp3,
                           txt::kAsciiExportMenuHelp4};
      for (int i = 0; i < 4; ++i) base::PrintAt(3 + i, 3, base::ProgTekst(helps[i]));
      base::Kleur(base::kPairMessage);
      base::Key key;
      base::KeuzeMenu(kMenuRow, kMenuColumn, items, 0, key, choice_,
                      base::ProgTekst(txt::kAsciiExportMenuTitle), kMenuFlags);
      base::Kleur(base::kPairScreen);
      if (base::isChar(key, base::kEsc) || choice_ < 1 || choice_ > static_cast<int>(items.size())) {
        inMenu_ = false;
        return Stage::Files;
      }
      const std::string& chosen = keys[static_cast<std::size_t>(choice_ - 1)];
      if (chosen == kGoOnKey) {
        inMenu_ = false;
        return Stage::Privacy;
      }
      if (chosen == kOptionsKey) {
        options();
      } else if (!chosen.empty()) {
        linkColumns(std::stoi(chosen));
      }
    }
  }

  // What the files show of protected persons, from the level in force; Esc goes back to the menu.
  static Stage privacy() {
    return output::askOutputPrivacy(base::ProgTekst(txt::kAsciiExportPrivacyHelp1),
                                    base::ProgTekst(txt::kAsciiExportPrivacyHelp2))
               ? Stage::Confirm
               : Stage::Menu;
  }

  void linkColumns(int table) {
    auto& screen = *screens_[static_cast<std::size_t>(table)];
    const base::ScreenGuard keyRow(kKeyRow, 1, kKeyRow, base::kScreenColumns);
    frame();
    base::PrintAt(3, 3,
                  base::ProgTekst(table == engine::kPersons ? txt::kAsciiExportPersonColumns
                                                            : txt::kAsciiExportRelationColumns));
    base::PrintAt(4, 3, base::ProgTekst(txt::kAsciiExportColumnsHelp1));
    base::PrintAt(5, 3, base::ProgTekst(txt::kAsciiExportColumnsHelp2));
    base::Positie(kKeyRow, 2);
    base::TekstSneltoets(base::ProgTekst(txt::kAsciiExportColumnsKeys));
    (void)KoppelScherm(screen.fields, screen.columns, screen.links);
    frame();
  }

  void options() {
    frame();
    const int quoteBit = settings_.quotes == QuoteMode::None    ? kNoQuotes
                         : settings_.quotes == QuoteMode::Texts ? kQuoteTexts
                                                                : kQuoteAll;
    auto value = static_cast<std::int16_t>((settings_.header ? kHeader : 0) | quoteBit |
                                           (settings_.semicolon ? kSemicolon : 0));
    if (base::OptieMenu(kAllOptions, value, base::ProgTekst(txt::kAsciiExportOptionsTitle),
                        txt::kAsciiOptionHeader)) {
      settings_.header = (value & kHeader) != 0;
      settings_.semicolon = (value & kSemicolon) != 0;
      settings_.quotes = (value & kNoQuotes) != 0     ? QuoteMode::None
                         : (value & kQuoteTexts) != 0 ? QuoteMode::Texts
                         : (value & kQuoteAll) != 0   ? QuoteMode::All
                                                      : QuoteMode::None;
    }
    base::Kleur(base::kPairScreen);
  }

  ExportSettings& settings_;
  std::array<std::optional<ColumnScreen>, engine::kTableCount + 1> screens_;
  int choice_ = 1;
  bool inMenu_ = false;
};

}  // namespace

bool AsciiExportOpties(ExportSettings& settings) {
  return OptionsScreen(settings).run();
}

}  // namespace tolbrix::exchange::ascii
