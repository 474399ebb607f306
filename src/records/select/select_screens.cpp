#include "records/select/select_screens.h"

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/boxes.h"
#include "base/ui/keyboard.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "expr/code.h"
#include "expr/compiler.h"
#include "texts/tq_main.h"
#include "texts/tqrun.h"

namespace tolbrix::records {
namespace {

constexpr int kTextColumn = 7;

}  // namespace

void beepIfEnabled() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

std::optional<std::string> compiledCondition(std::string_view condition) {
  expr::AFWEZIGEVELDEN.clear();
  std::string code;
  if (!expr::ExpressieCompileer(condition, code,
                                static_cast<std::uint32_t>(expr::ExpressionKind::kLogical)) ||
      !expr::AFWEZIGEVELDEN.empty())
    return std::nullopt;
  return code.size() >= 2 ? code.substr(2) : std::string();
}

base::Key conditionErrorWindow() {
  const base::ScreenGuard keep(10, 5, 15, 75);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
  base::PrintAt(11, kTextColumn, base::ProgTekst(txt::kConditionNotUnderstood));
  base::PrintAt(12, kTextColumn, base::ProgTekst(txt::kConditionCheckSpelling));
  base::PrintAt(14, kTextColumn, base::ProgTekst(txt::kPressAKey));
  beepIfEnabled();
  return base::ToetsLees();
}

SearchingWindow::SearchingWindow() : saved_(base::GETCOPYBOX(12, 5, 14, 75)) {
  base::Kleur(base::kPairMessage);
  base::KaderTeken(12, 5, 14, 75, base::kFrameDouble);
  base::PrintAt(13, kTextColumn, base::ProgTekst(txt::kSearching));
}

SearchingWindow::~SearchingWindow() {
  base::PUTCOPYBOX(12, 5, saved_);
  base::Kleur(base::kPairEdit);
}

}  // namespace tolbrix::records
