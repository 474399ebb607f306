#include "search/forms/form_texts.h"

#include <array>

namespace tolbrix::search {

namespace {

struct Spelling {
  FormText text;
  std::array<std::string_view, 5> byLanguage;  // other, NL, D, GB, F
};

constexpr Spelling kSpellings[] = {
    {FormText::SearchFor, {"Zoeken naar:", "Zoeken naar:", "Suchen nach:", "Search for:", "Suchen nach:"}},
    {FormText::SearchIn, {"Zoeken in:", "Zoeken in:", "Suchen in:", "Search in:", "Suchen in:"}},
    {FormText::Search, {"Zoeken", "Zoeken", "Suchen", "Search", "Suchen"}},
    {FormText::None, {"Geen", "Geen", "Kein", "No", "Kein"}},
    {FormText::All, {"Alle", "Alle", "Alle", "All", "Alle"}},
    {FormText::End, {"Afsluiten", "Afsluiten", "Beenden", "End", "Beenden"}},
    {FormText::Config, {"Config", "Config", "Konfig", "Config", "Konfig"}},
    {FormText::ConfigCaption,
     {"TQZOEK configuratie", "TQZOEK configuratie", "TQZOEK Konfiguration", "TQZOEK configuration",
      "TQZOEK resultaten"}},
    {FormText::Cancel, {"Annuleren", "Annuleren", "Abbrechen", "Cancel", "Annuleren"}},
    {FormText::ResultCaption,
     {"TQZOEK resultaten", "TQZOEK resultaten", "TQZOEK Resultate", "TQZOEK results", "TQZOEK resultaten"}},
    {FormText::Print, {"Afdrukken", "Afdrukken", "Drucken", "Print", "Afdrukken"}},
    {FormText::Close, {"Sluiten", "Sluiten", "Beenden", "Close", "Afsluiten"}},
    {FormText::RecordsFound,
     {"Aantal gevonden:", "Aantal gevonden:", "Anzahl gefunden:", "Records found:", "Aantal gevonden:"}},
    {FormText::SearchedFor,
     {"Gezocht naar:", "Gezocht naar:", "Gesucht nach:", "Searched for:", "Gezocht naar:"}},
};

}  // namespace

std::string_view formText(FormText text, int languageNumber) {
  const auto column =
      static_cast<std::size_t>(languageNumber >= 1 && languageNumber <= 4 ? languageNumber : 0);
  for (const Spelling& spelling : kSpellings)
    if (spelling.text == text) return spelling.byLanguage[column];
  return {};
}

}  // namespace tolbrix::search
