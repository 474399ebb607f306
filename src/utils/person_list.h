// Utility 3: a list of the persons with their years and places of birth and death, made anew or
// taken in from an earlier list, reviewed in the editor window and written to a file of the
// user's choice.
#pragma once

#include <string>

namespace tolbrix::utils {

enum class PersonListStart { Cancelled = 0, NewList = 1, ExistingList = 2 };
// The opening dialog; for an existing list, name becomes its full name.
PersonListStart PersonenLijstKeuze(std::string& name);

void PersonenJarenLijst();

}  // namespace tolbrix::utils
