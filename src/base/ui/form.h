// The one driver for forms of labelled fields: a framed window with a label and a line editor
// per field. Enter, Tab and Down go to the next field, Shift+Tab and Up to the one before, PgUp
// and PgDn to the first and the last; Enter on the last field or F10 accepts, Esc leaves. A field
// may refuse its value, which keeps the cursor in it and shows why.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/key.h"

namespace tolbrix::base {

struct FormField {
  std::string label;
  int width = 1;        // the most characters the value may have
  int flags = 0;        // further line-editor flags: capitals, masked, no history ...
  std::string allowed;  // the line editor's ranges of allowed characters; "" for all
  // Nothing accepts the value; a text refuses it and says why.
  std::function<std::optional<std::string>(const std::string& value)> check;
};

enum class FormMove { NextOrAccept, Next, Previous, First, Last, Accept, Cancel };
// The form's key table: what a key that ended a field's editing asks for; nothing for a key
// that is not the form's.
std::optional<FormMove> formMoveOf(const Key& key);
// The key list that the line editor gets, so that it gives these keys to the form.
std::string formKeyList();

// The form's state, apart from drawing it.
class FormState {
 public:
  enum class Outcome { Editing, Accepted, Cancelled };
  FormState(std::vector<FormField> fields, std::vector<std::string> values);

  // The current field's editing ended with this key and this text.
  Outcome finish(const Key& key, std::string text);

  int current() const { return current_; }  // 0-based
  const std::vector<FormField>& fields() const { return fields_; }
  const std::vector<std::string>& values() const { return values_; }
  const std::string& message() const { return message_; }  // why a value was refused; "" for none

 private:
  bool accepts(int field);
  Outcome acceptAll();
  int last() const { return static_cast<int>(fields_.size()) - 1; }

  std::vector<FormField> fields_;
  std::vector<std::string> values_;
  int current_ = 0;
  std::string message_;
};

// The form in a window in the middle of the screen; the values when accepted, nothing after Esc.
std::optional<std::vector<std::string>> FormInvoer(std::string_view title, std::vector<FormField> fields,
                                                   std::vector<std::string> values);

}  // namespace tolbrix::base
