// The archiver's command line, as the backup's batch file drives it:
//   TQLHA a <archive> <file or mask>...        add files, replacing entries of the same name
//   TQLHA e <archive> <folder> [<mask>...]     unpack, flat, into an existing folder
//   TQLHA l <archive>                          list the entries
//   TQLHA t <archive>                          test every entry
//   TQLHA @<response file>                     the same words, one a line
// Options may stand before the archive: "/n2" changes nothing here; "-w<folder>" names the
// work folder. On failure the first line of standard output is ERR1 (the archive cannot be
// made or read), ERR2 (a file cannot be read or written) or ERR3 (the archive is damaged), and
// the exit code is that number; a message goes to standard error. With a work folder both go
// into its result file TQ{ERR}.TMP instead.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tolbrix::archiver {

int runArchiverCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace tolbrix::archiver
