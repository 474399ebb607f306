#include "installer/tqit/parameters.h"

#include <sstream>

#include "installer/tqit/dos_paths.h"

namespace tolbrix::tqit {

TolbrixSection::TolbrixSection()
    : IniSection("[Tolbrix]"),
      version(add<VersionField>("Version")),
      language(add<LanguageField>("Language", kInstallationLanguages)),
      commandLine(add<StringField>("CommandLine")) {}

bool TolbrixSection::validate() {
  // A language left out or empty means Dutch; more than one cannot be installed for.
  if (!language.given || language.languages.none()) {
    language.languages.reset();
    language.languages.set(kDutch);
    language.given = true;
  }
  return version.given && version.index != kUnknownVersion && language.languages.count() == 1;
}

TqitSection::TqitSection(const std::string& current)
    : IniSection("[TQIT]"),
      format(add<NumberField>("Format")),
      sourceFolder(add<DirectoryField>("SourceDir", current)),
      packages(add<FileListField>("Files")),
      catalogueFolder(add<DirectoryField>("CatDir", current)),
      checksumBatch(add<StringField>("CrcFile")),
      installedList(add<StringField>("LogFile2")),
      logFile(add<StringField>("LogFile1")) {}

bool TqitSection::validate(Files& files) {
  bool valid = format.number == 1;
  valid = valid && sourceFolder.given && !sourceFolder.folder.empty() &&
          !files.folderMissing(sourceFolder.folder);
  valid = valid && packages.given && !packages.fileNames.empty();
  // The defaults name macros, which the package loop fills; they are expanded where used.
  if (!catalogueFolder.given) catalogueFolder.folder = kDefaultCatalogueFolder;
  if (checksumBatch.text.empty()) {
    checksumBatch.text = kDefaultChecksumBatch;
  } else {
    valid = valid && files.status(checksumBatch.text) == FileStatus::Present;
  }
  for (const StringField* log : {&installedList, &logFile})
    if (!log->text.empty()) valid = valid && !files.folderMissing(log->text);
  return valid;
}

IniSection* Parameters::openSection(const std::string& header) {
  for (IniSection* section : {static_cast<IniSection*>(&tolbrix), static_cast<IniSection*>(&tqit)})
    if (section->matches(header)) return section;
  return nullptr;
}

ParameterReading readParameters(Parameters& parameters, const std::string& fileName, Files& files,
                                bool debug) {
  Log& log = files.log();
  parameters.fileName = files.absolute(fileName);
  ParameterReading reading;
  if (files.status(parameters.fileName) != FileStatus::Present) {
    log.report({Problem::NoParameterFile, {parameters.fileName}});
    return reading;
  }
  const auto lines = readLines(parameters.fileName);
  bool ok = lines && readIni(*lines, parameters, log);
  const bool tolbrixValid = parameters.tolbrix.validate();
  const bool tqitValid = parameters.tqit.validate(files);
  ok = ok && tolbrixValid && tqitValid;
  if (ok) {
    for (int language = 1; language < static_cast<int>(kLanguageCodes.size()); ++language)
      if (parameters.tolbrix.language.languages.test(static_cast<std::size_t>(language))) {
        parameters.requestedLanguage = language;
        break;
      }
  }
  if (debug || !ok) {
    log.line("P");
    log.line("PDump of " + parameters.fileName);
    parameters.tolbrix.dump(log);
    parameters.tqit.dump(log);
  }
  std::istringstream words(trim(parameters.tolbrix.commandLine.text));
  for (std::string word; words >> word;) reading.optionWords.push_back(word);
  reading.ok = ok;
  return reading;
}

}  // namespace tolbrix::tqit
