// What the transfer's screens share: the work area, messages that wait for a key, the yes/no
// question, and the beep that the settings allow.
#pragma once

#include <string>
#include <vector>

#include "base/ui/key.h"
#include "exchange/answer_field.h"

namespace tolbrix::transfer {

inline constexpr int kWorkTop = 2, kWorkLeft = 2, kWorkBottom = 23, kWorkRight = 79;

void beepIfEnabled();
void clearWorkArea();
// Texts by number; a number of 0 is an empty line.
std::vector<std::string> textLines(std::initializer_list<int> numbers);
// A framed message that waits for a key; the key that closed it.
base::Key tell(const std::vector<std::string>& lines);
exchange::Reply ask(const std::vector<std::string>& lines, exchange::Preset preset);
// Texts on successive rows from (row, column).
void printLines(int row, int column, std::initializer_list<int> numbers);
// A framed message from row top that the definition of the genealogy under title cannot be
// worked with; waits for a key.
void showUnusableDefinition(int top, const std::string& title);
// The source and target together hold more persons than 2-byte pointers can name.
void capacityMessage();

}  // namespace tolbrix::transfer
