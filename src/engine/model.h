// The in-memory model of an open genealogy: the file descriptor BESTAND, the two table
// descriptors TABEL, the record buffers, the field definitions, the record-screen lines, the
// field-name index and the tag paths. Everything that belongs to one open genealogy lives in one
// Genealogy object, so that a module can hold a second one and swap the two whole; the Dutch
// names that the rest of the system uses refer to the current one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/relations/pointer_index.h"

namespace tolbrix::engine {

// The two tables. A field number is positive for a person field and negative for a relation
// field wherever the table must be known.
enum Table : int { kPersons = 1, kRelations = 2 };
constexpr int kTableCount = 2;
constexpr int kMaxListTables = 9;   // per-table lists are kept for tables 1 to 9
constexpr int kMaxSortIndexes = 9;  // sort indexes 1 to 9 per table

// Field type codes (VELDTYPE).
enum FieldType : std::int32_t {
  kFatherPointer = 2,
  kMotherPointer = 3,
  kHusbandPointer = 22,
  kWifePointer = 23,
  kRecordNumberField = 31,
  kChangeDate = 32,
  kInteger16 = 41,
  kInteger32 = 42,
  kSingle = 43,
  kDate = 44,
  kText = 45,
  kMemoLines = 46,
  kMemoLine = 47,
  kYesNo = 48,
};

// Bits of BESTAND.STATUS.
enum GenealogyStatus : std::int32_t {
  kFullGenealogy = 1,          // persons and relations with every role that reports need
  kSortFilesInTempFolder = 4,  // sort-index and index-information files lie in TEMPPATH
};

// Bits of BESTAND.IXISTATUS.
enum IndexInformationStatus : std::int32_t {
  kIndexInformationRead = 1,
  kIndexInformationToWrite = 2,
  kIndexInformationInTempFolder = 4,
};

enum DefinitionVersion : std::int32_t {
  kDefinitionRejected = 0,
  kLineCodeDefinition = 1,
  kIniDefinition = 3
};

// BESTANDTYPE: the open genealogical file. Texts keep their stored maximum lengths in the
// comments; a role field that the definition does not name is 0.
struct BestandType {
  std::int32_t STATUS = 0;
  std::string PAD;       // 256: folder of the genealogy, ending in "\" or empty
  std::string FILENAAM;  // 256: name without folder and extension
  std::string DEFFILE;   // 256: the definition file asked for
  std::int32_t DEFVERSIE = kLineCodeDefinition;
  std::string MEMOFILEEXT = ".MEM";
  std::int32_t MEMOFILENUMMER = 0;
  std::int32_t AANTALTABELLEN = 0;
  std::int32_t IXISTATUS = 0;
  std::string DATUMFORMAAT = "DD-MM-YYYY";  // 20
  std::int32_t POSYYYY = 7;
  std::int32_t POSMM = 4;
  std::int32_t POSDD = 1;
  bool LONGPOINTERS = false;  // pointers take 4 bytes instead of 2
  std::int32_t VELDPERSOONRECORD = 0;
  std::int32_t VELDVADER = 0;
  std::int32_t VELDMOEDER = 0;
  std::int32_t VELDVOORNAAM = 0;
  std::int32_t VELDACHTERNAAM = 0;
  std::int32_t VELDGESLACHT = 0;
  std::int32_t VELDGEBOORTEDATUM = 0;
  std::int32_t VELDDOOPDATUM = 0;
  std::int32_t VELDOVERLIJDENSDATUM = 0;
  std::int32_t VELDBEGRAFENISDATUM = 0;
  std::int32_t VELDPUBLICATIE = 0;
  std::int32_t VELDRELATIERECORD = 0;   // negative
  std::int32_t VELDMAN = 0;             // negative
  std::int32_t VELDVROUW = 0;           // negative
  std::int32_t VELDWETTELIJKDATUM = 0;  // negative
  std::int32_t VELDKERKELIJKDATUM = 0;  // negative
  std::int32_t VELDSCHEIDINGDATUM = 0;  // negative
  char KARAKTERMAN = 'M';
  char KARAKTERVROUW = 'V';
  char KARAKTERWAAR = 'J';
  char KARAKTERONWAAR = 'N';
  std::int32_t TABELPERSONEN = 0;
  std::int32_t TABELHUWELIJKEN = 0;
};

// One table descriptor.
struct TabelType {
  std::string NAAM1;    // 20
  std::string NAAM2;    // 20
  std::string FILEEXT;  // 4, upper case
  std::int32_t FILENUMMER = 0;
  std::string INDEXEXT;  // 4, upper case
  std::int32_t INDEXFILENUMMER = 0;
  std::int32_t RECORDLENGTE = 0;
  std::int32_t AANTALRECORDS = 0;
  std::int32_t AANTALGEWIST = 0;
  std::int32_t AANTALINDEXEN = 0;
  std::int32_t HUIDIGEINDEX = 0;
  std::int32_t SORTFILENUMMER = 0;
  std::int32_t SORTAANTAL = 0;
  bool SORTGEMARKEERD = false;
  std::string VOORKEURLIJST;                            // 256, upper case
  std::string VERBORGENREGELS = std::string(20, '\0');  // bit n hides screen line n
  std::int32_t VELDRECORDNUMMER = 0;
  std::int32_t VELDWIJZIGDATUM = 0;
  std::int32_t CONVERSIEARRAY = 0;
  std::int32_t SORTVOLGNR = 0;
  std::int32_t RECORDNUMMER = 0;
  std::int32_t HUIDIGRECORD = 0;
  std::int32_t PRIVACYNIVEAU = 0;
};

// MENUITEMTYPE: one field definition.
struct MenuItemType {
  std::string VELDNAAM;  // 20
  std::int32_t VELDTYPE = 0;
  std::int32_t VELDLENGTE = 0;
  std::int32_t SCHERMREGEL = 0;
  std::int32_t SCHERMKOLOM = 0;
  std::int32_t SCHERMBREEDTE = 0;  // bits 0-7 the width; bits 8 and up the lines a memo field covers
  // 20, followed by CHR$(255) CHR$(254) when given: the quoted text of the field's line, which
  // the configuration editor shows as the pairs of the lowest and highest character that may be
  // typed.
  std::string VELDTEKST;
  std::int32_t TAGPOSITIE = 0;
  std::int32_t TAGLENGTE = 0;
  std::int32_t VELDSTATUS = 0;
  std::int32_t SCHERMVOLGORDE = 0;
  std::int32_t RECORDPOSITIE = 0;
  std::int32_t VERVANGVELD = 0;
  std::int32_t VERVANGKETEN = 0;
  std::int32_t FUNCTIE = 0;  // genealogical role code, 0 for none

  int screenWidth() const { return SCHERMBREEDTE & 0xFF; }
  int screenLines() const { return SCHERMBREEDTE >> 8; }
};

// The placeholders that stand for a related person or a computed value in a genealogy's texts.
struct FunktieType {
  std::string VADER = "[VADER]";
  std::string MOEDER = "[MOEDER]";
  std::string MAN = "[MAN]";
  std::string VROUW = "[VROUW]";
  std::string LEEFTIJD = "[LEEFTIJD]";
  std::string LETTERS = "[VOORLETTERS]";
};

// The record-screen lines and field definitions of one table.
struct TableLayout {
  std::vector<MenuItemType> fields = std::vector<MenuItemType>(256);  // by field number; 0 is a pseudo field
  std::int32_t fieldCount = 0;
  std::vector<std::string> screenLines = std::vector<std::string>(256);    // by line number, from 1
  std::vector<std::string> screenHotkeys = std::vector<std::string>(256);  // CHR$(column) per hotkey
  std::int32_t screenLineCount = 0;
};

// The open sort index of a table, held whole in memory while it is open. The file is brought up
// to date when the index closes: the entries that changed, then the count in its header.
struct OpenSortIndex {
  std::vector<std::int32_t> entries;  // entry n at [n - 1]; as many as SORTAANTAL
  std::int32_t changedFrom = 0;       // the changed entries not yet in the file; 0 when none
  std::int32_t changedTo = 0;
  bool withoutFile = false;  // the file could not be made: the index lives in memory only
};

// The last 64 blocks read from a large memo file, so that a chain of neighbouring blocks costs
// one read. fileNumber 0 means empty.
struct MemoReadCache {
  std::int32_t fileNumber = 0;
  std::int32_t firstBlock = 0;
  std::string blocks;  // whole 32-byte blocks from firstBlock on
};

// Everything that belongs to one open genealogy.
struct Genealogy {
  BestandType bestand;
  std::array<TabelType, kTableCount + 1> tabel;     // index 1 persons, 2 relations
  std::array<std::string, kTableCount + 1> record;  // TABELRECORD
  std::array<TableLayout, kTableCount + 1> layout;  // PERMENUITEM/PERMENU, HUWMENUITEM/HUWMENU
  std::string veldNaamIndex;                        // VELDNAAMINDEX
  std::string tagReeks;                             // TAGREEKS
  FunktieType funktie;
  std::array<std::string, kMaxListTables + 1> listFile;  // TABELLISTFILE
  std::array<std::string, kMaxListTables + 1> showText;  // TABELSHOWTEXT: source, then compiled code
  using PerIndex = std::array<std::array<std::string, kMaxSortIndexes + 1>, kMaxListTables + 1>;
  PerIndex selection;  // TABELSEL
  PerIndex sort;       // TABELSORT
  PerIndex mark;       // TABELMARK
  std::array<std::array<std::int32_t, kMaxSortIndexes + 1>, kMaxListTables + 1>
      markCount{};                                     // TABELMARKAANTAL
  std::array<PointerIndex, kTableCount + 1> pointers;  // each table's index file in memory
  std::array<OpenSortIndex, kTableCount + 1> openSortIndex;
  MemoReadCache memoCache;
};

// The full-genealogy rule: persons and relations with the roles that record screens, charts
// and reports need. Christening, burial, publication, record numbers, church marriage and
// divorce are not required.
bool isFullGenealogy(const BestandType& bestand);

// The genealogy that every routine works on. Swapping its contents with another Genealogy
// makes that one current; the names below stay bound.
extern Genealogy CURRENT_GENEALOGY;

inline BestandType& BESTAND = CURRENT_GENEALOGY.bestand;
inline std::array<TabelType, kTableCount + 1>& TABEL = CURRENT_GENEALOGY.tabel;
inline std::array<std::string, kTableCount + 1>& TABELRECORD = CURRENT_GENEALOGY.record;
inline FunktieType& FUNKTIE = CURRENT_GENEALOGY.funktie;
inline std::string& TAGREEKS = CURRENT_GENEALOGY.tagReeks;
inline std::string& VELDNAAMINDEX = CURRENT_GENEALOGY.veldNaamIndex;

// A fixed-length text of BESTAND or TABEL without its padding: trailing blanks and NULs go.
inline std::string fieldText(std::string_view text) {
  const auto end = text.find_last_not_of(std::string_view(" \0", 2));
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// PERMENUITEM and HUWMENUITEM by table.
inline std::vector<MenuItemType>& fieldsOf(int table) {
  return CURRENT_GENEALOGY.layout.at(table).fields;
}
inline TableLayout& layoutOf(int table) {
  return CURRENT_GENEALOGY.layout.at(table);
}

}  // namespace tolbrix::engine
