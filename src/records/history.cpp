#include "records/history.h"

#include <array>
#include <vector>

namespace tolbrix::records {

namespace {

constexpr std::size_t kStacks = 3;  // 0 unused, then persons and relations

struct Visit {
  Shown kind = Shown::None;
  std::int32_t record = 0;
  bool operator==(const Visit&) const = default;
};

struct Stack {
  std::vector<Visit> visits;  // the first `top` are reachable
  std::size_t position = 0;   // 1-based; 0 is none
  std::string owner;
};

std::array<Stack, kStacks>& stacks() {
  static std::array<Stack, kStacks> all;
  return all;
}

Stack* stackOf(std::int32_t table) {
  if (table < 0 || table >= static_cast<std::int32_t>(kStacks)) return nullptr;
  return &stacks()[static_cast<std::size_t>(table)];
}

std::int32_t currentRecord(const Stack& stack) {
  return stack.position == 0 ? 0 : stack.visits[stack.position - 1].record;
}

}  // namespace

void HistoryReset(std::string_view owner, std::int32_t table) {
  Stack* stack = stackOf(table);
  if (table <= 0 || stack == nullptr || stack->owner == owner) return;
  *stack = Stack{{}, 0, std::string(owner)};
}

std::int32_t HistoryPush(std::int32_t table, Shown kind, std::int32_t record) {
  Stack* stack = stackOf(table);
  if (stack == nullptr) return 0;
  const Visit visit{kind, record};
  if (stack->position > 0 && stack->visits[stack->position - 1] == visit) return 0;
  // A visit after stepping back drops the way forward; a full stack forgets its oldest visit.
  stack->visits.resize(stack->position);
  if (stack->visits.size() == static_cast<std::size_t>(kHistoryDepth))
    stack->visits.erase(stack->visits.begin());
  stack->visits.push_back(visit);
  stack->position = stack->visits.size();
  return static_cast<std::int32_t>(stack->position);
}

std::int32_t HistoryBack(std::int32_t table) {
  Stack* stack = stackOf(table);
  if (stack == nullptr || stack->position < 2) return 0;
  --stack->position;
  return currentRecord(*stack);
}

std::int32_t HistoryForward(std::int32_t table) {
  Stack* stack = stackOf(table);
  if (stack == nullptr || stack->position >= stack->visits.size()) return 0;
  ++stack->position;
  return currentRecord(*stack);
}

Shown HistoryKind(std::int32_t table) {
  const Stack* stack = stackOf(table);
  return stack == nullptr || stack->position == 0 ? Shown::None : stack->visits[stack->position - 1].kind;
}

}  // namespace tolbrix::records
