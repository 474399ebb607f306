#include "base/ui/list_picker.h"

#include "base/ui/keyboard.h"
#include "base/ui/screen.h"

namespace tolbrix::base {

PickerItem pickerItem(const std::string& item, int width) {
  PickerItem result;
  const std::size_t marker = item.find(kHotkeyMarker);
  if (marker == std::string::npos) {
    result.shown = item.substr(0, static_cast<std::size_t>(std::max(width, 0)));
    result.shown.erase(result.shown.find_last_not_of(' ') + 1);
    return result;
  }
  result.shown = item.substr(0, marker) + item.substr(marker + 1);
  if (marker < result.shown.size()) {
    result.hotkeyAt = marker + 1;
    result.hotkey = capitalOf(result.shown[marker]);
  }
  return result;
}

ListPicker::ListPicker(const std::vector<std::string>& items, int width, int start) {
  items_.reserve(items.size());
  for (const auto& item : items) items_.push_back(pickerItem(item, width));
  position_ = start >= 1 && start <= count() ? start : 1;
}

std::optional<Key> ListPicker::press(const Key& key, std::string_view keyList) {
  if (keyListMatches(keyList, key)) {
    const bool downInside = isExtended(key, scan::kDown) && position_ < count();
    const bool upInside = isExtended(key, scan::kUp) && position_ > 1;
    if (!downInside && !upInside) return key;
  }
  switch (scanOf(key)) {
    case scan::kHome:
      position_ = 1;
      return std::nullopt;
    case scan::kEnd:
      position_ = count();
      return std::nullopt;
    case scan::kUp:
      for (int p = position_ - 1; p >= 1; --p)
        if (!isSeparator(p) || p == 1) {
          position_ = p;
          break;
        }
      return std::nullopt;
    case scan::kDown:
      for (int p = position_ + 1; p <= count(); ++p)
        if (!isSeparator(p)) {
          position_ = p;
          break;
        }
      return std::nullopt;
    default:
      break;
  }
  if (isExtended(key)) return std::nullopt;
  if (isChar(key, kEnter) || isChar(key, kEsc)) return key;
  const char capital = capitalOf(key[0]);
  for (int p = 1; p <= count(); ++p)
    if (items_[static_cast<std::size_t>(p - 1)].hotkey == capital) {
      position_ = p;
      return charKey(kEnter);
    }
  return std::nullopt;
}

namespace {

void drawItem(int row, int column, const PickerItem& item, int width, bool highlighted) {
  Positie(row, column);
  if (highlighted) {
    inverseColour();
    PrintField(item.shown, width);
    normalColour();
    return;
  }
  normalColour();
  PrintField(item.shown, width);
  if (item.hotkeyAt > 0 && static_cast<int>(item.hotkeyAt) <= width) {
    Kleur(0, Shade::Hotkey);
    PrintAt(row, column + static_cast<int>(item.hotkeyAt) - 1, std::string(1, item.shown[item.hotkeyAt - 1]));
    normalColour();
  }
}

}  // namespace

void LijstBrowser(int row, int column, const std::vector<std::string>& items, int width, Key& keys,
                  int& position) {
  ListPicker picker(items, width, position);
  const auto& shown = picker.items();
  for (std::size_t i = 0; i < shown.size(); ++i)
    drawItem(row + static_cast<int>(i), column, shown[i], width, false);
  if (keys == kKeyListStop) return;
  const std::string keyList = keys;
  while (true) {
    const int current = picker.position();
    const int currentRow = row + current - 1;
    drawItem(currentRow, column, shown[static_cast<std::size_t>(current - 1)], width, true);
    const Key key = ToetsLees();
    drawItem(currentRow, column, shown[static_cast<std::size_t>(current - 1)], width, false);
    if (const auto end = picker.press(key, keyList)) {
      keys = *end;
      position = picker.position();
      return;
    }
  }
}

}  // namespace tolbrix::base
