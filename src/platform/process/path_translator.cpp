#include "platform/process/path_translator.h"

#include <cctype>

namespace tolbrix::platform {

bool looksLikeDrivePath(std::string_view word) {
  return word.size() >= 2 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':' &&
         (word.size() == 2 || word[2] != '/');
}

}  // namespace tolbrix::platform
