#include "exchange/ascii/table_files.h"

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"

namespace tolbrix::exchange::ascii {
namespace {

constexpr int kTop = 8, kLeft = 5, kRight = 76, kNameColumn = 7, kLineWidth = 68;
constexpr int kEditFlags = 4113;
constexpr int kLastNameColumn = 74;
constexpr std::string_view kFirstLineKeys = " <0+80> ? ";
constexpr std::string_view kOtherLineKeys = " <0+72> <0+80> ? ";

int tables() {
  return engine::BESTAND.AANTALTABELLEN;
}

bool hasRecords(int table) {
  return table >= 1 && table <= engine::kTableCount &&
         engine::TABEL[static_cast<std::size_t>(table)].RECORDLENGTE != 0;
}

int row(int table) {
  return table + kTop + 1;
}

int buttonRow() {
  return tables() + kTop + 4;
}

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

class Form {
 public:
  Form(const TableFilesForm& form, std::vector<std::string>& names) : form_(form), names_(names) {}

  bool run() {
    drawWindow();
    int at = 1;
    for (;;) {
      if (at <= tables() && !hasRecords(at)) {
        at = step(at, 1);
        continue;
      }
      if (at > tables()) {
        const base::Key key = pressButton();
        if (base::isChar(key, base::kEsc)) return false;
        if (base::isChar(key, base::kEnter)) {
          if (anyName()) return true;
          if (form_.buttonWithoutNamesLeaves) return false;
        }
        if (base::isExtended(key, base::scan::kUp)) at = step(tables() + 1, -1);
        if (base::isExtended(key, base::scan::kHome)) at = step(0, 1);
        continue;
      }
      const auto next = editLine(at);
      if (!next) return false;
      at = *next;
    }
  }

 private:
  // The next table with a line from `from` in the direction, or the button.
  static int step(int from, int direction) {
    int at = from + direction;
    while (at >= 1 && at <= tables() && !hasRecords(at)) at += direction;
    if (at < 1) return step(0, 1);
    return std::min(at, tables() + 1);
  }

  bool anyName() const {
    for (int t = 1; t <= tables(); ++t)
      if (!names_[static_cast<std::size_t>(t)].empty()) return true;
    return false;
  }

  void drawWindow() const {
    base::Kleur(base::kPairMessage);
    base::VensterTeken(kTop, kLeft, tables() + kTop + 5, kRight, base::kFrameDouble,
                       base::ProgTekst(form_.texts.title), base::kTitleInverse | base::kTitlePadded);
    for (int t = 1; t <= tables(); ++t)
      if (hasRecords(t)) drawLine(t);
    std::string rule(1, static_cast<char>(199));
    rule.append(70, static_cast<char>(196)).push_back(static_cast<char>(182));
    base::PrintAt(tables() + kTop + 3, kLeft, rule);
    drawButton(false);
    base::Kleur(base::kPairScreen);
    base::PrintAt(tables() + kTop + 6, kLeft, base::ProgTekst(form_.texts.hint));
    base::Kleur(base::kPairMessage);
  }

  void drawLine(int table) const {
    base::PrintAt(row(table), kNameColumn, std::string(kLineWidth, ' '));
    base::PrintAt(row(table), kNameColumn, engine::TabelNaam(table, 2, engine::kNamePadded) + " : ");
  }

  void drawButton(bool selected) const {
    const std::string text = " " + base::ProgTekst(form_.texts.button) + " ";
    if (selected) base::inverseColour();
    base::PrintAt(buttonRow(), 39 - static_cast<int>(base::ProgTekst(form_.texts.button).size()) / 2, text);
    base::Kleur(base::kPairMessage);
  }

  base::Key pressButton() const {
    drawButton(true);
    const base::Key key = base::ToetsLees();
    drawButton(false);
    return key;
  }

  std::optional<int> editLine(int table) {
    std::string& name = names_[static_cast<std::size_t>(table)];
    drawLine(table);
    if (table > 1 && name.empty()) name = base::PadDirectory(names_[static_cast<std::size_t>(table - 1)]);
    const int column =
        kNameColumn + static_cast<int>(engine::TabelNaam(table, 2, engine::kNamePadded).size()) + 3;
    base::Positie(row(table), column);
    int flags = kEditFlags, length = kLastNameColumn - column + 1;
    base::Key key{table == 1 ? kFirstLineKeys : kOtherLineKeys};
    base::InvoerRegelAnsi(name, flags, length, key);
    if (base::isChar(key, base::kEsc)) return std::nullopt;
    if (base::isChar(key, '?')) {
      const std::string chosen = form_.dialog(name);
      if (!chosen.empty()) name = chosen;
      return table;
    }
    const int direction = base::isExtended(key, base::scan::kUp) ? -1 : 1;
    name = trimmed(name);
    if (name.empty()) return step(table, direction);
    const std::string typed = platform::fromUserPath(name);
    name = base::PadCompleet(base::RUNPATH, typed.empty() ? name : typed);
    drawLine(table);
    base::PrintAt(row(table), column, name.substr(0, static_cast<std::size_t>(length)));
    switch (form_.check(names_, table)) {
      case NameCheck::AskAgain:
        return table;
      case NameCheck::AcceptedGoOn:
        return step(table, 1);
      default:
        return step(table, direction);
    }
  }

  const TableFilesForm& form_;
  std::vector<std::string>& names_;
};

}  // namespace

bool givenTwice(const std::vector<std::string>& names, int table) {
  for (std::size_t t = 1; t < names.size(); ++t)
    if (static_cast<int>(t) != table && !names[t].empty() &&
        names[t] == names[static_cast<std::size_t>(table)])
      return true;
  return false;
}

bool editTableFiles(const TableFilesForm& form, std::vector<std::string>& names) {
  names.resize(static_cast<std::size_t>(tables()) + 1);
  return Form(form, names).run();
}

}  // namespace tolbrix::exchange::ascii
