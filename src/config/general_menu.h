// The configuration's general menu: choosing, registering, deleting and renaming genealogies,
// the surname prefixes, the options and the ways to the colours, the keyboard and the screen.
#pragma once

#include <string>
#include <vector>

namespace tolbrix::config {

enum class GeneralAction { Choose, New, Delete, Rename, Prefixes, Keyboard, Colours, Screen, Options, Back };

struct GeneralItem {
  int text = 0;  // 0 for a separator
  GeneralAction action = GeneralAction::Back;
};

// What the menu offers: registering, deleting and renaming need a writable catalogue, and the
// keyboard item the keyboard batch asked for.
struct GeneralOffer {
  bool catalogueWritable = true;
  bool keyboardBatch = false;
  bool colours = true;
  bool screenSize = true;
};
std::vector<GeneralItem> generalMenuItems(const GeneralOffer& offer);

// The role of a genealogy's file as the deletion lists it, from its extension.
std::string fileRole(const std::string& extension);

// The prefixes as typed, in the blank-framed form that VOORVOEGSEL holds, and the lines of the
// prefix file that keeps them.
std::string prefixesHeld(const std::string& typed);
std::vector<std::string> prefixFileLines(const std::string& held);

void generalMenu();

}  // namespace tolbrix::config
