// The second pass of an import: which tag paths the file really uses. It marks the paths that it
// meets, adds those that the definition does not know, and completes the two linking lists with
// the paths reached through pointers, leaving out paths that never carry a value.
#pragma once

#include "gedcom/import/import_observer.h"
#include "gedcom/import/input_lines.h"
#include "gedcom/import/source_program.h"
#include "gedcom/import/tag_table.h"

namespace tolbrix::gedcom {

enum class SurveyOutcome { Done, Stopped };

struct SurveyResult {
  SurveyOutcome outcome = SurveyOutcome::Done;
  bool newPaths = false;  // an INDI, FAM or FAMI record uses a path that the definition lacks
};

SurveyResult surveyPaths(InputLines& input, const SourceProgram& source, DefinitionPaths& paths,
                         ImportObserver& observer);

// Adds the paths that pointers of the list's rows lead to, then drops the rows whose path never
// carried a value.
void completePathList(TagPathTable& table, PathList& list);

}  // namespace tolbrix::gedcom
