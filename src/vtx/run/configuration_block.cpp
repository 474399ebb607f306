// CONFIGURATION and END CONFIGURATION: before the block's statements run, the user picks one of
// the configurations stored in the program's report INI file (its values are loaded and the
// block skipped), or asks for a new one (the block runs, and at its end the result can be
// stored under a name). The same menu moves and deletes stored configurations. The file's
// layout and rewrite are in report_ini.cpp; the remembered choice in program_writes.cpp.
#include <optional>
#include <string>
#include <utility>

#include "base/io/file_services.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/program_state.h"
#include "expr/scanner.h"
#include "texts/tq_print.h"
#include "vtx/program/open_program.h"
#include "vtx/run/program_writes.h"
#include "vtx/run/record_run.h"
#include "vtx/run/report_ini.h"

namespace tolbrix::vtx {
namespace {

constexpr int kDialogueColours = 4;
constexpr int kScreenColours = 1;
constexpr int kBottomRow = 25;
constexpr int kScreenColumns = 80;
constexpr int kMostHelpedConfigurations = 14;
constexpr std::size_t kHelpWidth = 71;
constexpr int kMenuWidth = 71;
constexpr int kLongestName = 66;
constexpr int kReadWrite = 2;
constexpr std::string_view kMenuKeys = " <0+82> <0+83> <9> <0+15> ";
constexpr std::string_view kMenuKeysWhenFull = " <0+83> <9> <0+15> ";
constexpr std::string_view kNameKeys = " <10> ";
constexpr char kCtrlEnter = 10;
constexpr int kAnswerFlags = base::kEditInverse | base::kEditPadded | base::kEditCapitals;

// What ended the menu of stored configurations.
enum class MenuKey { None, Esc, Enter, Tab, ShiftTab, Del, Other };

MenuKey menuKeyOf(const base::Key& key) {
  if (key.empty()) return MenuKey::None;
  if (base::isChar(key, base::kEsc)) return MenuKey::Esc;
  if (base::isChar(key, base::kEnter)) return MenuKey::Enter;
  if (base::isChar(key, base::kTab)) return MenuKey::Tab;
  if (base::isExtended(key, base::scan::kShiftTab)) return MenuKey::ShiftTab;
  if (base::isExtended(key, base::scan::kDelete)) return MenuKey::Del;
  return MenuKey::Other;
}

void beepWhenOn() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The box of the store dialogue and the questions, drawn in the dialogue's colours.
void dialogueBox(int top) {
  base::Kleur(kDialogueColours);
  base::KaderTeken(top, 5, 15, 75, base::kFrameDouble);
}

// A one-letter answer preset to no; true for yes ended with Enter. Esc gives nothing.
std::optional<bool> yesAnswer(int row, int column, int question) {
  base::PrintAt(row, column, base::ProgTekst(question));
  std::string answer = base::NEE;
  int flags = kAnswerFlags;
  int length = 1;
  base::Key keys;
  base::InvoerRegel(answer, flags, length, keys, base::JA + base::JA + base::NEE + base::NEE);
  if (base::isChar(keys, base::kEsc)) return std::nullopt;
  return answer == base::JA && base::isChar(keys, base::kEnter);
}

struct MenuChoice {
  MenuKey key = MenuKey::None;
  int choice = 0;
};

// The menu of stored configurations, on a saved screen.
MenuChoice configurationMenu(const ConfigList& list, int choice, bool writable) {
  const base::ScreenGuard keepScreen(1, 1, kBottomRow, kScreenColumns);
  base::PrintAt(kBottomRow, 1, std::string(kScreenColumns, ' '));
  base::Positie(kBottomRow, 2);
  base::Key keys;
  if (writable) {
    base::TekstSneltoets(base::ProgTekst(txt::kConfigurationKeys));
    keys = std::string(list.count() < kMostConfigurations ? kMenuKeys : kMenuKeysWhenFull);
  } else {
    base::TekstSneltoets(base::ProgTekst(txt::kConfigurationKeysReadOnly));
  }
  base::Kleur(kDialogueColours);
  if (writable && list.count() <= kMostHelpedConfigurations) {
    const int row = (list.count() + 3) / 2 + 14;
    base::PrintAt(row, 6, fitted(" " + base::ProgTekst(txt::kConfigurationHelp1), kHelpWidth));
    base::PrintAt(row + 1, 6, fitted(" " + base::ProgTekst(txt::kConfigurationHelp2), kHelpWidth));
  }
  std::vector<std::string> items;
  for (const ConfigSection& section : list.listed) items.push_back(section.entry);
  base::KeuzeMenu(13, 41, items, kMenuWidth, keys, choice,
                  " " + base::ProgTekst(txt::kConfigurationMenuTitle) + " ",
                  base::kMenuCentreColumn | base::kMenuCentreRow);
  base::Kleur(kScreenColours);
  return {menuKeyOf(keys), choice};
}

// Whether the block's jump leads to the operands of an END CONFIGURATION command.
bool endsTheBlock(std::int32_t operands) {
  const auto opcodeAt = static_cast<std::size_t>(operands) - 2;
  return operands > static_cast<std::int32_t>(kCommandHead) && opcodeAt < PROGRAM.BLOKBUFFER.size() &&
         static_cast<std::uint8_t>(PROGRAM.BLOKBUFFER[opcodeAt]) ==
             static_cast<std::uint8_t>(Opcode::kEndConfiguration);
}

bool isProtected(const ConfigSection& section) {
  return !section.entry.empty() && section.entry[0] == kProtectedMarker;
}

// The run of one CONFIGURATION command.
class ConfigurationCommand {
 public:
  ConfigurationCommand(RecordRun& run, const ConfigurationRecord& record)
      : run_(run), state_(run.forms.configuration), record_(record) {}

  // The menu loop, until a configuration is chosen, a new one begun or the run stopped.
  void choose(std::int32_t endCommand) {
    for (;;) {
      list_ = ConfigSectiesLees(state_.iniName);
      MenuChoice picked;
      if (list_.count() > 0) {
        state_.choice = std::min(state_.choice, list_.count());
        picked = configurationMenu(list_, state_.choice, state_.writable);
        state_.choice = picked.choice;
      } else {
        state_.choice = 0;
      }
      switch (picked.key) {
        case MenuKey::Esc:
          run_.end(RunEnd::Stop);
          return;
        case MenuKey::Enter:
          rememberAndLoad();
          run_.setPosition(endCommand);
          return;
        case MenuKey::Tab:
          if (state_.choice < list_.count()) move(state_.choice + 1);
          break;
        case MenuKey::ShiftTab:
          if (state_.choice > 1) move(state_.choice - 1);
          break;
        case MenuKey::Del:
          removeChosen();
          break;
        case MenuKey::None:
        case MenuKey::Other:
          rememberAndLoad();
          state_.filling = true;
          return;
      }
    }
  }

 private:
  void rememberAndLoad() {
    if (state_.choice <= 0) return;
    ConfigKeuzeBewaar(state_.choicePosition, state_.choice);
    ConfigIniLees(list_.listed[static_cast<std::size_t>(state_.choice - 1)].body, record_);
  }

  void move(int to) {
    if (!state_.writable) return;
    std::swap(list_.listed[static_cast<std::size_t>(state_.choice - 1)],
              list_.listed[static_cast<std::size_t>(to - 1)]);
    if (ConfigIniSchrijf(state_.iniName, list_, "", record_)) state_.choice = to;
  }

  void removeChosen() {
    if (state_.choice == 0 || !state_.writable) return;
    ConfigSection& chosen = list_.listed[static_cast<std::size_t>(state_.choice - 1)];
    if (isProtected(chosen)) {
      beepWhenOn();
      return;
    }
    base::Kleur(kDialogueColours);
    base::KaderTeken(11, 5, 15, 75, base::kFrameDouble);
    const std::optional<bool> yes = yesAnswer(13, 7, txt::kConfigurationDelete);
    base::Kleur(kScreenColours);
    base::KaderTeken(11, 5, 15, 75, base::kFrameClear);
    if (!yes.value_or(false)) return;
    chosen.dropped = true;
    if (ConfigIniSchrijf(state_.iniName, list_, "", record_)) state_.choice = 0;
  }

  RecordRun& run_;
  ConfigurationState& state_;
  const ConfigurationRecord& record_;
  ConfigList list_;
};

void configuration(RecordRun& run) {
  ConfigurationState& state = run.forms.configuration;
  state.choicePosition = run.position();
  state.choice = run.byte();
  const std::string given = run.text();
  const int blockLength = run.word();
  if (run.failed()) return;
  state.iniName = completedIniName(given, PROGRAM.BRONMAP);
  state.writable =
      !engine::programState(engine::kGenealogiesReadOnly) && base::BestandToegang(state.iniName, kReadWrite);
  state.filling = false;
  const std::int32_t endOperands = run.position() + blockLength;
  const auto record =
      configurationRecord(PROGRAM.BLOKBUFFER, static_cast<std::size_t>(std::max(endOperands - 1, 0)));
  if (blockLength <= 0 || !record || !endsTheBlock(endOperands)) {
    run.fail();
    return;
  }
  ConfigurationCommand command(run, *record);
  command.choose(endOperands - static_cast<std::int32_t>(kCommandHead));
}

// The store dialogue's name input and, for a name in use, the question whether to replace it.
// The name to store under, or nothing when the user left with Esc.
std::optional<std::string> nameToStore(std::string name, const ConfigList& list) {
  for (;;) {
    dialogueBox(10);
    base::PrintAt(12, 7, base::ProgTekst(txt::kConfigurationNamePrompt));
    base::Positie(13, 7);
    int flags = base::kEditInverse;
    int length = kLongestName;
    base::Key keys(kNameKeys);
    base::InvoerRegel(name, flags, length, keys);
    if (base::isChar(keys, base::kEsc)) return std::nullopt;
    if (!name.empty() && name[0] == kProtectedMarker && !base::isChar(keys, kCtrlEnter)) {
      beepWhenOn();
      name.erase(0, 1);
      continue;
    }
    const std::string wanted(expr::trimBlanks(name));
    const bool inUse = std::any_of(list.listed.begin(), list.listed.end(), [&](const ConfigSection& s) {
      return sectionHeaderName(s.entry) == wanted;
    });
    if (!inUse) return name;
    dialogueBox(10);
    base::PrintAt(12, 7, base::ProgTekst(txt::kConfigurationReplace1));
    const std::optional<bool> yes = yesAnswer(13, 7, txt::kConfigurationReplace2);
    if (!yes) return std::nullopt;
    if (*yes) return name;
  }
}

void endConfiguration(RecordRun& run) {
  ConfigurationState& state = run.forms.configuration;
  const auto record = configurationRecord(PROGRAM.BLOKBUFFER, static_cast<std::size_t>(run.position() - 1));
  if (!record) {
    run.fail();
    return;
  }
  if (!state.filling || !state.writable) return;
  const ConfigList list = ConfigSectiesLees(state.iniName);
  std::string proposal;
  if (state.choice > 0 && state.choice <= list.count())
    proposal = std::string(
        expr::trimBlanks(list.listed[static_cast<std::size_t>(state.choice - 1)].entry.substr(1)));
  state.filling = false;
  std::optional<std::string> name;
  {
    base::SavedScreen saved = base::SchermBewaar(1, 1, kBottomRow, kScreenColumns);
    base::PrintAt(kBottomRow, 1, std::string(kScreenColumns, ' '));
    base::Positie(kBottomRow, 2);
    base::TekstSneltoets(base::ProgTekst(txt::kConfigurationNameKeys));
    name = nameToStore(proposal, list);
    if (!name) {
      run.end(RunEnd::Stop);
      return;
    }
    base::SchermHerstel(0, 0, saved);
  }
  base::Kleur(kScreenColours);
  const std::optional<int> choice = ConfigIniSchrijf(state.iniName, list, *name, *record);
  if (!choice) return;
  state.choice = *choice;
  if (state.choice > 0) ConfigKeuzeBewaar(state.choicePosition, state.choice);
}

}  // namespace

void addConfigurationCommands(HandlerTable& table) {
  const HandlerEntry entries[] = {
      {Opcode::kConfiguration, configuration},
      {Opcode::kEndConfiguration, endConfiguration},
  };
  addHandlers(table, entries);
}

}  // namespace tolbrix::vtx
