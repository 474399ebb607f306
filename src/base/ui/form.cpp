#include "base/ui/form.h"

#include <algorithm>

#include "base/ui/line_editor.h"
#include "base/ui/screen.h"
#include "base/ui/ui_texts.h"

namespace tolbrix::base {

namespace {

struct FormKey {
  Key key;
  FormMove move;
};

const std::vector<FormKey>& formKeys() {
  static const std::vector<FormKey> keys = {
      {charKey(kEnter), FormMove::NextOrAccept},
      {charKey(kTab), FormMove::Next},
      {extendedKey(scan::kDown), FormMove::Next},
      {extendedKey(scan::kShiftTab), FormMove::Previous},
      {extendedKey(scan::kUp), FormMove::Previous},
      {extendedKey(scan::kPageUp), FormMove::First},
      {extendedKey(scan::kPageDown), FormMove::Last},
      {extendedKey(scan::kF10), FormMove::Accept},
      {charKey(kEsc), FormMove::Cancel},
  };
  return keys;
}

}  // namespace

std::optional<FormMove> formMoveOf(const Key& key) {
  for (const auto& [formKey, move] : formKeys())
    if (formKey == key) return move;
  return std::nullopt;
}

std::string formKeyList() {
  std::string list = " ";
  for (const auto& entry : formKeys())
    if (!isChar(entry.key, kEnter) && !isChar(entry.key, kEsc)) list += keyTag(entry.key) + " ";
  return list;
}

FormState::FormState(std::vector<FormField> fields, std::vector<std::string> values)
    : fields_(std::move(fields)), values_(std::move(values)) {
  values_.resize(fields_.size());
}

bool FormState::accepts(int field) {
  const FormField& f = fields_[static_cast<std::size_t>(field)];
  const std::optional<std::string> refusal =
      f.check ? f.check(values_[static_cast<std::size_t>(field)]) : std::nullopt;
  message_ = refusal.value_or("");
  return !refusal;
}

FormState::Outcome FormState::acceptAll() {
  for (int field = 0; field <= last(); ++field)
    if (!accepts(field)) {
      current_ = field;
      return Outcome::Editing;
    }
  return Outcome::Accepted;
}

FormState::Outcome FormState::finish(const Key& key, std::string text) {
  if (fields_.empty()) return isChar(key, kEsc) ? Outcome::Cancelled : Outcome::Accepted;
  values_[static_cast<std::size_t>(current_)] = std::move(text);
  const std::optional<FormMove> move = formMoveOf(key);
  if (!move) return Outcome::Editing;
  if (*move == FormMove::Cancel) return Outcome::Cancelled;
  if (*move == FormMove::Accept || (*move == FormMove::NextOrAccept && current_ == last()))
    return acceptAll();
  // Going forward leaves a field only with a value it accepts; going back is always allowed,
  // so that an earlier field can be mended first.
  const bool forward = *move == FormMove::Next || *move == FormMove::NextOrAccept || *move == FormMove::Last;
  if (forward && !accepts(current_)) return Outcome::Editing;
  message_.clear();
  switch (*move) {
    case FormMove::Next:
    case FormMove::NextOrAccept:
      current_ = current_ == last() ? 0 : current_ + 1;
      break;
    case FormMove::Previous:
      current_ = current_ == 0 ? last() : current_ - 1;
      break;
    case FormMove::First:
      current_ = 0;
      break;
    case FormMove::Last:
      current_ = last();
      break;
    default:
      break;
  }
  return Outcome::Editing;
}

namespace {

// Where the form stands: a label column and a field column, centred on the screen.
struct FormLayout {
  int top = 0, left = 0, bottom = 0, right = 0, labelWidth = 0, fieldColumn = 0, fieldRoom = 0;
  int fieldRow(int field) const { return top + 2 + field; }
  int messageRow() const { return bottom - 2; }
  int helpRow() const { return bottom - 1; }
};

FormLayout layOutForm(const std::vector<FormField>& fields) {
  FormLayout layout;
  int widest = 10;
  for (const auto& field : fields) {
    layout.labelWidth = std::max(layout.labelWidth, static_cast<int>(field.label.size()));
    widest = std::max(widest, field.width);
  }
  const int help = static_cast<int>(uiText(txt::kFormHelp).size());
  layout.fieldRoom = std::min(widest, kScreenColumns - 10 - layout.labelWidth);
  const int width = std::max(layout.labelWidth + layout.fieldRoom + 7, help + 4);
  layout.left = std::max(1, (kScreenColumns - width) / 2 + 1);
  layout.right = std::min(kScreenColumns, layout.left + width - 1);
  const int height = static_cast<int>(fields.size()) + 6;
  layout.top = std::max(1, (25 - height) / 2 + 1);
  layout.bottom = layout.top + height - 1;
  layout.fieldColumn = layout.left + 3 + layout.labelWidth;
  return layout;
}

class FormScreen {
 public:
  FormScreen(std::string_view title, FormState& state)
      : title_(title), state_(state), layout_(layOutForm(state.fields())) {}
  void drawWindow();
  void show(int field);
  // Edits the current field: the key that ended the editing, and the text.
  std::pair<Key, std::string> edit();
  void drawMessage();

 private:
  int runEditor(int field, int flags, std::string& text, Key& keys);

  std::string title_;
  FormState& state_;
  FormLayout layout_;
  int insertMode_ = kEditInsert;  // carried from field to field
};

void FormScreen::drawWindow() {
  Kleur(kPairEdit);
  VensterTeken(layout_.top, layout_.left, layout_.bottom, layout_.right, kFrameDouble, title_,
               kTitleInverse | kTitlePadded);
  for (std::size_t i = 0; i < state_.fields().size(); ++i) {
    PrintAt(layout_.fieldRow(static_cast<int>(i)), layout_.left + 2, state_.fields()[i].label);
    show(static_cast<int>(i));
  }
  Positie(layout_.helpRow(), layout_.left + 2);
  PrintField(uiText(txt::kFormHelp), layout_.right - layout_.left - 3);
}

int FormScreen::runEditor(int field, int flags, std::string& text, Key& keys) {
  const FormField& f = state_.fields()[static_cast<std::size_t>(field)];
  // A field wider than the window scrolls; the editor then lets the text grow, so the
  // field's own limit is kept here.
  if (f.width > layout_.fieldRoom) flags |= kEditScrolling;
  int length = std::min(f.width, layout_.fieldRoom);
  Kleur(kPairEdit);
  Positie(layout_.fieldRow(field), layout_.fieldColumn);
  InvoerRegel(text, flags, length, keys, f.allowed);
  if (static_cast<int>(text.size()) > f.width) text.resize(static_cast<std::size_t>(f.width));
  return flags;
}

void FormScreen::show(int field) {
  std::string text = state_.values()[static_cast<std::size_t>(field)];
  Key keys;
  (void)runEditor(field, state_.fields()[static_cast<std::size_t>(field)].flags | kEditShowOnly, text, keys);
}

std::pair<Key, std::string> FormScreen::edit() {
  const int field = state_.current();
  std::string text = state_.values()[static_cast<std::size_t>(field)];
  Key keys = formKeyList();
  const int flags = runEditor(
      field,
      state_.fields()[static_cast<std::size_t>(field)].flags | insertMode_ | kEditCursorAtEnd | kEditInverse,
      text, keys);
  insertMode_ = flags & kEditInsert;
  return {keys, text};
}

void FormScreen::drawMessage() {
  Kleur(kPairEdit, Shade::Hotkey);
  Positie(layout_.messageRow(), layout_.left + 2);
  PrintField(state_.message(), layout_.right - layout_.left - 3);
  Kleur(kPairEdit);
}

}  // namespace

std::optional<std::vector<std::string>> FormInvoer(std::string_view title, std::vector<FormField> fields,
                                                   std::vector<std::string> values) {
  FormState state(std::move(fields), std::move(values));
  const ColourGuard colour;
  FormScreen screen(title, state);
  const FormLayout layout = layOutForm(state.fields());
  const ScreenGuard under(layout.top, layout.left, layout.bottom, layout.right);
  screen.drawWindow();
  while (true) {
    const int field = state.current();
    auto [key, text] = screen.edit();
    const FormState::Outcome outcome = state.finish(key, std::move(text));
    screen.show(field);
    screen.drawMessage();
    if (outcome == FormState::Outcome::Accepted) return state.values();
    if (outcome == FormState::Outcome::Cancelled) return std::nullopt;
  }
}

}  // namespace tolbrix::base
