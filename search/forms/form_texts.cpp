#include "search/forms/form_texts.h"

#include <array>

namespace tolbrix::search {

namespace {

struct Spelling {
  FormText text;
  std::array<std::string_view, 5> byLanguage;  // other, NL, D, GB, F
};

// Code page 1252, as the forms take their texts; a hex escape ends its string piece, so that
// the letter after it is not read as one more digit.
constexpr Spelling kSpellings[] = {
    {FormText::SearchFor, {"Zoeken naar:", "Zoeken naar:", "Suchen nach:", "Search for:", "Rechercher :"}},
    {FormText::SearchIn, {"Zoeken in:", "Zoeken in:", "Suchen in:", "Search in:", "Chercher dans :"}},
    {FormText::Search, {"Zoeken", "Zoeken", "Suchen", "Search", "Rechercher"}},
    {FormText::None, {"Geen", "Geen", "Kein", "No", "Aucun"}},
    {FormText::All, {"Alle", "Alle", "Alle", "All", "Tous"}},
    {FormText::End, {"Afsluiten", "Afsluiten", "Beenden", "End", "Quitter"}},
    {FormText::Config, {"Config", "Config", "Konfig", "Config", "Config"}},
    {FormText::ConfigCaption,
     {"TQZOEK configuratie", "TQZOEK configuratie", "TQZOEK Konfiguration", "TQZOEK configuration",
      "TQZOEK configuration"}},
    {FormText::Cancel, {"Annuleren", "Annuleren", "Abbrechen", "Cancel", "Annuler"}},
    {FormText::ResultCaption,
     {"TQZOEK resultaten", "TQZOEK resultaten", "TQZOEK Resultate", "TQZOEK results",
      "TQZOEK r\xE9"
      "sultats"}},
    {FormText::Print, {"Afdrukken", "Afdrukken", "Drucken", "Print", "Imprimer"}},
    {FormText::Close, {"Sluiten", "Sluiten", "Beenden", "Close", "Fermer"}},
    {FormText::RecordsFound,
     {"Aantal gevonden:", "Aantal gevonden:", "Anzahl gefunden:", "Records found:",
      "Fiches trouv\xE9"
      "es :"}},
    {FormText::SearchedFor,
     {"Gezocht naar:", "Gezocht naar:", "Gesucht nach:", "Searched for:", "Recherch\xE9 :"}},
    {FormText::SearchFileColumn,
     {"ASCII bestand", "ASCII bestand", "Suchdatei", "Search file", "Fichier de recherche"}},
    {FormText::GenealogyColumn,
     {"TOLBRIX bestand", "TOLBRIX bestand", "TOLBRIX-Datei", "TOLBRIX file", "Fichier TOLBRIX"}},
    {FormText::DescriptionColumn,
     {"Omschrijving", "Omschrijving", "Beschreibung", "Description", "Description"}},
    {FormText::NoSearchFiles,
     {"Nog geen zoekbestanden. Maak ze in TOLBRIX: Hulpprogramma's, Reservekopie\xEB"
      "n en terugzetten, "
      "Bestanden voor het zoekprogramma.",
      "Nog geen zoekbestanden. Maak ze in TOLBRIX: Hulpprogramma's, Reservekopie\xEB"
      "n en terugzetten, "
      "Bestanden voor het zoekprogramma.",
      "Noch keine Suchdateien. Erstellen Sie sie in TOLBRIX: Hilfsprogramme, Sicherung und "
      "Wiederherstellung, Dateien f\xFC"
      "r das Suchprogramm.",
      "No search files yet. Make them in TOLBRIX: Utilities, Backup and restore, Files for the "
      "search tool.",
      "Pas encore de fichiers de recherche. Cr\xE9"
      "ez-les dans TOLBRIX\xA0: Utilitaires, Sauvegarde et "
      "restauration, Fichiers pour l'outil de recherche."}},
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
