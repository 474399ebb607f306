#include "print/job_output.h"

#include <string>

#include "output/destination/destination.h"
#include "output/driver/device_record.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "output/writer/terminal_writer.h"

namespace tolbrix::print {

void openChosenOutput() {
  if (output::APPARAAT.NAARSCHERM) {
    output::openScreenOutput();
    return;
  }
  if (output::UITVOEROPEN) return;
  std::string port = output::APPARAAT.NAAM;
  output::WRITEROBSERVER = &output::terminalWriter();
  (void)output::UitvoerOpenen(port);
  output::APPARAAT.NAAM = port;
}

void releaseScreenOutput() {
  if (!output::APPARAAT.NAARSCHERM) return;
  output::UITVOER.sink = nullptr;
  output::PRINTDEV = 0;
}

}  // namespace tolbrix::print
