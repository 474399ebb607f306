#include "main/unfinished_conversions.h"

#include <string>
#include <vector>

#include "base/io/texts.h"
#include "base/ui/messages.h"
#include "engine/program_state.h"
#include "main/genealogy_opening.h"
#include "texts/tolbrix.h"
#include "transfer/genealogy_replacement.h"

namespace tolbrix::main {
namespace {

void tellTakenUp(const transfer::UnfinishedConversion& conversion) {
  std::vector<std::string> lines = {
      base::ProgTekst(txt::kConversionBrokenOff), "  " + conversion.genealogy,
      base::ProgTekst(conversion.finished ? txt::kConversionCompleted : txt::kConversionUndone)};
  if (const auto holds = rebuiltRecordCounts(conversion.genealogy)) lines.push_back("  " + *holds);
  if (!conversion.finished) lines.push_back(base::ProgTekst(txt::kConversionAgain));
  lines.insert(lines.end(), {{}, base::ProgTekst(txt::kStartupPressAKey)});
  (void)base::showMessage(lines, base::kMessageBeep | base::kMessageCentred);
}

void tellLeftAsTheyAre(const std::vector<std::string>& genealogies) {
  std::vector<std::string> lines = {base::ProgTekst(txt::kConversionBrokenOff)};
  for (const std::string& genealogy : genealogies) lines.push_back("  " + genealogy);
  lines.insert(lines.end(), {base::ProgTekst(txt::kUnfinishedLeftAsItIs),
                             base::ProgTekst(txt::kUnfinishedPutInOrderLater),
                             {},
                             base::ProgTekst(txt::kStartupPressAKey)});
  (void)base::showMessage(lines, base::kMessageBeep | base::kMessageCentred);
}

}  // namespace

void takeUpUnfinishedConversions() {
  if (engine::programState(engine::kGenealogiesReadOnly)) {
    if (const auto found = transfer::unfinishedConversions(); !found.empty()) tellLeftAsTheyAre(found);
    return;
  }
  for (const transfer::UnfinishedConversion& conversion : transfer::takeUpUnfinishedConversions())
    tellTakenUp(conversion);
}

}  // namespace tolbrix::main
