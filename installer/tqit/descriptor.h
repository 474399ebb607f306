// A package's installation descriptor: an INI text in the archive, named after the archive
// with the extension ".INI". It says what the package is, for which versions and languages of
// the main program, and which modules it delivers, deletes or enters into catalogues.
#pragma once

#include <array>
#include <bitset>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "installer/tqit/files.h"
#include "installer/tqit/ini_model.h"

namespace tolbrix::tqit {

// Module types; the order is also that of the catalogue table's type sets.
enum class ModuleType {
  Unknown = 0,
  Default,
  Def,
  Doc,
  Txt,
  Ptm,
  Data,
  Blk,
  Ini,
  Lst,
  Vtx,
  OtherVtx,  // a report program delivered under a name that does not end in ".VTX"
  Prn,
  Pr2,
  Program,
  Select,
  Sort
};
inline constexpr std::size_t kModuleTypes = 17;
using TypeSet = std::bitset<kModuleTypes>;

enum class ModuleAction { Add = 0, Replace, Update, Append, Delete };

using VersionSet = std::array<std::optional<PatchCondition>, kVersionNames.size()>;

bool isFileType(ModuleType type);
bool isAppendType(ModuleType type);  // INI, SELECT, SORT

struct CatalogueKind {
  const char* name;
  VersionSet versions;
  TypeSet types;
};
const std::vector<CatalogueKind>& catalogueTable();
const CatalogueKind* findCatalogue(const std::string& fileName);
bool sharesVersion(const VersionSet& a, const VersionSet& b);
bool admitsInstalled(const VersionSet& set, int version, int patch);

class ShortTextField : public IniField {
 public:
  using IniField::IniField;
  ParseResult parse(std::string_view value) override;
  std::string shown() const override { return text; }
  std::string text;
};

class ContinuationField : public ShortTextField {
 public:
  using ShortTextField::ShortTextField;
  ParseResult parse(std::string_view value) override;
};

class ModuleTypeField : public IniField {
 public:
  using IniField::IniField;
  ParseResult parse(std::string_view value) override;
  std::string shown() const override;
  ModuleType type = ModuleType::Unknown;
};

class ActionField : public IniField {
 public:
  using IniField::IniField;
  ParseResult parse(std::string_view value) override;
  std::string shown() const override;
  ModuleAction action = ModuleAction::Update;
};

class ConditionField : public IniField {
 public:
  using IniField::IniField;
  ParseResult parse(std::string_view value) override;
  std::string shown() const override { return condition; }
  std::string condition = "Always";
};

class CrcField : public IniField {
 public:
  using IniField::IniField;
  ParseResult parse(std::string_view value) override;
  std::string shown() const override;
  std::optional<Sums> sums;  // none: to be calculated
};

class VersionsField : public IniField {
 public:
  using IniField::IniField;
  ParseResult parse(std::string_view value) override;
  std::string shown() const override;
  VersionSet versions;
};

// "NL:TQ-DOC.CAT>after this:entry text"
class CatalogField : public IniField {
 public:
  using IniField::IniField;
  ParseResult parse(std::string_view value) override;
  std::string shown() const override;
  int language = kNoLanguage;
  std::string catalogue;
  std::string position = ">";
  std::string entry;
  VersionSet versions;
};

// A comment section's lines, by number.
class LinesField : public IniField {
 public:
  LinesField() : IniField("Lines") {}
  // The key of the line that parse() stores; false when that key was given before.
  [[nodiscard]] bool expect(const std::string& key);
  ParseResult parse(std::string_view value) override;
  std::string shown() const override;
  std::multimap<int, std::string> lines;

 private:
  std::string pending_;
  std::vector<std::string> keys_;
};

class Descriptor;

class DescriptorSection : public IniSection {
 public:
  using IniSection::IniSection;
  virtual bool validate(Descriptor& descriptor, Files& files) = 0;
  int number = 0;  // the order of module sections
};

class PackageSection : public DescriptorSection {
 public:
  PackageSection();
  bool validate(Descriptor& descriptor, Files& files) override;
  ShortTextField& packageName;
  StringField& version;
  StringField& author;
  StringField& date;
  NumberField& format;
};

class TargetSection : public DescriptorSection {
 public:
  TargetSection();
  bool validate(Descriptor& descriptor, Files& files) override;
  VersionsField& versions;
  LanguageField& languages;
  ContinuationField& continuation;
};

class CommentSection : public DescriptorSection {
 public:
  CommentSection(const char* header, int language);
  bool validate(Descriptor& descriptor, Files& files) override;
  IniField* claimField(std::string_view key) override;
  int language;
  LinesField& lines;
  std::vector<std::string> text;  // the lines in their order, after validation
};

class ModuleSection : public DescriptorSection {
 public:
  ModuleSection(const std::string& header, int number);
  bool validate(Descriptor& descriptor, Files& files) override;
  bool appends() const { return isAppendType(type.type) && action.action == ModuleAction::Append; }
  bool isVtx() const { return type.type == ModuleType::Vtx || type.type == ModuleType::OtherVtx; }
  FileNameField& moduleName;
  StringField& newName;
  ModuleTypeField& type;
  CrcField& crc;
  ConditionField& condition;
  ActionField& action;
  VersionsField& versions;
  LanguageField& languages;
  std::array<CatalogField*, 6> catalogs{};

 private:
  void validateAppend(Descriptor& descriptor, Log& log, bool& valid);
  void validateOther(Files& files, bool& valid);
  void validateTargets(Descriptor& descriptor, Log& log, bool& valid);
  void validateChecksums(Descriptor& descriptor, Files& files, bool& valid);
  void validateCatalogs(Descriptor& descriptor, Log& log, bool& valid);
};

class Descriptor : public IniDocument {
 public:
  Descriptor();
  IniSection* openSection(const std::string& header) override;
  Finding errorHead(int line) const override { return {Problem::DescriptorLine, {std::to_string(line)}}; }
  bool strict() const override { return true; }

  // Reads the extracted file; false after any error, each reported with its line.
  [[nodiscard]] bool read(const std::string& file, Files& files);
  // Checks every section and fills the defaults; false when anything is wrong.
  [[nodiscard]] bool validate(Files& files);

  bool fitsVersion(int version, int patch) const { return admitsInstalled(versions, version, patch); }
  bool fitsLanguage(int language) const { return languages.test(static_cast<std::size_t>(language)); }
  // The comment lines of a language, none when the package has none.
  const std::vector<std::string>* comment(int language) const;
  // In ascending module number.
  const std::vector<std::unique_ptr<ModuleSection>>& modules() const { return modules_; }

  PackageSection package;
  TargetSection target;
  std::array<CommentSection, 4> comments;

  // Set by the validation of [Tolbrix], compared against by the modules.
  VersionSet versions;
  LanguageSet languages;
  std::string sourceFolder;  // where a module that the archive lacks is looked for

 private:
  std::vector<DescriptorSection*> fixedSections();
  std::vector<std::unique_ptr<ModuleSection>> modules_;
};

// A validation error, led by the descriptor line it is near when that is known.
void reportNear(Log& log, int line, const Finding& what);

}  // namespace tolbrix::tqit
