// TQIT.INI: the job that the main program hands to the installer, read from the current
// folder: the installed version and language, the packages and where they lie, the catalogue
// folder, the checksum batch file, the two logs and extra option words.
#pragma once

#include <string>
#include <vector>

#include "installer/tqit/files.h"
#include "installer/tqit/ini_model.h"

namespace tolbrix::tqit {

inline constexpr const char* kDefaultCatalogueFolder = "#TolbrxDirectory!#TolbrxLanguage!\\";
inline constexpr const char* kDefaultChecksumBatch = "#TolbrxDirectory!LHA\\CRC-#TolbrxLanguage!.BAT";

class TolbrixSection : public IniSection {
 public:
  TolbrixSection();
  [[nodiscard]] bool validate();
  VersionField& version;
  LanguageField& language;
  StringField& commandLine;
};

class TqitSection : public IniSection {
 public:
  explicit TqitSection(const std::string& current);
  [[nodiscard]] bool validate(Files& files);
  NumberField& format;
  DirectoryField& sourceFolder;
  FileListField& packages;
  DirectoryField& catalogueFolder;
  StringField& checksumBatch;
  StringField& installedList;  // LogFile2
  StringField& logFile;        // LogFile1
};

class Parameters : public IniDocument {
 public:
  explicit Parameters(const std::string& current) : tqit(current) {}
  IniSection* openSection(const std::string& header) override;
  Finding errorHead(int line) const override {
    return {Problem::ParameterLine, {fileName, std::to_string(line)}};
  }
  bool strict() const override { return false; }

  TolbrixSection tolbrix;
  TqitSection tqit;
  std::string fileName;  // absolute
  int requestedLanguage = kNoLanguage;
};

struct ParameterReading {
  bool ok = false;
  std::vector<std::string> optionWords;  // from CommandLine, read even after errors
};

// Reads, checks and, with Debug or after an error, dumps `fileName` from the current folder.
ParameterReading readParameters(Parameters& parameters, const std::string& fileName, Files& files,
                                bool debug);

}  // namespace tolbrix::tqit
