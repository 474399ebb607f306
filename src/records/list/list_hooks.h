// What the selections need of the floor above them: the main module's texts live with the main
// program, which fills this in at start-up.
#pragma once

#include <functional>

namespace tolbrix::records {

// The main module's texts loaded again, after a module that loads its own has run.
void setMainTextsReloader(std::function<void()> reload);
void reloadMainTexts();

}  // namespace tolbrix::records
