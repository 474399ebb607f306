// The installer's two INI files, its parameter file and a package's descriptor, are read into
// one object model: every section and every key is an object that knows its name, parses its
// value, checks itself after reading and writes itself into the dump.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "installer/tqit/log.h"

namespace tolbrix::tqit {

enum class ParseResult { Accepted = 0, Empty = 2, Illegal = 4 };

// Main-program versions by index; 0 is no known version.
inline constexpr std::array<const char*, 7> kVersionNames = {"UNKNOWN", "2.3A", "2.3B", "2.3C",
                                                             "3.0A",    "3.0B", "3"};
inline constexpr int kUnknownVersion = 0;
inline constexpr int kVersion30B = 5;
inline constexpr int kVersion3 = 6;
std::optional<int> versionIndex(std::string_view name);

// Languages by index; "??" stands for index 0 and matches no installation. French came last:
// a package that names its languages and leaves it out is not for a French installation.
inline constexpr std::array<const char*, 5> kLanguageCodes = {"??", "D", "GB", "NL", "F"};
inline constexpr int kNoLanguage = 0;
inline constexpr int kEnglish = 2;
inline constexpr int kDutch = 3;
inline constexpr int kFrench = 4;
using LanguageSet = std::bitset<kLanguageCodes.size()>;
inline constexpr LanguageSet kInstallationLanguages{0b11110};  // D, GB, NL and F
std::optional<int> languageIndex(std::string_view code);

enum class PatchComparison { Below, Equal, AtLeast };

// The patch levels that a version admits.
struct PatchCondition {
  int patch = 0;
  PatchComparison comparison = PatchComparison::AtLeast;
  bool admits(int installedPatch) const;
  // Every patch level this one admits is admitted by `wider` too.
  bool within(const PatchCondition& wider) const;
};

std::optional<int> decimal(std::string_view text);  // digits only, at most 65535
std::string twoColumns(int number);

class IniField {
 public:
  explicit IniField(std::string_view name);
  virtual ~IniField() = default;
  const std::string& name() const { return name_; }
  bool matches(std::string_view key) const;
  // As matches, but a key is taken once only.
  bool claim(std::string_view key);
  virtual ParseResult parse(std::string_view value) = 0;
  virtual std::string shown() const = 0;  // the value in the dump's form
  std::string dump() const { return " " + twoColumns(line) + ": " + name_ + "=" + shown(); }

  int line = 0;
  bool given = false;

 private:
  std::string name_;
};

class StringField : public IniField {
 public:
  using IniField::IniField;
  ParseResult parse(std::string_view value) override;
  std::string shown() const override { return text; }
  std::string text;
};

class NumberField : public IniField {
 public:
  using IniField::IniField;
  ParseResult parse(std::string_view value) override;
  std::string shown() const override { return std::to_string(number); }
  int number = 0;
};

// "ALL" stands for every language that the field accepts.
class LanguageField : public IniField {
 public:
  explicit LanguageField(std::string_view name, LanguageSet accepted = kInstallationLanguages)
      : IniField(name), accepted_(accepted) {}
  ParseResult parse(std::string_view value) override;
  std::string shown() const override;
  LanguageSet languages;

 private:
  LanguageSet accepted_;
};

// One installed version with its patch level: "3.51", "3.0B-P2".
class VersionField : public IniField {
 public:
  using IniField::IniField;
  ParseResult parse(std::string_view value) override;
  std::string shown() const override;
  int index = kUnknownVersion;
  PatchCondition condition;
};

// A folder ending in "\", made absolute against the current folder.
class DirectoryField : public IniField {
 public:
  DirectoryField(std::string_view name, std::string current) : IniField(name), current_(std::move(current)) {}
  ParseResult parse(std::string_view value) override;
  std::string shown() const override { return folder; }
  std::string folder;

 private:
  std::string current_;
};

// A file name of the 8.3 form, without folder.
class FileNameField : public IniField {
 public:
  using IniField::IniField;
  ParseResult parse(std::string_view value) override;
  std::string shown() const override { return fileName; }
  std::string fileName;
};

class FileListField : public IniField {
 public:
  using IniField::IniField;
  ParseResult parse(std::string_view value) override;
  std::string shown() const override;
  std::vector<std::string> fileNames;
};

class IniSection {
 public:
  explicit IniSection(std::string_view header);  // "[TQIT]"
  virtual ~IniSection() = default;
  const std::string& name() const { return name_; }
  bool matches(std::string_view header) const;
  bool claim(std::string_view header);
  virtual IniField* claimField(std::string_view key);
  void dump(Log& log) const;

  int line = 0;
  bool given = false;

 protected:
  template <typename F, typename... Args>
  F& add(Args&&... args) {
    auto field = std::make_unique<F>(std::forward<Args>(args)...);
    F& kept = *field;
    fields_.push_back(std::move(field));
    return kept;
  }
  std::vector<std::unique_ptr<IniField>> fields_;

 private:
  std::string name_;
};

// What the reading loop asks of the file it fills.
class IniDocument {
 public:
  virtual ~IniDocument() = default;
  // The section that a header line opens; none for an unknown or refused header.
  virtual IniSection* openSection(const std::string& header) = 0;
  virtual Finding errorHead(int line) const = 0;
  // A descriptor trims key and value, refuses empty values and quotes the whole line.
  virtual bool strict() const = 0;
};

// Reads the lines into the document, reporting every error with its line; true when none.
[[nodiscard]] bool readIni(const std::vector<std::string>& lines, IniDocument& document, Log& log);

}  // namespace tolbrix::tqit
