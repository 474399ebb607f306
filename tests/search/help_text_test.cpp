// The search tool's help, as shipped in each language folder: it sends the user to the menu item
// that makes the search files, named as the main program's menu names it.
#include <gtest/gtest.h>

#include <string>

#include "base/text/code_page.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace tolbrix::search {
namespace {

// The help's text with its line ends read as blanks, so that a name broken over two lines reads whole.
std::string helpText(const std::string& language) {
  std::string text =
      testing::bytesOf(testing::buildFolder() / "share/tolbrix/TOLBRIX" / language / "TQZOEK.TXT");
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.replace(at, 2, " ");
  return text;
}

TEST(SearchToolHelp, NamesTheMenuItemThatMakesTheSearchFiles) {
  const struct {
    const char* language;
    const char* item;  // the utilities' item, as the main program's menu shows it
  } cases[] = {
      {"GB", "Backup and restore, Files for the search tool"},
      {"NL", "Reservekopieën en terugzetten, Bestanden voor het zoekprogramma"},
      {"D", "Sicherung und Wiederherstellung, Dateien für das Suchprogramm"},
      {"F", "Sauvegarde et restauration, Fichiers pour l'outil de recherche"},
  };
  for (const auto& [language, item] : cases) {
    const std::string help = helpText(language);
    EXPECT_NE(help.find(base::utf8ToCp437(item).text), std::string::npos) << language << "\n" << help;
  }
  EXPECT_EQ(helpText("GB").find("when you make a backup"), std::string::npos);
}

}  // namespace
}  // namespace tolbrix::search
