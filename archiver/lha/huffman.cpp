#include "archiver/lha/huffman.h"

#include <algorithm>
#include <array>
#include <queue>

namespace tolbrix::archiver {

std::optional<std::vector<std::uint16_t>> canonicalCodes(const std::vector<std::uint8_t>& lengths) {
  std::array<std::uint32_t, kMaxCodeLength + 2> count{};
  for (const auto length : lengths) {
    if (length > kMaxCodeLength) return std::nullopt;
    ++count[length];
  }
  count[0] = 0;
  std::array<std::uint32_t, kMaxCodeLength + 2> next{};
  std::uint32_t code = 0;
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    next[length] = code;
    code = (code + count[length]) << 1;
  }
  // A complete code ends exactly at the top of the 16-bit space.
  std::uint32_t used = 0;
  for (int length = 1; length <= kMaxCodeLength; ++length) used += count[length] << (kMaxCodeLength - length);
  if (used != (1u << kMaxCodeLength)) return std::nullopt;
  std::vector<std::uint16_t> codes(lengths.size(), 0);
  for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
    if (lengths[symbol] != 0) codes[symbol] = static_cast<std::uint16_t>(next[lengths[symbol]]++);
  return codes;
}

namespace {

std::vector<std::uint8_t> huffmanLengths(const std::vector<std::uint32_t>& frequencies) {
  struct Node {
    std::uint64_t weight;
    int left = -1, right = -1;
  };
  std::vector<Node> nodes;
  using Item = std::pair<std::uint64_t, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
  for (std::size_t symbol = 0; symbol < frequencies.size(); ++symbol) {
    if (frequencies[symbol] == 0) continue;
    nodes.push_back({frequencies[symbol], -1, static_cast<int>(symbol)});
    queue.push({frequencies[symbol], static_cast<int>(nodes.size() - 1)});
  }
  std::vector<std::uint8_t> lengths(frequencies.size(), 0);
  if (queue.size() < 2) return lengths;
  while (queue.size() > 1) {
    const auto [weightA, a] = queue.top();
    queue.pop();
    const auto [weightB, b] = queue.top();
    queue.pop();
    nodes.push_back({weightA + weightB, a, b});
    queue.push({weightA + weightB, static_cast<int>(nodes.size() - 1)});
  }
  // Leaves keep the symbol in `right` with `left` = -1.
  std::vector<std::pair<int, int>> stack{{queue.top().second, 0}};
  while (!stack.empty()) {
    const auto [index, depth] = stack.back();
    stack.pop_back();
    const Node& node = nodes[index];
    if (node.left < 0) {
      lengths[node.right] = static_cast<std::uint8_t>(std::min(depth, 255));
    } else {
      stack.push_back({node.left, depth + 1});
      stack.push_back({node.right, depth + 1});
    }
  }
  return lengths;
}

}  // namespace

std::vector<std::uint8_t> limitedLengths(const std::vector<std::uint32_t>& frequencies, int limit) {
  if (frequencies.empty()) return {};
  std::vector<std::uint32_t> scaled = frequencies;
  for (;;) {
    auto lengths = huffmanLengths(scaled);
    if (*std::max_element(lengths.begin(), lengths.end()) <= limit) return lengths;
    // Flattening the frequencies shortens the longest codes; used symbols stay used.
    for (auto& frequency : scaled)
      if (frequency != 0) frequency = frequency / 2 + 1;
  }
}

}  // namespace tolbrix::archiver
