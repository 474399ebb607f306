#include "vtx/run/program_host.h"

#include "vtx/run/run_state.h"

namespace tolbrix::vtx {
namespace {

ProgramExpressionHost* running = nullptr;

bool isVariable(int n) {
  return n >= 0 && n < kVariableSlots;
}

}  // namespace

ProgramExpressionHost::ProgramExpressionHost() : outer_(&expr::expressionHost()) {
  if (running != nullptr) return;
  installed_ = true;
  running = this;
  expr::setExpressionHost(this);
}

ProgramExpressionHost::~ProgramExpressionHost() {
  if (!installed_) return;
  running = nullptr;
  expr::setExpressionHost(outer_);
}

std::string ProgramExpressionHost::crossReference(std::int32_t record, expr::CrossReference kind,
                                                  int option) {
  return outer_->crossReference(record, kind, option);
}
void ProgramExpressionHost::translateCharacters(std::string& text) {
  outer_->translateCharacters(text);
}
std::string ProgramExpressionHost::chooseField(int table, std::string_view title) {
  return outer_->chooseField(table, title);
}
const expr::OutputState& ProgramExpressionHost::output() const {
  return outer_->output();
}
const expr::ProgramInfo& ProgramExpressionHost::program() const {
  return outer_->program();
}
base::FixedPoint ProgramExpressionHost::numberVariable(int n) const {
  return isVariable(n) ? VTXJOB.VTXGETAL[static_cast<std::size_t>(n)].value : 0;
}
std::string ProgramExpressionHost::textVariable(int n) const {
  return isVariable(n) ? VTXJOB.VTXTEKST[static_cast<std::size_t>(n)] : std::string{};
}
int ProgramExpressionHost::markSetOf(int n) const {
  return isVariable(n) ? static_cast<int>(VTXJOB.VTXMARKHANDLE[static_cast<std::size_t>(n)]) : 0;
}
bool ProgramExpressionHost::markSetHas(int markSet, std::int32_t mark) const {
  return outer_->markSetHas(markSet, mark);
}
std::int32_t ProgramExpressionHost::marriageCount() const {
  return static_cast<std::int32_t>(VTXJOB.HUWLIJST.size());
}
std::int32_t ProgramExpressionHost::childCount() const {
  return static_cast<std::int32_t>(VTXJOB.KINDLIJST.size());
}
std::string ProgramExpressionHost::lastCharacter() const {
  return VTXJOB.LASTCHAR;
}

}  // namespace tolbrix::vtx
