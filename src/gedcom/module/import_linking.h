// Which field of the target receives the values of each tag path that the file uses: the
// question whether to link, then a linking screen for the persons and one for the relations.
// A path linked on the screen fills that field; a path left without a link is not loaded; the
// text given to a link is put before each of its values.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "exchange/field_links.h"
#include "gedcom/import/tag_table.h"

namespace tolbrix::gedcom {

// What the linking asks of the run around it.
struct LinkingRun {
  std::string inputName;
  std::function<bool()> stopAsked;  // Esc: true when the user chose to stop the import
  std::function<void()> viewInput;  // shows the input; empty when no viewer is there
};

enum class ImportLinkingOutcome { Done, Stopped };

ImportLinkingOutcome linkImportFields(DefinitionPaths& paths, bool newPaths, const LinkingRun& run);

// One screen's lists: the paths in byte order, the target's fields with their numbers beside
// them, and the links that the definition gives.
struct ImportLinkLists {
  exchange::LinkList paths;
  exchange::LinkList fields;
  std::vector<int> fieldNumbers;
  std::vector<EntryIndex> entries;
  exchange::FieldLinks links{0, 0, 0};
};
ImportLinkLists importLinkLists(int table, PathList& list, const std::string& inputName, int options);
// The links as the user left them, into the tag-path table.
void takeOverLinks(const ImportLinkLists& lists, TagPathTable& table);
// The paths that the user chose not to link: every row without a field is not loaded.
void leaveUnlinkedPaths(const PathList& list, TagPathTable& table);

}  // namespace tolbrix::gedcom
