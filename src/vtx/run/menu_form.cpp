#include "vtx/run/menu_form.h"

#include <algorithm>

#include "base/text/display_codes.h"
#include "base/text/fixed_point.h"
#include "vtx/run/run_state.h"

namespace tolbrix::vtx {
namespace {

constexpr int kFrameAndMargins = 4;
constexpr int kOneCharacterExtra = 7;  // a one-character field is shown with room around it
constexpr int kRowsAroundItems = 6;

std::string& textVariable(const MenuItem& item) {
  return VTXJOB.VTXTEKST[static_cast<std::size_t>(item.variable)];
}

bool sliceInside(const MenuItem& item) {
  return item.start >= 1 && item.length >= 1 && item.start <= base::ZichtbareLengte(textVariable(item));
}

}  // namespace

int itemWidth(const MenuItem& item) {
  const int label = static_cast<int>(item.label.size());
  if (item.width == 0) return label + kFrameAndMargins;
  if (item.width == 1) return label + kOneCharacterExtra;
  return label + item.width + kFrameAndMargins;
}

FormGeometry formGeometry(const MenuList& list, int okLength) {
  FormGeometry g;
  g.items = static_cast<int>(list.items.size());
  g.height = std::min(g.items + kRowsAroundItems, kFormScreenRows);
  g.width = std::max(list.width, okLength + kRowsAroundItems);
  g.top = 13 - g.height / 2;
  g.left = 41 - g.width / 2;
  return g;
}

std::string variableValue(const MenuItem& item, bool& outside) {
  outside = false;
  switch (item.kind) {
    case ItemKind::Text:
      return textVariable(item);
    case ItemKind::Number:
      return base::FixNaarTekst(VTXJOB.VTXGETAL[static_cast<std::size_t>(item.variable)].value);
    case ItemKind::Slice:
      if (!sliceInside(item)) {
        outside = true;
        return {};
      }
      return base::CodeTekstMid(textVariable(item), item.start, item.length);
    case ItemKind::Empty:
      break;
  }
  return {};
}

bool putIntoVariable(const MenuItem& item, std::string_view value) {
  switch (item.kind) {
    case ItemKind::Text:
      textVariable(item) = std::string(value);
      return true;
    case ItemKind::Number:
      VTXJOB.VTXGETAL[static_cast<std::size_t>(item.variable)].value = base::TekstNaarFix(value);
      return true;
    case ItemKind::Slice:
      if (!sliceInside(item)) return false;
      base::CodeTekstMidZet(textVariable(item), item.start, item.length, value);
      return true;
    case ItemKind::Empty:
      break;
  }
  return true;
}

MenuForm::MenuForm(MenuList& list, Condition holds) : list_(list), holds_(std::move(holds)), focus_(0) {
  focus_ = okLine();
}

void MenuForm::updateShown() {
  anyShown_ = false;
  for (MenuItem& it : list_.items) {
    it.active = it.shows() && holds_(it);
    if (it.active) anyShown_ = true;
  }
}

bool MenuForm::canFocus(int i) const {
  return i >= 1 && i <= count() && item(i).active && item(i).hasField();
}

int MenuForm::firstFrom(int i) const {
  for (int j = std::max(i, 1); j <= count(); ++j)
    if (canFocus(j)) return j;
  return okLine();
}

int MenuForm::lastFocusable() const {
  for (int j = count(); j >= 1; --j)
    if (canFocus(j)) return j;
  return 0;
}

FormOutcome MenuForm::press(FormKey key) {
  switch (key) {
    case FormKey::Esc:
      return FormOutcome::Abandoned;
    case FormKey::Enter:
      if (onOk()) return FormOutcome::Accepted;
      focus_ = firstFrom(focus_ + 1);
      break;
    case FormKey::Down:
      if (!onOk()) focus_ = firstFrom(focus_ + 1);
      break;
    case FormKey::Up:
      if (onOk()) {
        if (const int last = lastFocusable(); last > 0) focus_ = last;
        break;
      }
      {
        int above = focus_ - 1;
        while (above >= 1 && !canFocus(above)) --above;
        focus_ = above >= 1 ? above : firstFrom(1);
      }
      break;
    case FormKey::Home:
      focus_ = firstFrom(1);
      break;
    case FormKey::End:
      focus_ = okLine();
      break;
    case FormKey::Other:
      break;
  }
  return FormOutcome::Open;
}

bool MenuForm::edited(int i, std::string value) {
  MenuItem& it = item(i);
  if (value == it.value) return false;
  it.value = std::move(value);
  changed_ = true;
  (void)putIntoVariable(it, it.value);
  updateShown();
  return true;
}

void MenuForm::giveHiddenValues() {
  for (const MenuItem& it : list_.items)
    if (!it.active && !it.hidden.empty()) (void)putIntoVariable(it, it.hidden);
}

}  // namespace tolbrix::vtx
