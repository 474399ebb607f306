// Forms every line of an exported GEDCOM file from tag paths. The writer remembers which tags are
// open at each level, writes the superior lines of a path that are not open yet and leaves the
// line of its last tag pending for the caller's value. The same path twice in a row continues the
// line before (CONT or CONC), which is how long texts and fields sharing a path are written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::gedcom {

// The bits of the export options that shape the lines.
enum TagLineOption : unsigned {
  kIndentLevels = 0x2,         // two blanks of indentation per level
  kConcInsideLines = 0x8,      // a text cut inside one of its lines continues with CONC
  kDropUserTagMark = 0x40,     // a user-defined tag loses its leading "_"
  kUserTagsAsNote = 0x80,      // a user-defined tag is written as NOTE, its value labelled
  kCutBetweenLetters = 0x100,  // long texts are cut hard, and only between two non-blanks
};

// How one call places its value.
enum TagLineFlag : unsigned {
  kContinueWithConc = 1,  // a continuation line is CONC, not CONT
  kValueIsXref = 2,       // the value is the record's identifier, between level and tag
  kValueOnFirstNew = 4,   // the value stands on the first line written anew, after its tag
};

class TagLineWriter {
 public:
  // Receives each finished line in code page 437, without its line end.
  using LineSink = std::function<void(std::string_view line)>;

  TagLineWriter(unsigned options, LineSink sink) : options_(options), sink_(std::move(sink)) {}

  // GEDCOMregelSchrijf: writes the lines of path that are not open and leaves its last line
  // pending. True when a user-defined tag was turned into NOTE.
  bool write(std::string_view path, std::string_view value, unsigned flags = 0);

  // Completes the pending line with a text value: a blank, then the label and ": " on a NOTE that
  // stands for a user-defined tag (never on a CONC line, which continues a word), then the text
  // with every "@" doubled.
  void appendText(std::string_view text, bool isNote, std::string_view label);
  // Hands the pending line on, unless it is empty or blank, and empties it.
  void flush();

  // A memo (lines separated by ESC CR, ended by ESC SUB) written in pieces of at most width
  // characters on path: the first on the tag line, the others as continuation lines.
  void writeMemo(std::string_view path, std::string_view memo, std::string_view label, int width);

  std::string& pending() { return pending_; }
  // Forgets the tag open at that level, so that the next path through it opens a new line.
  void close(int level);
  // Forgets the deepest open tag: a repeated link is then written as a new line.
  void closeDeepest();

 private:
  std::string convertedTag(std::string_view tag, std::string& rest, bool& isNote) const;
  void open(int level, const std::string& tag, std::string_view value, unsigned flags, bool first);
  std::string lineStart(int level) const;
  void emit();

  unsigned options_;
  LineSink sink_;
  std::string pending_;
  std::vector<std::string> openTags_ = std::vector<std::string>(6);
};

}  // namespace tolbrix::gedcom
