// MENU, DEFITEM and END MENU: the item list of an input form and the form on the screen. The
// form's rules live in menu_form.cpp; here it is read from the commands, drawn, edited and
// closed, and the defaults typed into it are written back into the compiled file.
#include <optional>
#include <string>

#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "expr/code.h"
#include "expr/eval/evaluation.h"
#include "expr/scanner.h"
#include "texts/tq_print.h"
#include "vtx/program/open_program.h"
#include "vtx/run/menu_form.h"
#include "vtx/run/program_writes.h"
#include "vtx/run/record_run.h"

namespace tolbrix::vtx {
namespace {

constexpr int kFormColours = 4;
constexpr int kScreenColours = 1;
constexpr int kTitleFlags = base::kTitleInverse | base::kTitlePadded;
constexpr int kLastFieldColumn = 79;
constexpr std::size_t kStoredTextOffset = 4;  // a literal text's length words come first

// The line editor's modes of a field: shown only, or edited; a one-character field is held.
constexpr int kFieldShown = base::kEditInverse | base::kEditShowOnly;
constexpr int kCharacterShown = kFieldShown | base::kEditPadded | base::kEditCapitals;
constexpr int kFieldEdited = base::kEditInverse;
constexpr int kCharacterEdited = base::kEditInverse | base::kEditPadded | base::kEditCapitals;
constexpr std::string_view kFieldExitKeys = " <0+80> <0+72> <0+71> <0+79> ";

bool allNul(std::string_view text) {
  return text.find_first_not_of('\0') == std::string_view::npos;
}

void menu(RecordRun& run) {
  MenuList& list = run.forms.menu;
  std::string title = run.text();
  const int declared = run.byte();
  if (run.failed()) return;
  list = MenuList{std::move(title), declared, {}, 0};
  list.items.reserve(static_cast<std::size_t>(declared));
}

// The condition, kept as code to be worked out at every drawing.
std::optional<std::string> conditionCode(RecordRun& run) {
  const std::int32_t at = run.position();
  const int length = run.word();
  for (int i = 0; i < length && !run.failed(); ++i) (void)run.byte();
  if (run.failed() || length < 0) return std::nullopt;
  const std::string_view envelope =
      std::string_view(PROGRAM.BLOKBUFFER)
          .substr(static_cast<std::size_t>(at - 1), static_cast<std::size_t>(length) + 2);
  if (!expr::isWellFormed(envelope, expr::ExpressionKind::kLogical)) return std::nullopt;
  return std::string(envelope.substr(2));
}

// The stored default: a literal text whose bytes the form may overwrite.
bool readStoredValue(RecordRun& run, MenuItem& item) {
  const std::int32_t at = run.position();
  const std::string value = run.text();
  const std::string_view block = PROGRAM.BLOKBUFFER;
  if (run.failed() || block.substr(static_cast<std::size_t>(at - 1), 2) != std::string_view("\0\0", 2))
    return false;
  item.position = at + static_cast<std::int32_t>(kStoredTextOffset);
  item.width = static_cast<int>(value.size());
  item.stored = !allNul(value);
  item.value =
      std::string(expr::trimTrailingBlanks(item.stored ? std::string_view(value) : std::string_view{}));
  return true;
}

void defItem(RecordRun& run) {
  MenuList& list = run.forms.menu;
  if (static_cast<int>(list.items.size()) >= list.declared) {
    run.fail();
    return;
  }
  MenuItem item;
  item.kind = static_cast<ItemKind>(run.byte());
  if (item.kind != ItemKind::Empty) item.variable = run.byte();
  if (item.variable == 0) {
    item.kind = ItemKind::Empty;
    list.items.push_back(std::move(item));
    return;
  }
  if (item.kind == ItemKind::Slice) {
    item.start = run.integer();
    item.length = run.integer();
  }
  item.label = run.text();
  if (!readStoredValue(run, item)) {
    run.fail();
    return;
  }
  list.width = std::min(std::max(list.width, itemWidth(item)), kFormScreenColumns);
  item.allowed = run.text();
  const ConfigurationState& configuration = run.forms.configuration;
  if (!item.stored || (configuration.filling && configuration.choice > 0)) {
    bool outside = false;
    item.value = variableValue(item, outside);
    if (outside) run.fail();
  }
  auto condition = conditionCode(run);
  if (!condition) {
    run.fail();
    return;
  }
  item.condition = std::move(*condition);
  item.hidden = run.text();
  if (!run.failed()) list.items.push_back(std::move(item));
}

FormKey formKeyOf(const base::Key& key) {
  namespace scan = base::scan;
  if (base::isChar(key, base::kEsc)) return FormKey::Esc;
  if (base::isChar(key, base::kEnter)) return FormKey::Enter;
  if (base::isExtended(key, scan::kUp)) return FormKey::Up;
  if (base::isExtended(key, scan::kDown)) return FormKey::Down;
  if (base::isExtended(key, scan::kHome)) return FormKey::Home;
  if (base::isExtended(key, scan::kEnd)) return FormKey::End;
  return FormKey::Other;
}

// The width the field is shown and edited in: it never passes column 79.
int fieldRoom(const MenuItem& item) {
  if (item.width == 1) return 1;
  const int column = base::terminal().cursorColumn();
  return column + item.width > kLastFieldColumn ? kLastFieldColumn - column : item.width;
}

class FormScreen {
 public:
  FormScreen(MenuForm& form, const FormGeometry& geometry, std::string okText)
      : form_(form), g_(geometry), ok_(std::move(okText)) {}

  void drawFrame(const std::string& title) const {
    if (title.empty()) {
      base::KaderTeken(g_.top, g_.left, g_.bottom(), g_.right(), base::kFrameDouble);
    } else {
      base::VensterTeken(g_.top, g_.left, g_.bottom(), g_.right(), base::kFrameDouble, title, kTitleFlags);
    }
    std::string separator(1, '\xC7');
    separator += std::string(static_cast<std::size_t>(g_.width - 2), '\xC4');
    separator += '\xB6';
    base::PrintAt(g_.separatorRow(), g_.left, separator);
  }

  void drawItems() {
    form_.updateShown();
    for (int i = 1; i <= form_.count(); ++i) {
      const MenuItem& item = form_.item(i);
      base::Positie(g_.itemRow(i), labelColumn());
      if (!item.active) {
        base::Print(std::string(static_cast<std::size_t>(std::max(g_.width - 4, 0)), ' '));
        continue;
      }
      base::Print(item.label);
      if (item.hasField()) showField(item);
    }
  }

  // The OK line's turn: the key pressed there, or Enter when no item is shown.
  base::Key okTurn() const {
    const int column = 41 - static_cast<int>(ok_.size()) / 2;
    base::Kleur(kFormColours, base::Shade::Inverse);
    base::PrintAt(g_.okRow(), column, ok_);
    const base::Key key = form_.anyShown() ? base::ToetsLees() : base::charKey(base::kEnter);
    base::Kleur(kFormColours);
    base::PrintAt(g_.okRow(), column, ok_);
    return key;
  }

  // An item's turn: its field edited, and the key that ended the editing.
  base::Key itemTurn(int i) {
    const MenuItem& item = form_.item(i);
    base::Positie(g_.itemRow(i), labelColumn() + static_cast<int>(item.label.size()));
    std::string value = item.value;
    int flags = item.width == 1 ? kCharacterEdited : kFieldEdited;
    int length = fieldRoom(item);
    base::Key keys(kFieldExitKeys);
    base::InvoerRegel(value, flags, length, keys, item.allowed);
    if (form_.edited(i, std::move(value))) drawItems();
    return keys;
  }

 private:
  int labelColumn() const { return g_.left + 2; }

  static void showField(const MenuItem& item) {
    std::string value = item.value;
    int flags = item.width == 1 ? kCharacterShown : kFieldShown;
    int length = fieldRoom(item);
    base::Key keys;
    base::InvoerRegel(value, flags, length, keys);
  }

  MenuForm& form_;
  FormGeometry g_;
  std::string ok_;
};

// The defaults typed into the form go back into the compiled file, in place and as long as the
// text they replace, and into the command block held in memory.
void storeDefaults(const MenuForm& form, bool filling) {
  const bool intoFile = !filling && PROGRAM.BINSCHRIJFBAAR;
  std::optional<CompiledTimeKept> keepTime;
  if (intoFile) keepTime.emplace();
  for (int i = 1; i <= form.count(); ++i) {
    const MenuItem& item = form.item(i);
    if (!item.shows() || !item.hasField() || !item.stored) continue;
    std::string text = item.value;
    text.resize(static_cast<std::size_t>(item.width), ' ');
    if (intoFile) (void)writeIntoCompiledFile(item.position, text);
    if (item.position - PROGRAM.BlokBegin > 0) writeIntoCommandBlock(item.position, text);
  }
}

// Every field's value goes into its variable before the form opens; false for a slice outside
// its variable.
bool fillVariables(const MenuForm& form) {
  for (int i = 1; i <= form.count(); ++i) {
    const MenuItem& item = form.item(i);
    if (item.hasField() && !putIntoVariable(item, item.value)) return false;
  }
  return true;
}

void endMenu(RecordRun& run) {
  MenuList& list = run.forms.menu;
  if (list.declared <= 0) return;
  base::Kleur(kFormColours);
  MenuForm form(list, [&run](const MenuItem& item) {
    return item.condition.empty() || expr::Expressie(item.condition, run.evalFlags());
  });
  if (!fillVariables(form)) {
    run.fail();
    return;
  }
  const std::string ok(expr::trimBlanks(base::ProgTekst(txt::kAuthorConfirm)));
  const FormGeometry geometry = formGeometry(list, static_cast<int>(ok.size()));
  FormOutcome outcome = FormOutcome::Open;
  {
    const base::ScreenGuard keepScreen(1, 1, kFormScreenRows, kFormScreenColumns);
    FormScreen screen(form, geometry, " " + ok + " ");
    screen.drawFrame(list.title);
    screen.drawItems();
    while (outcome == FormOutcome::Open) {
      const base::Key key = form.onOk() ? screen.okTurn() : screen.itemTurn(form.focus());
      outcome = form.press(formKeyOf(key));
    }
    if (outcome == FormOutcome::Accepted) {
      form.giveHiddenValues();
      if (form.changed()) storeDefaults(form, run.forms.configuration.filling);
    }
    base::Kleur(kScreenColours);
  }
  if (outcome == FormOutcome::Abandoned) run.end(RunEnd::Stop);
}

}  // namespace

void addMenuCommands(HandlerTable& table) {
  const HandlerEntry entries[] = {
      {Opcode::kMenu, menu},
      {Opcode::kDefItem, defItem},
      {Opcode::kEndMenu, endMenu},
  };
  addHandlers(table, entries);
}

}  // namespace tolbrix::vtx
