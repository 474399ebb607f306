// The text tool: what it refuses in a source, and the bytes that a good source gives.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data_files.h"
#include "sources.h"
#include "stores.h"

namespace tolbrix::textc {
namespace {

constexpr const char* kFourLanguages =
    "    NL een\n"
    "    GB one\n"
    "    D  eins\n"
    "    F  un\n";

std::vector<std::string> messages(const std::vector<Problem>& problems) {
  std::vector<std::string> found;
  for (const Problem& problem : problems) found.push_back(describe(problem));
  return found;
}

// The faults that the tool reports for a set of source files given as (store, contents).
std::vector<std::string> faults(const std::vector<std::pair<std::string, std::string>>& files) {
  Sources all;
  for (const auto& [store, contents] : files) {
    Sources one = parseSource(contents, store + "/a.texts", store);
    all.texts.insert(all.texts.end(), one.texts.begin(), one.texts.end());
    all.problems.insert(all.problems.end(), one.problems.begin(), one.problems.end());
  }
  return messages(checkAll(all));
}

TEST(TextSources, ReportEachFaultWithItsFileAndLine) {
  const struct {
    const char* source;
    const char* message;
  } cases[] = {
      {"5 kOne\n    NL een\n    GB one\n    D  eins\n",
       "TQRUN/a.texts:1: text 5 kOne has no F line (French)"},
      {"5 kOne\n    NL een\n    NL twee\n    GB one\n    D  eins\n    F  un\n",
       "TQRUN/a.texts:3: text 5 kOne has two NL lines"},
      {"5 kOne\n    NL een\n    GB one\n    D  eins\n    F  un\n    FR un\n",
       "TQRUN/a.texts:6: \"FR\" is not a language; the lines are NL, GB, D and F"},
      {"5 kOne\n    NL een\n    GB one\n    D  eins\n    F  € un\n",
       "TQRUN/a.texts:5: \"€\" (U+20AC) is not in code page 437"},
      {"5 kOne\n    NL een\n    GB one §2\n    D  eins\n    F  un\n",
       "TQRUN/a.texts:3: \"§\" (U+00A7) is not in code page 437"},
      {"5 kOne\n    NL \xff\n    GB one\n    D  eins\n    F  un\n",
       "TQRUN/a.texts:2: the wording is not UTF-8"},
      {"5 kOne\n    NL a\tb\n    GB one\n    D  eins\n    F  un\n",
       "TQRUN/a.texts:2: control character U+0009 in the wording; write it as \\xHH"},
      {"5 kOne\n    NL a\\qb\n    GB one\n    D  eins\n    F  un\n",
       "TQRUN/a.texts:2: unknown escape \"\\q\"; the escapes are \\\\ (a backslash), \\s (a blank) and \\xHH "
       "(a byte)"},
      {"5 kOne\n    NL a\\x0Db\n    GB one\n    D  eins\n    F  un\n",
       "TQRUN/a.texts:2: \\x0D would end the stored line"},
      {"5 kOne width=4\n    NL vijfje\n    GB one\n    D  eins\n    F  un\n",
       "TQRUN/a.texts:2: NL wording of text 5 kOne is 6 characters wide, beyond its width 4"},
      {"5 kOne\n    NL een \n    GB one\n    D  eins\n    F  un\n",
       "TQRUN/a.texts:2: blank at the end of the line; write a blank that belongs to the text as \\s"},
      {"40000 kOne\n", "TQRUN/a.texts:1: \"40000\" is not a text number from 0 to 32767"},
      {"5 one\n", "TQRUN/a.texts:1: text 5 needs a name such as kNewGenealogy after its number"},
      {"5 kOne wide=3\n", "TQRUN/a.texts:1: \"wide=3\" is not width=N with N from 1 to 255"},
      {"    NL een\n", "TQRUN/a.texts:1: a language line needs a number and name above it"},
      {"5 kOne menu=Main\n",
       "TQRUN/a.texts:1: \"menu=Main\" is not menu=NAME,... with names such as import-options"},
  };
  for (const auto& [source, message] : cases)
    EXPECT_EQ(faults({{"TQRUN", source}}), std::vector<std::string>{message}) << source;
}

TEST(TextSources, RefuseATextBeyond255Bytes) {
  const std::string tooLong =
      "5 kOne\n    NL " + std::string(256, 'a') + "\n    GB one\n    D  eins\n    F  un\n";
  EXPECT_EQ(faults({{"TQRUN", tooLong}}),
            std::vector<std::string>{
                "TQRUN/a.texts:2: NL wording of text 5 kOne is 256 bytes; a text holds at most 255"});
}

TEST(TextSources, RefuseNumbersThatTheLoaderWouldHide) {
  const std::string one = std::string("5 kOne\n") + kFourLanguages;
  const std::string two = std::string("5 kTwo\n") + kFourLanguages;
  const std::string otherNumber = std::string("6 kTwo\n") + kFourLanguages;
  const struct {
    std::vector<std::pair<std::string, std::string>> files;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {{{"TQ-MAIN", one + two}},
       "TQ-MAIN/a.texts:6: text 5 of TQ-MAIN is already defined as kOne (TQ-MAIN/a.texts:1)"},
      {{{"TQRUN", one}, {"LNG", two}},
       "LNG/a.texts:1: text 5 kTwo of LNG is hidden by the common text 5 kOne of TQRUN (TQRUN/a.texts:1): "
       "the first text loaded with a number wins"},
      {{{"TQRUN", one}, {"TQ-MAIN", two}},
       "TQ-MAIN/a.texts:1: text 5 kTwo of TQ-MAIN is hidden by the common text 5 kOne of TQRUN "
       "(TQRUN/a.texts:1): "
       "the first text loaded with a number wins"},
      {{{"LNG", one}, {"TOLBRIX", two}},
       "TOLBRIX/a.texts:1: text 5 kTwo of TOLBRIX is hidden by the common text 5 kOne of LNG "
       "(LNG/a.texts:1): "
       "the first text loaded with a number wins"},
      {{{"TQ-MAIN", one}, {"TQ-CONF", otherNumber.substr(0, 1) + one.substr(1)}},
       "TQ-CONF/a.texts:1: the name kOne is already text 5 kOne of TQ-MAIN (TQ-MAIN/a.texts:1)"},
      {{{"TQ-MAIN", one}, {"TQ-CONF", two}}, nullptr},  // modules are never loaded together
      {{{"TQRUN", one}, {"LNG", otherNumber}}, nullptr},
  };
  for (const auto& [files, message] : cases) {
    const auto expected = message ? std::vector<std::string>{message} : std::vector<std::string>{};
    EXPECT_EQ(faults(files), expected) << files.back().first;
  }
}

// A menu text with its four wordings.
std::string menuText(int number, const char* name, const char* menu,
                     const std::array<const char*, 4>& wording) {
  return std::to_string(number) + " " + name + " menu=" + menu + "\n    NL " + wording[0] + "\n    GB " +
         wording[1] + "\n    D  " + wording[2] + "\n    F  " + wording[3] + "\n";
}

TEST(TextSources, RefuseTwoItemsOfOneMenuWithOneHotkey) {
  const std::string open = menuText(1, "kOpen", "main", {"█Openen", "█Open", "Ö█ffnen", "█Écrire"});
  const struct {
    std::string second;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {menuText(2, "kLeave", "main", {"█Verlaten", "█Leave", "█Ende", "█Quitter"}), nullptr},
      {menuText(2, "kOptions", "main", {"█Instellingen", "█Options", "█Optionen", "O█ptions"}),
       "TQRUN/a.texts:6: GB hotkey O of text 2 kOptions is already that of text 1 kOpen in menu main "
       "(TQRUN/a.texts:1)"},
      // Hotkeys compare in capitals, accented letters too.
      {menuText(2, "kFile", "main", {"█Bestand", "█File", "█fertig", "█Fichier"}),
       "TQRUN/a.texts:6: D hotkey F of text 2 kFile is already that of text 1 kOpen in menu main "
       "(TQRUN/a.texts:1)"},
      {menuText(2, "kStage", "main", {"█Fase", "█Stage", "█Stufe", "█étape"}),
       "TQRUN/a.texts:6: F hotkey code 144 of text 2 kStage is already that of text 1 kOpen in menu main "
       "(TQRUN/a.texts:1)"},
      {menuText(2, "kStart", "main", {"█Start", "█Start", "█Start", "█Départ"}), nullptr},
      {menuText(2, "kMore", "other", {"█Openen", "█Open", "Ö█ffnen", "█Ouvrir"}), nullptr},
      {menuText(2, "kAgain", "other,main", {"█Openen", "█Again", "█Nochmal", "█Encore"}),
       "TQRUN/a.texts:6: NL hotkey O of text 2 kAgain is already that of text 1 kOpen in menu main "
       "(TQRUN/a.texts:1)"},
  };
  for (const auto& [second, message] : cases) {
    const auto expected = message ? std::vector<std::string>{message} : std::vector<std::string>{};
    EXPECT_EQ(faults({{"TQRUN", open + second}}), expected) << second;
  }
}

TEST(TextSources, KeepTheOptionDialogsOwnKeysOutOfItsItems) {
  const std::string dialog =
      menuText(0, "kNo", "answers", {"Nee", "No", "Nein", "Non"}) +
      menuText(1, "kYes", "answers", {"Ja", "Yes", "Ja", "Oui"}) +
      menuText(2, "kConfirmOptions", "confirm", {"█Klaar", "█Done", "█Fertig", "█Terminé"});
  const std::string notes =
      menuText(3, "kNotes", "options-export", {"█Notities", "█Notes", "N█otizen", "█Remarques"});
  EXPECT_EQ(faults({{"TQRUN", dialog + notes}}),
            (std::vector<std::string>{"TQRUN/a.texts:16: NL hotkey N of text 3 kNotes is already that of "
                                      "text 0 kNo in menu options-export "
                                      "(TQRUN/a.texts:1)",
                                      "TQRUN/a.texts:16: GB hotkey N of text 3 kNotes is already that of "
                                      "text 0 kNo in menu options-export "
                                      "(TQRUN/a.texts:1)"}));
  const std::string done = menuText(3, "kDates", "options-export", {"█Data", "█Dates", "█Daten", "█Dates"});
  EXPECT_EQ(
      faults({{"TQRUN", dialog + done}}),
      std::vector<std::string>{"TQRUN/a.texts:16: GB hotkey D of text 3 kDates is already that of text 2 "
                               "kConfirmOptions in menu options-export (TQRUN/a.texts:11)"});
  const std::string elsewhere =
      menuText(3, "kNotes", "export", {"█Notities", "█Notes", "N█otizen", "█Remarques"});
  EXPECT_TRUE(faults({{"TQRUN", dialog + elsewhere}}).empty());
}

// A source of `count` texts of `length` characters numbered from `first`.
std::string manyTexts(int first, int count, std::size_t length, const std::string& prefix) {
  std::string source;
  for (int i = 0; i < count; ++i) {
    source += std::to_string(first + i) + " k" + prefix + std::to_string(i) + "\n";
    for (const char* tag : {"NL", "GB", "D ", "F "})
      source += std::string("    ") + tag + " " + std::string(length, 'x') + "\n";
  }
  return source;
}

TEST(TextSources, RefuseAStoreBeyondItsAddresses) {
  // A line is "NNNNN: " + 200 bytes + CR LF = 209 bytes, so 157 lines fill 32,813 bytes.
  EXPECT_EQ(
      faults({{"TQ-MAIN", manyTexts(1, 157, 200, "Main")}}),
      (std::vector<std::string>{"data/texts/TQ-MAIN: NL/TQ-MAIN.TXT takes 32813 bytes, beyond the 32767 that "
                                "one text store holds"}))
      << "reported once, for the largest language";
  EXPECT_EQ(faults({{"TQ-MAIN", manyTexts(1, 156, 200, "Main")}}), std::vector<std::string>{});
  // Two files that fit alone but not in the first store together.
  const auto together =
      faults({{"TQRUN", manyTexts(1, 80, 200, "Run")}, {"LNG", manyTexts(100, 80, 200, "Lng")}});
  ASSERT_EQ(together.size(), 1u);
  EXPECT_EQ(together[0],
            "data/texts/LNG: NL/TQRUN.TXT with NL.LNG takes 33440 bytes, beyond the 32767 that one text "
            "store holds");
}

TEST(StoredTexts, HoldOneNumberedLinePerTextInCodePage437) {
  const std::string source =
      "# a comment\n"
      "12 kTwelve width=20\n"
      "    F  Fran\xc3\xa7\x61is \xe2\x96\x88Oui\n"  // "Français █Oui": ç is 135, the marker 219
      "    NL \\sJa\\s\n"
      "    GB Yes \\\\ \\x01\n"
      "    D\n"
      "\n"
      "7 kSeven\n" +
      std::string(kFourLanguages);
  const Sources sources = parseSource(source, "TQRUN/a.texts", "TQRUN");
  ASSERT_EQ(messages(sources.problems), std::vector<std::string>{});
  const auto files = storedFiles(sources.texts);
  ASSERT_EQ(files.size(), 4u);
  const struct {
    const char* path;
    std::string bytes;
  } expected[] = {
      {"NL/TQRUN.TXT", "00007: een\r\n00012:  Ja \r\n"},
      {"GB/TQRUN.TXT", "00007: one\r\n00012: Yes \\ \x01\r\n"},
      {"D/TQRUN.TXT", "00007: eins\r\n00012: \r\n"},
      {"F/TQRUN.TXT",
       "00007: un\r\n00012: Fran\x87"
       "ais \xdbOui\r\n"},
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].path, expected[i].path);
    EXPECT_EQ(files[i].bytes, expected[i].bytes) << expected[i].path;
  }
}

TEST(StoredTexts, LanguageFilesLieInTheInstallationFolder) {
  const Sources sources = parseSource(std::string("32521 kDutch\n") + kFourLanguages, "LNG/a.texts", "LNG");
  std::vector<std::string> paths;
  for (const auto& file : storedFiles(sources.texts)) paths.push_back(file.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"NL.LNG", "GB.LNG", "D.LNG", "F.LNG"}));
}

TEST(StoredTexts, NameTheirNumbersInOneHeaderPerFile) {
  const Sources sources = parseSource(std::string("150 kNewGenealogy\n") + kFourLanguages, "x", "TQ-MAIN");
  const auto headers = numberHeaders(sources.texts);
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].path, "texts/tq_main.h");
  EXPECT_NE(headers[0].bytes.find("namespace tolbrix::txt {"), std::string::npos);
  EXPECT_NE(headers[0].bytes.find("inline constexpr int kNewGenealogy = 150;\n"), std::string::npos);
}

TEST(DataFiles, BecomeCodePage437WithCrLf) {
  const struct {
    const char* utf8;
    const char* bytes;
  } cases[] = {
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\r\nb", "a\r\nb"},
      {"\xc3\xa9\xe2\x95\x94\xe2\x95\x90\n", "\x82\xc9\xcd\r\n"},  // é╔═
      {"\xe2\x99\xa5\t\xc2\xa7", "\x03\t\x15"},                    // ♥, a tab, § as its control code
  };
  for (const auto& [utf8, bytes] : cases) {
    const Converted converted = convertDataFile(utf8, "x");
    EXPECT_TRUE(converted.problems.empty()) << utf8;
    EXPECT_EQ(converted.bytes, bytes) << utf8;
  }
  EXPECT_EQ(messages(convertDataFile("ok\n\xe2\x82\xac\n", "PRINTER/A.PR2").problems),
            std::vector<std::string>{"PRINTER/A.PR2:2: \"€\" (U+20AC) is not in code page 437"});
  EXPECT_EQ(
      messages(convertDataFile("\x89PNG", "A.PTM").problems),
      std::vector<std::string>{
          "A.PTM:1: not UTF-8; a file that is not text belongs in the binary list of data/CMakeLists.txt"});
}

}  // namespace
}  // namespace tolbrix::textc
