#include "output/destination/chosen_output.h"

#include <string>

#include "output/destination/destination.h"
#include "output/driver/device_record.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "output/writer/terminal_writer.h"

namespace tolbrix::output {

void openChosenOutput() {
  if (APPARAAT.NAARSCHERM) {
    openScreenOutput();
    return;
  }
  if (UITVOEROPEN) return;
  std::string port = APPARAAT.NAAM;
  WRITEROBSERVER = &terminalWriter();
  (void)UitvoerOpenen(port);
  APPARAAT.NAAM = port;
}

void releaseScreenOutput() {
  if (!APPARAAT.NAARSCHERM) return;
  UITVOER.sink = nullptr;
  PRINTDEV = 0;
}

}  // namespace tolbrix::output
