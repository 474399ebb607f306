// Utility 2: the surname submission to the central surname index. The places and periods of every
// surname are gathered (or two line files made earlier are taken in again), reviewed in the editor
// window and written as the member and surname line files and their two dBASE III tables.
#pragma once

namespace tolbrix::utils {

void RVNinzending();

}  // namespace tolbrix::utils
