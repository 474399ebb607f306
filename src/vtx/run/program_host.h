// While an output program runs, expressions read its variables, the counts of its children and
// marriage lists and its last printed character; everything else they ask of the host in use.
#pragma once

#include "expr/eval/host.h"

namespace tolbrix::vtx {

class ProgramExpressionHost final : public expr::ExpressionHost {
 public:
  // Puts itself in place of the host in use for its lifetime, unless a run's host already is.
  ProgramExpressionHost();
  ~ProgramExpressionHost() override;
  ProgramExpressionHost(const ProgramExpressionHost&) = delete;
  ProgramExpressionHost& operator=(const ProgramExpressionHost&) = delete;

  std::string crossReference(std::int32_t record, expr::CrossReference kind, int option) override;
  void translateCharacters(std::string& text) override;
  std::string chooseField(int table, std::string_view title) override;
  const expr::OutputState& output() const override;
  const expr::ProgramInfo& program() const override;
  base::FixedPoint numberVariable(int n) const override;
  std::string textVariable(int n) const override;
  int markSetOf(int n) const override;
  bool markSetHas(int markSet, std::int32_t mark) const override;
  std::int32_t marriageCount() const override;
  std::int32_t childCount() const override;
  std::string lastCharacter() const override;

 private:
  expr::ExpressionHost* outer_;
  bool installed_ = false;
};

}  // namespace tolbrix::vtx
