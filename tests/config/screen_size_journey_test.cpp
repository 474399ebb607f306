// The screen-size window from the main menu in each language: it says that a terminal draws the
// characters in its own font, and where they are made larger, rather than promise a larger window.
#include <gtest/gtest.h>

#include <string>

#include "support/installed_command.h"
#include "support/journey.h"

namespace tolbrix::testing {
namespace {

TEST(ScreenSizeJourney, SaysThatTheTerminalsOwnFontDrawsTheCharacters) {
  const struct {
    const char* language;
    const char* configuration;  // the hot keys of the main menu's item and of the screen size
    const char* screenSize;
    const char* item;  // as the configuration menu shows it
    const char* said;
    const char* promisedBefore;
  } cases[] = {
      {"GB", "f", "s", "Screen size", "terminal draws the characters in its own font",
       "make the window larger"},
      {"NL", "c", "s", "Schermgrootte", "tekent de terminal de letters in zijn eigen lettertype",
       "maakt het venster groter"},
      {"D", "f", "b", "Bildschirmgröße", "zeichnet das Terminal die Zeichen in seiner eigenen Schrift",
       "machen das Fenster"},
      {"F", "t", "t", "Taille de l'écran", "le terminal dessine les caractères dans sa propre police",
       "agrandissent la fenêtre"},
  };
  for (const auto& [language, configuration, screenSize, item, said, promisedBefore] : cases) {
    Journey journey({installedCommand(), {std::string("/PATH=") + language, "/NOLOGO"}, {}, 25, 80});
    ASSERT_TRUE(journey.waitFor("TOLBRIX 3.51")) << language;
    journey.press(configuration);
    ASSERT_TRUE(journey.waitFor(item)) << language << "\n" << journey.screen();
    journey.press(screenSize);
    ASSERT_TRUE(journey.waitFor(said)) << language << "\n" << journey.screen();
    EXPECT_EQ(journey.screen().find(promisedBefore), std::string::npos) << language << "\n"
                                                                        << journey.screen();
    journey.press("Esc");
  }
}

}  // namespace
}  // namespace tolbrix::testing
