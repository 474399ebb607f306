// RecordFormulier: the full-screen form in which one person or relation record is entered or
// changed field by field, on the table's own screen lines. In query mode the same form is the
// blank template that query by form reads back. The form works on the record in the table's
// buffer and on the table's screen lines, field definitions and hotkey columns of the open
// genealogy; it keeps its own state per call, so that the record list it opens to choose a
// relative may open another form.
#pragma once

#include <cstdint>
#include <string>

#include "base/ui/key.h"

namespace tolbrix::records {

// The mode bits that the form reads; the caller's other bits pass through untouched.
enum FormFlag : std::int32_t {
  kFormSexLocked = 0x4,           // a person's sex may not be changed
  kFormQuery = 0x10,              // an empty template, every field typed as text or date
  kFormQueryForSelection = 0x20,  // with kFormQuery: the template serves a selection, not a search
  kFormViewOnly = 0x80,           // nothing can be changed; every field ends at its first key
  kFormRelativesKept = 0x100,     // relatives present at the start cannot be removed
  kFormNewRecord = 0x200,         // the record counts as changed from the start
};

// What the form is opened on.
struct FormRequest {
  std::int32_t table = 0;   // TABELPERSONEN or TABELHUWELIJKEN
  std::int32_t record = 0;  // the buffered record's number; query mode passes 1
  std::int32_t flags = 0;   // FormFlag bits
  std::string title;        // the caller's title, shown on the help line
  int position = 1;         // the tab position of the field to start on
};

// What query mode reports in FormResult::flags.
enum QueryResult : std::int32_t { kQueryAbandoned = 0, kQueryFirstKey = 1, kQuerySecondKey = 2 };

struct FormResult {
  // Entry and change: the user agreed to save, and every field of the form has been stored into
  // the record buffer and each edited memo into the genealogy's memo file; the caller writes the
  // record. Query mode: something was typed, and the filled template stands in the table's
  // screen lines (engine::layoutOf(table).screenLines).
  bool changed = false;
  base::Key key;  // the key that ended the form
  // The flags as given; in query mode the QueryResult.
  std::int32_t flags = 0;
  int position = 1;  // the tab position of the field the form ended on, to reopen it there
  // Outside query mode: the form was left with its key for the external-program menu; the
  // caller shows that menu and then opens the form again at `position`.
  bool externalPrograms = false;
};

[[nodiscard]] FormResult RecordFormulier(const FormRequest& request);

}  // namespace tolbrix::records
