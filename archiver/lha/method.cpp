#include "archiver/lha/method.h"

namespace tolbrix::archiver {

std::optional<Method> methodFromName(std::string_view name) {
  if (name == kStoredName) return Method::Stored;
  if (name == kLh5Name) return Method::Lh5;
  if (name == kLh6Name) return Method::Lh6;
  return std::nullopt;
}

std::string_view methodName(Method method) {
  switch (method) {
    case Method::Stored:
      return kStoredName;
    case Method::Lh5:
      return kLh5Name;
    case Method::Lh6:
      return kLh6Name;
  }
  return kStoredName;
}

Dictionary dictionaryOf(Method method) {
  if (method == Method::Lh6) return {32768, 16, 5};
  return {8192, 14, 4};
}

}  // namespace tolbrix::archiver
