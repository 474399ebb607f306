// What the user is told after a job's output is closed: the PDF file that the print utility made
// of a print file, where the pages wait when the utility has gone, and a page range that began
// past the last page.
#pragma once

#include <optional>
#include <string>

namespace tolbrix::output {

// Waits while the print utility prints the closed print file (Esc goes on without waiting),
// then names the PDF file that holds the pages once it is there, or says where the pages wait
// when the utility no longer runs.
void tellWhatBecameOfThePages(const std::optional<std::string>& pdf, const std::string& printFile);

// A page range that begins past the output's last page leaves nothing on paper or in the file.
bool rangeBeganPastTheEnd();
void tellTheRangeWasPastTheEnd();

}  // namespace tolbrix::output
