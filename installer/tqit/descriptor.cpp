#include "installer/tqit/descriptor.h"

#include <algorithm>
#include <cctype>

#include "installer/tqit/dos_paths.h"
#include "installer/tqit/options.h"

namespace tolbrix::tqit {

namespace {

constexpr std::size_t kShortTextLimit = 64;
constexpr std::size_t kConditionLimit = 24;
constexpr std::size_t kCatalogFields = 6;

// The words of the types that a descriptor may name; type 11 has none.
constexpr std::array<const char*, kModuleTypes> kTypeWords = {
    "UNKNOWN", "DEFAULT", "DEF", "DOC", "TXT", "PTM",     "DATA",   "BLK", "INI",
    "LST",     "VTX",     "",    "PRN", "PR2", "PROGRAM", "SELECT", "SORT"};
constexpr std::array<const char*, 5> kActionWords = {"ADD", "REPLACE", "UPDATE", "APPEND", "DELETE"};

VersionSet versionRange(int first, int last) {
  VersionSet set;
  for (int v = first; v <= last; ++v) set[static_cast<std::size_t>(v)] = PatchCondition{};
  return set;
}

TypeSet types(std::initializer_list<ModuleType> list) {
  TypeSet set;
  set.set(static_cast<std::size_t>(ModuleType::Default));
  for (const ModuleType type : list) set.set(static_cast<std::size_t>(type));
  return set;
}

bool isHex(const std::string& text, std::size_t digits) {
  return text.size() == digits && std::all_of(text.begin(), text.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c));
         });
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> found;
  std::string word;
  for (const char c : text + " ") {
    if (c == ' ' || c == ',') {
      if (!word.empty()) found.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return found;
}

template <typename Words>
std::optional<std::size_t> wordIndex(const Words& list, const std::string& word, std::size_t from) {
  for (std::size_t i = from; i < list.size(); ++i)
    if (*list[i] != '\0' && word == list[i]) return i;
  return std::nullopt;
}

}  // namespace

bool isFileType(ModuleType type) {
  return type >= ModuleType::Def && type <= ModuleType::Program;
}

bool isAppendType(ModuleType type) {
  return type == ModuleType::Ini || type == ModuleType::Select || type == ModuleType::Sort;
}

const std::vector<CatalogueKind>& catalogueTable() {
  using T = ModuleType;
  static const VersionSet all = versionRange(1, 6);
  static const VersionSet three = versionRange(4, 6);
  static const VersionSet old = versionRange(1, 3);
  static const std::vector<CatalogueKind> table = {
      {"ANC-BLK.CAT", all, types({T::Blk})},
      {"ANC-VTX.CAT", all, types({T::Vtx})},
      {"ANCL-VTX.CAT", all, types({T::Vtx})},
      {"DEFFILES.CAT", all, types({T::Def})},
      {"DES-BLK.CAT", all, types({T::Blk})},
      {"DES-VTX.CAT", all, types({T::Vtx})},
      {"DISK.CAT", all, types({T::Prn})},
      {"EXTERNAL.CAT", all, types({T::Vtx, T::Program})},
      {"IO-PORTS.CAT", all, types({})},
      {"TQ-DOC.CAT", all, types({T::Doc})},
      {"TQ-LST-1.CAT", three, types({T::Lst})},
      {"TQ-LST-2.CAT", three, types({T::Lst})},
      {"TQ-SEL-1.CAT", three, types({T::Vtx, T::Select})},
      {"TQ-SEL-2.CAT", three, types({T::Vtx, T::Select})},
      {"TQ-SOR-1.CAT", three, types({T::Vtx, T::Sort})},
      {"TQ-SOR-2.CAT", three, types({T::Vtx, T::Sort})},
      {"TQ-VTX-1.CAT", three, types({T::Vtx})},
      {"TQ-VTX-2.CAT", three, types({T::Vtx})},
      {"PRINTER.CAT", all, types({T::Prn})},
      {"TOLBRIX.CAT", all, types({T::Data})},
      {"SHELL.CAT", all, types({T::Program})},
      {"PER-LST.CAT", old, types({T::Lst})},
      {"PER-VTX.CAT", old, types({T::Vtx})},
      {"TQ-SEL-P.CAT", old, types({T::Select})},
      {"TQ-SEL-R.CAT", old, types({T::Select})},
      {"TQ-SOR-P.CAT", old, types({T::Sort})},
      {"TQ-SOR-R.CAT", old, types({T::Sort})},
      {"REL-LST.CAT", old, types({T::Lst})},
      {"REL-VTX.CAT", old, types({T::Vtx})},
  };
  return table;
}

const CatalogueKind* findCatalogue(const std::string& fileName) {
  for (const auto& kind : catalogueTable())
    if (fileName == kind.name) return &kind;
  return nullptr;
}

bool sharesVersion(const VersionSet& a, const VersionSet& b) {
  for (std::size_t v = 0; v < a.size(); ++v)
    if (a[v] && b[v]) return true;
  return false;
}

bool admitsInstalled(const VersionSet& set, int version, int patch) {
  if (version < 0 || static_cast<std::size_t>(version) >= set.size()) return false;
  const auto& condition = set[static_cast<std::size_t>(version)];
  return condition && condition->admits(patch);
}

void reportNear(Log& log, int line, const Finding& what) {
  if (line > 0) {
    log.report({Problem::NearLine, {std::to_string(line)}}, what);
  } else {
    log.report(what);
  }
}

ParseResult ShortTextField::parse(std::string_view value) {
  if (value.empty()) return ParseResult::Empty;
  if (value.size() > kShortTextLimit) return ParseResult::Illegal;
  text = std::string(value);
  return ParseResult::Accepted;
}

ParseResult ContinuationField::parse(std::string_view value) {
  const ParseResult result = ShortTextField::parse(value);
  if (result != ParseResult::Accepted) return result;
  return text == "CONTINUE" || text == "RESTART" || text == "REBOOT" ? ParseResult::Accepted
                                                                     : ParseResult::Illegal;
}

ParseResult ModuleTypeField::parse(std::string_view value) {
  if (value.empty()) return ParseResult::Empty;
  const auto index = wordIndex(kTypeWords, upper(value), 1);
  if (!index) return ParseResult::Illegal;
  type = static_cast<ModuleType>(*index);
  return ParseResult::Accepted;
}

std::string ModuleTypeField::shown() const {
  return type == ModuleType::OtherVtx ? "VTX (other name)" : kTypeWords[static_cast<std::size_t>(type)];
}

ParseResult ActionField::parse(std::string_view value) {
  if (value.empty()) return ParseResult::Empty;
  const auto index = wordIndex(kActionWords, upper(value), 0);
  if (!index) return ParseResult::Illegal;
  action = static_cast<ModuleAction>(*index);
  return ParseResult::Accepted;
}

std::string ActionField::shown() const {
  return kActionWords[static_cast<std::size_t>(action)];
}

ParseResult ConditionField::parse(std::string_view value) {
  if (value.empty()) return ParseResult::Empty;
  if (value.size() > kConditionLimit || !isCondition(value)) return ParseResult::Illegal;
  condition = std::string(value);
  return ParseResult::Accepted;
}

ParseResult CrcField::parse(std::string_view value) {
  sums.reset();
  if (value.empty()) return ParseResult::Accepted;
  const std::string text = upper(value);
  const auto separator = text.find_first_of(" ,");
  if (separator == std::string::npos) return ParseResult::Illegal;
  const std::string crc16 = trim(text.substr(0, separator));
  const std::string crc32 = trim(text.substr(separator + 1));
  if (!isHex(crc16, 4) || !isHex(crc32, 8)) return ParseResult::Illegal;
  sums = Sums{crc16, crc32};
  return ParseResult::Accepted;
}

std::string CrcField::shown() const {
  return sums ? sums->crc16 + "," + sums->crc32 : "<to be calculated>";
}

ParseResult VersionsField::parse(std::string_view value) {
  const std::string text = upper(value);
  versions = {};
  if (text == "ALL") {
    versions = versionRange(1, 6);
    return ParseResult::Accepted;
  }
  for (std::string item : words(text)) {
    PatchCondition condition;
    if (const auto p = item.find("-P"); p != std::string::npos) {
      const auto patch = decimal(item.substr(p + 2));
      if (!patch) return ParseResult::Illegal;
      condition.patch = *patch;
      item.erase(p);
    }
    const auto dot = item.find('.');
    if (item.size() > 2 && std::isdigit(static_cast<unsigned char>(item.back())) &&
        dot != std::string::npos) {
      const auto patch = decimal(item.substr(dot + 1));
      if (!patch) return ParseResult::Illegal;
      condition.patch = *patch;
      item.erase(dot);
    }
    constexpr std::pair<char, PatchComparison> kSigns[] = {
        {'<', PatchComparison::Below}, {'=', PatchComparison::Equal}, {'>', PatchComparison::AtLeast}};
    for (const auto& [sign, comparison] : kSigns) {
      if (!item.empty() && item.front() == sign) {
        condition.comparison = comparison;
        item.erase(0, 1);
      }
    }
    if (condition.patch == 0) condition.comparison = PatchComparison::AtLeast;
    const auto index = versionIndex(item);
    if (!index) return ParseResult::Illegal;
    versions[static_cast<std::size_t>(*index)] = condition;
    // A package for 3.0B is also for the versions 3 that followed it.
    if (versions[kVersion30B] && !versions[kVersion3]) versions[kVersion3] = versions[kVersion30B];
  }
  return ParseResult::Accepted;
}

std::string VersionsField::shown() const {
  constexpr const char* kSigns[] = {"<", "=", ""};
  std::string text;
  for (std::size_t v = 0; v < versions.size(); ++v) {
    if (!versions[v]) continue;
    text += kSigns[static_cast<int>(versions[v]->comparison)] + std::string(kVersionNames[v]);
    if (versions[v]->patch > 0) text += "-p" + std::to_string(versions[v]->patch);
    text += " ";
  }
  return text;
}

ParseResult CatalogField::parse(std::string_view value) {
  if (value.empty()) return ParseResult::Empty;
  const std::string text(value);
  const auto first = text.find(':');
  if (first == std::string::npos || first < 1 || first > 2) return ParseResult::Illegal;
  const auto code = languageIndex(upper(text.substr(0, first)));
  if (!code || !kInstallationLanguages.test(static_cast<std::size_t>(*code))) return ParseResult::Illegal;
  const auto second = text.find(':', first + 1);
  if (second == std::string::npos) return ParseResult::Illegal;
  std::string name = text.substr(first + 1, second - first - 1);
  std::string where = ">";
  if (auto at = name.find_first_of("><"); at != std::string::npos) {
    at = name.find('>') != std::string::npos ? name.find('>') : at;
    where = name.substr(at);
    name.erase(at);
  }
  FileNameField file("Catalog");
  if (file.parse(name) != ParseResult::Accepted) return ParseResult::Illegal;
  language = *code;
  catalogue = file.fileName;
  position = where;
  entry = text.substr(second + 1);
  return ParseResult::Accepted;
}

std::string CatalogField::shown() const {
  if (catalogue.empty()) return {};
  return std::string(kLanguageCodes[static_cast<std::size_t>(language)]) + ":" + catalogue + position + ":" +
         entry;
}

bool LinesField::expect(const std::string& key) {
  const std::string name = upper(trim(key));
  if (std::find(keys_.begin(), keys_.end(), name) != keys_.end()) return false;
  keys_.push_back(name);
  pending_ = name;
  return true;
}

ParseResult LinesField::parse(std::string_view value) {
  lines.emplace(decimal(pending_).value_or(0), std::string(value));
  given = true;
  return ParseResult::Accepted;
}

std::string LinesField::shown() const {
  return std::to_string(lines.size()) + " lines";
}

PackageSection::PackageSection()
    : DescriptorSection("[Package]"),
      packageName(add<ShortTextField>("Name")),
      version(add<StringField>("Version")),
      author(add<StringField>("Author")),
      date(add<StringField>("Date")),
      format(add<NumberField>("Format")) {}

bool PackageSection::validate(Descriptor&, Files& files) {
  Log& log = files.log();
  bool valid = true;
  if (!packageName.given) {
    reportNear(log, line, {Problem::NoName, {name()}});
    valid = false;
  }
  if (!format.given) {
    format.number = 1;
  } else if (format.number != 1) {
    reportNear(log, format.line, {Problem::BadFormat, {std::to_string(format.number)}});
    valid = false;
  }
  return valid;
}

TargetSection::TargetSection()
    : DescriptorSection("[Tolbrix]"),
      versions(add<VersionsField>("Version")),
      languages(add<LanguageField>("Language")),
      continuation(add<ContinuationField>("Action")) {}

bool TargetSection::validate(Descriptor& descriptor, Files&) {
  if (!languages.given) (void)languages.parse("ALL");
  if (!versions.given) (void)versions.parse("ALL");
  given = true;
  descriptor.versions = versions.versions;
  descriptor.languages = languages.languages;
  return true;
}

CommentSection::CommentSection(const char* header, int commentLanguage)
    : DescriptorSection(header), language(commentLanguage), lines(add<LinesField>()) {}

IniField* CommentSection::claimField(std::string_view key) {
  return lines.expect(std::string(key)) ? &lines : nullptr;
}

bool CommentSection::validate(Descriptor&, Files&) {
  text.clear();
  for (const auto& numbered : lines.lines) text.push_back(numbered.second);
  return true;
}

ModuleSection::ModuleSection(const std::string& header, int order)
    : DescriptorSection(header),
      moduleName(add<FileNameField>("Name")),
      newName(add<StringField>("NewName")),
      type(add<ModuleTypeField>("Type")),
      crc(add<CrcField>("Crc")),
      condition(add<ConditionField>("Condition")),
      action(add<ActionField>("Action")),
      versions(add<VersionsField>("Version")),
      languages(add<LanguageField>("Language")) {
  number = order;
  for (std::size_t i = 0; i < kCatalogFields; ++i)
    catalogs[i] = &add<CatalogField>("Catalog" + std::to_string(i));
}

bool ModuleSection::validate(Descriptor& descriptor, Files& files) {
  bool valid = true;
  if (!type.given) type.type = ModuleType::Default;
  if (isAppendType(type.type) && action.given && action.action == ModuleAction::Append) {
    validateAppend(descriptor, files.log(), valid);
  } else {
    validateOther(files, valid);
  }
  validateTargets(descriptor, files.log(), valid);
  validateChecksums(descriptor, files, valid);
  if (type.type == ModuleType::Vtx && upper(extensionOf(newName.text)) != ".VTX")
    type.type = ModuleType::OtherVtx;
  validateCatalogs(descriptor, files.log(), valid);
  return valid;
}

void ModuleSection::validateAppend(Descriptor& descriptor, Log& log, bool& valid) {
  const auto fail = [&](int at, const Finding& what) {
    reportNear(log, at, what);
    valid = false;
  };
  if (moduleName.fileName.empty()) fail(line, {Problem::NoModuleName, {name()}});
  if (!newName.given) fail(line, {Problem::NoNewName, {name()}});
  if (crc.given) fail(crc.line, {Problem::NoCrcNeeded, {}});
  if (!valid || type.type == ModuleType::Ini) return;
  const std::string target = upper(fileNameOf(newName.text));
  const CatalogueKind* kind = findCatalogue(target);
  if (kind == nullptr) {
    fail(newName.line, {Problem::UnknownCatalogue, {newName.text}});
  } else if (!sharesVersion(kind->versions, descriptor.versions) ||
             !kind->types.test(static_cast<std::size_t>(type.type))) {
    fail(newName.line, {Problem::WrongCatalogue, {}});
  }
}

void ModuleSection::validateOther(Files& files, bool& valid) {
  Log& log = files.log();
  const auto fail = [&](int at, const Finding& what) {
    reportNear(log, at, what);
    valid = false;
  };
  if (action.given && action.action == ModuleAction::Append) fail(line, {Problem::AppendNotAllowed, {}});
  if (action.given && action.action == ModuleAction::Delete) crc.given = false;
  const bool named = !moduleName.fileName.empty();
  if (isFileType(type.type) || named) {
    if (isFileType(type.type) && !named) fail(line, {Problem::NoModuleName, {name()}});
    if (!newName.given) newName.text = moduleName.fileName;
    if (!action.given) action.action = ModuleAction::Update;
    // A selection or sort catalogue is only ever appended to: it has no folder for a file.
    if (type.type == ModuleType::Select || type.type == ModuleType::Sort)
      fail(line, {Problem::AppendOnly, {name()}});
    return;
  }
  if (newName.given) fail(newName.line, {Problem::NoNewNameNeeded, {}});
  if (crc.given) fail(crc.line, {Problem::NoCrcNeeded, {}});
  action.action = ModuleAction::Replace;
}

void ModuleSection::validateTargets(Descriptor& descriptor, Log& log, bool& valid) {
  if (!condition.given) condition.condition = "Always";
  if (languages.given) {
    if ((languages.languages & ~descriptor.languages).any()) {
      reportNear(log, languages.line, {Problem::UndefinedLanguage, {}});
      valid = false;
    }
  } else {
    languages.languages = descriptor.languages;
  }
  if (!versions.given) {
    versions.versions = descriptor.versions;
    return;
  }
  for (std::size_t v = 0; v < versions.versions.size(); ++v) {
    if (versions.versions[v] && !descriptor.versions[v]) {
      reportNear(log, versions.line, {Problem::UndefinedVersion, {}});
      valid = false;
      return;
    }
  }
  for (std::size_t v = 0; v < versions.versions.size(); ++v) {
    if (versions.versions[v] && !versions.versions[v]->within(*descriptor.versions[v])) {
      reportNear(log, versions.line, {Problem::UndefinedPatch, {}});
      valid = false;
    }
  }
}

void ModuleSection::validateChecksums(Descriptor& descriptor, Files& files, bool& valid) {
  if (!crc.given) return;
  Log& log = files.log();
  FileSource* source = files.sources().resolve(moduleName.fileName, descriptor.sourceFolder);
  const auto computed = source != nullptr && !moduleName.fileName.empty() ? source->sums() : std::nullopt;
  if (!computed) {
    // Which file it is matters most when the package lacks it.
    const bool missing = source == nullptr || files.status(source->fullName()) == FileStatus::Missing;
    reportNear(log, crc.line,
               missing ? Finding{Problem::InputMissing, {moduleName.fileName}}
                       : Finding{Problem::ChecksumsUnreadable, {source->fullName()}});
    valid = false;
  } else if (crc.sums && *crc.sums != *computed) {
    reportNear(log, crc.line, {Problem::ChecksumMismatch, {computed->crc16, computed->crc32}});
    valid = false;
  } else {
    crc.sums = computed;
  }
}

void ModuleSection::validateCatalogs(Descriptor& descriptor, Log& log, bool& valid) {
  for (CatalogField* field : catalogs) {
    if (field->catalogue.empty()) continue;
    const auto fail = [&](const Finding& what) {
      reportNear(log, field->line, what);
      valid = false;
    };
    if (!languages.languages.test(static_cast<std::size_t>(field->language))) fail({Problem::DeadEntry, {}});
    const CatalogueKind* kind = findCatalogue(field->catalogue);
    if (kind == nullptr) {
      fail({Problem::UnknownCatalogue, {field->catalogue}});
      continue;
    }
    if (!sharesVersion(kind->versions, descriptor.versions) ||
        !kind->types.test(static_cast<std::size_t>(type.type)))
      fail({Problem::WrongCatalogue, {}});
    field->versions = kind->versions;
  }
}

Descriptor::Descriptor()
    : comments{CommentSection("[Comment-NL]", kDutch), CommentSection("[Comment-D]", 1),
               CommentSection("[Comment-GB]", kEnglish), CommentSection("[Comment-F]", kFrench)} {}

std::vector<DescriptorSection*> Descriptor::fixedSections() {
  return {&package, &target, &comments[0], &comments[1], &comments[2], &comments[3]};
}

IniSection* Descriptor::openSection(const std::string& header) {
  for (DescriptorSection* section : fixedSections())
    if (section->matches(header)) return section->claim(header) ? section : nullptr;
  for (const auto& module : modules_)
    if (module->matches(header)) return nullptr;
  constexpr std::string_view kModule = "[MODULE-";
  if (header.size() <= kModule.size() + 1 || !startsWith(header, kModule) || !endsWith(header, "]"))
    return nullptr;
  const auto number =
      decimal(std::string_view(header).substr(kModule.size(), header.size() - kModule.size() - 1));
  if (!number) return nullptr;
  const auto after = std::find_if(modules_.begin(), modules_.end(),
                                  [&](const auto& module) { return module->number > *number; });
  auto& module = *modules_.insert(after, std::make_unique<ModuleSection>(header, *number));
  module->given = true;
  return module.get();
}

bool Descriptor::read(const std::string& file, Files& files) {
  files.log().line("PReading installation descriptor");
  const auto lines = readLines(file);
  if (!lines) {
    files.log().report({Problem::CannotRead, {file}});
    return false;
  }
  return readIni(*lines, *this, files.log());
}

bool Descriptor::validate(Files& files) {
  bool valid = true;
  for (DescriptorSection* section : fixedSections()) valid = section->validate(*this, files) && valid;
  for (const auto& module : modules_) valid = module->validate(*this, files) && valid;
  if (modules_.empty()) {
    files.log().report({Problem::NoModules, {}});
    valid = false;
  }
  return valid;
}

const std::vector<std::string>* Descriptor::comment(int language) const {
  for (const auto& section : comments)
    if (section.language == language && !section.text.empty()) return &section.text;
  return nullptr;
}

}  // namespace tolbrix::tqit
