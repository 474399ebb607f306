#include "output/dialogs/output_languages.h"

#include <algorithm>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "platform/files/folder.h"
#include "texts/tq_print.h"

namespace tolbrix::output {

std::vector<OutputLanguage> UITVOERTALEN;

namespace {

constexpr std::string_view kStandardFiles[] = {"NL.LNG", "D.LNG", "GB.LNG", "F.LNG", "FR.LNG"};
constexpr int kMostMenuLanguages = 20;

struct NameText {
  std::string_view language;
  int number;
};
constexpr NameText kNameTexts[] = {{"NL", 32521}, {"D", 32522}, {"GB", 32523}, {"F", 32524}};
constexpr int kNameTextForOthers = 32525;

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::string readWhole(std::string_view name) {
  const int number = base::OpenenBestand(name, "I", "R", "W");
  if (number == 0) return {};
  const base::FileNumberGuard closing(number);
  std::string bytes;
  while (!base::atEnd(number)) {
    const auto line = base::readLine(number);
    if (!line) break;
    bytes += *line;
    bytes += '\n';
  }
  return bytes;
}

}  // namespace

int languageNameText(std::string_view interfaceLanguage) {
  const std::string language = trimmed(interfaceLanguage);
  for (const auto& [code, number] : kNameTexts)
    if (code == language) return number;
  return kNameTextForOthers;
}

std::string languageFileText(std::string_view fileBytes, int number) {
  std::size_t at = 0;
  while (at < fileBytes.size()) {
    auto end = fileBytes.find('\n', at);
    if (end == std::string_view::npos) end = fileBytes.size();
    std::string_view line = fileBytes.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    if (static_cast<std::int16_t>(base::IVAL(line.substr(0, colon))) != number) continue;
    const std::string_view rest = line.substr(colon + 1);
    const auto first = rest.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(rest.substr(first));
  }
  return {};
}

std::vector<std::string> languageFileOrder(const std::vector<std::string>& listed) {
  std::vector<std::string> order;
  const auto has = [&](std::string_view name) {
    return std::any_of(order.begin(), order.end(),
                       [&](const std::string& n) { return base::UPCASE(n) == base::UPCASE(name); });
  };
  for (const std::string_view standard : kStandardFiles)
    for (const auto& name : listed)
      if (base::UPCASE(name) == standard && !has(name)) order.push_back(name);
  for (const auto& name : listed)
    if (!has(name)) order.push_back(name);
  return order;
}

void UitvoerTalenLijst() {
  UITVOERTALEN.clear();
  const int number = languageNameText(base::SYSINFO.TAAL);
  const auto listed = platform::listFolder("*.LNG");
  if (!listed.ok()) return;
  std::vector<std::string> names;
  for (const auto& entry : listed.value()) names.push_back(entry.name);
  for (const auto& file : languageFileOrder(names)) {
    const std::string code = base::UPCASE(file.substr(0, file.find('.')));
    if (!base::BestandBestaat(base::RUNPATH + "OUTPUT\\" + code + ".INC")) continue;
    std::string name = languageFileText(readWhole(file), number);
    if (!name.empty()) UITVOERTALEN.push_back({std::move(name), code});
  }
}

std::string outputLanguageName(std::string_view code) {
  const std::string wanted = base::UPCASE(trimmed(code));
  for (const auto& language : UITVOERTALEN)
    if (language.code == wanted) return language.name;
  return {};
}

std::optional<base::Key> UitvoerTaalKies() {
  if (UITVOERTALEN.empty()) return std::nullopt;
  std::vector<std::string> items;
  int choice = 1;
  const std::string current = base::UPCASE(trimmed(base::SYSINFO.UITVOERTAAL));
  for (const auto& language : UITVOERTALEN) {
    if (static_cast<int>(items.size()) == kMostMenuLanguages) break;
    items.push_back(language.name);
    if (language.code == current) choice = static_cast<int>(items.size());
  }
  base::Key keys;
  {
    const base::ColourGuard colour;
    base::Kleur(base::kPairMessage);
    base::KeuzeMenu(13, 41, items, 0, keys, choice, base::ProgTekst(txt::kOutputLanguageTitle),
                    base::kMenuAutoWidth | base::kMenuCentreColumn | base::kMenuCentreRow |
                        base::kMenuSaveScreen | base::kMenuTitleInverse | base::kMenuEmptyRows);
  }
  if (!base::isChar(keys, base::kEsc) && choice >= 1 && choice <= static_cast<int>(items.size()))
    base::SYSINFO.UITVOERTAAL = UITVOERTALEN[choice - 1].code;
  return keys;
}

}  // namespace tolbrix::output
