#include "expr/eval/host.h"

#include "base/io/swap_array.h"

namespace tolbrix::expr {
namespace {

ExpressionHost& fallbackHost() {
  static ExpressionHost fallback;
  return fallback;
}

ExpressionHost*& hostInUse() {
  static ExpressionHost* host = &fallbackHost();
  return host;
}

}  // namespace

std::string ExpressionHost::crossReference(std::int32_t, CrossReference, int) {
  return {};
}

void ExpressionHost::translateCharacters(std::string&) {}

std::string ExpressionHost::chooseField(int, std::string_view) {
  return {};
}

base::FixedPoint ExpressionHost::numberVariable(int) const {
  return 0;
}

std::string ExpressionHost::textVariable(int) const {
  return {};
}

int ExpressionHost::markSetOf(int) const {
  return 0;
}

bool ExpressionHost::markSetHas(int markSet, std::int32_t mark) const {
  return base::MarkGet({}, markSet, mark) != 0;
}

ExpressionHost& expressionHost() {
  return *hostInUse();
}

void setExpressionHost(ExpressionHost* host) {
  hostInUse() = host != nullptr ? host : &fallbackHost();
}

}  // namespace tolbrix::expr
