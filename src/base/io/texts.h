// The numbered language texts. Every word the program shows comes from a text file of the
// language folder, loaded into one of two stores: the first holds the texts every module
// shares (TQRUN.TXT and the language file <language>.LNG), the second those of the module
// that runs now. A number loaded twice keeps the text loaded first, so a module's own file can
// never hide a shared text. The file format is docs/formats/texts.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tolbrix::base {

enum class TextStore : std::uint8_t { First = 1, Second = 2 };

// The flags of ProgTekstenLaden.
enum TextLoadFlag : unsigned {
  kIntoFirstStore = 1,
  kIntoSecondStore = 2,
  kAppendToStore = 4,
};

constexpr int kLastTextNumber = 32767;
constexpr std::size_t kLongestText = 255;

class LanguageTexts {
 public:
  // Adds the text lines of one file's bytes to a store, emptying the store first unless
  // appending. Emptying a store forgets every text that it held.
  void load(std::string_view fileBytes, TextStore store, bool append);

  // The text with that number; "" for a number that no loaded text has.
  std::string_view text(int number) const;

  // How many texts were loaded, in loading order; cutBack forgets those loaded after the
  // first count of them.
  std::size_t count() const { return entries_.size(); }
  void cutBack(std::size_t count);
  void clear();

 private:
  struct Entry {
    int number;
    TextStore store;
    std::uint32_t offset;  // of the text in its store
    std::uint8_t length;
  };
  std::string& bytes(TextStore store) { return store == TextStore::First ? first_ : second_; }
  const std::string& bytes(TextStore store) const { return store == TextStore::First ? first_ : second_; }
  void addLine(TextStore store, std::size_t start, std::size_t end);
  void forgetStore(TextStore store);
  void rebuildLookup();

  std::string first_, second_;
  std::vector<Entry> entries_;
  std::unordered_map<int, std::size_t> firstEntry_;  // number -> the first entry with it
};

extern LanguageTexts PROGTEKSTEN;
// The number of texts loaded when the shared ones were in; every module start cuts back to it.
extern std::size_t PROGTEKSTENEINDE;

// Loads the text file at path (a drive path, no folder added) with TextLoadFlag bits. A file
// that cannot be read adds nothing; the store is still emptied unless appending.
void ProgTekstenLaden(std::string_view path, unsigned flags);

std::string ProgTekst(int number);

// The text with that number in the language file of the user's own language, whichever output
// language the print module has loaded: the words that the user's data are written in.
std::string userLanguageText(int number);

// The capital first letters of the common texts 1 (yes) and 0 (no).
extern std::string JA;
extern std::string NEE;

// The loading orders of the start-up and of the module entries. The shared part is TQRUN.TXT
// from the language folder and the language file <language>.LNG from the current folder.
void loadStartupTexts();
void loadModuleTexts(std::string_view moduleName);  // the module's <name>.TXT, after the shared texts
void loadPrintModuleTexts();  // TQ-PRINT.TXT joins the shared texts; the language file is its own
void reloadSharedTexts();     // after the output-program module: TQRUN.TXT and the language file

}  // namespace tolbrix::base
