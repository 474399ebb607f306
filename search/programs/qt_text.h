// The tool's texts are code page 1252; Qt's are Unicode.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/files/names.h"

namespace tolbrix::search {

inline QString qt(std::string_view cp1252) {
  return QString::fromStdString(platform::nameToUtf8(cp1252));
}

inline std::string ansi(const QString& text) {
  return platform::nameFromUtf8(text.toStdString());
}

}  // namespace tolbrix::search
