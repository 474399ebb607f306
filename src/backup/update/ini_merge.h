// Merging report INI files and taking over the colour and function-key files of an older
// installation. A report INI file holds one section per named setting of an output program; its
// first section is the template whose keys every section has. The user's own sections survive
// an update with the keys the new version knows, completed with its new keys and defaults.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backup/update/copy_count.h"

namespace tolbrix::backup {

// The target's lines followed by the user's sections that it lacks. targetName decides whether
// "#01$" is an option string; version "23A" also skips a section X when the target has "*X".
std::vector<std::string> mergedIni(const std::vector<std::string>& target,
                                   const std::vector<std::string>& user, std::string_view targetName,
                                   std::string_view version);
// The user's options kept where their kind (yes/no letter or digit) is unchanged, the template's
// elsewhere, at the template's length.
std::string mergedOptionString(std::string_view user, std::string_view templateValue);

// IniSamenvoegen: the user's sections of sourceFolder + sourceName join targetFolder + targetName.
CopyCount IniSamenvoegen(std::string_view sourceFolder, std::string_view sourceName,
                         std::string_view targetFolder, std::string_view targetName,
                         std::string_view version);
// IniBijwerken: every INI file matching targetFolder + mask. In one folder the delivered "<name>.IN!"
// takes the place of the user's "<name>.INI", carrying the user's sections; the user's file is
// replaced in one step and only once the merge is complete.
CopyCount IniBijwerken(std::string_view sourceFolder, std::string_view targetFolder, std::string_view mask,
                       std::string_view version);

// KleurFileOvernemen: the older installation's own colour file becomes the new one's TQ-CUST.COL,
// unless it has one already, and the new settings (file and running) name it.
CopyCount KleurFileOvernemen(std::string_view oldFolder, std::string_view oldSettingsName,
                             std::string_view newFolder, std::string_view newSettingsName);
// ToetsFileOvernemen: the older function-key file replaces the new one when it holds a text.
CopyCount ToetsFileOvernemen(std::string_view oldFolder, std::string_view oldName, std::string_view newFolder,
                             std::string_view newName);

}  // namespace tolbrix::backup
