// The two actions of the general menu whose change needs a new start of the program, and the
// request for that new start, which the transfer module makes too.
#pragma once

namespace tolbrix::config {

// Both end the program once something was changed.
void ToetsenbordBatch();
void SchermGrootte();
// Leaves RESTART.TQ in the temporary folder: the print utility that watches the program
// starts it again when it has ended.
void RestartMarkeren();

}  // namespace tolbrix::config
