#include "config/definition_files.h"

#include <array>
#include <functional>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/bytes.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "config/conf_module.h"
#include "config/config_editors.h"
#include "config/definition_editor.h"
#include "config/definition_writer.h"
#include "config/field_links.h"
#include "config/text_trim.h"
#include "engine/catalogue/catalogue.h"
#include "engine/definition/definition_reader.h"
#include "engine/model.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "texts/tq_conf.h"

namespace tolbrix::config {

namespace {

constexpr std::string_view kDefinitions = "DEFFILES.CAT";
constexpr std::int32_t kPickDefinition = engine::kCallFileMustExist | engine::kCallFileUpperCase |
                                         engine::kCallFileUnique | engine::kCallEnterNeedsFile;
constexpr std::int32_t kNewDefinitionEntry = engine::kCallEditorAlone | engine::kCallAppend |
                                             engine::kCallFileCreatable | engine::kCallFileUpperCase |
                                             engine::kCallFileUnique | engine::kCallKeepScreen;
constexpr int kMenuRow = 12, kMenuColumn = 40, kMenuFlags = 95;
constexpr int kReadOnlyTables = 1;

std::size_t at(int n) {
  return static_cast<std::size_t>(n);
}

// The role fields of BESTAND in the order of their roles.
struct RoleField {
  int role;
  std::int32_t engine::BestandType::*field;
};
constexpr RoleField kRoleFields[] = {
    {1, &engine::BestandType::VELDVADER},
    {2, &engine::BestandType::VELDMOEDER},
    {3, &engine::BestandType::VELDVOORNAAM},
    {4, &engine::BestandType::VELDACHTERNAAM},
    {5, &engine::BestandType::VELDGESLACHT},
    {6, &engine::BestandType::VELDGEBOORTEDATUM},
    {7, &engine::BestandType::VELDDOOPDATUM},
    {8, &engine::BestandType::VELDOVERLIJDENSDATUM},
    {9, &engine::BestandType::VELDBEGRAFENISDATUM},
    {10, &engine::BestandType::VELDPUBLICATIE},
    {21, &engine::BestandType::VELDMAN},
    {22, &engine::BestandType::VELDVROUW},
    {23, &engine::BestandType::VELDWETTELIJKDATUM},
    {24, &engine::BestandType::VELDKERKELIJKDATUM},
    {25, &engine::BestandType::VELDSCHEIDINGDATUM},
};

void DefVeldRolZetten(std::int32_t veld, int rol) {
  const int table = veld > 0 ? engine::kPersons : engine::kRelations;
  const int number = veld > 0 ? veld : -veld;
  auto& layout = engine::layoutOf(table);
  if (veld == 0 || number > layout.fieldCount) return;
  layout.fields[at(number)].FUNCTIE = rol;
}

bool isDateType(std::int32_t type) {
  return type == engine::kChangeDate || type == engine::kDate;
}

// Feeds a definition's values into the pair of their group.
class StampFeed {
 public:
  void text(int group, std::string_view value) { TekstCRC(group == 1 ? stamp_.first : stamp_.second, value); }
  void trimmedText(int group, std::string_view value) { text(group, trimmedRight(value)); }
  void number(int group, std::int32_t value) { text(group, base::MKI2(value)); }
  DefinitionStamp stamp() const { return stamp_; }

 private:
  DefinitionStamp stamp_;
};

void feedTable(StampFeed& feed, int t) {
  const auto& tabel = engine::TABEL[at(t)];
  feed.text(2, tabel.VERBORGENREGELS);
  feed.trimmedText(2, tabel.NAAM1);
  feed.trimmedText(2, tabel.NAAM2);
  feed.trimmedText(2, tabel.VOORKEURLIJST);
  feed.text(2, engine::CURRENT_GENEALOGY.showText[at(t)]);
  feed.trimmedText(1, tabel.FILEEXT);
  feed.trimmedText(1, tabel.INDEXEXT);
  const auto& layout = engine::layoutOf(t);
  for (int n = 1; n <= layout.fieldCount; ++n) {
    const auto& field = layout.fields[at(n)];
    feed.text(1, field.VELDNAAM);
    feed.number(2, field.SCHERMREGEL);
    feed.number(2, field.SCHERMKOLOM);
    const bool widthCounts = isDateType(field.VELDTYPE) || field.VELDTYPE == engine::kText;
    feed.number(widthCounts ? 1 : 2, field.SCHERMBREEDTE);
    feed.number(1, field.VELDTYPE);
    feed.number(1, field.FUNCTIE);
    feed.text(2, field.VELDTEKST);
    if (field.TAGPOSITIE > 0 && field.TAGLENGTE > 0 && at(field.TAGPOSITIE - 1) < engine::TAGREEKS.size())
      feed.text(2, engine::TAGREEKS.substr(at(field.TAGPOSITIE - 1), at(field.TAGLENGTE)));
    feed.number(2, field.VERVANGKETEN);
    feed.number(2, field.VERVANGVELD);
  }
  for (int n = 1; n <= layout.screenLineCount; ++n)
    feed.text(2, layout.screenLines[at(n)] + layout.screenHotkeys[at(n)]);
}

// The general settings: label, the value edited, its width and the further keys that end it.
struct Setting {
  int label;
  std::function<std::string&()> value;
  int width;
  std::string_view keys;
};

void editGeneralSettings() {
  auto& bestand = engine::BESTAND;
  auto& funktie = engine::FUNKTIE;
  std::array<std::string, 4> letters{
      std::string(1, bestand.KARAKTERMAN), std::string(1, bestand.KARAKTERVROUW),
      std::string(1, bestand.KARAKTERWAAR), std::string(1, bestand.KARAKTERONWAAR)};
  for (auto& letter : letters) letter = trimmedRight(letter);
  std::string dateFormat = trimmedRight(bestand.DATUMFORMAAT);
  constexpr std::string_view kFirst = " <0+80> ", kMiddle = " <0+72> <0+80> ", kLast = " <0+72> ";
  const std::array<Setting, 11> settings{{
      {txt::kDefDateFormat, [&]() -> std::string& { return dateFormat; }, 20, kFirst},
      {txt::kDefMaleLetter, [&]() -> std::string& { return letters[0]; }, 1, kMiddle},
      {txt::kDefFemaleLetter, [&]() -> std::string& { return letters[1]; }, 1, kMiddle},
      {txt::kDefFatherPlaceholder, [&]() -> std::string& { return funktie.VADER; }, 20, kMiddle},
      {txt::kDefMotherPlaceholder, [&]() -> std::string& { return funktie.MOEDER; }, 20, kMiddle},
      {txt::kDefHusbandPlaceholder, [&]() -> std::string& { return funktie.MAN; }, 20, kMiddle},
      {txt::kDefWifePlaceholder, [&]() -> std::string& { return funktie.VROUW; }, 20, kMiddle},
      {txt::kDefAgePlaceholder, [&]() -> std::string& { return funktie.LEEFTIJD; }, 20, kMiddle},
      {txt::kDefInitialsPlaceholder, [&]() -> std::string& { return funktie.LETTERS; }, 20, kMiddle},
      {txt::kDefTrueLetter, [&]() -> std::string& { return letters[2]; }, 1, kMiddle},
      {txt::kDefFalseLetter, [&]() -> std::string& { return letters[3]; }, 1, kLast},
  }};
  base::Kleur(base::kPairMessage);
  base::VensterTeken(6, 15, 20, 66, base::kFrameDouble, base::ProgTekst(txt::kDefGeneralTitle), 3);
  for (std::size_t k = 0; k < settings.size(); ++k) {
    const int row = 8 + static_cast<int>(k);
    base::PrintAt(row, 17, base::ProgTekst(settings[k].label) + trimmed(settings[k].value()));
  }
  const auto storeLetters = [&] {
    const auto first = [](const std::string& s, char old) { return s.empty() ? old : s[0]; };
    bestand.KARAKTERMAN = first(letters[0], bestand.KARAKTERMAN);
    bestand.KARAKTERVROUW = first(letters[1], bestand.KARAKTERVROUW);
    bestand.KARAKTERWAAR = first(letters[2], bestand.KARAKTERWAAR);
    bestand.KARAKTERONWAAR = first(letters[3], bestand.KARAKTERONWAAR);
  };
  std::size_t k = 0;
  for (;;) {
    const Setting& setting = settings[k];
    const int row = 8 + static_cast<int>(k);
    const std::string label = base::ProgTekst(setting.label);
    base::PrintAt(row, 17, label);
    std::string& value = setting.value();
    int flags = base::kEditInverse | base::kEditCapitals, length = setting.width;
    base::Key key(setting.keys);
    base::InvoerRegel(value, flags, length, key);
    if (k == 0) {
      const auto accepted = acceptedDateFormat(trimmedRight(bestand.DATUMFORMAAT), value);
      if (base::isChar(key, base::kEsc) || !accepted) {
        value = trimmedRight(bestand.DATUMFORMAAT);
        base::PrintAt(row, 17, label + value + std::string(static_cast<std::size_t>(setting.width), ' '));
        if (!base::isChar(key, base::kEsc)) continue;
      } else {
        applyDateFormat(*accepted);
        value = *accepted;
      }
    }
    storeLetters();
    if (base::isChar(key, base::kEsc)) break;
    if (base::isExtended(key, base::scan::kUp)) {
      if (k > 0) --k;
    } else if (k + 1 < settings.size()) {
      ++k;
    }
  }
  base::Kleur(base::kPairScreen);
  base::KaderTeken(6, 15, 20, 66, base::kFrameClear);
}

void clearWorkArea() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(2, 2, 23, 79, base::kFrameClear);
}

// Asks for the new definition's entry; nothing when the user left the entry editor empty.
std::optional<engine::CatalogueChoice> chooseNewName(const engine::CatalogueChoice& chosen) {
  base::Kleur(base::kPairScreen);
  base::PrintAt(3, 5, base::ProgTekst(txt::kDefsSavedFrom) + chosen.file);
  base::PrintAt(4, 5, base::ProgTekst(txt::kDefsDescriptionLabel) + chosen.description);
  base::PrintAt(6, 5, base::ProgTekst(txt::kDefsNewEntryHelp));
  std::int32_t flags = kNewDefinitionEntry;
  std::optional<engine::CatalogueChoice> accepted;
  for (;;) {
    base::Kleur(base::kPairMessage);
    engine::CatalogueChoice entry{{}, chosen.description};
    (void)engine::CatalogusKeuze(kDefinitions, entry, flags);
    if (trimmedRight(entry.file).empty()) break;
    flags &= ~engine::kCallAppend;
    const std::string path = base::PadCompleet(base::RUNPATH, trimmedRight(entry.file));
    if (!base::PadBruikbaar(path)) {
      DefMeldingTonen(base::ProgTekst(txt::kDefNameUnusable));
    } else if (base::BestandBestaat(path)) {
      DefMeldingTonen(base::ProgTekst(txt::kDefFileExists));
    } else {
      accepted = entry;
      break;
    }
  }
  clearWorkArea();
  return accepted;
}

// Between the frame of the conversion question, its path on a line of its own.
constexpr int kConversionTextWidth = 73;

// A path too long for its line keeps its end, which names the genealogy.
std::string endThatFits(const std::string& path, int width) {
  constexpr std::string_view kCut = "...";
  const auto room = static_cast<std::size_t>(width);
  if (path.size() <= room) return path;
  return std::string(kCut) + path.substr(path.size() - (room - kCut.size()));
}

void offerConversion(const std::string& newDefinition) {
  const ConfigEditors& editors = configEditors();
  if (!editors.conversionOffered || !editors.conversionOffered()) return;
  base::Kleur(base::kPairMessage);
  base::KaderTeken(17, 3, 23, 78, base::kFrameDouble);
  base::PrintAt(18, 5, base::ProgTekst(txt::kDefConvertQuestion));
  base::PrintAt(19, 5, endThatFits(engine::STAMFILE, kConversionTextWidth));
  base::PrintAt(20, 5, base::ProgTekst(txt::kDefConvertLine2));
  base::PrintAt(21, 5, base::ProgTekst(txt::kDefConvertLine3));
  base::PrintAt(22, 5, base::ProgTekst(txt::kDefConvertLine4));
  base::Positie(22, 5 + static_cast<int>(base::ProgTekst(txt::kDefConvertLine4).size()));
  if (askYes()) {
    engine::TAGREEKS.clear();
    std::string definition = engine::STAMFILE + ".DEF";
    engine::LeesDefinitieFile(definition);
    engine::FILESOPEN = engine::TabelOpenen(engine::STAMFILE, 0, kReadOnlyTables);
    for (int t = 1; t <= engine::BESTAND.AANTALTABELLEN && t <= engine::kTableCount; ++t)
      engine::SortIndexOpenen(t, 1);
    base::CHAINSTATUS = kConvertJob;
    base::CHAINRECORDNUMMER = 0;
    base::CHAINFILE = newDefinition;
    base::ModuleStart(kTransferModule);
    base::CHAINSTATUS = 0;
  }
  clearWorkArea();
}

std::string roleText(int role) {
  return base::ProgTekst(kRoleTextBase + role);
}

enum class MenuEnd { Left, Saved };

class DefinitionManager {
 public:
  DefinitionManager(engine::CatalogueChoice chosen, DefinitionStamp read)
      : chosen_(std::move(chosen)), read_(read) {}
  void run();

 private:
  int menu();
  bool saveAsked();  // true when the manager is done

  engine::CatalogueChoice chosen_;
  DefinitionStamp read_;
  int item_ = 1;
};

int DefinitionManager::menu() {
  std::vector<std::string> items{base::ProgTekst(txt::kDefGeneralItem)};
  for (int t = 1; t <= engine::BESTAND.AANTALTABELLEN && t <= engine::kTableCount; ++t)
    items.push_back(base::ProgTekst(txt::kDefTableItemBefore) + engine::TabelNaam(t, 1, 0) +
                    base::ProgTekst(txt::kDefTableItemAfter));
  base::Kleur(base::kPairMessage);
  base::Key keys;
  base::KeuzeMenu(kMenuRow, kMenuColumn, items, 0, keys, item_, base::ProgTekst(txt::kDefMenuTitle),
                  kMenuFlags);
  return base::isChar(keys, base::kEnter) ? item_ : 0;
}

void DefinitionManager::run() {
  for (;;) {
    while (const int item = menu()) {
      resetEditorPosition();
      if (item == 1) editGeneralSettings();
      if (item >= 2 && item - 1 <= engine::BESTAND.AANTALTABELLEN) DefTabelEditor(item - 1);
    }
    if (DefStempelBerekenen() == read_) return;
    if (saveAsked()) return;
    item_ = 1;
  }
}

bool DefinitionManager::saveAsked() {
  clearWorkArea();
  const base::Answer answer = base::BestandFoutVenster();
  clearWorkArea();
  if (answer == base::Answer::No) return true;
  if (answer == base::Answer::Esc) return false;
  const auto entry = chooseNewName(chosen_);
  if (!entry) return false;
  const std::string path = base::PadCompleet(base::RUNPATH, trimmedRight(entry->file));
  if (!saveNewDefinition(entry->file)) {
    DefMeldingTonen(base::ProgTekst(txt::kDefNameUnusable));
    return false;
  }
  std::string own = engine::STAMFILE + ".DEF";
  engine::LeesDefinitieFile(own);
  offerConversion(path);
  return true;
}

}  // namespace

DefinitionStamp prepareForEditing() {
  for (const int table : {engine::kPersons, engine::kRelations}) {
    auto& layout = engine::layoutOf(table);
    for (int n = 1; n <= layout.fieldCount; ++n) {
      auto& field = layout.fields[at(n)];
      field.SCHERMBREEDTE &= 0xFF;
      if (field.SCHERMREGEL <= 0 || field.SCHERMKOLOM <= 0 || field.SCHERMBREEDTE <= 0) continue;
      if (field.SCHERMREGEL > layout.screenLineCount) continue;
      std::string& line = layout.screenLines[at(field.SCHERMREGEL)];
      const auto start = at(field.SCHERMKOLOM - 1);
      if (start < line.size())
        line.replace(start, std::min(at(field.SCHERMBREEDTE), line.size() - start),
                     std::min(at(field.SCHERMBREEDTE), line.size() - start), ' ');
    }
  }
  for (const auto& role : kRoleFields) DefVeldRolZetten(engine::BESTAND.*role.field, role.role);
  const DefinitionStamp asRead = DefStempelBerekenen();
  for (const int table : {engine::kPersons, engine::kRelations}) {
    auto& layout = engine::layoutOf(table);
    for (int n = 1; n <= layout.fieldCount;) {
      const auto& field = layout.fields[at(n)];
      if (field.SCHERMREGEL == 0 && field.SCHERMKOLOM == 0)
        removeFieldByLast(layout, n);
      else
        ++n;
    }
  }
  return asRead;
}

DefinitionStamp DefStempelBerekenen() {
  StampFeed feed;
  const auto& bestand = engine::BESTAND;
  const auto& funktie = engine::FUNKTIE;
  const auto letter = [](char c) { return trimmedRight(std::string(1, c)); };
  feed.trimmedText(1, bestand.DATUMFORMAAT);
  feed.text(1, letter(bestand.KARAKTERMAN) + letter(bestand.KARAKTERVROUW));
  feed.text(1, letter(bestand.KARAKTERWAAR) + letter(bestand.KARAKTERONWAAR));
  feed.text(2, funktie.VADER + funktie.MOEDER);
  feed.text(2, funktie.MAN + funktie.VROUW);
  feed.text(2, funktie.LEEFTIJD);
  feed.text(2, funktie.LETTERS);
  feed.number(1, bestand.LONGPOINTERS ? -1 : 0);
  feedTable(feed, 1);
  if (bestand.AANTALTABELLEN > 1) feedTable(feed, 2);
  return feed.stamp();
}

std::optional<std::string> acceptedDateFormat(std::string_view old, std::string_view typed) {
  const std::string format = trimmed(typed);
  if (format == trimmed(old)) return format;
  const bool complete = format.find("DD") != std::string::npos && format.find("MM") != std::string::npos &&
                        format.find("YYYY") != std::string::npos;
  if (!complete) return std::nullopt;
  return format;
}

void applyDateFormat(const std::string& format) {
  auto& bestand = engine::BESTAND;
  if (format.size() != trimmed(bestand.DATUMFORMAAT).size()) {
    for (const int table : {engine::kPersons, engine::kRelations}) {
      auto& layout = engine::layoutOf(table);
      for (int n = 1; n <= layout.fieldCount; ++n)
        if (isDateType(layout.fields[at(n)].VELDTYPE))
          layout.fields[at(n)].SCHERMBREEDTE = static_cast<std::int32_t>(format.size());
    }
  }
  bestand.DATUMFORMAAT = format;
}

bool saveNewDefinition(const std::string& entryFile) {
  const std::string path = base::PadCompleet(base::RUNPATH, trimmedRight(entryFile));
  if (DefBestandSchrijven(path, roleText)) return true;
  engine::CatalogueChoice added{entryFile, {}};
  (void)engine::CatalogusKeuze(kDefinitions, added, engine::kCallDelete);
  return false;
}

void DefBestanden() {
  base::PrintAt(4, 5, base::ProgTekst(txt::kDefsStartFrom));
  base::Kleur(base::kPairMessage);
  engine::CatalogueChoice chosen;
  const auto outcome = engine::CatalogusKeuze(kDefinitions, chosen, kPickDefinition);
  base::Kleur(base::kPairScreen);
  base::PrintAt(4, 5, std::string(base::ProgTekst(txt::kDefsStartFrom).size(), ' '));
  if (outcome != engine::CatalogueOutcome::Done || trimmedRight(chosen.file).empty()) return;
  engine::STAMFILE = base::PadCompleet(base::RUNPATH, trimmedRight(base::SYSINFO.STAMBOOMNAAM));
  std::string definition = base::PadCompleet(base::RUNPATH, trimmedRight(chosen.file));
  engine::TAGREEKS.clear();
  engine::LeesDefinitieFile(definition);
  if (definition.empty()) return;
  const DefinitionStamp asRead = prepareForEditing();
  DefinitionManager(chosen, asRead).run();
}

}  // namespace tolbrix::config
