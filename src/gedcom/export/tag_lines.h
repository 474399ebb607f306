// Forming exported GEDCOM lines from tag paths ("INDI BIRT DATE"). The writer remembers the tag
// open at each level, writes the superior lines that a path still needs and leaves the line of
// its last tag pending for the value; the same path twice in a row continues the first line
// with CONT or CONC. Long texts are cut into pieces on the same rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tolbrix::gedcom {

// Where finished lines go, in code page 437; the sink converts them to the file's character set
// and keeps the first failure.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void writeLine(std::string_view cp437) = 0;
};

enum ExportLineFlag : unsigned {
  kExportWithConc = 1,    // a continuation is a CONC line, not a CONT line
  kXrefBeforeTag = 2,     // "0 @I12@ INDI"
  kValueAfterNewTag = 4,  // "1 BIRT Y"
};

struct PendingLine {
  std::string text;     // level and tag, no value yet
  bool isNote = false;  // a user-defined tag became NOTE: the value starts with the field's name
  bool continuation = false;
};

// A tag path cut at its blanks into its tags, converted by a writer's options, so that a path
// that is written for every record is taken apart once.
struct TagPath {
  std::string text;  // as given
  std::vector<std::string> tags;
  // Each tag's number in the writer that cut the path, the same for the same text, so that
  // the tags open in the writer are compared as numbers; an empty tag is 0.
  std::vector<std::uint32_t> ids;
  bool isNote = false;  // a user-defined tag became NOTE; no tag follows it
};

class ExportLineWriter {
 public:
  ExportLineWriter(LineSink& sink, std::uint16_t options, int width)
      : sink_(sink), options_(options), width_(width) {}

  TagPath cut(std::string_view path) const;

  // The lines that the path needs; the returned line is the caller's to complete and write.
  PendingLine line(const TagPath& path, std::string_view value = {}, unsigned flags = 0);
  PendingLine line(std::string_view path, std::string_view value = {}, unsigned flags = 0) {
    return line(cut(path), value, flags);
  }
  // A tag-path line completed with its value and written. A labelled value carries the field's
  // name in front when its tag became NOTE.
  void valueLine(const TagPath& path, std::string_view value, std::optional<std::string_view> label = {});
  void valueLine(std::string_view path, std::string_view value, std::optional<std::string_view> label = {}) {
    valueLine(cut(path), value, label);
  }
  // The pending line written as it stands.
  void bareLine(const TagPath& path, std::string_view value = {}, unsigned flags = 0);
  void bareLine(std::string_view path, std::string_view value = {}, unsigned flags = 0) {
    bareLine(cut(path), value, flags);
  }
  // A memo text (lines separated by ESC CR, ended by ESC SUB) cut into pieces of the line width,
  // every "@" doubled; the first piece on the path's line, the rest on continuation lines.
  void longText(const TagPath& path, std::string_view memo, std::string_view label);
  void longText(std::string_view path, std::string_view memo, std::string_view label) {
    longText(cut(path), memo, label);
  }

  // A record's level-0 line is always written anew.
  void startRecord();
  // The next line of the same path opens a new tag line (repeated links).
  void reopenDeepest();
  // The line as it goes to the file, for lines copied in whole.
  void rawLine(std::string_view line) { sink_.writeLine(line); }
  // The pending line written with a blank, the label and ": " when there is one, and the value.
  void completeLine(const PendingLine& pending, std::optional<std::string_view> label,
                    std::string_view value);

  std::uint16_t options() const { return options_; }

 private:
  void appendLevelStart(std::string& out, std::size_t level) const;
  std::string levelStart(std::size_t level) const;
  // The option conversions of a user-defined tag; true when it became NOTE.
  bool convertTag(std::string_view& tag) const;
  std::uint32_t idOf(const std::string& tag) const;
  // Sets the open tag of a level and forgets the one below it.
  void open(std::size_t level, std::uint32_t tag);
  std::string newTagLine(const TagPath& path, std::size_t level, std::string_view value, unsigned flags);

  LineSink& sink_;
  std::uint16_t options_;
  int width_;
  mutable std::unordered_map<std::string, std::uint32_t> tagIds_;
  std::vector<std::uint32_t> open_ = std::vector<std::uint32_t>(6);  // by level; 0: none
  std::string scratch_;  // the line being completed, kept to spare an allocation per line
};

// Every "@" doubled, as GEDCOM wants it in a text value.
std::string doubledAt(std::string_view text);

}  // namespace tolbrix::gedcom
