// Small services on files, folders and drives that the whole program shares: tests, the
// completion and splitting of DOS paths, copying, renaming and deleting (also every file of a
// genealogy at once), growing a text buffer, free space, and file times as date serials
// (days since 30 December 1899, the time of day as the fraction; 0 is "no date").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::base {

bool BestandBestaat(std::string_view name);
// kind 1 read, 2 and 3 read and write; a missing file must be creatable.
bool BestandToegang(std::string_view name, int kind);
bool PadBruikbaar(std::string_view name);
bool DirectoryBestaat(std::string_view path);
bool StationBestaat(std::string_view path);

std::string PadCompleet(std::string_view folder, std::string_view name);
std::string PadRelatief(std::string_view path, std::string_view base);
struct PathParts {
  std::string drive;      // "X:" or ""
  std::string directory;  // up to and including the last "\"
  std::string name;
  std::string extension;  // with its "."
};
PathParts PadSplitsen(std::string_view path);
std::string PadDirectory(std::string_view path);

bool KopierenBestand(std::string_view source, std::string_view target);
bool BestandHernoem(std::string_view from, std::string_view to);
int WissenBestand(std::string_view name);  // 0 when deleted, else the error number
bool SysteemKopie(std::string_view source, std::string_view target);
int BestandVerplaatsen(std::string_view source, std::string_view target);  // 0 when moved
bool FileCopy(std::string_view source, std::string_view target);
void BestandenHernoemen(std::string_view oldStem, std::string_view newStem);
void BestandenWissen(std::string_view stem, std::string_view keptExtensions);

constexpr std::size_t kTextLimit = 64000;
std::size_t BufferVergroot(std::string& text, std::size_t blanks);  // the blanks added

struct DiskSpace {
  std::int64_t free = -1;
  std::int64_t total = -1;
  std::uint64_t cluster = 0;
};
// free and total are -1 when the drive does not exist or cannot tell; cluster is then the one given.
DiskSpace SchijfRuimte(std::string_view path, std::uint64_t cluster = 0);

constexpr double kNoDate = 0.0;
double BestandNrDatumGet(int number, bool local);
double BestandDatumGet(std::string_view name, bool local);
bool BestandNrDatumSet(int number, double date, bool local);
void BestandDatumSet(std::string_view name, double date, bool local);
double GenealogieDatum(std::string_view stem, bool local);
bool BestandNietNieuwer(std::string_view name, double date);
bool DatumNietVerstreken(double date);

// Date serials and seconds since 1970 (UTC); local serials count in the local time zone.
double serialFromSeconds(std::int64_t seconds, bool local);
std::int64_t secondsFromSerial(double serial, bool local);

}  // namespace tolbrix::base
